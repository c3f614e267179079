#pragma once
// Which links the app hands to the system. A link can come from a fetched text, so it may
// name any scheme or carry anything: only an absolute http or https address (RFC 3986) is
// opened, written "scheme://host", with a non-empty host, no user information, an optional
// port, and only the characters an address may hold unencoded.
//
// The host must read the same to a person as to the browser. A browser decodes percent
// escapes in a host and lowers its case ("%65vil.EXAMPLE" reaches "evil.example"), so the
// host is taken as decoded, and must then be a plain name (ASCII letters, digits, hyphens,
// underscores and dots), a dotted IPv4 address written the usual way, or a bracketed IPv6 address.
// Anything a browser would turn into another host first (a name with other characters,
// which it would map to punycode, or a number it reads as an address, "0x7f.1") is refused
// rather than shown as written.

#include <optional>
#include <string>
#include <string_view>

namespace huruf {

bool isOpenableLink(std::string_view url);

// The host an openable link reaches, as the browser reaches it: decoded, in lower case,
// without its port ("evil.example" for "https://%65vil.Example:8080/"); nothing for a link
// that is not openable.
std::optional<std::string> reachedHost(std::string_view url);

}  // namespace huruf
