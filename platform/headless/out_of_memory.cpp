#include "platform/headless/out_of_memory.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace huruf {

namespace {

void outOfMemory() {
    // Nothing here may allocate: the lines printed so far are flushed, then one fixed line.
    std::fflush(stdout);
    static const char kMessage[] = "huruf: out of memory\n";
    [[maybe_unused]] auto written = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    std::_Exit(2);
}

}  // namespace

void exitOnOutOfMemory() { std::set_new_handler(outOfMemory); }

}  // namespace huruf
