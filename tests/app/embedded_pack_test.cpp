// The pack built into the program is the one the build wrote to its folder, read in place.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "app/default_pack.h"
#include "content/embedded_pack.h"

namespace huruf {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedPack, HoldsTheFolderTheBuildWrote) {
    const std::filesystem::path folder = HURUF_DEFAULT_PACK_FOLDER;
    // The same document; the built-in copy is written without spaces.
    EXPECT_EQ(nlohmann::json::parse(embeddedContentJson()), nlohmann::json::parse(readFile(folder / "content.json")));
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = entry.path().lexically_relative(folder).generic_string();
        if (relative == "content.json") continue;
        SCOPED_TRACE(relative);
        auto bytes = readEmbeddedFile(relative);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, readFile(entry.path()));
        ++files;
    }
    EXPECT_GE(files, 1);
    EXPECT_FALSE(readEmbeddedFile("sounds/none.ogg").has_value());
    EXPECT_FALSE(readEmbeddedFile("").has_value());
}

TEST(EmbeddedPack, SoundsAreViewsOfTheProgramsBytes) {
    const auto pack = loadDefaultPack();
    for (const auto& [id, sound] : pack->sounds) {
        SCOPED_TRACE(id);
        EXPECT_EQ(sound.ownedFile, nullptr);
        EXPECT_EQ(sound.samples().size(), sound.frames * std::uint64_t(sound.channels)) << "decodes on demand";
    }
}

}  // namespace
}  // namespace huruf
