#pragma once
// The pack fetched in parts: the table its first part holds (parts.txt, written by
// platform/web/pack_parts.py) of the later parts, each by its file and SHA-256, and of the
// files each brings, with their facts; and the parts as they come, each checked whole (its
// digest, then every file as the loader checks a file) before any of its files is used.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/pack_blob.h"
#include "platform/content/content_pack.h"
#include "platform/content/pack_files.h"

namespace huruf {

class PackParts {
public:
    // Reads the table; throws ContentError naming `file` when it is damaged.
    PackParts(std::string_view table, const std::string& file);

    int count() const { return int(m_parts.size()); }
    const std::string& file(int index) const { return m_parts.at(std::size_t(index)).file; }
    bool arrived(int index) const { return m_parts.at(std::size_t(index)).bytes != nullptr; }
    bool complete() const;
    // A later file's facts, and the part that brings it.
    std::optional<content::LaterFile> facts(const std::string& path) const;
    std::optional<int> partOf(const std::string& path) const;
    // Takes part `index` (its bytes, and their SHA-256 as lowercase hex, or null where the
    // page has no digests): its digest must be the table's, it must be a blob holding just
    // the files the table gives it, and each must pass the loader's checks; then `pack`'s
    // assets that name them get their bytes. Throws ContentError naming the part; a part
    // refused leaves every asset as it was.
    void receive(int index, std::unique_ptr<char[]> bytes, std::size_t size, const char* digest, ContentPack& pack);

private:
    struct Part {
        std::string file, sha256;
        std::vector<std::string> paths;
        std::unique_ptr<char[]> bytes;  // once it came: the pack's views of its files
    };
    struct Later {
        int part = 0;
        content::LaterFile facts;
    };
    std::vector<Part> m_parts;
    std::map<std::string, Later> m_files;
};

}  // namespace huruf
