/*
 * Passes pictures between the loop and one worker thread through two lists under one mutex:
 * decode() queues bytes, work() decodes them unlocked and stores outcomes, and takeDone() empties
 * those.
 */
#include "platform/http/picture_decoding.h"

#include <utility>

namespace huruf {

namespace {

// A fetched picture's reason for failing, as its request reports it.
std::string reasonOf(const ImageError& error) {
    // Format and size messages stand on their own; header and pixel errors get a prefix saying
    // which part failed.
    switch (error.stage) {
        case ImageError::Stage::Format: return error.message;
        case ImageError::Stage::Header: return "not a JPEG picture: " + error.message;
        case ImageError::Stage::Size: return error.message;
        case ImageError::Stage::Pixels: break;
    }
    return "broken JPEG picture: " + error.message;
}

}  // namespace

PictureDecoding::PictureDecoding(ImageLimits limits, std::function<void()> wake)
    : m_limits(limits), m_wake(std::move(wake)) {}

PictureDecoding::~PictureDecoding() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        m_stopping = true;
    }
    m_wanted.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void PictureDecoding::decode(std::uint64_t id, std::string bytes) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.emplace_back(id, std::move(bytes));
    }
    // m_worker is not guarded by the mutex, so decode() must be called from one thread.
    if (!m_worker.joinable()) m_worker = std::thread([this] { work(); });
    m_wanted.notify_one();
}

std::vector<PictureDecoding::Outcome> PictureDecoding::takeDone() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_done, {});
}

void PictureDecoding::work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wanted.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Tested before the queue is read, so pictures still waiting at shutdown are dropped.
        if (m_stopping) return;
        auto [id, bytes] = std::move(m_queue.front());
        m_queue.pop_front();
        // Unlocked while decoding, so that the loop can queue and collect without waiting for a
        // picture.
        lock.unlock();
        Outcome outcome{id, {}, {}};
        ImageError error;
        outcome.picture =
            decodeJpeg(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), m_limits, error);
        if (!outcome.picture) outcome.error = reasonOf(error);
        lock.lock();
        m_done.push_back(std::move(outcome));
        // Runs with the mutex held: a wake function that called decode() or takeDone() would
        // deadlock. The outcome is already stored by then.
        if (m_wake) m_wake();
    }
}

}  // namespace huruf
