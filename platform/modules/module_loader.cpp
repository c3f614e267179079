#include "platform/modules/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

namespace huruf {

namespace {

// Either info is set and problem is empty, or info is null and problem says why.
struct Loaded {
    const ModuleInfo* info = nullptr;
    std::string problem;
};

std::mutex& lock() {
    static std::mutex m;
    return m;
}

std::map<std::string, Loaded>& modules() {
    static std::map<std::string, Loaded> loaded;
    return loaded;
}

Loaded load(const std::string& name) {
    const std::string file = "huruf-" + name + ".so";
#if defined(__EMSCRIPTEN__)
    // The web build links no dynamic loader (its dlopen aborts the whole program): a module
    // it does not carry is missing, as one missing beside a native executable is.
    return {nullptr, "cannot load module " + file + ": the web build has no modules"};
#else
    const std::string folder = moduleFolder();
    if (folder.empty()) return {nullptr, "cannot load module " + file + ": the executable's folder is unknown"};
    const std::string path = folder + "/" + file;
    // The module's own symbols stay its own; every symbol it uses must resolve now, so a
    // broken module is refused here and never fails halfway through a run.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror's text starts with the file's path.
        const char* why = dlerror();
        return {nullptr, "cannot load module " + (why ? std::string(why) : path + ": unknown error")};
    }
    using Entry = const ModuleInfo* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "huruf_module"));
    if (!entry) return {nullptr, "cannot load module " + path + ": it has no huruf_module"};
    const ModuleInfo* info = entry();
    if (!info) return {nullptr, "cannot load module " + path + ": it gives no table"};
    return {info, {}};
#endif
}

}  // namespace

std::string moduleFolder() {
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink cuts a long path without an error, so a completely filled buffer counts as failure.
    if (n <= 0 || std::size_t(n) >= buffer.size()) return {};
    const std::string exe(buffer.data(), std::size_t(n));
    const auto slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

const ModuleInfo* loadModuleInfo(const std::string& name, std::string& problem) {
    std::lock_guard guard(lock());
    auto found = modules().find(name);
    // Failures are stored too: asking again gives the same problem without another attempt.
    if (found == modules().end()) found = modules().emplace(name, load(name)).first;
    problem = found->second.problem;
    return found->second.info;
}

std::string moduleMismatch(const ModuleInfo& info, const ModuleInfo& expected) {
    // Checked first, since the meaning of the other fields depends on the loader version.
    if (info.loaderVersion != expected.loaderVersion)
        return "it is for module loader " + std::to_string(info.loaderVersion) + ", this program's is " +
               std::to_string(expected.loaderVersion);
    const std::string name = info.name ? info.name : "";
    if (name != expected.name) return "it is the module \"" + name + "\"";
    if (info.version != expected.version || info.tableSize != expected.tableSize)
        return "it is version " + std::to_string(info.version) + " (" + std::to_string(info.tableSize) +
               " bytes), this program needs version " + std::to_string(expected.version) + " (" +
               std::to_string(expected.tableSize) + " bytes)";
    return {};
}

void provideModuleInfo(const ModuleInfo& info) {
    std::lock_guard guard(lock());
    // Replaces an earlier entry of that name. Only the address is kept, so the table must outlive
    // its users.
    modules()[info.name] = Loaded{&info, {}};
}

}  // namespace huruf
