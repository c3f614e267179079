#pragma once
// The default content pack, generated at build time by content/build_pack.py and compiled
// into the app, so that it runs without a pack folder beside it.

#include <optional>
#include <string>
#include <string_view>

namespace huruf {

// The default pack's content.json (UTF-8, not NUL-terminated).
std::string_view embeddedContentJson();

// Another file of the default pack by its path relative to the pack's folder, or nothing
// when the pack has no such file.
std::optional<std::string> readEmbeddedFile(const std::string& relativePath);

}  // namespace huruf
