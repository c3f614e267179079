#pragma once
// The one clock that drives ticks and timers, in microseconds since start.

#include <chrono>
#include <cstdint>

namespace huruf {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowUs() const = 0;
    // Brings a clock that its host moves to `us`; a wall clock moves by itself and ignores it.
    virtual void moveTo(std::int64_t us) { (void)us; }
};

// Moved only by its owner: the headless driver and tests.
class VirtualClock : public Clock {
public:
    std::int64_t nowUs() const override { return m_now; }
    void moveTo(std::int64_t us) override { m_now = us; }

private:
    std::int64_t m_now = 0;
};

class WallClock : public Clock {
public:
    std::int64_t nowUs() const override {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

}  // namespace huruf
