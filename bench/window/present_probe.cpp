// Preloaded into the windowed player by scripts/player-cost: stands in for SDL's calls that
// show a frame, passes every call on, and at the first one writes the wall clock
// (nanoseconds since the epoch) to the file named by HURUF_PRESENT_PROBE, so the script can
// tell how long the window took from process start to its first picture.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Rect;

namespace {

void noteFirstPresent() {
    static bool first = true;
    if (!first) return;
    first = false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char* path = std::getenv("HURUF_PRESENT_PROBE")) {
        if (std::FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(out);
        }
    }
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The player shows a frame one of three ways: through SDL's renderer, or from the window's
// own surface, whole or in rectangles.
extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto next = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    if (next) next(renderer);
    noteFirstPresent();
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto next = real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = next ? next(window) : -1;
    noteFirstPresent();
    return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto next = real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = next ? next(window, rects, count) : -1;
    noteFirstPresent();
    return result;
}
