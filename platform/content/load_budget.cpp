#include "platform/content/load_budget.h"

#include <string>

#include "platform/content/load_limits.h"

namespace huruf::content {

std::uint64_t decodedSoundBytes(int channels, std::uint64_t frames) {
    constexpr std::uint64_t kFar = UINT64_MAX / 8;  // any count this large is over every limit
    if (frames > kFar) return UINT64_MAX;
    return frames * static_cast<std::uint64_t>(channels < 1 ? 1 : channels) * sizeof(std::int16_t);
}

void LoadBudget::chargeSound(std::uint64_t bytes, const JsonView& at) {
    if (bytes > kMaxSoundBytes - m_soundBytes)
        at.fail("the pack's sounds take more than " + std::to_string(kMaxSoundBytes >> 20) +
                " MiB once decoded");
    m_soundBytes += bytes;
}

void LoadBudget::chargeImage(std::uint64_t pixels, const JsonView& at) {
    if (pixels > kMaxImagePixels - m_imagePixels)
        at.fail("the pack's images have more than " + std::to_string(kMaxImagePixels / 1'000'000) +
                " million pixels in all");
    m_imagePixels += pixels;
}

}  // namespace huruf::content
