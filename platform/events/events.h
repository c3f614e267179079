#pragma once
// Keyed event bindings: binding the same key to the same event again leaves one binding.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace huruf {

class DisplayObject;

enum class EventType {
    Click, Press, Release,            // pointer
    PointerDown, PointerMove, PointerUp, PointerCancel,  // the pointer anywhere on the stage
    KeyDown,                          // application-wide keys
    Timer, TimerComplete,             // timers
    Complete, Progress, IoError,      // loaders
    Dismissed, Shown, FailedToShow,   // adverts
};

enum class Key { Back, Menu, Other };

struct Event {
    explicit Event(EventType eventType) : type(eventType) {}
    EventType type;
    DisplayObject* target = nullptr;         // pointer events: the innermost object hit
    DisplayObject* currentTarget = nullptr;  // the object whose handlers run now
    Key key = Key::Other;
    std::string keyName;                     // "back", "menu", "a", "enter", ...
    double stageX = 0, stageY = 0;           // the pointer's stage point, for Pointer* events
    std::uint64_t bytesLoaded = 0, bytesTotal = 0;
    std::string data;

    bool defaultPrevented = false;
    bool stopped = false;
    void preventDefault() { defaultPrevented = true; }
    // No later handler, on this object or an ancestor, receives the event.
    void stopImmediatePropagation() { stopped = true; }
};

using Handler = std::function<void(Event&)>;

class EventSource {
public:
    EventSource() = default;
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;
    virtual ~EventSource();

    void bind(EventType type, std::string_view key, Handler handler);
    void unbind(EventType type, std::string_view key);
    bool isBound(EventType type, std::string_view key) const;
    // How many handlers an event of `type` runs here.
    std::size_t bindingCount(EventType type) const;
    // Runs the handlers bound to event.type when the dispatch began, in binding order,
    // until one stops the event or `halted` (when given) turns true: the app quit.
    void emit(Event& event, const bool* halted = nullptr);

private:
    // One binding in one block. The source holds it while it is bound and an
    // emit holds it while its event runs, so a handler that unbinds itself, or another that
    // the same event runs next, or whose source goes away, finishes safely.
    struct Binding {
        Binding(EventType t, std::string_view k, Handler&& h) : type(t), key(k), handler(std::move(h)) {}
        EventType type;
        int holders = 1;
        std::string key;
        Handler handler;
        Binding* next = nullptr;
    };
    static void release(Binding* binding) {
        if (--binding->holders == 0) delete binding;
    }
    Binding* m_first = nullptr;  // in binding order
    Binding* m_last = nullptr;
};

}  // namespace huruf
