// huruf: runs the app in a window; `--headless` runs it without one, from a script;
// `--check PATH` checks a content pack.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/default_pack.h"
#include "app/register_all.h"
#include "platform/headless/check_pack.h"
#include "platform/headless/out_of_memory.h"
#include "platform/headless/run_headless.h"
#include "platform/player/run_player.h"
#include "platform/runtime/behaviour.h"

int main(int argc, char** argv) {
    huruf::exitOnOutOfMemory();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--check") {
        if (args.size() != 2) {
            std::cerr << "huruf: usage: huruf --check PATH\n";
            return 2;
        }
        return huruf::checkPack(args[1], std::cout, std::cerr);
    }
    huruf::BehaviourRegistry registry;
    huruf::registerAllBehaviours(registry);
    if (std::find(args.begin(), args.end(), "--headless") == args.end())
        return huruf::runPlayer(args, registry, huruf::loadDefaultPack, std::cerr);
    return huruf::runHeadless(args, registry, huruf::loadDefaultPack, std::cin, std::cout, std::cerr);
}
