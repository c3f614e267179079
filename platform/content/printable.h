#pragma once
// Text from outside (pack keys, paths, script lines, links) made safe to print on one line:
// control characters, which could end the line early, fake another line or drive the
// terminal, and bidirectional controls, which could make it read in another order, are
// written as escapes.

#include <string>
#include <string_view>

namespace huruf {

// `\n`, `\r`, `\t`, `\u00XX` for the other C0 and C1 control characters and DEL, and
// `\uXXXX` for the bidirectional controls; everything else, UTF-8 included, is kept as it is.
std::string printable(std::string_view text);

}  // namespace huruf
