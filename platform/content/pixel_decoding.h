#pragma once
// Decodes the pixels of a pack's images on helper threads while the loader reads on: the
// pictures are a large part of a pack's start-up, and the symbols that follow them in the
// load do not need their pixels.

#include <string>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/content/helped_work.h"
#include "platform/content/pack_files.h"

namespace huruf::content {

// One image file to decode, and where a failure in it is reported.
struct ImageDecoding {
    ImageAsset* image;
    std::string pointer, path;
    PackFile file;  // let go once its pixels are decoded, unless the image keeps it
};

// Starts decoding every file of `work`, which must stay as it is until the decoding is
// finished or destroyed. Its finish() throws the first failure in document order as a
// ContentError naming `file`. Each image keeps its pixels, or without `keepPixels` its
// encoded file instead (the pixels then only checked).
HelpedWork startPixelDecoding(std::vector<ImageDecoding>& work, const std::string& file, bool keepPixels = true);

}  // namespace huruf::content
