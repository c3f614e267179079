#pragma once
// Running totals of what a pack's assets take once decoded. Each asset is charged from its
// header before its data is decoded, so a pack over a limit is refused before the memory
// is spent.

#include <cstdint>
#include <string>

namespace huruf::content {

class LoadBudget {
public:
    explicit LoadBudget(const std::string& file) : m_file(file) {}

    // Throw ContentError at `pointer` when the new total is over the limit.
    void chargeSound(std::uint64_t bytes, const std::string& pointer);
    void chargeImage(std::uint64_t pixels, const std::string& pointer);

private:
    const std::string& m_file;
    std::uint64_t m_soundBytes = 0;
    std::uint64_t m_imagePixels = 0;
};

}  // namespace huruf::content
