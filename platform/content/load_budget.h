#pragma once
// Running totals of what a pack's assets take once decoded. Each asset is charged from its
// header before its data is decoded, so a pack over a limit is refused before the memory
// is spent.

#include <cstdint>

#include "platform/content/json_view.h"

namespace huruf::content {

// Bytes of 16-bit samples that `frames` samples per channel decode to. A sound counts the
// same whether it is decoded at load or when it first plays.
std::uint64_t decodedSoundBytes(int channels, std::uint64_t frames);

class LoadBudget {
public:
    // Fail at `at` when the new total is over the limit.
    void chargeSound(std::uint64_t bytes, const JsonView& at);
    void chargeImage(std::uint64_t pixels, const JsonView& at);

private:
    std::uint64_t m_soundBytes = 0;
    std::uint64_t m_imagePixels = 0;
};

}  // namespace huruf::content
