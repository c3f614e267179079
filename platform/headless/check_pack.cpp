/*
 * Loads a content pack once and turns the outcome into one line of text and an exit status.
 * runCheckCommand recognises the command and hands its path to checkPack.
 */
#include "platform/headless/check_pack.h"

#include "platform/content/content_loader.h"

namespace huruf {

int checkPack(const std::string& path, std::ostream& out, std::ostream& err) {
    // Only ContentError becomes a status here; other exceptions pass on to the caller.
    try {
        const std::unique_ptr<ContentPack> pack = loadContentPack(path);
        out << "ok symbols=" << pack->symbols.size() << " sounds=" << pack->sounds.size()
            << " images=" << pack->images.size() << '\n';
        return 0;
    } catch (const ContentError& e) {
        err << e.what() << '\n';
        return 2;
    }
}

std::optional<int> runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] != "--check") return std::nullopt;
    if (args.size() != 2) {
        err << "huruf: usage: huruf --check PATH\n";
        return 2;
    }
    return checkPack(args[1], out, err);
}

}  // namespace huruf
