/*
 * Keeps behaviour factories in a map ordered by symbol name, so symbols() comes out sorted and
 * find() needs no temporary string.
 */
#include "platform/runtime/behaviour.h"

#include <stdexcept>

namespace huruf {

void BehaviourRegistry::add(std::string symbol, BehaviourFactory factory) {
    if (!m_factories.emplace(symbol, std::move(factory)).second)
        throw std::logic_error("behaviour registered twice for symbol " + symbol);
}

const BehaviourFactory* BehaviourRegistry::find(std::string_view symbol) const {
    auto it = m_factories.find(symbol);
    // Map entries do not move, so the returned pointer stays valid while later symbols are added.
    return it == m_factories.end() ? nullptr : &it->second;
}

std::vector<std::string> BehaviourRegistry::symbols() const {
    std::vector<std::string> names;
    names.reserve(m_factories.size());
    for (const auto& entry : m_factories) names.push_back(entry.first);
    return names;
}

}  // namespace huruf
