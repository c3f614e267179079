/*
 * Fills the module's table with runPlayer, leaving `info` to its default initializer.
 */
#include "platform/player/player_module.h"

#include "platform/player/run_player.h"

namespace huruf {

const PlayerModule& sdlPlayerModule() {
    static const PlayerModule table{.run = &runPlayer};
    return table;
}

}  // namespace huruf
