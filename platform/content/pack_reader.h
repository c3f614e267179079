#pragma once
// Builds a ContentPack from the text of content.json and a source for the files it names.

#include <memory>
#include <string>
#include <string_view>

#include "platform/content/content_loader.h"
#include "platform/content/content_pack.h"
#include "platform/content/pack_files.h"

namespace huruf::content {

// Throws ContentError naming `file`. `done`, when given, is told of the text and of each
// lasting sound file once they are read.
std::unique_ptr<ContentPack> readPack(std::string_view json, const std::string& file, const PackFileSource& files,
                                      const LastingBytesDone& done = {}, const PackKeeping& keeping = {});

}  // namespace huruf::content
