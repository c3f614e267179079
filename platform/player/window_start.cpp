/*
 * Tells the window's flags from the headless driver's, and runs one pack load in the background
 * whose result and messages are collected together.
 */
#include "platform/player/window_start.h"

#include <ostream>

namespace huruf {

bool readWindowFlags(const std::vector<std::string>& args, HostOptions& options, std::string& problem) {
    const auto driverFlag = [](const std::string& flag, const std::string&, std::string& why) {
        if (flag != "--script" && flag != "--monkey" && flag != "--seed" && flag != "--replay" &&
            flag != "--record")
            return FlagResult::NotMine;
        why = flag + " is for the headless driver; add --headless";
        return FlagResult::Bad;
    };
    return readHostFlags(args, options, driverFlag, problem);
}

PackLoad::PackLoad(std::optional<std::string> path, DefaultPackLoader loadDefault, PackKeeping keeping)
    : m_pack(std::async(std::launch::async, [this, path = std::move(path), loadDefault = std::move(loadDefault), keeping] {
          return loadChosenPack(path, loadDefault, m_err, keeping);
      })) {}

PackLoad::~PackLoad() {
    // The loading thread writes to `m_err` through `this`, so the object must outlive it.
    if (m_pack.valid()) m_pack.wait();
}

std::unique_ptr<ContentPack> PackLoad::take(std::ostream& err) {
    if (!m_pack.valid()) return nullptr;
    // `m_err` is read only once `get` has returned and the thread writes no more; `get` also
    // empties the future, so a second call gives null.
    std::unique_ptr<ContentPack> pack = m_pack.get();
    err << m_err.str();
    return pack;
}

}  // namespace huruf
