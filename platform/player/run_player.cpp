#include "platform/player/run_player.h"

#include <ostream>

#include "platform/content/content_loader.h"
#include "platform/headless/headless_options.h"
#include "platform/player/player.h"

namespace huruf {

int runPlayer(const std::vector<std::string>& args, const BehaviourRegistry& registry,
              const DefaultPackLoader& loadDefault, std::ostream& err) {
    std::string problem;
    const auto options = parseHeadlessOptions(args, problem);
    if (!options) {
        err << "huruf: " << problem << '\n';
        return 2;
    }
    if (options->script != "-") {
        err << "huruf: --script is for the headless driver; add --headless\n";
        return 2;
    }
    std::unique_ptr<ContentPack> pack;
    try {
        pack = options->content ? loadContentPack(*options->content) : loadDefault();
    } catch (const ContentError& e) {
        err << e.what() << '\n';
        return 2;
    }
    Player player(*pack, registry, options->ads, err);
    if (!player.open()) return 2;
    player.start();
    player.run();
    return 0;
}

}  // namespace huruf
