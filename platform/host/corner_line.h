#pragma once
// A line the grown-ups' corner shows under its switches: Arabic, with English beneath.
// Whatever has something to tell the grown-up (the record's keeping, the offline copy)
// adds lines of its own.

#include <string>

namespace huruf {

struct CornerLine {
    std::string arabic;
    std::string english;
    bool operator==(const CornerLine&) const = default;
};

}  // namespace huruf
