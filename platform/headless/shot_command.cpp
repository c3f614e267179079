// The driver's `shot FILE [W H]`: a PNG of the stage as the window would show it now, the
// pointer's hover and press included.

#include <charconv>
#include <iostream>

#include "platform/headless/headless_session.h"
#include "platform/modules/module_loader.h"
#include "platform/render/shot_module.h"

namespace huruf {

namespace {

bool parseSide(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= 16384;
}

}  // namespace

bool HeadlessSession::shotCommand(std::string_view, std::string_view rest) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < rest.size();) {
        const std::size_t start = rest.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(rest.find_first_of(" \t", start), rest.size());
        words.push_back(rest.substr(start, end - start));
        at = end;
    }
    if (words.size() != 1 && words.size() != 3) return error("shot needs FILE or FILE WIDTH HEIGHT");
    const ContentPack& pack = m_runtime.pack();
    int width = pack.stage.width, height = pack.stage.height;
    if (words.size() == 3 && (!parseSide(words[1], width) || !parseSide(words[2], height)))
        return error("shot: bad size \"" + std::string(words[1]) + " " + std::string(words[2]) + "\"");
    // Cairo and Pango are mapped only once a script takes its first picture.
    std::string problem;
    const ShotModule* render = loadModuleAs<ShotModule>(problem);
    if (!render) return error("shot: " + problem);
    if (const auto message = render->missingArabicFontMessage()) {
        static bool told = false;  // once a run
        if (!told) std::cerr << *message << '\n';
        told = true;
    }
    const std::string file(words[0]);
    if (!render->writeShot(pack, m_host.frame(), width, height, file)) return error("shot: cannot write " + file);
    print("shot " + file);
    return true;
}

}  // namespace huruf
