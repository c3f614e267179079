#include "platform/content/helped_work.h"

#include <algorithm>
#include <system_error>

namespace huruf::content {

HelpedWork::HelpedWork(std::size_t count, unsigned helpers, std::function<void(std::size_t)> item)
    : m_count(count), m_item(std::move(item)), m_failures(count), m_firstFailure(count) {
#ifdef HURUF_HELPER_THREADS
    helpers = std::min(helpers, std::max(1u, std::thread::hardware_concurrency()) - 1);
    helpers = unsigned(std::min<std::size_t>(helpers, count));
    m_helpers.reserve(helpers);
    for (unsigned t = 0; t < helpers; ++t) {
        try {
            m_helpers.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // no thread to be had: the ones there are, or the waiting one, do the work
        }
    }
#else
    (void)helpers;
#endif
}

HelpedWork::~HelpedWork() {
    // Stops the helpers at their next item when the work is given up.
    m_firstFailure = 0;
}

void HelpedWork::work() {
    for (std::size_t i = m_next++; i < m_count; i = m_next++) {
        if (i > m_firstFailure) continue;
        try {
            m_item(i);
        } catch (...) {
            m_failures[i] = std::current_exception();
            std::size_t first = m_firstFailure;
            while (i < first && !m_firstFailure.compare_exchange_weak(first, i)) {
            }
        }
    }
}

void HelpedWork::finish() {
    work();
#ifdef HURUF_HELPER_THREADS
    m_helpers.clear();  // joins them
#endif
    if (m_firstFailure < m_count) std::rethrow_exception(m_failures[m_firstFailure]);
}

}  // namespace huruf::content
