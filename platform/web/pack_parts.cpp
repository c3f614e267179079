/*
 * Reads the tab-separated table into parts and the files each brings, then admits the parts as
 * they come. The constructor fills m_parts and m_files together, so a file's part number is an
 * index into m_parts; afterwards only a part's bytes change. receive finishes its checks before it
 * touches the pack, and storing the bytes comes last, since arrived and complete judge a part by
 * them alone.
 */
#include "platform/web/pack_parts.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/content/content_loader.h"
#include "platform/content/pack_in_parts.h"

namespace huruf {

namespace {

// Keeps empty fields: "a", tab, tab, "b" gives three, and a line without tabs gives one, so f[0]
// always exists. The fields are views into the line.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
        if (tab == std::string_view::npos) return fields;
        at = tab + 1;
    }
}

// The whole field must be the number: "12" passes, while "12x", " 12" and an empty field fail.
template <typename Number>
bool readNumber(std::string_view text, Number& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The library of the web build reads no floating-point numbers with from_chars.
bool readNumber(std::string_view text, double& out) {
    // strtod needs a terminating zero, which a view into the table lacks.
    const std::string copy(text);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    // For empty text strtod stops at the start, which is also the end, so emptiness needs its own
    // test.
    return !copy.empty() && end == copy.c_str() + copy.size();
}

}  // namespace

PackParts::PackParts(std::string_view table, const std::string& file) {
    int lineNumber = 0;
    auto fail = [&](const std::string& problem) {
        throw ContentError(file, "line " + std::to_string(lineNumber), problem);
    };
    while (!table.empty()) {
        // Counted before blank lines are skipped, so an error names the line as an editor shows
        // it.
        ++lineNumber;
        const std::size_t end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        // A last line without a newline must empty the table: npos + 1 wraps to 0, and the loop
        // would read the same line for ever.
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
        if (line.empty()) continue;
        const auto f = fieldsOf(line);
        if (f[0] == "part") {
            if (f.size() != 3 || f[2].size() != 64) fail("a part is named by its file and its SHA-256");
            m_parts.push_back({std::string(f[1]), std::string(f[2]), {}, nullptr});
            continue;
        }
        Later later;
        const bool image = f[0] == "image", sound = f[0] == "sound";
        // An image has 5 fields and a sound 8. The part number is checked against the parts read
        // so far: after two part lines only 0 and 1 pass.
        if ((!image && !sound) || f.size() != (image ? 5u : 8u) || !readNumber(f[1], later.part) || later.part < 0 ||
            later.part >= int(m_parts.size()))
            fail("expected a part, an image or a sound of a part named before");
        const std::string path(f[2]);
        if (image && !(readNumber(f[3], later.facts.width) && readNumber(f[4], later.facts.height) &&
                       later.facts.width > 0 && later.facts.height > 0))
            fail("an image's size is two whole numbers above 0");
        if (sound) {
            SoundAsset& s = later.facts.sound;
            int encoding = 0;
            if (!(readNumber(f[3], encoding) && readNumber(f[4], s.sampleRate) && readNumber(f[5], s.channels) &&
                  readNumber(f[6], s.frames) && readNumber(f[7], s.seconds)) ||
                encoding < 0 || s.sampleRate <= 0 || s.channels <= 0 ||
                !std::isfinite(s.seconds) || s.seconds < 0)
                fail("a sound's facts are its encoding, rate, channels, frames and seconds");
            // An encoding this module does not know is refused when the file comes: its facts
            // are then never the announced ones.
            s.encoding = SoundEncoding(encoding);
        }
        // A path listed twice is refused even within one part, so partOf has a single answer.
        if (!m_files.emplace(path, later).second) fail("\"" + path + "\" is in two parts");
        m_parts[std::size_t(later.part)].paths.push_back(path);
    }
}

bool PackParts::complete() const {
    // A table without parts counts as complete.
    for (const Part& part : m_parts)
        if (!part.bytes) return false;
    return true;
}

std::optional<content::LaterFile> PackParts::facts(const std::string& path) const {
    auto it = m_files.find(path);
    if (it == m_files.end()) return std::nullopt;
    return it->second.facts;
}

std::optional<int> PackParts::partOf(const std::string& path) const {
    auto it = m_files.find(path);
    if (it == m_files.end()) return std::nullopt;
    return it->second.part;
}

void PackParts::receive(int index, std::unique_ptr<char[]> bytes, std::size_t size, const char* digest,
                        ContentPack& pack) {
    if (index < 0 || index >= count()) throw ContentError("pack", "/", "no part " + std::to_string(index));
    Part& part = m_parts[std::size_t(index)];
    // Returns before any check; the second buffer is freed with the argument.
    if (part.bytes) return;  // a part comes once: the second is not needed
    if (digest && part.sha256 != digest)
        throw ContentError(part.file, "/", "the part is not the one this app was built with (its SHA-256 differs)");
    const std::string_view blob(bytes.get(), size);
    const auto files = readPackBlob(blob);
    if (!files) throw ContentError(part.file, "/", "the part's file is damaged or incomplete");
    // The two loops below compare both ways: the first refuses a file the table does not list, the
    // second a listed file that is absent.
    const std::set<std::string> wanted(part.paths.begin(), part.paths.end());
    std::set<std::string> found;
    for (const PackBlobEntry& entry : *files) {
        if (!wanted.count(std::string(entry.path)))
            throw ContentError(part.file, "/" + std::string(entry.path), "the part holds a file it should not");
        found.insert(std::string(entry.path));
    }
    for (const std::string& path : part.paths)
        if (!found.count(path)) throw ContentError(part.file, "/" + path, "file is missing");
    // Every file checked before any asset takes one: a copy of the pack's assets takes them
    // first, so a file refused halfway leaves the pack as it was.
    ContentPack trial;
    // Several assets may name one file, so all that match are copied.
    for (const auto& [id, image] : pack.images)
        if (wanted.count(image.later)) trial.images[id] = image;
    for (const auto& [id, sound] : pack.sounds)
        if (wanted.count(sound.later)) trial.sounds[id] = sound;
    for (const PackBlobEntry& entry : *files) receiveLaterFile(trial, std::string(entry.path), entry.bytes, part.file);
    // These ids came from the pack, so this replaces assets and adds none.
    for (auto& [id, image] : trial.images) pack.images[id] = std::move(image);
    for (auto& [id, sound] : trial.sounds) pack.sounds[id] = std::move(sound);
    // Moving the pointer leaves the buffer where it is, so views into it stay valid.
    part.bytes = std::move(bytes);
}

}  // namespace huruf
