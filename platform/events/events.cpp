/*
 * Keeps handlers in a singly linked list and runs the ones bound to an event's type. Binding
 * appends at the tail and unbinding relinks around the removed node. An emit first collects its
 * bindings in an array of its own, raising each one's count, and then works from that array alone,
 * so handlers are free to change the list.
 */
#include "platform/events/events.h"

#include <vector>

namespace huruf {

EventSource::~EventSource() {
    for (Binding* b = m_first; b;) {
        // Read before release, which may delete b.
        Binding* next = b->next;
        release(b);
        b = next;
    }
}

void EventSource::bind(EventType type, std::string_view key, Handler handler) {
    if (isBound(type, key)) return;
    auto* binding = new Binding(type, key, std::move(handler));
    (m_last ? m_last->next : m_first) = binding;
    m_last = binding;
}

void EventSource::unbind(EventType type, std::string_view key) {
    // A key is bound at most once per event type.
    Binding* before = nullptr;
    for (Binding* b = m_first; b; before = b, b = b->next) {
        if (b->type != type || b->key != key) continue;
        (before ? before->next : m_first) = b->next;
        // When the only binding goes, before is null, so both ends become null and the next bind
        // starts a new list.
        if (m_last == b) m_last = before;
        release(b);
        return;
    }
}

bool EventSource::isBound(EventType type, std::string_view key) const {
    for (const Binding* b = m_first; b; b = b->next)
        if (b->type == type && b->key == key) return true;
    return false;
}

std::size_t EventSource::bindingCount(EventType type) const {
    std::size_t count = 0;
    for (const Binding* b = m_first; b; b = b->next) count += b->type == type;
    return count;
}

void EventSource::emit(Event& event, const bool* halted) {
    // A handler may bind or unbind while the event runs; the list it started with holds.
    const std::size_t count = bindingCount(event.type);
    if (count == 0) return;
    constexpr std::size_t kOnStack = 8;
    Binding* onStack[kOnStack];
    std::vector<Binding*> onHeap;
    Binding** held = onStack;
    if (count > kOnStack) {
        onHeap.resize(count);
        held = onHeap.data();
    }
    std::size_t n = 0;
    for (Binding* b = m_first; b; b = b->next) {
        if (b->type != event.type) continue;
        ++b->holders;
        held[n++] = b;
    }
    // Let go of them however the handlers end.
    struct Holds {
        Binding** held;
        std::size_t n;
        ~Holds() {
            for (std::size_t i = 0; i < n; ++i) release(held[i]);
        }
    } holds{held, n};
    for (std::size_t i = 0; i < n; ++i) {
        // A binding that an earlier handler removed still runs here. The loop reads no member of
        // the source, which a handler may have destroyed.
        if (event.stopped || (halted && *halted)) return;
        held[i]->handler(event);
    }
}

}  // namespace huruf
