#pragma once
// Text from outside (pack keys, paths, script lines) made safe to print on one line: control
// characters, which could end the line early, fake another line or drive the terminal,
// are written as escapes.

#include <string>
#include <string_view>

namespace huruf {

// `\n`, `\r`, `\t`, and `\u00XX` for the other C0 and C1 control characters and DEL;
// everything else, UTF-8 included, is kept as it is.
std::string printable(std::string_view text);

}  // namespace huruf
