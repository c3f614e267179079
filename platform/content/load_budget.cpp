/*
 * Adds each asset's decoded size to a running total for the pack and throws before a charge would
 * take that total over its limit.
 */
#include "platform/content/load_budget.h"

#include "platform/content/content_loader.h"
#include "platform/content/load_limits.h"

namespace huruf::content {

void LoadBudget::chargeSound(std::uint64_t bytes, const std::string& pointer) {
    // Subtracting cannot wrap, as the total never passes the limit, whereas adding a huge size
    // could. Reaching the limit exactly is allowed.
    if (bytes > kMaxSoundBytes - m_soundBytes)
        throw ContentError(m_file, pointer,
                           "the pack's sounds take more than " + std::to_string(kMaxSoundBytes >> 20) +
                               " MiB once decoded");
    m_soundBytes += bytes;
}

void LoadBudget::chargeImage(std::uint64_t pixels, const std::string& pointer) {
    if (pixels > kMaxImagePixels - m_imagePixels)
        throw ContentError(m_file, pointer,
                           "the pack's images have more than " + std::to_string(kMaxImagePixels / 1'000'000) +
                               " million pixels in all");
    m_imagePixels += pixels;
}

}  // namespace huruf::content
