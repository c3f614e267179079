#pragma once
// Whether two runs of n bytes are the same. Keys and strings in a pack are mostly a few
// bytes long, so those are compared with a few loads and no call.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace huruf::content {

inline std::uint64_t load64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline std::uint32_t load32(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline bool sameBytes(const char* a, const char* b, std::size_t n) {
    if (n >= 8 && n <= 16) return load64(a) == load64(b) && load64(a + n - 8) == load64(b + n - 8);
    if (n >= 4 && n < 8) return load32(a) == load32(b) && load32(a + n - 4) == load32(b + n - 4);
    if (n < 4) {
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    return std::memcmp(a, b, n) == 0;
}

}  // namespace huruf::content
