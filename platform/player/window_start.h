#pragma once
// What `huruf` does for a window before the window's module is loaded: it reads the flags
// and starts loading the pack on a thread of its own, so the pack loads while the module's
// libraries load, the display starts and the fonts are made ready.

#include <future>
#include <iosfwd>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/host_options.h"
#include "platform/host/pack_choice.h"

namespace huruf {

// The hosts' shared flags; the headless driver's own ones are refused with a hint to add
// --headless. False, with the reason in `problem`, on a flag that is not the window's.
bool readWindowFlags(const std::vector<std::string>& args, HostOptions& options, std::string& problem);

class PackLoad {
public:
    // Starts loading the pack at `path` keeping what `keeping` says, or the default pack
    // without one.
    PackLoad(std::optional<std::string> path, DefaultPackLoader loadDefault, PackKeeping keeping = {});
    // Waits for the load.
    ~PackLoad();
    PackLoad(const PackLoad&) = delete;
    PackLoad& operator=(const PackLoad&) = delete;

    // Waits for the pack and hands it over, once; null when it was refused, its content
    // error then written to `err`.
    std::unique_ptr<ContentPack> take(std::ostream& err);

private:
    std::ostringstream m_err;  // the loading thread's
    std::future<std::unique_ptr<ContentPack>> m_pack;
};

}  // namespace huruf
