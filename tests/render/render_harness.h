#pragma once
// Draws a small pack's stage for renderer tests and reads its pixels back.

#include <cstdint>
#include <string>

#include "platform/render/renderer.h"
#include "support/script_session.h"

namespace huruf::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The pixel at (x, y) of a renderer's output.
Rgb pixelAt(const Renderer& renderer, int x, int y);
// Whether two colours differ by at most `tolerance` in every channel.
bool near(const Rgb& a, const Rgb& b, int tolerance = 3);

// The columns [left, right) of row band [top, bottom) that hold any pixel unlike `paper`;
// left == right when there is none.
struct InkSpan {
    int left = 0, right = 0;
    int width() const { return right - left; }
};
InkSpan inkColumns(const Renderer& renderer, int top, int bottom, const Rgb& paper);

// The app on a pack (started by start()) and a renderer of its stage.
class RenderedStage {
public:
    explicit RenderedStage(std::string packJson) : m_json(std::move(packJson)) {}
    Runtime& start() {
        m_session = std::make_unique<ScriptSession>(m_json);
        m_renderer = std::make_unique<Renderer>(m_session->runtime().pack());
        return m_session->runtime();
    }
    void tick(int n = 1) { m_session->tick(n); }
    Clip& root() { return m_session->root(); }
    // Draws the stage as it stands now; returns what changed.
    PixelRect draw(const ButtonStates& buttons = {}) {
        m_list.build(root());
        return m_renderer->draw(m_list, buttons);
    }
    Renderer& renderer() { return *m_renderer; }
    Rgb at(int x, int y) const { return pixelAt(*m_renderer, x, y); }

private:
    std::string m_json;
    std::unique_ptr<ScriptSession> m_session;
    std::unique_ptr<Renderer> m_renderer;
    DisplayList m_list;
};

}  // namespace huruf::test
