#pragma once
// A decoded picture: RGBA pixels with straight alpha, rows top first.

#include <cstdint>
#include <vector>

namespace huruf {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace huruf
