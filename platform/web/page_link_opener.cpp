/*
 * Gives a link to the page only once isOpenableLink has passed it, and returns false when either
 * the check or the page refuses.
 */
#include "platform/web/page_link_opener.h"

#include "platform/browser/link_check.h"
#include "platform/web/page_imports.h"

namespace huruf {

bool PageLinkOpener::open(const std::string& url) {
    return isOpenableLink(url) && huruf_page_open_link(url.c_str()) != 0;
}

}  // namespace huruf
