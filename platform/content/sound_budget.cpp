/*
 * Charges the load budget with the decoded size of a pack's sounds, worked out from tone lengths
 * and WAV headers without decoding samples. Entries of the wrong type, refused paths and files
 * that fail to read are passed over without an error. A file named by several sounds is counted
 * once.
 */
#include <set>
#include <string>

#include "platform/content/asset_format_error.h"
#include "platform/content/load_budget.h"
#include "platform/content/load_limits.h"
#include "platform/content/wav_decoder.h"

namespace huruf::content {

namespace {

// Sample frames per channel of a well-formed tone, or 0.
std::uint64_t toneFrames(const JsonView& tone) {
    if (tone.type() != JsonView::Type::Object) return 0;
    std::optional<JsonView> seconds = tone.member("seconds");
    if (!seconds || seconds->type() != JsonView::Type::Number) return 0;
    const double s = seconds->number();
    // Written as a negated range so that NaN is refused too; the upper bound also limits the
    // product cast below.
    if (!(s > 0 && s <= kMaxToneSeconds)) return 0;
    // The cast drops the fraction before one is added: a product of 100.5 gives 101, and so does
    // exactly 100.
    return static_cast<std::uint64_t>(s * kToneSampleRate) + 1;
}

}  // namespace

void chargeSounds(const JsonView& sounds, const PackFileSource& files, LoadBudget& budget) {
    if (sounds.type() != JsonView::Type::Object) return;
    std::set<std::string> counted;  // paths as written and where the files really are
    sounds.forEachMember([&](std::string_view, const JsonView& sound) {
        if (sound.type() != JsonView::Type::Object) return;
        if (std::optional<JsonView> tone = sound.member("tone")) {
            budget.chargeSound(decodedSoundBytes(1, toneFrames(*tone)), *tone);
            return;
        }
        std::optional<JsonView> path = sound.member("file");
        if (!path || path->type() != JsonView::Type::String) return;
        const std::string written = path->string();
        if (pathProblem(written) || !counted.insert(written).second) return;
        PackFile file = files(written);
        if (file.status != PackFile::Status::Ok) return;
        // Two spellings of one file pass the first check but meet here; embedded packs have no
        // resolved path and rely on the written one.
        if (!file.resolvedPath.empty() && !counted.insert(file.resolvedPath).second) return;
        try {
            const WavHeader header = readWavHeader(file.bytes);
            budget.chargeSound(decodedSoundBytes(header.channels, header.frames), *path);
        } catch (const AssetFormatError&) {
        }
    });
}

}  // namespace huruf::content
