// huruf: runs the app in a window; `--headless` runs it without one, from a script.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/default_pack.h"
#include "app/register_all.h"
#include "platform/headless/run_headless.h"
#include "platform/player/run_player.h"
#include "platform/runtime/behaviour.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    huruf::BehaviourRegistry registry;
    huruf::registerAllBehaviours(registry);
    if (std::find(args.begin(), args.end(), "--headless") == args.end())
        return huruf::runPlayer(args, registry, huruf::loadDefaultPack, std::cerr);
    return huruf::runHeadless(args, registry, huruf::loadDefaultPack, std::cin, std::cout, std::cerr);
}
