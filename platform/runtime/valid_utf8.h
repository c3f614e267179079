#pragma once
// Bytes from outside (a server's texts and messages) made into text a field can hold.

#include <string>
#include <string_view>

namespace huruf {

// `bytes` as valid UTF-8: each maximal invalid sequence (a stray continuation byte, a lead
// byte without its continuations, an overlong form, a surrogate half, a code point past
// U+10FFFF) and each NUL becomes U+FFFD; everything else is kept as it is.
std::string validUtf8(std::string_view bytes);

}  // namespace huruf
