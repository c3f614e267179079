#pragma once
// The text fonts made ready on a thread of their own while a window starts: fontconfig's
// configuration, the faces of the text families and their shaping tables, in a font map
// that then becomes the starting thread's, so the first frame's text finds them loaded.

#include <pango/pangocairo.h>

#include <thread>

namespace huruf {

class FontWarmUp {
public:
    FontWarmUp();
    // Waits for the thread; a font map not adopted goes with it.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Waits for the thread and makes its font map the calling thread's default one (Pango
    // keeps one a thread), which the renderers made on this thread then draw with.
    void adopt();

private:
    void join();
    std::thread m_thread;
    PangoCairoFontMap* m_map = nullptr;
};

}  // namespace huruf
