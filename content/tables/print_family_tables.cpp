// Prints the behaviour families' tables that the content generator draws the default pack
// from, as JSON, so each table has one source: the app's own.
//
//     huruf_family_tables FILE

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "lessons/narration_clip.h"
#include "lessons/scene_jump_button.h"
#include "lessons/tap_item_clip.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: huruf_family_tables FILE\n";
        return 2;
    }
    nlohmann::ordered_json tables;
    tables["narrations"] = nlohmann::ordered_json::array();
    for (const huruf::NarrationRow& row : huruf::narrationRows())
        tables["narrations"].push_back({{"symbol", row.symbol}, {"end", row.endFrame}});
    tables["tapItems"] = nlohmann::ordered_json::array();
    for (const huruf::TapItemRow& row : huruf::tapItemRows())
        tables["tapItems"].push_back({{"symbol", row.symbol},
                                      {"instance", row.instance},
                                      {"target", row.target == huruf::TouchTarget::Button ? "button" : "clip"}});
    tables["sceneJumps"] = nlohmann::ordered_json::array();
    for (const huruf::SceneJumpRow& row : huruf::sceneJumpRows())
        tables["sceneJumps"].push_back({{"symbol", row.symbol},
                                        {"move", row.move == huruf::RootMove::PlayFrom ? "playFrom" : "showFrame"},
                                        {"scene", row.scene},
                                        {"frame", row.frame}});
    const std::string text = tables.dump(1) + "\n";
    // Rewritten only when it changes, so the pack is not generated again for nothing.
    {
        std::ifstream existing(argv[1], std::ios::binary);
        const std::string old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
        if (existing && old == text) return 0;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    return out ? 0 : 1;
}
