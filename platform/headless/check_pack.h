#pragma once
// `huruf --check PATH`: loads and checks a content pack for its author.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace huruf {

// Prints `ok` with the pack's counts (exit status 0), or the content error (exit status 2).
int checkPack(const std::string& path, std::ostream& out, std::ostream& err);

// The executables' `--check PATH` command: its exit status when `args` (the command line
// after the program's name) asks for it, nothing otherwise.
std::optional<int> runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace huruf
