/*
 * Maps each jump button's symbol to the place its click sends the root. Registration builds one
 * SceneJumpButton per row, and the button hands the row's scene, frame and move to jump() when
 * clicked. The rows are one home button, eight index buttons and fifty lesson buttons, 59 in all.
 * Lesson n starts at scene n + 2, so the first opens "Scene 3" and the fiftieth "Scene 52". The
 * numbers in the symbols do not follow the scenes: copy34 opens "Scene 18" while copy21 opens
 * "Scene 19", so a target must be read from its row.
 */
#include "lessons/scene_jump_button.h"

#include <array>

namespace huruf {

namespace {

// Short names that keep the rows readable. moveRoot turns kPlay into .play = true, so the root
// runs on from the target frame, and kShow into false. The same index page appears under both, as
// with frame 2 of "Scene 2".
constexpr RootMove kPlay = RootMove::PlayFrom;
constexpr RootMove kShow = RootMove::ShowFrame;

// Class, how it moves the root, and the target scene and frame.
constexpr std::array<SceneJumpRow, 59> kSceneJumpRows{{
    // Home: the main menu, silenced again after the move.
    {"Symbol17copy43_2484", kPlay, "Scene 1", 1, true},
    // The four index pages, each by playFrom and by showFrame.
    {"Symbol17copy38_2547", kPlay, "Scene 2", 2},
    {"Symbol17copy63_2662", kShow, "Scene 2", 2},
    {"Symbol17copy39_2613", kPlay, "Scene 2", 3},
    {"Symbol17copy47_3284", kShow, "Scene 2", 3},
    {"Symbol17copy41_2549", kPlay, "Scene 2", 4},
    {"Symbol17copy46_3899", kShow, "Scene 2", 4},
    {"Symbol17copy40_2615", kPlay, "Scene 2", 5},
    {"Symbol17copy45_4487", kShow, "Scene 2", 5},
    // The fifty lessons, each from its frame 1.
    {"Symbol17copy35_2435", kPlay, "Scene 3", 1},
    {"Symbol17copy36_2437", kPlay, "Scene 4", 1},
    {"Symbol17copy9_2439", kPlay, "Scene 5", 1},
    {"Symbol17copy10_2441", kPlay, "Scene 6", 1},
    {"Symbol17copy11_2443", kPlay, "Scene 7", 1},
    {"Symbol17copy12_2445", kPlay, "Scene 8", 1},
    {"Symbol17copy13_2447", kPlay, "Scene 9", 1},
    {"Symbol17copy14_2449", kPlay, "Scene 10", 1},
    {"Symbol17copy15_2451", kPlay, "Scene 11", 1},
    {"Symbol17copy16_2453", kPlay, "Scene 12", 1},
    {"Symbol17copy17_2455", kPlay, "Scene 13", 1},
    {"Symbol17copy18_2457", kPlay, "Scene 14", 1},
    {"Symbol17copy19_2459", kPlay, "Scene 15", 1},
    {"Symbol17copy20_2461", kPlay, "Scene 16", 1},
    {"Symbol17copy37_2501", kPlay, "Scene 17", 1},
    {"Symbol17copy34_2529", kPlay, "Scene 18", 1},
    {"Symbol17copy21_2503", kPlay, "Scene 19", 1},
    {"Symbol17copy22_2505", kPlay, "Scene 20", 1},
    {"Symbol17copy23_2507", kPlay, "Scene 21", 1},
    {"Symbol17copy24_2509", kPlay, "Scene 22", 1},
    {"Symbol17copy25_2511", kPlay, "Scene 23", 1},
    {"Symbol17copy26_2513", kPlay, "Scene 24", 1},
    {"Symbol17copy27_2515", kPlay, "Scene 25", 1},
    {"Symbol17copy28_2517", kPlay, "Scene 26", 1},
    {"Symbol17copy29_2519", kPlay, "Scene 27", 1},
    {"Symbol17copy30_2521", kPlay, "Scene 28", 1},
    {"Symbol17copy31_2523", kPlay, "Scene 29", 1},
    {"Symbol17copy32_2525", kPlay, "Scene 30", 1},
    {"Symbol17copy33_2527", kPlay, "Scene 31", 1},
    {"Symbol17copy64_2567", kPlay, "Scene 32", 1},
    {"Symbol17copy78_2595", kPlay, "Scene 33", 1},
    {"Symbol17copy65_2569", kPlay, "Scene 34", 1},
    {"Symbol17copy66_2571", kPlay, "Scene 35", 1},
    {"Symbol17copy67_2573", kPlay, "Scene 36", 1},
    {"Symbol17copy68_2575", kPlay, "Scene 37", 1},
    {"Symbol17copy69_2577", kPlay, "Scene 38", 1},
    {"Symbol17copy70_2579", kPlay, "Scene 39", 1},
    {"Symbol17copy71_2581", kPlay, "Scene 40", 1},
    {"Symbol17copy72_2583", kPlay, "Scene 41", 1},
    {"Symbol17copy73_2585", kPlay, "Scene 42", 1},
    {"Symbol17copy74_2587", kPlay, "Scene 43", 1},
    {"Symbol17copy75_2589", kPlay, "Scene 44", 1},
    {"Symbol17copy76_2591", kPlay, "Scene 45", 1},
    {"Symbol17copy77_2593", kPlay, "Scene 46", 1},
    {"Symbol17copy79_2633", kPlay, "Scene 47", 1},
    {"Symbol17copy84_2643", kPlay, "Scene 48", 1},
    {"Symbol17copy80_2635", kPlay, "Scene 49", 1},
    {"Symbol17copy81_2637", kPlay, "Scene 50", 1},
    {"Symbol17copy82_2639", kPlay, "Scene 51", 1},
    {"Symbol17copy83_2641", kPlay, "Scene 52", 1},
}};

}  // namespace

// The buttons store pointers to these rows, so the span must refer to the static array itself; a
// span over a local copy would leave them dangling. A row that omits its last field, as the index
// and lesson rows do, gets stopSoundsAfter = false.
std::span<const SceneJumpRow> sceneJumpRows() { return kSceneJumpRows; }

}  // namespace huruf
