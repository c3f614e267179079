#pragma once
// Opens links in the desktop's browser with xdg-open, run directly with the link as its one
// argument (no shell ever sees it). It is handed only links the host layer's check passed.

#include <sys/types.h>

#include <vector>

#include "platform/browser/browser_opener.h"

namespace huruf {

class XdgBrowserOpener final : public BrowserOpener {
public:
    ~XdgBrowserOpener() override;
    bool open(const std::string& url) override;

private:
    void reapFinished();
    std::vector<pid_t> m_children;  // xdg-open runs still to be reaped
};

}  // namespace huruf
