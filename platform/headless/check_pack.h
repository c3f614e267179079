#pragma once
// `huruf --check PATH`: loads and checks a content pack for its author.

#include <ostream>
#include <string>

namespace huruf {

// Prints `ok` with the pack's counts (exit status 0), or the content error (exit status 2).
int checkPack(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace huruf
