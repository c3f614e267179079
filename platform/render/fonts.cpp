#include "platform/render/fonts.h"

#include <fontconfig/fontconfig.h>

namespace huruf {

namespace {

// Whether fontconfig knows a font with Arabic letters (alef, beh and yeh).
bool haveArabicFont() {
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* letters = FcCharSetCreate();
    for (FcChar32 c : {0x0627u, 0x0628u, 0x064Au}) FcCharSetAddChar(letters, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, letters);
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, properties);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(properties);
    FcCharSetDestroy(letters);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

std::optional<std::string> missingArabicFontMessage() {
    static const bool found = haveArabicFont();
    if (found) return std::nullopt;
    return std::string("huruf: no Arabic font found; install the Debian package fonts-noto-core (Noto Naskh Arabic)");
}

}  // namespace huruf
