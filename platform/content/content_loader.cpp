/*
 * Turns three ways of supplying a pack into one call of `content::readPack`, which gets the JSON
 * text, a name for messages and a source for the pack's other files. The folder loader checks and
 * reads the JSON itself first; the other two are given the text. Separately, `picturePixels`
 * serves drawing after the load, decoding again where pixels were not kept.
 */
#include "platform/content/content_loader.h"

#include <filesystem>
#include <fstream>

#include "platform/content/asset_format_error.h"
#include "platform/content/image_header.h"
#include "platform/content/load_limits.h"
#include "platform/content/pack_files.h"
#include "platform/content/pack_reader.h"

namespace huruf {

namespace fs = std::filesystem;

std::unique_ptr<ContentPack> loadContentPack(const std::string& path, const PackKeeping& keeping) {
    std::error_code error;
    fs::path jsonPath = path;
    // A failed query counts as "not a directory" here, so a bad path falls through to the checks
    // below and is reported as a ContentError.
    if (fs::is_directory(jsonPath, error)) jsonPath /= "content.json";
    const std::string file = jsonPath.string();

    if (!fs::exists(jsonPath, error)) throw ContentError(file, "/", "file is missing");
    if (!fs::is_regular_file(jsonPath, error)) throw ContentError(file, "/", "not a regular file");
    auto size = fs::file_size(jsonPath, error);
    if (error) throw ContentError(file, "/", "file is unreadable");
    // Checked before the text is allocated, so an oversized file costs no memory.
    if (size > content::kMaxFileBytes) throw ContentError(file, "/", "file is larger than 64 MiB");

    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) throw ContentError(file, "/", "file is unreadable");
    // Read at the size the file has, so the text is held once rather than grown by copies.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank since it was measured gives fewer bytes; the cut drops the leftover zero
    // bytes, which would otherwise reach the parser.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw ContentError(file, "/", "file is unreadable");

    fs::path folder = jsonPath.parent_path();
    // A bare "content.json" has an empty parent path, meaning the current folder.
    if (folder.empty()) folder = ".";
    return content::readPack(text, file, content::folderSource(folder), {}, keeping);
}

std::unique_ptr<ContentPack> loadContentPackFromText(std::string_view json, const std::string& displayName,
                                                     const PackFileReader& readFile, const PackKeeping& keeping) {
    return content::readPack(json, displayName, content::readerSource(readFile), {}, keeping);
}

std::unique_ptr<ContentPack> loadContentPackFromMemory(std::string_view json, const std::string& displayName,
                                                       const LastingFileReader& readFile,
                                                       const LastingBytesDone& done, const PackKeeping& keeping) {
    return content::readPack(json, displayName, content::lastingSource(readFile), done, keeping);
}

std::shared_ptr<const Picture> picturePixels(const ImageAsset& image) {
    if (image.pixels || image.file.empty()) return image.pixels;
    try {
        // The result is not stored in the image, so each call without kept pixels decodes afresh.
        return std::make_shared<const Picture>(content::decodeImagePixels(image.file));
    } catch (const content::AssetFormatError&) {
        return nullptr;  // checked at load, so only a file changed since could fail
    }
}

}  // namespace huruf
