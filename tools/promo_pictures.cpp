// Draws the three sample promotion pictures that scripts/promo-server serves, as JPEG
// files 1.jpg to 3.jpg in the folder given:
//
//     build/default/tools/huruf_promo_pictures scripts/promo/drive

#include <turbojpeg.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each scene is a function that gives one colour for a point, with y growing downwards, so shapes
// are tests on coordinates and no drawing library is needed. The writer calls the scene once per
// pixel, packs the answers into an RGB buffer and compresses that to JPEG in memory before opening
// the output file. Scenes test their shapes front to back: the first match returns, and the
// background gradient comes last.
constexpr int kWidth = 440, kHeight = 300;

struct Rgb {
    double r, g, b;
};

// Does not clamp t: outside 0 to 1 it extrapolates, so callers must keep the result within a
// byte's range.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

bool inCircle(double x, double y, double cx, double cy, double r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// Hills under a sun.
Rgb sunnyHills(double x, double y) {
    if (inCircle(x, y, 340, 80, 46)) return {255, 209, 102};
    if (y > 210 + 30 * std::sin(x / 60)) return mix({106, 176, 76}, {56, 128, 60}, (y - 180) / 120);
    if (y > 170 + 40 * std::sin(x / 90 + 2)) return {142, 202, 110};
    return mix({135, 206, 250}, {224, 246, 255}, y / 200);
}

// A night sky of stars over the sea.
Rgb starryNight(double x, double y) {
    if (y > 230) return mix({29, 53, 87}, {12, 28, 52}, (y - 230) / 70);
    // A crescent: the disc less a second, shifted disc.
    if (inCircle(x, y, 90, 70, 34) && !inCircle(x, y, 104, 62, 30)) return {250, 240, 200};
    // One star per 37 x 29 cell, placed by arithmetic on the cell's number so every run draws the
    // same sky. Column 1, row 0 gives cell 31, offsets 10 + 13 and 6 + 13, and a star at (60, 19).
    // Offsets stay within 10 to 26 and 6 to 20, so a star of radius 2.2 never crosses its cell and
    // testing the point's own cell is enough.
    const int cell = int(x / 37) * 31 + int(y / 29) * 17;
    const double sx = 37 * std::floor(x / 37) + 10 + (cell * 7) % 17;
    const double sy = 29 * std::floor(y / 29) + 6 + (cell * 13) % 15;
    if (inCircle(x, y, sx, sy, 2.2)) return {255, 255, 230};
    return mix({40, 30, 90}, {69, 123, 157}, y / 230);
}

// Coloured blocks like a child's letter cubes.
Rgb letterBlocks(double x, double y) {
    static const Rgb kColours[] = {{224, 122, 95}, {61, 64, 91}, {129, 178, 154}, {242, 204, 143}};
    if (y > 250) return {222, 184, 135};
    for (int i = 0; i < 4; ++i) {
        // Odd blocks stand 40 higher: tops are 160, 120, 160, 120.
        const double left = 30 + i * 100, top = 250 - 90 - (i % 2) * 40;
        if (x >= left && x < left + 90 && y >= top && y < 250) {
            const bool edge = x < left + 6 || x >= left + 84 || y < top + 6;
            return edge ? mix(kColours[i], {255, 255, 255}, 0.35) : kColours[i];
        }
    }
    return mix({255, 248, 231}, {255, 236, 200}, y / 250);
}

bool write(const std::string& path, const std::function<Rgb(double, double)>& draw) {
    std::vector<std::uint8_t> rgb(std::size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Sampled at the pixel's centre.
            const Rgb c = draw(x + 0.5, y + 0.5);
            std::uint8_t* p = &rgb[(std::size_t(y) * kWidth + x) * 3];
            p[0] = std::uint8_t(std::lround(c.r)), p[1] = std::uint8_t(std::lround(c.g)), p[2] = std::uint8_t(std::lround(c.b));
        }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Pitch 0 means tightly packed rows. The null buffer makes TurboJPEG allocate the output,
    // hence tjFree below.
    const bool ok = handle && tjCompress2(handle, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, &jpeg, &size, TJSAMP_420,
                                          85, 0) == 0;
    if (ok) {
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(jpeg, 1, size, f);
            std::fclose(f);
        }
    }
    tjFree(jpeg);
    if (handle) tjDestroy(handle);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // The && stops at the first picture that fails.
    const bool ok = write(folder + "/1.jpg", sunnyHills) && write(folder + "/2.jpg", starryNight) &&
                    write(folder + "/3.jpg", letterBlocks);
    return ok ? 0 : 1;
}
