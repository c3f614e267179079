// The driver's `corner`: opens the grown-ups' corner as a grown-up who held its button and
// prints what it shows, as a `corner` line; `corner close` shuts it again. A `shot` while it
// is open pictures the page as the window draws it.

#include <nlohmann/json.hpp>

#include "platform/headless/headless_session.h"
#include "platform/host/corner_page.h"

namespace huruf {

bool HeadlessSession::cornerCommand(std::string_view, std::string_view rest) {
    if (rest == "close") {
        m_host.corner().close();
        return true;
    }
    if (!rest.empty()) return error("corner: expected nothing or close, not \"" + std::string(rest) + "\"");
    m_host.corner().openPage();
    const CornerFacts facts = cornerFacts(m_host.learner());
    nlohmann::ordered_json j;
    j["children"] = facts.children;
    j["child"] = facts.current + 1;
    j["map"] = facts.map;
    j["confusions"] = nlohmann::ordered_json::array();
    for (const CornerFacts::Pair& pair : facts.confusions)
        j["confusions"].push_back(pair.first + " " + pair.second + " " + std::to_string(pair.times));
    j["minutes"] = facts.minutes;
    print("corner " + j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    return true;
}

}  // namespace huruf
