#pragma once
// A pack fetched in parts (the page): it loads from its first part, whose content.json names
// every file, with the files of the later parts announced by their facts; each later file is
// taken when its part comes, once its bytes pass the checks the loader makes of a file.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/content_loader.h"
#include "platform/content/pack_files.h"

namespace huruf {

// A later file's facts by its path; nothing when the pack does not announce it.
using LaterFileFacts = std::function<std::optional<content::LaterFile>(const std::string& relativePath)>;

// Loads the pack whose content.json and first files stay in memory for the whole run; a
// file `readFile` does not have is looked for in `later`. Throws ContentError.
std::unique_ptr<ContentPack> loadContentPackInParts(std::string_view json, const std::string& displayName,
                                                    const LastingFileReader& readFile, const LaterFileFacts& later);

// Takes the later file at `path`, whose bytes stay in memory as long as the pack: every image
// and sound naming it gets them once the image decodes at its announced size or the sound's
// facts are those announced. Throws ContentError naming `part` when they are not; returns
// whether any asset named the file.
bool receiveLaterFile(ContentPack& pack, const std::string& path, std::string_view bytes, const std::string& part);

}  // namespace huruf
