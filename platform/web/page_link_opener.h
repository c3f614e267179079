#pragma once
// Links open in a new tab of the page's browser through window.open, with no handle back to
// the page. Only links that pass the host layer's check reach the page, which checks none:
// it opens what it is handed. The host layer's grown-up check calls this from the press on
// its card or the frame loop soon after it, while the browser still lets the page open a tab.

#include "platform/browser/browser_opener.h"

namespace huruf {

class PageLinkOpener : public BrowserOpener {
public:
    bool open(const std::string& url) override;
};

}  // namespace huruf
