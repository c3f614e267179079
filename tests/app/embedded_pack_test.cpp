// The pack built into the program is the one the build wrote to its folder, read in place.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "app/default_pack.h"
#include "platform/content/sound_decoding.h"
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

TEST(EmbeddedPack, BytesLetGoOfReadTheSameAgain) {
    const std::string json(embeddedContentJson());
    std::string soundPath;  // the first sound that is a file
    const nlohmann::json document = nlohmann::json::parse(json);
    for (const auto& [id, sound] : document.at("sounds").items())
        if (sound.contains("file") && soundPath.empty()) soundPath = sound.at("file").get<std::string>();
    const auto sound = readEmbeddedFile(soundPath);
    ASSERT_TRUE(sound.has_value()) << "no sound file in the pack";
    const std::string soundBytes(*sound);
    letGoOfEmbeddedBytes(embeddedContentJson());
    for (int i = 0; i < 40; ++i) letGoOfEmbeddedBytes(*sound);  // a whole batch
    EXPECT_EQ(embeddedContentJson(), json);
    EXPECT_EQ(*readEmbeddedFile(soundPath), soundBytes);
    letGoOfEmbeddedPack();
    EXPECT_EQ(embeddedContentJson(), json);
    EXPECT_EQ(*readEmbeddedFile(soundPath), soundBytes);
    // Bytes outside the pack are left alone.
    static const std::string outside(10000, 'x');
    letGoOfEmbeddedBytes(outside);
    letGoOfEmbeddedPack();
    EXPECT_EQ(outside, std::string(10000, 'x'));
}

// Every sound is a view of the program's bytes, and the length measured from its pages is
// the length its decoder gives, frame for frame.
TEST(EmbeddedPack, SoundsAreViewsOfTheProgramsBytesMeasuredExactly) {
    const auto pack = loadDefaultPack();
    for (const auto& [id, sound] : pack->sounds) {
        SCOPED_TRACE(id);
        EXPECT_EQ(sound.ownedFile, nullptr);
        std::uint64_t frames = 0;
        const content::DecodeEnd end = content::decodeSound(sound, [&](std::span<const std::int16_t> block) {
            frames += block.size() / std::size_t(sound.channels);
            return true;
        });
        EXPECT_EQ(end, content::DecodeEnd::Whole);
        EXPECT_EQ(frames, sound.frames);
    }
}

}  // namespace
}  // namespace huruf
