#include "platform/content/pixel_decoding.h"

#include <algorithm>
#include <memory>

#include "platform/content/asset_format_error.h"
#include "platform/content/content_loader.h"
#include "platform/content/image_header.h"

namespace huruf::content {

namespace {

// How many helpers decode a pack's images while the loader's own thread reads on; it joins
// them when it is done. A few pictures are not worth a thread, and more than four leave
// the symbols, read on helpers of their own meanwhile, short of processors.
unsigned helperThreads(std::size_t files) {
    constexpr std::size_t kFilesPerThread = 8, kMaxThreads = 5;
    return unsigned(std::clamp<std::size_t>(files / kFilesPerThread, 1, kMaxThreads)) - 1;
}

}  // namespace

HelpedWork startPixelDecoding(std::vector<ImageDecoding>& work, const std::string& file) {
    return HelpedWork(work.size(), helperThreads(work.size()), [&work, &file](std::size_t i) {
        ImageDecoding& one = work[i];
        try {
            one.image->pixels = std::make_shared<const Picture>(decodeImagePixels(one.file.data()));
        } catch (const AssetFormatError& e) {
            one.file = PackFile{};
            throw ContentError(file, one.pointer, "file \"" + one.path + "\" " + e.what());
        }
        one.file = PackFile{};
    });
}

}  // namespace huruf::content
