#include "platform/render/fonts.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

namespace huruf {

namespace {

// The faces of kTextFamilies, from Debian's fonts-noto-core and fonts-dejavu-core.
constexpr const char* kTextFontFiles[] = {
    "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Italic.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-BoldItalic.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// The rules of Debian's default configuration that change how these faces draw: slight
// hinting unless the caller asks otherwise, and a slanted or emboldened regular face where
// a family has no italic or bold one (Naskh has no italic).
constexpr const char* kTextFontRules = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
  </match>
  <match target="font">
    <test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix></times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)";

FcConfig* textFontsConfig() {
    for (const char* file : kTextFontFiles)
        if (access(file, R_OK) != 0) return nullptr;
    FcConfig* config = FcConfigCreate();
    bool ok = config && FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kTextFontRules), FcTrue);
    for (const char* file : kTextFontFiles)
        ok = ok && FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file));
    if (!ok) {
        if (config) FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

// Whether fontconfig knows a font with Arabic letters (alef, beh and yeh).
bool haveArabicFont() {
    useTextFontsOnly();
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

bool useTextFontsOnly() {
    static const bool taken = [] {
        FcConfig* config = textFontsConfig();
        // The current configuration takes its own reference.
        const bool set = config && FcConfigSetCurrent(config);
        if (config) FcConfigDestroy(config);
        return set;
    }();
    return taken;
}

std::optional<std::string> missingArabicFontMessage() {
    static const bool found = haveArabicFont();
    if (found) return std::nullopt;
    return std::string("huruf: no Arabic font found; install the Debian package fonts-noto-core (Noto Naskh Arabic)");
}

}  // namespace huruf
