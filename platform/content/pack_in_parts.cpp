/*
 * Fills a pack in two steps. Loading leaves the awaited path in `later` on each image or sound
 * whose file was only announced; receiving a file matches that path, checks the bytes against the
 * announced facts and clears `later`. So the load comes first, and a second delivery of the same
 * path matches nothing and returns false.
 */
#include "platform/content/pack_in_parts.h"

#include <memory>

#include "platform/content/asset_format_error.h"
#include "platform/content/image_header.h"
#include "platform/content/pack_reader.h"
#include "platform/content/sound_facts.h"

namespace huruf {

std::unique_ptr<ContentPack> loadContentPackInParts(std::string_view json, const std::string& displayName,
                                                    const LastingFileReader& readFile, const LaterFileFacts& later) {
    const content::PackFileSource present = content::lastingSource(readFile);
    return content::readPack(json, displayName, [&](const std::string& path) {
        content::PackFile file = present(path);
        // Any status but Missing goes back unchanged, so a file that is there but refused is
        // reported, not replaced by announced facts.
        if (file.status != content::PackFile::Status::Missing) return file;
        if (auto facts = later(path)) {
            // Ok with `later` set makes readPack take the announced facts instead of reading
            // bytes; with nothing announced, Missing stands and the load fails.
            file.status = content::PackFile::Status::Ok;
            file.later = std::move(*facts);
        }
        return file;
    });
}

bool receiveLaterFile(ContentPack& pack, const std::string& path, std::string_view bytes, const std::string& part) {
    const std::string where = "/" + path;
    bool named = false;
    std::shared_ptr<const Picture> pixels;
    for (auto& [id, image] : pack.images) {
        if (image.later != path) continue;
        named = true;
        // Decoded at the first image that names the file and shared by the rest; a path only
        // sounds name never gets here.
        if (!pixels) {
            try {
                pixels = std::make_shared<const Picture>(content::decodeImagePixels(bytes));
            } catch (const content::AssetFormatError& e) {
                throw ContentError(part, where, std::string("file ") + e.what());
            }
        }
        if (pixels->width != image.width || pixels->height != image.height)
            throw ContentError(part, where, "the picture is " + std::to_string(pixels->width) + " x " +
                                                std::to_string(pixels->height) + " pixels, not the " +
                                                std::to_string(image.width) + " x " + std::to_string(image.height) +
                                                " the pack announced");
    }
    bool measured = false;
    for (auto& [id, sound] : pack.sounds) {
        if (sound.later != path) continue;
        named = true;
        // One comparison is enough: sounds naming the same file were given the first one's facts
        // at load.
        if (!measured) {
            SoundAsset found;
            try {
                content::readSoundFacts(bytes, found);
            } catch (const content::AssetFormatError& e) {
                throw ContentError(part, where, std::string("file ") + e.what());
            }
            if (found.encoding != sound.encoding || found.sampleRate != sound.sampleRate ||
                found.channels != sound.channels || found.frames != sound.frames)
                throw ContentError(part, where, "the sound is not the one the pack announced");
            measured = true;
        }
    }
    // Only once every asset naming the file passed: a refused file leaves them all waiting.
    for (auto& [id, image] : pack.images)
        if (image.later == path) {
            image.pixels = pixels;
            image.later.clear();
        }
    for (auto& [id, sound] : pack.sounds)
        if (sound.later == path) {
            // Set without `ownedFile`, so the sound only views the caller's bytes.
            sound.file = bytes;
            sound.later.clear();
        }
    return named;
}

}  // namespace huruf
