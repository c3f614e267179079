// Prints the behaviour families' tables that the content generator draws the default pack
// from, as JSON, so each table has one source: the app's own.
//
//     huruf_family_tables FILE

#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "activities/colouring_page.h"
#include "activities/letter_clip.h"
#include "activities/replay_clip.h"

#include "lessons/narration_clip.h"
#include "lessons/scene_jump_button.h"
#include "lessons/tap_item_clip.h"

namespace {

// The return after the switch serves a value outside the listed kinds.
const char* kindName(huruf::ReplayKind kind) {
    switch (kind) {
        case huruf::ReplayKind::P: return "P";
        case huruf::ReplayKind::W: return "W";
        case huruf::ReplayKind::WA: return "WA";
        case huruf::ReplayKind::WB: return "WB";
        case huruf::ReplayKind::S: return "S";
    }
    return "P";
}

// The mask limits the number to six digits, so "#", the digits and the closing NUL fill the 8
// bytes exactly: 0xFF00 gives "#00FF00".
std::string hexColour(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", unsigned(rgb & 0xFFFFFF));
    return text;
}

}  // namespace

// Returns 2 when the argument count is wrong, and 0 without touching FILE when it already holds
// the same text.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: huruf_family_tables FILE\n";
        return 2;
    }
    // Keys keep the order they are inserted in, so reordering the blocks or fields below changes
    // the text and causes a rewrite even when the values are the same.
    nlohmann::ordered_json tables;
    // Each table is set to an array before its loop, so one without rows is written as [] and not
    // as null.
    tables["narrations"] = nlohmann::ordered_json::array();
    for (const huruf::NarrationRow& row : huruf::narrationRows())
        tables["narrations"].push_back({{"symbol", row.symbol}, {"end", row.endFrame}});
    // Any target other than Button is written as "clip"; a new kind of target would need its own
    // word here.
    tables["tapItems"] = nlohmann::ordered_json::array();
    for (const huruf::TapItemRow& row : huruf::tapItemRows())
        tables["tapItems"].push_back({{"symbol", row.symbol},
                                      {"instance", row.instance},
                                      {"target", row.target == huruf::TouchTarget::Button ? "button" : "clip"}});
    // Likewise any move other than PlayFrom is written as "showFrame".
    tables["sceneJumps"] = nlohmann::ordered_json::array();
    for (const huruf::SceneJumpRow& row : huruf::sceneJumpRows())
        tables["sceneJumps"].push_back({{"symbol", row.symbol},
                                        {"move", row.move == huruf::RootMove::PlayFrom ? "playFrom" : "showFrame"},
                                        {"scene", row.scene},
                                        {"frame", row.frame}});
    tables["palette"] = nlohmann::ordered_json::array();
    for (const huruf::PaletteRow& row : huruf::paletteRows())
        tables["palette"].push_back({{"button", row.button}, {"colour", hexColour(row.colour)}});
    tables["letters"] = nlohmann::ordered_json::array();
    for (const huruf::LetterRow& row : huruf::letterRows())
        tables["letters"].push_back({{"symbol", row.symbol}, {"letter", row.letter}, {"end", row.endFrame}});
    // An end frame of 0 or less is written as null: 12 gives "end": 12, and 0 gives "end": null.
    tables["replays"] = nlohmann::ordered_json::array();
    for (const huruf::ReplayRow& row : huruf::replayRows())
        tables["replays"].push_back({{"symbol", row.symbol},
                                     {"kind", kindName(row.kind)},
                                     {"end", row.endFrame > 0 ? nlohmann::ordered_json(row.endFrame) : nullptr}});
    const std::string text = tables.dump(1) + "\n";
    // Rewritten only when it changes, so the pack is not generated again for nothing.
    {
        // Read in binary so the comparison sees the file's exact bytes. The enclosing block closes
        // this stream before the same file is opened for truncation.
        std::ifstream existing(argv[1], std::ios::binary);
        const std::string old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
        // A file that could not be opened leaves the stream failed, so it is never taken for an
        // unchanged one.
        if (existing && old == text) return 0;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    return out ? 0 : 1;
}
