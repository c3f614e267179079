#pragma once
// The learner record as one small file, the same on every host: a line naming the format
// and its version, a line with the CRC-32 and the length of the body, and the body, compact
// JSON. A file that is not one, that an app of a later version wrote, or whose body does
// not match its checksum is refused whole, with the reason, and nothing of it is taken.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/learning/learner_record.h"

namespace huruf::learning {

inline constexpr int kRecordVersion = 1;
// Far above what four children's year takes; a larger file is not a record of ours.
inline constexpr std::size_t kLargestRecordBytes = 4 << 20;

std::string encodeRecord(const std::vector<ChildRecord>& children);

struct DecodedRecord {
    enum class Problem { None, Foreign, Newer, Damaged };
    Problem problem = Problem::None;
    std::string why;  // for the grown-up, in English
    std::vector<ChildRecord> children;
    bool ok() const { return problem == Problem::None; }
};

DecodedRecord decodeRecord(std::string_view bytes);

std::uint32_t crc32(std::string_view bytes);

}  // namespace huruf::learning
