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

// Bytes that outlive the pack are viewed; others are kept by the image.
void keepEncodedFile(ImageAsset& image, PackFile file) {
    if (file.lasting.data()) {
        image.file = file.lasting;
        return;
    }
    image.ownedFile = std::make_shared<const std::string>(std::move(file.bytes));
    image.file = *image.ownedFile;
}

}  // namespace

HelpedWork startPixelDecoding(std::vector<ImageDecoding>& work, const std::string& file, bool keepPixels) {
    return HelpedWork(work.size(), helperThreads(work.size()), [&work, &file, keepPixels](std::size_t i) {
        ImageDecoding& one = work[i];
        try {
            auto pixels = std::make_shared<const Picture>(decodeImagePixels(one.file.data()));
            if (keepPixels) one.image->pixels = std::move(pixels);
        } catch (const AssetFormatError& e) {
            one.file = PackFile{};
            throw ContentError(file, one.pointer, "file \"" + one.path + "\" " + e.what());
        }
        if (!keepPixels) keepEncodedFile(*one.image, std::move(one.file));
        one.file = PackFile{};
    });
}

}  // namespace huruf::content
