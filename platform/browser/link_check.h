#pragma once
// Which links the app hands to the system. A link can come from a fetched text, so it may
// name any scheme or carry anything: only an absolute http or https address (RFC 3986) is
// opened, written "scheme://host", with a non-empty host as written, no user information,
// an optional port, and only the characters an address may hold unencoded.
//
// A person who is asked to let a link out must be shown the host the browser will reach,
// and a browser decodes percent escapes in a host and lowers its case ("%65vil.EXAMPLE"
// reaches "evil.example"). `reachedHost` gives that host when it is a plain name (ASCII
// letters, digits, hyphens, underscores and dots), a dotted IPv4 address written the usual
// way, or a bracketed IPv6 address; a host a browser would first turn into another (a name
// with other characters, which it maps to punycode, or a number it reads as an address,
// "0x7f.1") has none, and a host that shows a link to a person opens no such link.

#include <optional>
#include <string>
#include <string_view>

namespace huruf {

bool isOpenableLink(std::string_view url);

// The host an openable link reaches, as the browser reaches it: decoded, in lower case,
// without its port ("evil.example" for "https://%65vil.Example:8080/"); nothing for a link
// that is not openable or whose host cannot be shown as the browser reaches it.
std::optional<std::string> reachedHost(std::string_view url);

}  // namespace huruf
