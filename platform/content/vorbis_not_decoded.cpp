#include "platform/content/vorbis_decoder.h"

#include "platform/content/asset_format_error.h"

// The page's module decodes no Ogg Vorbis (the pack it is built with holds none, and
// libvorbis would add to every first visit): a Vorbis file is measured and loads as in the
// window, and stays silent with this message when it is played.

namespace huruf::content {

DecodeEnd decodeVorbis(std::string_view, int, int, FrameCap&) {
    throw AssetFormatError("is Ogg Vorbis, which the page does not decode (its packs hold Ogg Opus or WAV)");
}

}  // namespace huruf::content
