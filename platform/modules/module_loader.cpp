#include "platform/modules/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

namespace huruf {

namespace {

struct Loaded {
    const void* table = nullptr;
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
    const std::string folder = moduleFolder();
    const std::string file = "huruf-" + name + ".so";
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
    const std::string symbol = "huruf_" + name + "_module";
    using Entry = const void* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, symbol.c_str()));
    if (!entry) return {nullptr, "cannot load module " + path + ": it has no " + symbol};
    return {entry(), {}};
}

}  // namespace

std::string moduleFolder() {
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || std::size_t(n) >= buffer.size()) return {};
    const std::string exe(buffer.data(), std::size_t(n));
    const auto slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

const void* loadModule(const std::string& name, std::string& problem) {
    std::lock_guard guard(lock());
    auto found = modules().find(name);
    if (found == modules().end()) found = modules().emplace(name, load(name)).first;
    problem = found->second.problem;
    return found->second.table;
}

void provideModule(const std::string& name, const void* table) {
    std::lock_guard guard(lock());
    modules()[name] = Loaded{table, {}};
}

}  // namespace huruf
