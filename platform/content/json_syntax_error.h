#pragma once
// What the JSON reader says of text it refuses. The words are those the loader has always
// given, which came from nlohmann's JSON parser when the loader read with it: the problem
// the token starting there has, the text read since the last string or number began, and
// the token that was expected there. Only the refused token is looked at again, and the
// text before it only when the "last read" part needs its start, so it costs nothing until
// a text is refused.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace huruf::content {

// Where in the grammar the reader stood when it met the token it refuses.
enum class JsonPlace : std::uint8_t {
    Value,         // the root, an array's element or a member's value
    Key,           // an object member's key
    Colon,         // the colon after a key
    AfterElement,  // a comma or the end of an array
    AfterMember,   // a comma or the end of an object
    AfterRoot,     // nothing but space after the root value
};

struct JsonSyntaxError {
    std::size_t position = 0;  // characters read, the offending one included; one past the text at its end
    std::string detail;        // e.g. "invalid literal; last read: '[tru]'; expected ']'"
};

// The error of the token that starts at `from` (after any space), refused at `place`. At
// the start of the text a byte order mark is checked first.
JsonSyntaxError describeJsonSyntaxError(std::string_view text, std::size_t from, JsonPlace place);

// The problem of a number too large for a double.
std::string jsonNumberOverflow(std::string_view number);

}  // namespace huruf::content
