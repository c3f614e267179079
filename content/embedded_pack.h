#pragma once
// The default content pack, generated at build time by content/build_pack.py and carried in
// the program's read-only data, so that it runs without a pack folder beside it.

#include <optional>
#include <string>
#include <string_view>

namespace huruf {

// The default pack's content.json (UTF-8, not NUL-terminated).
std::string_view embeddedContentJson();

// Another file of the default pack by its path relative to the pack's folder, or nothing
// when the pack has no such file. The bytes stay valid for the whole run.
std::optional<std::string_view> readEmbeddedFile(const std::string& relativePath);

}  // namespace huruf
