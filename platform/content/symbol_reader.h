#pragma once
// Reads one symbol (clip, button or text field) from its JSON, resolving the symbols,
// sounds and images it names against the pack.

#include <vector>

#include "platform/content/content_pack.h"
#include "platform/content/json_view.h"

namespace huruf::content {

// Where an item of Symbol::items came from, for messages after reading.
struct ItemOrigin {
    int layer = 0;
    int index = 0;
};

// Every symbol of the pack must already exist (with its name), and its sounds and
// images must be read. Throws ContentError.
void readSymbol(const JsonView& view, Symbol& symbol, const ContentPack& pack, std::vector<ItemOrigin>& origins);

}  // namespace huruf::content
