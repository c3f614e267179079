#pragma once
// Reads content.json into a document builder: a strict JSON reader quick at the common
// case, well-formed text. Strings that hold no escapes go to the builder as views into the
// text, so no string is built up a character at a time. Whatever it refuses it names: the
// builder holds the problem and its JSON pointer (json_syntax_error.h words it).

#include <cstddef>
#include <string>
#include <string_view>

namespace huruf::content {

class JsonDocumentBuilder;

struct JsonReading {
    bool ok = false;  // the whole text is one JSON value and the builder took every part of it
    // Where a syntax error was found, in characters read (the offending one included);
    // npos when the text was read without one.
    std::size_t syntaxErrorAt = std::string::npos;
};

JsonReading readJson(std::string_view text, JsonDocumentBuilder& builder);

}  // namespace huruf::content
