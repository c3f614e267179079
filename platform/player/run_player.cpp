#include "platform/player/run_player.h"

#include <ostream>

#include "platform/content/content_loader.h"
#include "platform/content/printable.h"
#include "platform/headless/headless_options.h"
#include "platform/player/player.h"

namespace huruf {

int runPlayer(const std::vector<std::string>& args, const BehaviourRegistry& registry,
              const DefaultPackLoader& loadDefault, std::ostream& err) {
    std::string problem;
    const auto options = parseHeadlessOptions(args, problem);
    if (!options) {
        err << "huruf: " << printable(problem) << '\n';
        return 2;
    }
    if (options->script != "-") {
        err << "huruf: --script is for the headless driver; add --headless\n";
        return 2;
    }
    const std::unique_ptr<ContentPack> pack = loadChosenPack(options->content, loadDefault, err);
    if (!pack) return 2;
    Player player(*pack, registry, options->ads, err);
    if (!player.open()) return 2;
    player.start();
    player.run();
    return 0;
}

}  // namespace huruf
