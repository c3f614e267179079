#pragma once
// Which links the app hands to the system. A link can come from a fetched text, so it may
// name any scheme or carry anything: only an absolute http or https address (RFC 3986) is
// opened, written "scheme://host", with a non-empty host as written, no user information,
// an optional port, and only the characters an address may hold unencoded.

#include <string_view>

namespace huruf {

bool isOpenableLink(std::string_view url);

}  // namespace huruf
