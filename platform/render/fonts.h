#pragma once
// The fonts text is drawn with, found through fontconfig.

#include <optional>
#include <string>

namespace huruf {

// The family list given to Pango: Arabic first, then fonts for Latin letters; Pango takes
// each character from the first family that has it.
inline constexpr const char* kTextFamilies = "Noto Naskh Arabic, Noto Sans, DejaVu Sans, sans-serif";

// A one-line message naming the package to install when no installed font covers Arabic
// letters; nothing when one does. Asks fontconfig once per process.
std::optional<std::string> missingArabicFontMessage();

}  // namespace huruf
