#pragma once
// The way the loader used to read content.json, kept as an oracle for its own reader:
// nlohmann's SAX parser feeding the document builder, each syntax error worded from the
// parser's message. A test or a fuzz target compares the two on any text.

#include <string>
#include <string_view>

#include "platform/content/json_document.h"

namespace huruf::content {

// What a reading of a text gives: its document, or the pointer and problem of its refusal.
struct JsonVerdict {
    bool ok = false;
    std::string pointer, problem;
    JsonDocument document;
};

JsonVerdict readWithOracle(std::string_view text);
JsonVerdict readWithLoader(std::string_view text);

// Empty when the two verdicts agree, down to every node and each number's bits; else what
// differs first.
std::string verdictDifference(const JsonVerdict& loader, const JsonVerdict& oracle);

}  // namespace huruf::content
