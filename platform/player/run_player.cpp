#include "platform/player/run_player.h"

#include <ostream>

#include "platform/content/printable.h"
#include "platform/host/host_options.h"
#include "platform/player/player.h"

namespace huruf {

int runPlayer(const std::vector<std::string>& args, const BehaviourRegistry& registry,
              const DefaultPackLoader& loadDefault, std::ostream& err) {
    std::string problem;
    HostOptions options;
    const auto driverFlag = [](const std::string& flag, const std::string&, std::string& why) {
        if (flag != "--script" && flag != "--monkey" && flag != "--seed" && flag != "--replay")
            return FlagResult::NotMine;
        why = flag + " is for the headless driver; add --headless";
        return FlagResult::Bad;
    };
    if (!readHostFlags(args, options, driverFlag, problem)) {
        err << "huruf: " << printable(problem) << '\n';
        return 2;
    }
    const std::unique_ptr<ContentPack> pack = loadChosenPack(options.content, loadDefault, err);
    if (!pack) return 2;
    Player player(*pack, registry, options.ads, err);
    if (!player.open()) return 2;
    player.start();
    player.run();
    return 0;
}

}  // namespace huruf
