#pragma once
// Running totals of what a pack's assets take once decoded. Each asset is charged from its
// header before its data is decoded, so a pack over a limit is refused before the memory
// is spent.

#include <cstdint>

#include "platform/content/json_view.h"
#include "platform/content/pack_files.h"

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

// Charges every sound of the pack's `sounds` object from its header (a tone's length, a
// file's format and data chunks), before any is decoded; a file named by several sounds
// counts once. Entries that are malformed are left to the reader, which refuses them.
void chargeSounds(const JsonView& sounds, const PackFileSource& files, LoadBudget& budget);

}  // namespace huruf::content
