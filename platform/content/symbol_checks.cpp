/*
 * Walks the placement graph depth first and works out, for each symbol, how deep its nesting goes
 * and how many instances can stand below it at once. Both figures build on those of the symbols it
 * places, so these are finished first. Results are kept, so a symbol placed in many spots is
 * walked once. A breach throws ContentError pointing at the layer item, which is found through
 * origins; these must run parallel to the symbol's items.
 */
#include "platform/content/symbol_checks.h"

#include <algorithm>
#include <unordered_map>

#include "platform/content/content_loader.h"
#include "platform/content/json_document.h"
#include "platform/content/load_limits.h"

namespace huruf::content {

namespace {

class GraphWalk {
public:
    GraphWalk(const std::map<const Symbol*, std::vector<ItemOrigin>>& origins, const std::string& file)
        : m_origins(origins), m_file(file) {}

    // Number of nested placements below `symbol`; recursion is bounded by the limit.
    int visit(const Symbol* symbol) {
        m_state[symbol].mark = Mark::Open;
        m_stack.push_back(symbol);
        int height = 0;
        for (std::size_t i = 0; i < symbol->items.size(); ++i) {
            const Placement* placement = symbol->items[i].placement();
            if (!placement) continue;
            const Symbol* child = placement->symbol;
            State& childState = m_state[child];
            if (childState.mark == Mark::Open) fail(symbol, i, "/symbol", cycleMessage(child));
            if (childState.mark == Mark::New) {
                // Tested before going down, so an overlong chain ends here instead of using up the
                // call stack.
                if (m_stack.size() > static_cast<std::size_t>(kMaxNesting)) fail(symbol, i, "", nestingMessage());
                visit(child);
            }
            // The stack test above misses a chain that runs on through a child already Done, which
            // is not walked again. Its stored height covers that: a child of height 3 gives this
            // symbol at least 4.
            height = std::max(height, 1 + m_state[child].height);
            if (height > kMaxNesting) fail(symbol, i, "", nestingMessage());
        }
        m_stack.pop_back();
        // Has to follow the loop, as it reads the final instance count of each placed symbol.
        const std::uint64_t instances = countInstances(symbol);
        State& state = m_state[symbol];
        state.mark = Mark::Done;
        state.height = height;
        state.instances = instances;
        return height;
    }

    bool visited(const Symbol* symbol) { return m_state[symbol].mark != Mark::New; }

private:
    // New until visited, Open while on m_stack, Done once height and instances are final. Meeting
    // an Open child therefore means a cycle.
    enum class Mark { New, Open, Done };
    struct State {
        Mark mark = Mark::New;
        int height = 0;
        std::uint64_t instances = 0;  // the most that stand below one instance at once
    };

    // The most instances that stand below one instance of `symbol` on any of its frames:
    // each placement brings its own instance and the most its symbol can hold. The spans
    // are swept in frame order, so a long display list costs its sort and no more.
    std::uint64_t countInstances(const Symbol* symbol) const {
        struct Change {
            int frame;
            std::int64_t delta;
            std::size_t item;
        };
        std::vector<Change> changes;
        for (std::size_t i = 0; i < symbol->items.size(); ++i) {
            const Placement* placement = symbol->items[i].placement();
            if (!placement) continue;
            // A symbol that can hold 4 instances weighs 5: its own and those 4.
            const auto weight = static_cast<std::int64_t>(1 + m_state.at(placement->symbol).instances);
            changes.push_back({placement->frames.from, weight, i});
            // Spans include their last frame, so a placement on 1..5 leaves at frame 6. If another
            // of the same weight starts at 6, the count falls before it rises and the two are not
            // added up.
            changes.push_back({placement->frames.to + 1, -weight, i});
        }
        // At one frame, the spans that ended before it leave before the new ones come.
        std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
            return a.frame != b.frame ? a.frame < b.frame : a.delta < b.delta;
        });
        std::int64_t standing = 0, most = 0;
        for (const Change& change : changes) {
            standing += change.delta;
            // Tested after each change, so the sum cannot run far past the limit before the walk
            // stops.
            if (standing > static_cast<std::int64_t>(kMaxInstances))
                fail(symbol, change.item, "",
                     "with this placement, one arrival at frame " + std::to_string(change.frame) + " of \"" +
                         symbol->name + "\" creates more than " + std::to_string(kMaxInstances) + " instances");
            most = std::max(most, standing);
        }
        return static_cast<std::uint64_t>(most);
    }

    std::string cycleMessage(const Symbol* repeated) const {
        // The stack from the repeated symbol onwards is the cycle. With A, B, C open and C placing
        // A, the message reads that A contains itself through B, C; a symbol placing itself gets
        // no "through" part.
        auto at = std::find(m_stack.begin(), m_stack.end(), repeated);
        std::string message = "symbol \"" + repeated->name + "\" contains itself";
        for (auto it = at + 1; it != m_stack.end(); ++it)
            message += (it == at + 1 ? " through \"" : ", \"") + (*it)->name + "\"";
        return message;
    }

    static std::string nestingMessage() { return "nesting is deeper than " + std::to_string(kMaxNesting); }

    [[noreturn]] void fail(const Symbol* symbol, std::size_t item, const std::string& suffix,
                           const std::string& problem) const {
        const ItemOrigin& origin = m_origins.at(symbol)[item];
        std::string pointer = "/symbols/" + escapePointerSegment(symbol->name) + "/layers/" +
                              std::to_string(origin.layer) + "/" + std::to_string(origin.index) + suffix;
        throw ContentError(m_file, pointer, problem);
    }

    // Held by reference, so both must outlive the walk.
    const std::map<const Symbol*, std::vector<ItemOrigin>>& m_origins;
    const std::string& m_file;
    std::unordered_map<const Symbol*, State> m_state;
    std::vector<const Symbol*> m_stack;
};

}  // namespace

void checkPlacementGraph(const ContentPack& pack, const std::map<const Symbol*, std::vector<ItemOrigin>>& origins,
                         const std::string& file) {
    GraphWalk walk(origins, file);
    // The root goes first; the loop then picks up symbols that no walk so far has reached, so
    // unused ones are checked too.
    if (const Symbol* root = pack.symbol(pack.root)) walk.visit(root);
    for (const auto& [name, symbol] : pack.symbols)
        if (!walk.visited(symbol.get())) walk.visit(symbol.get());
}

}  // namespace huruf::content
