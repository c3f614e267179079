#pragma once
// Links open in a new tab of the page's browser, through window.open inside the dispatch of
// the pointer event that asked for them, which is what lets the browser open a tab.

#include "platform/browser/browser_opener.h"

namespace huruf {

class PageLinkOpener : public BrowserOpener {
public:
    bool open(const std::string& url) override;
};

}  // namespace huruf
