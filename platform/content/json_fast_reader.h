#pragma once
// A strict JSON reader for the common case: well-formed text. It hands strings to the
// builder as views into the text where they hold no escapes, so no string is built up a
// character at a time. It refuses everything the full parser refuses, and some rare
// well-formed inputs besides (a byte order mark, numbers it cannot convert exactly); on
// any refusal the caller parses again with the full parser, which names the problem.

#include <string_view>

namespace huruf::content {

class JsonDocumentBuilder;

// True when the whole text is one JSON value and the builder took every part of it.
bool readJsonFast(std::string_view text, JsonDocumentBuilder& builder);

}  // namespace huruf::content
