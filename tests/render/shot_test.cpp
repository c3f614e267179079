// The driver's shot command: the main menu of the default pack against a stored picture,
// and the lines that fail.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "support/test_pack.h"

namespace huruf::test {
namespace {

// Owns a surface read from a PNG file. Cairo returns an error surface, not null, when the file
// can't be read, so ok() has to be checked before any pixel is.
struct Picture {
    cairo_surface_t* surface;
    explicit Picture(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface); }
    bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // Gives the raw 32-bit word of a pixel; x and y are not checked and must lie inside the
    // picture. Rows are stepped by the stride, which may be more than the width times 4.
    std::uint32_t at(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface) + std::size_t(y) * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
};

// The largest difference among the three colour bytes, with the top byte left out: 0x102030
// against 0x104030 gives 32.
int channelDistance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// The process id keeps test processes running side by side from writing to each other's files.
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("huruf-shot-" + std::to_string(::getpid()) + "-" + name)).string();
}

TEST(Shot, MainMenuOfTheDefaultPackMatchesTheStoredPicture) {
    const std::string path = tempPath("menu.png");
    // No tick runs between the two shots, so both take the same moment, the second one at a size
    // of its own.
    const RunResult run = runHeadless("", "tick 63\nshot " + path + "\nshot " + path + ".small 640 400\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.linesStartingWith("shot "), (std::vector<std::string>{"shot " + path, "shot " + path + ".small"}));

    const Picture got(path), stored(HURUF_TEST_SOURCE_DIR "/main_menu.png"), small(path + ".small");
    ASSERT_TRUE(got.ok());
    ASSERT_TRUE(stored.ok());
    ASSERT_TRUE(small.ok());
    EXPECT_EQ(small.width(), 640);
    EXPECT_EQ(small.height(), 400);
    // The sizes must match first, because the loop below reads both pictures at the same
    // coordinates.
    ASSERT_EQ(got.width(), stored.width());
    ASSERT_EQ(got.height(), stored.height());
    // Font versions may move an edge by a pixel; the picture must not otherwise change.
    long far = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) far += channelDistance(got.at(x, y), stored.at(x, y)) > 64;
    // Up to one pixel in 200 may be far off; for a 640 x 400 picture that limit would be 1280.
    EXPECT_LT(far, long(got.width()) * got.height() / 200) << far << " pixels differ";
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".small");
}

TEST(Shot, LinesThatCannotBeCarriedOut) {
    const std::string path = tempPath("bad.png");
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"an unwritable file", "shot /nonexistent-folder/x.png"},
        {"no file", "shot"},
        {"a size of zero", "shot " + path + " 0 100"},
        {"a size that is not a number", "shot " + path + " wide 100"},
        {"a width without a height", "shot " + path + " 100"},
        {"a size past the limit", "shot " + path + " 20000 100"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The state line after the bad one shows that a failure is reported and counted in the
        // exit status without ending the script.
        const RunResult run = runHeadless("", row.line + "\nstate\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.linesStartingWith("error ").size(), 1u);
        EXPECT_TRUE(run.linesStartingWith("shot ").empty());
        EXPECT_EQ(run.linesStartingWith("state ").size(), 1u) << "the script runs on";
        // A refused size must not leave a file behind.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace
}  // namespace huruf::test
