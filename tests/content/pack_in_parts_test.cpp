// A pack fetched in parts: it loads with its later files announced by their facts, and each
// later file is taken only when its bytes are what was announced; a refused file leaves the
// assets waiting as they were.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/content/pack_in_parts.h"
#include "test_files.h"

namespace huruf::test {
namespace {

// Two sounds share v.wav and two images share a.png, so one arriving file has to serve two assets.
// Only c.png comes with the first part. The root's single frame already shows image "a", whose
// pixels are still to come at load.
const char* const kPack = R"({
  "format": 1,
  "stage": {"width": 320, "height": 200, "fps": 10, "background": "#FFFFFF"},
  "root": "Root",
  "sounds": {"v": {"file": "v.wav"}, "w": {"file": "v.wav"}},
  "images": {"a": {"file": "a.png"}, "b": {"file": "a.png"}, "c": {"file": "c.png"}},
  "symbols": {"Root": {"frames": 1, "layers": [[{"shape": "image", "image": "a", "x": 0, "y": 0, "width": 8, "height": 4}]]}}
})";

// A mono WAV at 8000 a second of `bytes` bytes of silence.
WavParams wavOf(std::size_t bytes) {
    WavParams params;
    params.data = std::string(bytes, '\0');
    return params;
}

// Loads kPack with c.png at hand and the other two files only announced. `present` is declared
// before `pack`, so it is filled by the time the constructor body loads from it.
struct PartedPack {
    std::map<std::string, std::string> present{{"c.png", makePng(2, 2)}};
    std::unique_ptr<ContentPack> pack;

    PartedPack() {
        pack = loadContentPackInParts(
            kPack, "content.json",
            [this](const std::string& path) -> std::optional<std::string_view> {
                auto it = present.find(path);
                if (it == present.end()) return std::nullopt;
                // The view points into the map's own string, which lives as long as this object.
                return std::string_view(it->second);
            },
            [](const std::string& path) -> std::optional<content::LaterFile> {
                // Facts go by file path, not by asset id, so "a" and "b" get the same ones. A path
                // that is not announced gives nullopt.
                content::LaterFile facts;
                if (path == "a.png") {
                    facts.width = 8;
                    facts.height = 4;
                } else if (path == "v.wav") {
                    facts.sound.encoding = SoundEncoding::Wav;
                    facts.sound.sampleRate = 8000;
                    facts.sound.channels = 1;
                    // 800 frames at 8000 a second make the 0.1 seconds below.
                    facts.sound.frames = 800;
                    facts.sound.seconds = 0.1;
                } else {
                    return std::nullopt;
                }
                return facts;
            });
    }
};

TEST(PackInParts, LoadsWithItsLaterFilesAnnouncedAndTakesThemWhenTheyCome) {
    PartedPack p;
    // A read-only view of the same pack, so the checks after receiveLaterFile see what it changed.
    const ContentPack& pack = *p.pack;
    EXPECT_TRUE(pack.images.at("c").pixels) << "a file of the first part is decoded at load";
    for (const char* id : {"a", "b"}) {
        EXPECT_EQ(pack.images.at(id).later, "a.png");
        EXPECT_FALSE(pack.images.at(id).pixels);
        EXPECT_EQ(pack.images.at(id).width, 8);
    }
    EXPECT_DOUBLE_EQ(pack.sounds.at("w").seconds, 0.1) << "a sound's facts hold before its file comes";
    EXPECT_TRUE(pack.sounds.at("w").file.empty());

    // Both files match their announced facts: the picture is 8 x 4, and 1600 bytes of sound are
    // the 800 frames at two bytes each.
    const std::string picture = makePng(8, 4), sound = makeWav(wavOf(1600));
    EXPECT_TRUE(receiveLaterFile(*p.pack, "a.png", picture, "part"));
    EXPECT_TRUE(receiveLaterFile(*p.pack, "v.wav", sound, "part"));
    // A path that no asset waits for is answered with false, not with an exception.
    EXPECT_FALSE(receiveLaterFile(*p.pack, "other.png", picture, "part"));
    for (const char* id : {"a", "b"}) {
        EXPECT_TRUE(pack.images.at(id).later.empty());
        ASSERT_TRUE(pack.images.at(id).pixels);
        EXPECT_EQ(pack.images.at(id).pixels->width, 8);
    }
    EXPECT_EQ(pack.images.at("a").pixels, pack.images.at("b").pixels) << "images of one file share its pixels";
    for (const char* id : {"v", "w"}) EXPECT_EQ(pack.sounds.at(id).file.size(), sound.size());
}

TEST(PackInParts, RefusesALaterFileThatIsNotTheOneAnnounced) {
    // `message` is only the start of the expected text, so rows ending in "file " leave the
    // decoder's own wording open. The cut picture keeps 40 bytes: the 8-byte signature and the
    // 25-byte header chunk with its size fit, the pixels do not. The shorter sound has 800 bytes,
    // half of what was announced.
    const struct {
        const char* name;
        const char* path;
        std::string bytes;
        const char* message;
    } rows[] = {
        {"a picture of another size", "a.png", makePng(4, 8),
         "content error: parts/x.bin: /a.png: the picture is 4 x 8 pixels, not the 8 x 4 the pack announced"},
        {"a picture that does not decode", "a.png", makePng(8, 4).substr(0, 40), "content error: parts/x.bin: /a.png: file "},
        {"a sound of another length", "v.wav", makeWav(wavOf(800)),
         "content error: parts/x.bin: /v.wav: the sound is not the one the pack announced"},
        {"a sound that is no sound", "v.wav", "not a sound", "content error: parts/x.bin: /v.wav: file "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh pack for each row, so that one row's outcome cannot affect the next.
        PartedPack p;
        try {
            receiveLaterFile(*p.pack, row.path, row.bytes, "parts/x.bin");
            // Reached only when receiveLaterFile returns without throwing, whatever it returns.
            ADD_FAILURE() << "taken";
        } catch (const ContentError& e) {
            // rfind from position 0 can match only at the very start, which makes this a prefix
            // test.
            EXPECT_EQ(std::string(e.what()).rfind(row.message, 0), 0u) << e.what();
        }
        // Checked in every row for the picture and the sound alike, so a refusal must not disturb
        // the assets of the other file either.
        EXPECT_EQ(p.pack->images.at("a").later, "a.png") << "a refused file leaves the assets waiting";
        EXPECT_FALSE(p.pack->images.at("b").pixels);
        EXPECT_EQ(p.pack->sounds.at("w").later, "v.wav");
    }
}

}  // namespace
}  // namespace huruf::test
