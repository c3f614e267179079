#pragma once
// Parts of the app that a run may not need (the window, the renderer, the HTTP client, and
// the libraries under them) are shared modules in the executable's folder, loaded the first
// time they are asked for, so a run that needs none of them never maps their libraries.
//
// A module's interface header declares its table: a struct of function pointers whose first
// member is a ModuleInfo, with the module's name and the table's version as constants:
//
//     struct HttpModule {
//         static constexpr const char* kName = "http";
//         static constexpr std::uint32_t kVersion = 1;
//         ModuleInfo info = moduleInfoOf<HttpModule>();
//         ...function pointers...
//     };
//
// The module NAME is the file `huruf-NAME.so`; its function `huruf_module` returns the
// address of its table's info. Loading checks the info against the table the caller expects
// (the loader's own version, the name, the table's version and size), so a module built from
// other sources is refused with a reason rather than called through a table it does not have.
// A module is loaded once and stays loaded for the rest of the process (objects it made may
// outlive any one user).

#include <cstdint>
#include <string>
#include <type_traits>

namespace huruf {

// Changes when the way modules are loaded or their tables are laid out changes.
inline constexpr std::uint32_t kModuleLoaderVersion = 2;

struct ModuleInfo {
    std::uint32_t loaderVersion;
    const char* name;
    std::uint32_t version;
    std::uint32_t tableSize;
};

template <class Table>
constexpr ModuleInfo moduleInfoOf() {
    return {kModuleLoaderVersion, Table::kName, Table::kVersion, std::uint32_t(sizeof(Table))};
}

// The info of module `name` as loaded, or null with a one-line reason in `problem` (which
// names the module's file).
const ModuleInfo* loadModuleInfo(const std::string& name, std::string& problem);

// Empty when `info` is the table `expected` describes, else why it is not.
std::string moduleMismatch(const ModuleInfo& info, const ModuleInfo& expected);

template <class Table>
const Table* loadModuleAs(std::string& problem) {
    static_assert(std::is_standard_layout_v<Table>, "a module table starts with its ModuleInfo");
    constexpr ModuleInfo expected = moduleInfoOf<Table>();
    const ModuleInfo* info = loadModuleInfo(Table::kName, problem);
    if (!info) return nullptr;
    if (const std::string why = moduleMismatch(*info, expected); !why.empty()) {
        problem = "cannot use module huruf-" + std::string(Table::kName) + ".so: " + why;
        return nullptr;
    }
    // The info is the table's first member, so its address is the table's.
    return reinterpret_cast<const Table*>(info);
}

// Makes `table` its module without loading a file: for programs that carry the module's
// code themselves (tests).
void provideModuleInfo(const ModuleInfo& info);
template <class Table>
void provideModule(const Table& table) {
    provideModuleInfo(table.info);
}

// The folder modules are loaded from: the executable's own, read from /proc/self/exe (never
// the search path or the current folder). Empty when it cannot be read.
std::string moduleFolder();

}  // namespace huruf
