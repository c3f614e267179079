#pragma once
// Checks over the graph of placements: no symbol contains itself, and chains of nested
// placements stay within the nesting limit.

#include <map>
#include <string>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/content/symbol_reader.h"

namespace huruf::content {

// origins: for each symbol, where each of its items came from. Throws ContentError.
void checkPlacementGraph(const ContentPack& pack, const std::map<const Symbol*, std::vector<ItemOrigin>>& origins,
                         const std::string& file);

}  // namespace huruf::content
