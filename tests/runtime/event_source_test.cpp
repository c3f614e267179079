// Keyed bindings: an event runs the handlers bound when it began, whatever they unbind,
// bind or free on the way.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/events/events.h"

namespace huruf {
namespace {

// Handlers k0, k1 and so on record their keys, and k0 edits the bindings while the first run is
// under way. The second run shows those edits taking effect.
TEST(EventSource, AnEventRunsTheListItStartedWith) {
    // More handlers than an emit keeps on its stack, so both of its paths run.
    for (const int count : {3, 12}) {
        SCOPED_TRACE(count);
        EventSource source;
        std::vector<std::string> ran;
        for (int i = 0; i < count; ++i) {
            const std::string key = "k" + std::to_string(i);
            // The loop's i and key are captured by copy because the handlers run after the loop
            // has ended.
            source.bind(EventType::Click, key, [&, i, key](Event&) {
                ran.push_back(key);
                if (i == 0) {
                    // The handler's own binding goes while its body is still running, and the next
                    // lines still read its captures, so the closure has to outlive the unbind.
                    source.unbind(EventType::Click, "k0");  // itself
                    source.unbind(EventType::Click, "k2");  // one still to run
                    source.bind(EventType::Click, "late", [&](Event&) { ran.push_back("late"); });
                }
            });
        }
        // The key is already bound for Click, so the first handler stays in its place and "again"
        // is never recorded.
        source.bind(EventType::Click, "k1", [&](Event&) { ran.push_back("again"); });  // kept once
        source.bind(EventType::Press, "k1", [&](Event&) { ran.push_back("press"); });

        Event first(EventType::Click);
        source.emit(first);
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i) expected.push_back("k" + std::to_string(i));
        EXPECT_EQ(ran, expected);

        ran.clear();
        Event second(EventType::Click);
        source.emit(second);
        // Index 2 goes first so that removing index 0 cannot shift it. With 3 handlers, k0 k1 k2
        // becomes k1, then late is added.
        expected.erase(expected.begin() + 2);
        expected.erase(expected.begin());
        expected.push_back("late");
        EXPECT_EQ(ran, expected);
        // Two unbound and one bound: 3 handlers leave 2, and 12 leave 11.
        EXPECT_EQ(source.bindingCount(EventType::Click), std::size_t(count - 1));
        EXPECT_TRUE(source.isBound(EventType::Press, "k1"));
        EXPECT_FALSE(source.isBound(EventType::Click, "k0"));
    }
}

TEST(EventSource, StoppingHaltingAndFreeingTheSourceEndTheRunSafely) {
    auto source = std::make_unique<EventSource>();
    std::vector<int> ran;
    bool halted = false;
    source->bind(EventType::Click, "a", [&](Event& e) {
        ran.push_back(1);
        // Handler b still has to run after this, so the run cannot depend on the source object
        // from here on.
        if (e.type == EventType::Click) source.reset();  // the source goes; the run goes on
    });
    source->bind(EventType::Click, "b", [&](Event&) { ran.push_back(2); });
    Event click(EventType::Click);
    source->emit(click);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(source, nullptr);

    EventSource other;
    other.bind(EventType::Press, "a", [&](Event& e) {
        ran.push_back(3);
        e.stopImmediatePropagation();
    });
    other.bind(EventType::Press, "b", [&](Event&) { ran.push_back(4); });
    other.bind(EventType::Release, "a", [&](Event&) {
        ran.push_back(5);
        halted = true;
    });
    other.bind(EventType::Release, "b", [&](Event&) { ran.push_back(6); });
    Event press(EventType::Press);
    other.emit(press);
    Event release(EventType::Release);
    // The flag is false when the run starts, so a records 5 and sets it; the run sees it before b,
    // and 6 is missing below.
    other.emit(release, &halted);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 5}));
}

}  // namespace
}  // namespace huruf
