// Runs arbitrary bytes as a headless script on the default pack with every behaviour of the
// app: every line must be carried out or refused with an error line, never a crash.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/default_pack.h"
#include "app/register_all.h"
#include "platform/headless/headless_session.h"

namespace {

const huruf::ContentPack& pack() {
    static const std::unique_ptr<huruf::ContentPack> loaded = huruf::loadDefaultPack();
    return *loaded;
}

const huruf::BehaviourRegistry& registry() {
    static const huruf::BehaviourRegistry all = [] {
        huruf::BehaviourRegistry r;
        huruf::registerAllBehaviours(r);
        return r;
    }();
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ostringstream out;
    huruf::HeadlessSession session(pack(), registry(), {}, out);
    session.start();
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    int lines = 0;
    for (std::string line; std::getline(script, line) && !session.quit() && lines < 64; ++lines) {
        // Long waits are valid but only slow the search down.
        if (line.rfind("wait", 0) == 0 || line.rfind("tick", 0) == 0 || line.rfind("settle", 0) == 0)
            if (line.size() > 9) continue;
        session.runLine(line);
    }
    return 0;
}
