/*
 * Writes the children's records as checked text and reads them back. Encoding builds the JSON body
 * first, since the line above it carries that body's checksum and length. Decoding goes the other
 * way, from the cheap tests to the costly one: first line, size, version, checksum line, length,
 * checksum, and only then the parse. Exceptions from the parse or from a child's values are caught
 * in decodeRecord, so a caller gets either the whole record or a reason with no children.
 */
#include "platform/learning/record_format.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

namespace huruf::learning {

namespace {

using Json = nlohmann::json;
constexpr std::string_view kMagic = "huruf-record ";

// Each entry is one byte value put through eight shift steps of the reflected CRC-32 polynomial.
// For 128, seven steps shift the bit down to 1 and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

Json childJson(const ChildRecord& child) {
    Json units = Json::array();
    for (int index = 0; index < kUnitCount; ++index) {
        const UnitProgress& p = child.mastery.progress(Unit::fromIndex(index));
        // Units without an answer are left out, so each row carries its own index; when read back,
        // the missing ones keep the default progress.
        if (!p.met()) continue;
        units.push_back({index, p.box, p.right, p.wrong, p.lastStepDay, p.dueDay});
    }
    Json confusions = Json::array();
    for (const ConfusedPair& pair : child.mastery.confusedPairs()) confusions.push_back({pair.first, pair.second, pair.times});
    Json answers = Json::array();
    for (const AnswerEntry& a : child.answers)
        answers.push_back({a.day, a.activity, a.asked, a.options, a.chosen, a.right, a.responseMs});
    Json practice = Json::array();
    // A braced pair would become an object member only if its first value were a string; the day
    // is a number, so this stays a two-element array.
    for (const auto& [day, ms] : child.practiceMsByDay) practice.push_back({day, ms});
    return {{"picture", child.picture}, {"units", units},     {"confusions", confusions},
            {"answers", answers},       {"lessons", child.lessonsHeard}, {"practice", practice}};
}

// Throws on anything that is not as childJson writes it.
ChildRecord childOf(const Json& j) {
    ChildRecord child;
    child.picture = j.at("picture").get<int>();
    for (const Json& u : j.at("units")) {
        const int index = u.at(0).get<int>();
        // Mastery::restore stores by index with no check of its own, so a bad index has to be
        // stopped here.
        if (index < 0 || index >= kUnitCount) throw std::out_of_range("unit");
        const int box = u.at(1).get<int>();
        if (box < 0 || box > kTopBox) throw std::out_of_range("box");
        child.mastery.restore(Unit::fromIndex(index), {box, u.at(2).get<int>(), u.at(3).get<int>(), u.at(4).get<int>(),
                                                       u.at(5).get<int>()});
    }
    for (const Json& c : j.at("confusions")) {
        const int a = c.at(0).get<int>(), b = c.at(1).get<int>();
        if (a < 0 || b < 0 || a >= kLetterCount || b >= kLetterCount) throw std::out_of_range("letter");
        child.mastery.restoreConfusion(a, b, c.at(2).get<int>());
    }
    for (const Json& a : j.at("answers")) {
        child.answers.push_back({a.at(0).get<int>(), a.at(1).get<std::string>(), a.at(2).get<std::string>(),
                                 a.at(3).get<std::vector<std::string>>(), a.at(4).get<std::string>(), a.at(5).get<int>(),
                                 a.at(6).get<std::int64_t>()});
        // Rows are taken in file order and dropped from the front, so the last kAnswersKept of
        // them stay.
        if (child.answers.size() > kAnswersKept) child.answers.pop_front();
    }
    child.lessonsHeard = j.at("lessons").get<std::map<std::string, int>>();
    for (const Json& p : j.at("practice")) child.practiceMsByDay[p.at(0).get<int>()] = p.at(1).get<std::int64_t>();
    return child;
}

DecodedRecord refused(DecodedRecord::Problem problem, std::string why) {
    DecodedRecord out;
    out.problem = problem;
    out.why = std::move(why);
    return out;
}

// Fills the digits from the right and keeps leading zeros, so 0x1A gives 0000001a. decodeRecord
// relies on the fixed width of eight.
std::string hex8(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4) out[std::size_t(i)] = kDigits[value & 15];
    return out;
}

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) c = kCrcTable[(c ^ std::uint8_t(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string encodeRecord(const std::vector<ChildRecord>& children) {
    Json list = Json::array();
    for (const ChildRecord& child : children) list.push_back(childJson(child));
    // With the replace handler, text that is not valid UTF-8 is written with replacement
    // characters instead of making dump throw. The checksum is taken afterwards, over the bytes
    // really written.
    const std::string body = Json{{"children", list}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    return std::string(kMagic) + std::to_string(kRecordVersion) + "\n" + hex8(crc32(body)) + " " +
           std::to_string(body.size()) + "\n" + body;
}

DecodedRecord decodeRecord(std::string_view bytes) {
    using Problem = DecodedRecord::Problem;
    if (!bytes.starts_with(kMagic)) return refused(Problem::Foreign, "not a Huruf record");
    if (bytes.size() > kLargestRecordBytes) return refused(Problem::Foreign, "far too large for a Huruf record");
    std::string_view rest = bytes.substr(kMagic.size());
    const std::size_t lineEnd = rest.find('\n');
    int version = 0;
    // Without a newline the number is read up to the end of the bytes, and the test below then
    // refuses it. The number must also end exactly at the newline, so "1x" is refused.
    const auto [versionEnd, versionError] = std::from_chars(rest.data(), rest.data() + (lineEnd == rest.npos ? rest.size() : lineEnd), version);
    if (lineEnd == rest.npos || versionError != std::errc() || versionEnd != rest.data() + lineEnd || version < 1)
        return refused(Problem::Damaged, "its first line is damaged");
    // Tested before the checksum line is read, so a later format may change all that follows its
    // first line and still be reported as newer, not damaged.
    if (version > kRecordVersion)
        return refused(Problem::Newer, "a newer version of the app wrote it (format " + std::to_string(version) + ")");
    rest.remove_prefix(lineEnd + 1);
    const std::size_t headEnd = rest.find('\n');
    std::uint32_t crc = 0;
    std::size_t length = 0;
    // Eight hex digits, a space and at least one length digit make ten characters; testing that
    // first keeps rest[8] and the pointers below within the line.
    if (headEnd == rest.npos || headEnd < 10 || rest[8] != ' ' ||
        std::from_chars(rest.data(), rest.data() + 8, crc, 16).ptr != rest.data() + 8 ||
        std::from_chars(rest.data() + 9, rest.data() + headEnd, length).ptr != rest.data() + headEnd)
        return refused(Problem::Damaged, "its checksum line is damaged");
    const std::string_view body = rest.substr(headEnd + 1);
    if (body.size() != length) return refused(Problem::Damaged, "it is cut short or has bytes added");
    if (crc32(body) != crc) return refused(Problem::Damaged, "its checksum does not match");
    try {
        const Json j = Json::parse(body);
        DecodedRecord out;
        for (const Json& child : j.at("children")) out.children.push_back(childOf(child));
        if (out.children.empty() || out.children.size() > std::size_t(kMostChildren))
            return refused(Problem::Damaged, "it holds no children, or more than four");
        return out;
    } catch (const std::exception&) {
        return refused(Problem::Damaged, "its body is not a record this app reads");
    }
}

}  // namespace huruf::learning
