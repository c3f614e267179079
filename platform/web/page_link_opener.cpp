/*
 * Hands a link to the page, whose 0 for refusal becomes false.
 */
#include "platform/web/page_link_opener.h"

#include "platform/web/page_imports.h"

namespace huruf {

bool PageLinkOpener::open(const std::string& url) {
    return huruf_page_open_link(url.c_str()) != 0;
}

}  // namespace huruf
