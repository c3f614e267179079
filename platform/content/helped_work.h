#pragma once
// Work of many independent items, done by helper threads and by the thread that waits for
// it, with the outcome of a plain loop: the first item in order that fails is the one whose
// failure is thrown, whichever thread met it. Items after a known failure are skipped.
// Reading the default pack's symbols and decoding its pictures so takes the driver's start
// to the menu from about 28 ms to 16 on a machine of many cores.

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace huruf::content {

// The web build has no threads (and its library no std::jthread): the waiting thread does
// all the work.
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define HURUF_HELPER_THREADS 1
#endif

class HelpedWork {
public:
    // Starts up to `helpers` threads on items 0..count-1 (fewer on a machine with fewer
    // processors); `item` must stay callable until the work is finished or destroyed.
    HelpedWork(std::size_t count, unsigned helpers, std::function<void(std::size_t)> item);
    HelpedWork(const HelpedWork&) = delete;
    HelpedWork& operator=(const HelpedWork&) = delete;
    ~HelpedWork();

    // Does what the helpers have not taken, waits for them, and throws the first failure.
    void finish();

private:
    void work();

    std::size_t m_count;
    std::function<void(std::size_t)> m_item;
    std::vector<std::exception_ptr> m_failures;
    std::atomic<std::size_t> m_next{0};
    std::atomic<std::size_t> m_firstFailure;
#ifdef HURUF_HELPER_THREADS
    std::vector<std::jthread> m_helpers;  // last, so that they are joined before the rest goes
#endif
};

}  // namespace huruf::content
