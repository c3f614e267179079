#pragma once
// Opening a link outside the app, in the system's web browser or store.

#include <string>

namespace huruf {

class BrowserOpener {
public:
    virtual ~BrowserOpener() = default;
    // Hands the link to the system; false when it could not be opened (or was refused). A
    // host's opener is handed only links the host layer's check passed.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace huruf
