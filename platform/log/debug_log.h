#pragma once
// The developer's debug log: the app writes short fixed messages here; the user never sees them.

#include <string_view>

namespace huruf {

class DebugLog {
public:
    virtual ~DebugLog() = default;
    virtual void write(std::string_view message) = 0;
};

}  // namespace huruf
