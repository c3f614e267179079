#pragma once
// Reads a content pack and checks it completely before anything runs.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/content/content_pack.h"

namespace huruf {

// A refused pack. what() is the one line shown to the user, control characters escaped:
//   content error: FILE: /json/pointer: what is wrong
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& pointer, const std::string& problem);
    const std::string& file() const { return m_file; }
    const std::string& pointer() const { return m_pointer; }
    const std::string& problem() const { return m_problem; }

private:
    std::string m_file, m_pointer, m_problem;
};

// What a host keeps of a loaded pack. Every picture is decoded at load, so that a damaged
// one refuses the pack; a host that draws only now and then (the headless driver, at its
// shots) lets the pixels go once checked, keeps the encoded file instead and decodes it
// again when it draws, which keeps the pixels out of its memory.
struct PackKeeping {
    bool picturePixels = true;
};

// Reads a file of the pack by its relative path (already checked to stay inside the pack);
// returns nothing when the file is missing or unreadable.
using PackFileReader = std::function<std::optional<std::string>(const std::string& relativePath)>;

// Reads a file of a pack whose bytes stay in memory for the whole run (a pack built into the
// program), so that the loaded pack can keep views of them instead of copies.
using LastingFileReader = std::function<std::optional<std::string_view>(const std::string& relativePath)>;

// Loads a pack from a folder or from the path of its content.json. Throws ContentError.
std::unique_ptr<ContentPack> loadContentPack(const std::string& path, const PackKeeping& keeping = {});

// Loads a pack whose content.json text is given; other files come from readFile.
// displayName names content.json in messages. Throws ContentError.
std::unique_ptr<ContentPack> loadContentPackFromText(std::string_view json, const std::string& displayName,
                                                     const PackFileReader& readFile, const PackKeeping& keeping = {});

// Told of lasting bytes the loader has read all it needs of (content.json once parsed, a
// sound file once measured), so that the memory holding them may be let go from the
// process; the bytes must stay readable (pages of a read-only file mapping come back when
// touched again).
using LastingBytesDone = std::function<void(std::string_view bytes)>;

// Loads a pack whose content.json and files stay in memory for the whole run. Throws ContentError.
std::unique_ptr<ContentPack> loadContentPackFromMemory(std::string_view json, const std::string& displayName,
                                                       const LastingFileReader& readFile,
                                                       const LastingBytesDone& done = {},
                                                       const PackKeeping& keeping = {});

// The image's pixels: those kept at load, or decoded again from its file; null when it has
// none or its file no longer decodes.
std::shared_ptr<const Picture> picturePixels(const ImageAsset& image);

}  // namespace huruf
