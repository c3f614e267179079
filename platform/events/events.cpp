#include "platform/events/events.h"

#include <algorithm>

namespace huruf {

void EventSource::bind(EventType type, std::string_view key, Handler handler) {
    if (isBound(type, key)) return;
    // Most objects bind a handler or two: the first binding makes room for two, so that
    // neither grows the list through a copy.
    if (m_bindings.capacity() == 0) m_bindings.reserve(2);
    m_bindings.emplace_back(type, key, std::allocate_shared<Handler>(pool::Allocator<Handler>(), std::move(handler)));
}

void EventSource::unbind(EventType type, std::string_view key) {
    std::erase_if(m_bindings, [&](const Binding& b) { return b.type == type && b.key == key; });
}

bool EventSource::isBound(EventType type, std::string_view key) const {
    return std::any_of(m_bindings.begin(), m_bindings.end(),
                       [&](const Binding& b) { return b.type == type && b.key == key; });
}

std::size_t EventSource::bindingCount(EventType type) const {
    return std::size_t(std::count_if(m_bindings.begin(), m_bindings.end(), [&](const Binding& b) { return b.type == type; }));
}

void EventSource::emit(Event& event, const bool* halted) {
    // A handler may bind or unbind while the event runs; the list it started with holds.
    std::vector<std::shared_ptr<Handler>> handlers;
    for (const Binding& b : m_bindings)
        if (b.type == event.type) handlers.push_back(b.handler);
    for (const auto& handler : handlers) {
        if (event.stopped || (halted && *halted)) return;
        (*handler)(event);
    }
}

}  // namespace huruf
