#pragma once
// The default pack in a headless session whose content server is a test's own: the panel
// asks for its six files under CONTENT_SERVER and gets them from the routes given.

#include <array>
#include <memory>
#include <string>

#include "exit/exit_addresses.h"
#include "support/fault_server.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {

struct TileRoutes {
    std::array<std::string, 3> texts, pictures;
};

// The same route for all three tiles.
inline TileRoutes allTiles(const std::string& text, const std::string& picture) {
    return {{text, text, text}, {picture, picture, picture}};
}

class ExitPanelSession {
public:
    explicit ExitPanelSession(const TileRoutes& routes, HttpLimits limits = quickLimits()) : m_http(limits) {
        for (int n = 1; n <= 3; ++n) {
            const std::string base = std::string(contentServer()) + "/drive/" + std::to_string(n);
            m_http.route(base + ".txt", routes.texts[std::size_t(n - 1)]);
            m_http.route(base + ".jpg", routes.pictures[std::size_t(n - 1)]);
        }
        m_session = std::make_unique<ScriptSession>(defaultPack(), appRegistry(), SimulatedAdOptions{}, &m_http);
    }
    ScriptSession& operator*() { return *m_session; }
    ScriptSession* operator->() { return m_session.get(); }

private:
    RoutedHttpClient m_http;
    std::unique_ptr<ScriptSession> m_session;
};

inline constexpr const char* kClickToLoad = "Click the arrow button to load an image.";
inline constexpr const char* kLoadingError =
    "There has been an error loading the image. The server may be busy. Refresh the page and try again.";

}  // namespace huruf::test
