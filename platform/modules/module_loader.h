#pragma once
// Parts of the app that a run may not need (the window, the renderer, the HTTP client, and
// the libraries under them) are shared modules in the executable's folder, loaded the first
// time they are asked for, so a run that needs none of them never maps their libraries.
//
// The module NAME is the file `huruf-NAME.so`; its function `huruf_NAME_module` returns the
// module's table, a struct of function pointers its interface header declares. A module is
// loaded once and stays loaded for the rest of the process (objects it made may outlive any
// one user).

#include <string>

namespace huruf {

// The table of module `name`, or null with a one-line reason in `problem` (which names the
// module's file).
const void* loadModule(const std::string& name, std::string& problem);

template <class Table>
const Table* loadModuleAs(const std::string& name, std::string& problem) {
    return static_cast<const Table*>(loadModule(name, problem));
}

// Makes `table` module `name` without loading a file: for programs that carry the module's
// code themselves (tests).
void provideModule(const std::string& name, const void* table);

// The folder modules are loaded from: the executable's own, read from /proc/self/exe (never
// the search path or the current folder). Empty when it cannot be read.
std::string moduleFolder();

}  // namespace huruf
