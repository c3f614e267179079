#include "platform/browser/xdg_browser_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>


extern char** environ;

namespace huruf {

XdgBrowserOpener::~XdgBrowserOpener() { reapFinished(); }

void XdgBrowserOpener::reapFinished() {
    std::erase_if(m_children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool XdgBrowserOpener::open(const std::string& url) {
    reapFinished();
    std::string program = "xdg-open";
    std::string link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    // Not waited for: xdg-open may stay until the browser closes. Finished runs are reaped
    // at the next open.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    m_children.push_back(pid);
    return true;
}

}  // namespace huruf
