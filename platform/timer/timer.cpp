/*
 * Derives due times from a start time and a repeat count, so a late firing does not shift later
 * repeats. Starting a timer lists it with the scheduler, takeDue picks the one to pass to fire,
 * and stopping unlists it. takeDue changes nothing: a timer stays due until fire raises its count.
 */
#include "platform/timer/timer.h"

#include <algorithm>

namespace huruf {

// An interval of 0 would leave the due time unmoved by a repeat, so 1 ms is the least; a negative
// repeat count becomes 0, endless.
Timer::Timer(TimerScheduler& scheduler, int intervalMs, int repeatCount)
    : m_scheduler(scheduler), m_intervalMs(std::max(1, intervalMs)), m_repeatCount(std::max(0, repeatCount)) {}

void Timer::start() {
    if (m_running) return;
    // A finished timer starts over from 0; a stopped one keeps its count. With 500 ms and 2
    // repeats done, a start at 10,000,000 µs sets m_startedUs to 9,000,000, so the third falls due
    // at 10,500,000.
    if (m_repeatCount != 0 && m_count >= m_repeatCount) m_count = 0;
    m_running = true;
    // Later repeats are counted from this start.
    m_startedUs = m_scheduler.nowUs() - std::int64_t(m_count) * m_intervalMs * 1000;
    m_scheduler.add(shared_from_this());
}

void Timer::stop() {
    if (!m_running) return;
    m_running = false;
    m_scheduler.remove(this);
}

std::shared_ptr<Timer> TimerScheduler::create(int intervalMs, int repeatCount) {
    return std::make_shared<Timer>(*this, intervalMs, repeatCount);
}

void TimerScheduler::add(std::shared_ptr<Timer> timer) {
    timer->m_order = m_nextOrder++;
    m_running.push_back(std::move(timer));
}

void TimerScheduler::remove(Timer* timer) {
    std::erase_if(m_running, [&](const std::shared_ptr<Timer>& t) { return t.get() == timer; });
}

std::optional<std::int64_t> TimerScheduler::nextDueUs() const {
    std::optional<std::int64_t> best;
    for (const auto& t : m_running)
        if (!best || t->dueUs() < *best) best = t->dueUs();
    return best;
}

std::shared_ptr<Timer> TimerScheduler::takeDue() {
    std::shared_ptr<Timer> best;
    const std::int64_t now = m_clock.nowUs();
    for (const auto& t : m_running) {
        if (t->dueUs() > now) continue;
        if (!best || t->dueUs() < best->dueUs() || (t->dueUs() == best->dueUs() && t->m_order < best->m_order)) best = t;
    }
    return best;
}

void TimerScheduler::fire(Timer& timer, bool& completed) {
    ++timer.m_count;
    completed = timer.m_repeatCount != 0 && timer.m_count >= timer.m_repeatCount;
    // This drops the scheduler's reference, so the caller must hold the pointer from takeDue while
    // it uses the timer.
    if (completed) timer.stop();
}

}  // namespace huruf
