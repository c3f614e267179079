#pragma once
// The fonts text is drawn with, found through fontconfig.

#include <optional>
#include <string>

namespace huruf {

// The family list given to Pango: Arabic first, then fonts for Latin letters; Pango takes
// each character from the first family that has it.
inline constexpr const char* kTextFamilies = "Noto Naskh Arabic, Noto Sans, DejaVu Sans, sans-serif";

// Makes fontconfig know only the font files of those families (with the system's hinting
// and synthetic bold and slant rules), when all of them are installed where Debian puts
// them: no system configuration is read and no font cache mapped, every font match is
// among a handful of faces, and text draws the same whatever else is installed. Otherwise
// the system's configuration stays. Runs once per process, before Pango's first use, and
// returns whether the files were taken.
bool useTextFontsOnly();

// A one-line message naming the package to install when no installed font covers Arabic
// letters; nothing when one does. Asks fontconfig once per process.
std::optional<std::string> missingArabicFontMessage();

}  // namespace huruf
