#include "platform/player/run_player.h"

#include <SDL.h>

#include "platform/player/player.h"
#include "platform/render/font_warm_up.h"

namespace huruf {

namespace {

// The display started while the pack loads; the player starts it again when it opens its
// window (SDL counts the starts), and this start's hold ends after the player is gone.
struct EarlyVideo {
    bool started = Player::startVideo();
    ~EarlyVideo() {
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

int runPlayer(const HostOptions& options, PackLoad& load, const BehaviourRegistry& registry, std::ostream& err) {
    FontWarmUp fonts;
    EarlyVideo video;
    const std::unique_ptr<ContentPack> pack = load.take(err);
    if (!pack) return 2;
    fonts.adopt();
    Player player(*pack, registry, options.ads, err);
    if (!player.open()) return 2;
    player.start();
    player.run();
    return 0;
}

}  // namespace huruf
