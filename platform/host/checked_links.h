#pragma once
// The link check for hosts without a card (the headless driver): a link the app asks to
// open reaches the host's opener only when the check passes it (link_check.h); a refused one
// is told to the host instead. Hosts with a screen use OutsideLinkGate, which asks more: a
// host a person can read as the browser reaches it. Either way the host's opener is handed
// only links the host layer let through, and checks none itself.

#include <functional>
#include <string>

#include "platform/browser/browser_opener.h"

namespace huruf {

class CheckedLinks final : public BrowserOpener {
public:
    using Refused = std::function<void(const std::string& url)>;

    CheckedLinks(BrowserOpener& opener, Refused refused) : m_opener(opener), m_refused(std::move(refused)) {}
    bool open(const std::string& url) override;

private:
    BrowserOpener& m_opener;
    Refused m_refused;
};

}  // namespace huruf
