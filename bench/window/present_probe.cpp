// Preloaded into the windowed player by scripts/player-cost: stands in for SDL_RenderPresent,
// passes every call on, and at the first one writes the wall clock (nanoseconds since the
// epoch) to the file named by HURUF_PRESENT_PROBE, so the script can tell how long the
// window took from process start to its first picture.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool first = true;
    if (real) real(renderer);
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
