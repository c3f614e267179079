#pragma once
// Timers with an interval and a repeat count. Each repeat emits Timer; the last one also
// emits TimerComplete. A running timer is kept alive by the scheduler, so dropping the last
// reference to it does not stop it.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/events/events.h"
#include "platform/timer/clock.h"

namespace huruf {

class TimerScheduler;

class Timer : public EventSource, public std::enable_shared_from_this<Timer> {
public:
    Timer(TimerScheduler& scheduler, int intervalMs, int repeatCount);
    void start();
    void stop();
    bool running() const { return m_running; }
    int currentCount() const { return m_count; }

private:
    friend class TimerScheduler;
    TimerScheduler& m_scheduler;
    int m_intervalMs;
    int m_repeatCount;  // 0: repeats for ever
    int m_count = 0;
    bool m_running = false;
    std::int64_t m_startedUs = 0;
    std::uint64_t m_order = 0;  // ties between timers due at once go by start order
    std::int64_t dueUs() const { return m_startedUs + std::int64_t(m_count + 1) * m_intervalMs * 1000; }
};

class TimerScheduler {
public:
    explicit TimerScheduler(const Clock& clock) : m_clock(clock) {}
    std::shared_ptr<Timer> create(int intervalMs, int repeatCount);
    // The earliest time a running timer falls due.
    std::optional<std::int64_t> nextDueUs() const;
    // The running timer that is due first at or before now; null when none.
    std::shared_ptr<Timer> takeDue();
    // Counts one repeat of a due timer and stops it after its last; `completed` tells the
    // caller, which emits Timer (and then TimerComplete) each in a dispatch of its own.
    static void fire(Timer& timer, bool& completed);
    std::int64_t nowUs() const { return m_clock.nowUs(); }

private:
    friend class Timer;
    void add(std::shared_ptr<Timer> timer);
    void remove(Timer* timer);
    const Clock& m_clock;
    std::vector<std::shared_ptr<Timer>> m_running;
    std::uint64_t m_nextOrder = 0;
};

}  // namespace huruf
