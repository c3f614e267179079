#pragma once
// Which links the app hands to the system. A link can come from a fetched text, so it may
// name any scheme or carry anything: only an http or https address with a host, written
// with the characters an address may contain, is opened.

#include <string_view>

namespace huruf {

bool isOpenableLink(std::string_view url);

}  // namespace huruf
