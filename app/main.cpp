// huruf: runs the app in a window; `--headless` runs it without one, from a script;
// `--check PATH` checks a content pack. The window (SDL, Cairo, Pango, libcurl) is a module
// loaded only when it opens, so the driver and the check never map those libraries.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/default_pack.h"
#include "app/register_all.h"
#include "platform/content/printable.h"
#include "platform/headless/check_pack.h"
#include "platform/headless/out_of_memory.h"
#include "platform/headless/run_headless.h"
#include "platform/modules/module_loader.h"
#include "platform/player/player_module.h"
#include "platform/player/window_start.h"
#include "platform/runtime/behaviour.h"

int main(int argc, char** argv) {
    huruf::exitOnOutOfMemory();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto checked = huruf::runCheckCommand(args, std::cout, std::cerr)) return *checked;
    huruf::BehaviourRegistry registry;
    huruf::registerAllBehaviours(registry);
    // Both hosts keep only the pictures they draw (the renderer decodes them again).
    const auto loadDefault = [] { return huruf::loadDefaultPack(huruf::kPicturesDecodedWhenDrawn); };
    if (std::find(args.begin(), args.end(), "--headless") == args.end()) {
        std::string problem;
        huruf::HostOptions options;
        if (!huruf::readWindowFlags(args, options, problem)) {
            std::cerr << "huruf: " << huruf::printable(problem) << '\n';
            return 2;
        }
        // The pack loads on a thread of its own while the window's module and its
        // libraries load and the window starts.
        huruf::PackLoad pack(options.content, loadDefault, huruf::kPicturesDecodedWhenDrawn);
        const auto* player = huruf::loadModuleAs<huruf::PlayerModule>(problem);
        if (!player) {
            std::cerr << "huruf: the window cannot open: " << problem << '\n';
            return 2;
        }
        return player->run(options, pack, registry, std::cerr);
    }
    return huruf::runHeadless(args, registry, loadDefault, std::cin, std::cout, std::cerr,
                              /*ownsTheProcess=*/true);
}
