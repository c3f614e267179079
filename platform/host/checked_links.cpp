/*
 * Filters links: a passed one returns the opener's answer, a refused one false.
 */
#include "platform/host/checked_links.h"

#include "platform/browser/link_check.h"

namespace huruf {

bool CheckedLinks::open(const std::string& url) {
    if (isOpenableLink(url)) return m_opener.open(url);
    if (m_refused) m_refused(url);
    return false;
}

}  // namespace huruf
