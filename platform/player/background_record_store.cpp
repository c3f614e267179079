/*
 * Puts a writer thread in front of another store, so that write returns without waiting for the
 * inner one. A single slot holds the newest bytes: a write that comes before the last was picked
 * up replaces it. The mutex guards the slot, the flags and the kept failure, and the other
 * operations drain first so they follow the writes already handed over.
 */
#include "platform/player/background_record_store.h"

namespace huruf {

BackgroundRecordStore::BackgroundRecordStore(RecordStore& inner) : m_inner(inner), m_writer([this] { run(); }) {}

// Bytes still waiting are written before the join returns, because run looks at the slot before it
// heeds the stop.
BackgroundRecordStore::~BackgroundRecordStore() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_writer.join();
}

void BackgroundRecordStore::run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_waiting || m_stopping; });
        if (!m_waiting) return;  // stopping with nothing left to write
        std::string bytes = std::move(*m_waiting);
        // A moved-from optional still holds a value; without the reset the loop would write again
        // and drain would never finish.
        m_waiting.reset();
        m_writing = true;
        // The lock is released during the slow write so callers can refill the slot; m_writing,
        // set beforehand, keeps drain waiting.
        lock.unlock();
        std::string problem;
        const bool written = m_inner.write(bytes, problem);
        lock.lock();
        m_writing = false;
        if (!written) m_failure = problem;
        m_changed.notify_all();
    }
}

void BackgroundRecordStore::drain() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_waiting && !m_writing; });
}

std::optional<std::string> BackgroundRecordStore::read(std::string& problem) {
    drain();
    return m_inner.read(problem);
}

bool BackgroundRecordStore::write(std::string_view bytes, std::string& problem) {
    {
        std::lock_guard lock(m_mutex);
        // The failure reported here belongs to an earlier write, not to these bytes.
        if (m_failure) {
            problem = std::move(*m_failure);
            m_failure.reset();
            // Still written: the refusal may have passed (a disk freed).
            m_waiting = std::string(bytes);
            m_changed.notify_all();
            return false;
        }
        m_waiting = std::string(bytes);
    }
    m_changed.notify_all();
    return true;
}

std::optional<std::string> BackgroundRecordStore::takeLateFailure() {
    std::lock_guard lock(m_mutex);
    std::optional<std::string> failure = std::move(m_failure);
    m_failure.reset();
    return failure;
}

void BackgroundRecordStore::erase() {
    {
        std::lock_guard lock(m_mutex);
        m_waiting.reset();  // what was to be written is to be deleted anyway
    }
    drain();
    m_inner.erase();
}

std::string BackgroundRecordStore::setAside() {
    drain();
    return m_inner.setAside();
}

bool BackgroundRecordStore::exportFile(std::string_view bytes, std::string& where) {
    drain();
    return m_inner.exportFile(bytes, where);
}

void BackgroundRecordStore::askImport(ImportTaker take) {
    drain();
    m_inner.askImport(std::move(take));
}

}  // namespace huruf
