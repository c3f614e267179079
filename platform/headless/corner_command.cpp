// The driver's `corner`: opens the grown-ups' corner as a grown-up who held its button and
// prints what it shows, as a `corner` line; `corner close` shuts it again. A `shot` while it
// is open pictures the page as the window draws it. What the keeping side's buttons do, a
// grown-up's words: `corner keep on|off`, `corner child add|remove|N` (N from 1: choose),
// `corner export FILE`, `corner import FILE`, `corner side map|keeping`.

#include <nlohmann/json.hpp>

#include "platform/headless/headless_session.h"
#include "platform/host/corner_page.h"
#include "platform/host/file_record_store.h"
#include "platform/learning/record_format.h"

namespace huruf {

namespace {

// Cuts at the first space and drops further spaces in front of the rest, so "child   add" gives
// "child" and "add". Later spaces stay in the second part: "export my file.json" yields the file
// name "my file.json". Text without a space is all word, with an empty second part.
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == text.npos) return {text, {}};
    std::string_view rest = text.substr(space + 1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return {text.substr(0, space), rest};
}

}  // namespace

// Each branch tests the word together with its value, so a known word with an unusable value, such
// as "keep maybe" or "export" with no file, falls through to the general error at the end. Only
// "child" answers for its own bad values.
bool HeadlessSession::cornerKeeping(std::string_view rest) {
    RecordKeeper& keeper = m_host.keeper();
    const auto [word, value] = splitWord(rest);
    const std::string what(value);
    if (word == "keep" && (value == "on" || value == "off")) {
        // Tested before setKeeping, so a run without a record gets an error line and its setting
        // is left alone.
        if (!keeper.canKeep()) return error("corner keep: this run keeps nothing; give --record FILE");
        keeper.setKeeping(value == "on");
        return true;
    }
    if (word == "child") {
        if (value == "add") {
            // The limit is tested before the child is added, so a refused add leaves the record as
            // it was.
            if (keeper.record().children().size() >= std::size_t(learning::kMostChildren))
                return error("corner child add: four children are kept already");
            keeper.addChild();
            return true;
        }
        if (value == "remove") {
            keeper.removeChild(keeper.record().currentChild());
            return true;
        }
        const std::size_t count = keeper.record().children().size();
        // One digit only, so "12" is refused and not read as child 1. With three children "3"
        // passes, since 3 <= 3, and chooses index 2; "0" and "4" are errors.
        if (value.size() == 1 && value[0] >= '1' && std::size_t(value[0] - '0') <= count) {
            keeper.record().choose(std::size_t(value[0] - '1'));
            return true;
        }
        return error("corner child: expected add, remove or a child 1.." + std::to_string(count) + ", not \"" + what + "\"");
    }
    if (word == "export" && !value.empty()) {
        std::string problem;
        if (!writeFileWhole(what, keeper.exportBytes(), problem)) return error("corner export: " + problem);
        return true;
    }
    if (word == "import" && !value.empty()) {
        std::string problem;
        const auto bytes = readWholeFile(what, learning::kLargestRecordBytes, problem);
        // No bytes and no problem text means the file was not there, which needs a message of its
        // own.
        if (!bytes) return error("corner import: " + (problem.empty() ? "no file " + what : problem));
        // The keeper leaves the reason for a refusal in its lines, so the first one is read at
        // once, before another call can change them.
        if (!keeper.importBytes(*bytes)) return error("corner import: " + keeper.lines().front().english);
        return true;
    }
    if (word == "side" && (value == "map" || value == "keeping")) {
        m_host.corner().openPage();
        m_host.corner().showSide(value == "map" ? GrownUpCorner::Side::Map : GrownUpCorner::Side::Keeping);
        return true;
    }
    return error("corner: expected nothing, close, keep, child, export, import or side, not \"" + std::string(rest) + "\"");
}

// Bare `corner` opens the page before it gathers the facts, and leaves it open for a following
// `shot` or `corner close`.
bool HeadlessSession::cornerCommand(std::string_view, std::string_view rest) {
    if (rest == "close") {
        m_host.corner().close();
        return true;
    }
    if (!rest.empty()) return cornerKeeping(rest);
    m_host.corner().openPage();
    const CornerFacts facts = cornerFacts(m_host.learner());
    nlohmann::ordered_json j;
    j["children"] = facts.children;
    // The record counts children from 0 and the script from 1: current 0 prints as 1, the same
    // number `corner child 1` takes.
    j["child"] = facts.current + 1;
    j["map"] = facts.map;
    j["confusions"] = nlohmann::ordered_json::array();
    for (const CornerFacts::Pair& pair : facts.confusions)
        j["confusions"].push_back(pair.first + " " + pair.second + " " + std::to_string(pair.times));
    j["minutes"] = facts.minutes;
    // Without a record file the key is left out altogether, so a reader of the line must not
    // expect it.
    if (m_store) j["keeping"] = m_host.keeper().keeping();
    // Indent -1 keeps the JSON on one line. The replace handler writes U+FFFD for invalid UTF-8,
    // where the default handler would throw.
    print("corner " + j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    return true;
}

}  // namespace huruf
