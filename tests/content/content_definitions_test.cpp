// A valid pack loads into the definitions the runtime uses, with the defaults filled in.

#include <gtest/gtest.h>

#include "platform/content/content_loader.h"
#include "test_files.h"

namespace huruf {
namespace {

// Builds one content pack on disk, loads it, and compares the resulting definitions field by field
// with the JSON text below. The fixture writes this text with generated sound and picture files
// into a temporary folder before each test, so its tests share the input but not the loaded pack.
// The later tests load small packs of their own through in-memory readers and check how pixels and
// file bytes are kept. Many expected values are absent from the text on purpose, because they are
// what the loader fills in. Changing an entry here means changing the tests that count or index
// it.
const char* kValidPack = R"({
  "format": 1,
  "stage": {"width": 1280, "height": 800, "fps": 30, "background": "#102030"},
  "sounds": {
    "hello": {"file": "sounds/hello.wav"},
    "click": {"file": "sounds/click.wav"},
    "beep": {"tone": {"hz": 660, "seconds": 0.4}}
  },
  "images": {"logo": {"file": "images/logo.png"}, "photo": {"file": "images/photo.jpg"}},
  "symbols": {
    "RootClip": {
      "frames": 10,
      "scenes": [{"name": "Intro", "frames": 3}, {"name": "Main", "frames": 7}],
      "labels": {"start": 1, "end": 10},
      "sounds": [{"frame": 4, "sound": "hello"}],
      "layers": [
        [{"shape": "rect", "x": 1, "y": 2, "width": 30, "height": 40, "fill": "#FF000080", "radius": 5},
         {"symbol": "Star", "name": "star", "frames": [2, 5], "x": 10, "y": 20, "scaleX": 2, "alpha": 0.5,
          "visible": false, "tween": {"x": [10, 50], "alpha": [0, 1]}}],
        [],
        [{"symbol": "Go"},
         {"shape": "image", "image": "logo", "x": 0, "y": 0, "width": 3, "height": 3}]
      ]
    },
    "Star": {"layers": [[{"shape": "polygon", "points": [[0, 0], [4, 0], [2, 3]], "fill": "#FFFF00", "stroke": "#000000", "strokeWidth": 2}]]},
    "Go": {"kind": "button",
           "up": [{"shape": "ellipse", "x": 0, "y": 0, "width": 10, "height": 10, "fill": "#00FF00"}],
           "down": [{"shape": "rect", "x": 0, "y": 0, "width": 10, "height": 10, "fill": "#008800"}]},
    "Title": {"kind": "text", "width": 200, "height": 40, "text": "مرحبا", "size": 24, "color": "#333333", "align": "right"}
  }
})";

class ValidPack : public ::testing::Test {
protected:
    // Every file the text refers to has to exist before the load on the last line, since the
    // loader decodes sounds and pictures as it builds the pack.
    void SetUp() override {
        test::WavParams wav;
        wav.bits = 8;
        wav.channels = 2;
        wav.sampleRate = 8000;
        // The explicit length keeps the zero byte in the literal, which would otherwise end the
        // string. With one byte per sample and two channels, 4 + 1996 bytes give 2000 samples, or
        // 1000 frames.
        wav.data = std::string("\x80\xFF\x00\x80", 4) + std::string(1996, '\x80');  // 1000 stereo frames
        m_folder.write("content.json", kValidPack);
        m_folder.write("sounds/hello.wav", test::makeWav(wav));
        test::WavParams click;  // 16-bit mono, with an odd-sized chunk that is padded
        click.sampleRate = 4000;
        // Little-endian pairs: 01 80 is 0x8001, or -32767, FF 7F is 32767, 00 00 is 0, and FE FF
        // is -2.
        click.data = std::string("\x01\x80\xFF\x7F\x00\x00\xFE\xFF", 8);
        // The chunk declares 3 bytes, "abc", and the final zero is the pad to an even length that
        // the declared size leaves out. A loader that forgot the pad would look for the next chunk
        // one byte too early.
        click.extraChunk = std::string("LIST\x03\0\0\0abc\0", 12);
        m_folder.write("sounds/click.wav", test::makeWav(click));
        m_folder.write("images/logo.png", test::makePng(3, 2));
        m_folder.write("images/photo.jpg", test::makeJpeg(5, 7));
        m_pack = loadContentPack(m_folder.path().string());
    }

    // Declared before the pack, so it is destroyed after it and the folder is there for the pack's
    // whole life.
    test::TempFolder m_folder;
    std::unique_ptr<ContentPack> m_pack;
};

TEST_F(ValidPack, StageAndRoot) {
    EXPECT_EQ(m_pack->stage.width, 1280);
    EXPECT_EQ(m_pack->stage.height, 800);
    EXPECT_EQ(m_pack->stage.fps, 30);
    // Six hex digits carry no alpha, so the colour comes out opaque.
    EXPECT_EQ(m_pack->stage.background, (Colour{0x10, 0x20, 0x30, 255}));
    // The text has no "root" entry, so this is the symbol the loader picks by itself.
    EXPECT_EQ(m_pack->root, "RootClip");
    EXPECT_EQ(m_pack->rootSymbol().name, "RootClip");
    EXPECT_EQ(m_pack->source, (m_folder.path() / "content.json").string());
}

TEST_F(ValidPack, DisplayListIsInZOrderWithDefaults) {
    const Symbol& root = m_pack->rootSymbol();
    // The three layers hold 2, 0 and 2 items and are flattened into one list in the order written.
    // The empty layer leaves no gap, so the third layer starts at index 2.
    ASSERT_EQ(root.items.size(), 4u);

    EXPECT_FALSE(root.items[0].placement());
    ASSERT_TRUE(root.items[0].shape());
    const Shape& rect = *root.items[0].shape();
    EXPECT_EQ(rect.kind, ShapeKind::Rect);
    // No frame range is written for the rectangle, so it spans all 10 frames of its symbol.
    EXPECT_EQ(rect.frames.from, 1);
    EXPECT_EQ(rect.frames.to, 10);
    // With eight hex digits the last pair is alpha, here 0x80.
    EXPECT_EQ(rect.fill, (Colour{255, 0, 0, 0x80}));
    EXPECT_EQ(rect.radius, 5);
    EXPECT_FALSE(rect.stroke);

    EXPECT_FALSE(root.items[1].shape());
    ASSERT_TRUE(root.items[1].placement());
    const Placement& star = *root.items[1].placement();
    // Compared by address: the placement refers to the pack's own symbol, although "Star" is
    // defined later in the text than the clip that uses it.
    EXPECT_EQ(star.symbol, m_pack->symbol("Star"));
    EXPECT_EQ(star.name, "star");
    EXPECT_EQ(star.frames.from, 2);
    EXPECT_EQ(star.frames.to, 5);
    EXPECT_EQ(star.x, 10);
    EXPECT_EQ(star.y, 20);
    EXPECT_EQ(star.scaleX, 2);
    // Each scale has its own default, so writing only scaleX leaves scaleY at 1.
    EXPECT_EQ(star.scaleY, 1);
    EXPECT_EQ(star.alpha, 0.5);
    EXPECT_FALSE(star.visible);
    // Each tweened property is optional on its own. The text gives x and alpha, so y has to stay
    // unset and not become a range from 0 to 0.
    ASSERT_TRUE(star.tween);
    ASSERT_TRUE(star.tween->x);
    EXPECT_EQ(star.tween->x->from, 10);
    EXPECT_EQ(star.tween->x->to, 50);
    EXPECT_TRUE(star.tween->alpha);
    EXPECT_FALSE(star.tween->y);

    ASSERT_TRUE(root.items[2].placement());
    const Placement& go = *root.items[2].placement();
    EXPECT_EQ(go.symbol, m_pack->symbol("Go"));
    EXPECT_FALSE(go.name);
    EXPECT_EQ(go.frames.from, 1);
    EXPECT_EQ(go.frames.to, 10);
    EXPECT_EQ(go.x, 0);
    EXPECT_EQ(go.alpha, 1);
    EXPECT_TRUE(go.visible);
    EXPECT_FALSE(go.tween);

    ASSERT_TRUE(root.items[3].shape());
    EXPECT_EQ(root.items[3].shape()->kind, ShapeKind::Image);
    // The shape points at the entry in the pack's image table, so the pointer is good only while
    // the pack lives.
    EXPECT_EQ(root.items[3].shape()->image, &m_pack->images.at("logo"));
}

TEST_F(ValidPack, ScenesLabelsAndFrameSounds) {
    const Symbol& root = m_pack->rootSymbol();
    EXPECT_EQ(root.frames, 10);
    ASSERT_EQ(root.scenes.size(), 2u);
    EXPECT_EQ(root.scenes[0].name, "Intro");
    // Scenes give only their lengths, and the start frames follow by adding up from 1: "Intro" has
    // 3 frames, 1 to 3, so "Main" starts at 4 and its 7 frames end at 10, the clip's last frame.
    EXPECT_EQ(root.scenes[0].first, 1);
    EXPECT_EQ(root.scenes[0].last(), 3);
    EXPECT_EQ(root.scenes[1].name, "Main");
    EXPECT_EQ(root.scenes[1].first, 4);
    EXPECT_EQ(root.scenes[1].last(), 10);
    EXPECT_EQ(root.labels, (std::map<std::string, int>{{"start", 1}, {"end", 10}}));
    ASSERT_EQ(root.sounds.size(), 1u);
    EXPECT_EQ(root.sounds[0].frame, 4);
    EXPECT_EQ(root.sounds[0].sound, "hello");

    const Symbol& star = *m_pack->symbol("Star");
    // "Star" writes neither a kind nor a frame count, which makes it a clip of one frame.
    EXPECT_EQ(star.kind, SymbolKind::Clip);
    EXPECT_EQ(star.frames, 1);
    EXPECT_TRUE(star.scenes.empty());
    ASSERT_EQ(star.items.size(), 1u);
    const Shape& polygon = *star.items[0].shape();
    EXPECT_EQ(polygon.points.size(), 3u);
    EXPECT_EQ(polygon.stroke, (Colour{0, 0, 0, 255}));
    EXPECT_EQ(polygon.strokeWidth, 2);
}

TEST_F(ValidPack, ButtonDrawingsDefaultToUp) {
    const Symbol& go = *m_pack->symbol("Go");
    EXPECT_EQ(go.kind, SymbolKind::Button);
    ASSERT_EQ(go.up.size(), 1u);
    EXPECT_EQ(go.up[0].kind, ShapeKind::Ellipse);
    // Only "up" and "down" are written. "over" and "hit" take the ellipse of "up", while "down"
    // keeps its own rectangle.
    ASSERT_EQ(go.over.size(), 1u);
    EXPECT_EQ(go.over[0].kind, ShapeKind::Ellipse);
    ASSERT_EQ(go.down.size(), 1u);
    EXPECT_EQ(go.down[0].kind, ShapeKind::Rect);
    ASSERT_EQ(go.hit.size(), 1u);
    EXPECT_EQ(go.hit[0].kind, ShapeKind::Ellipse);
}

TEST_F(ValidPack, TextField) {
    const Symbol& title = *m_pack->symbol("Title");
    EXPECT_EQ(title.kind, SymbolKind::Text);
    EXPECT_EQ(title.width, 200);
    EXPECT_EQ(title.height, 40);
    EXPECT_EQ(title.text, "مرحبا");
    EXPECT_EQ(title.size, 24);
    EXPECT_EQ(title.color, (Colour{0x33, 0x33, 0x33, 255}));
    EXPECT_EQ(title.align, Align::Right);
}

TEST_F(ValidPack, SoundsFromWavAndTone) {
    const SoundAsset& hello = m_pack->sounds.at("hello");
    EXPECT_EQ(hello.id, "hello");
    EXPECT_EQ(hello.sampleRate, 8000);
    EXPECT_EQ(hello.channels, 2);
    // Length counts frames, not samples: 1000 / 8000 is 0.125 seconds, where counting both
    // channels would double it.
    EXPECT_DOUBLE_EQ(hello.seconds, 1000.0 / 8000);
    const std::vector<std::int16_t> helloPcm = test::decodedSamples(hello);
    ASSERT_EQ(helloPcm.size(), 2000u);
    // 8-bit samples are unsigned around 128.
    EXPECT_EQ(helloPcm[0], 0);
    // Each byte becomes (byte - 128) * 256: 0xFF gives 127 * 256 = 32512, and 0x00 gives -32768,
    // the lowest 16-bit value.
    EXPECT_EQ(helloPcm[1], 127 * 256);
    EXPECT_EQ(helloPcm[2], -128 * 256);

    const SoundAsset& click = m_pack->sounds.at("click");
    EXPECT_EQ(click.sampleRate, 4000);
    EXPECT_EQ(click.channels, 1);
    EXPECT_DOUBLE_EQ(click.seconds, 4.0 / 4000);
    EXPECT_EQ(test::decodedSamples(click), (std::vector<std::int16_t>{-32767, 32767, 0, -2}));

    const SoundAsset& beep = m_pack->sounds.at("beep");
    EXPECT_DOUBLE_EQ(beep.seconds, 0.4);
    EXPECT_EQ(beep.channels, 1);
    const std::vector<std::int16_t> beepPcm = test::decodedSamples(beep);
    // The sample count is rounded to the nearest whole number; adding 0.5 before the cast does
    // that, as the cast alone drops the fraction.
    EXPECT_EQ(beepPcm.size(), static_cast<std::size_t>(0.4 * beep.sampleRate + 0.5));
    EXPECT_EQ(beepPcm[0], 0);
    // A quarter period in, the sine is at its peak.
    double quarter = beep.sampleRate / 660.0 / 4;
    // The nearest sample rarely falls exactly on the peak, so a lower bound is checked and not an
    // exact value. At 44100 samples a second, for example, the quarter is about 16.7 and sample 17
    // is read.
    EXPECT_GT(beepPcm[static_cast<std::size_t>(quarter + 0.5)], 15000);
}

TEST_F(ValidPack, ImagesKeepTheirPixelsAndSize) {
    const ImageAsset& logo = m_pack->images.at("logo");
    EXPECT_EQ(logo.width, 3);
    EXPECT_EQ(logo.height, 2);
    // Loading without a keeping argument leaves the decoded pixels in the image; the assertion
    // stops the test before a null one is used.
    ASSERT_TRUE(logo.pixels);
    EXPECT_EQ(logo.pixels->width, 3);
    // Grey 0x80 made RGBA, opaque.
    EXPECT_EQ(logo.pixels->rgba, (std::vector<std::uint8_t>{0x80, 0x80, 0x80, 0xFF, 0x80, 0x80, 0x80, 0xFF, 0x80, 0x80,
                                                            0x80, 0xFF, 0x80, 0x80, 0x80, 0xFF, 0x80, 0x80, 0x80, 0xFF,
                                                            0x80, 0x80, 0x80, 0xFF}));
    EXPECT_FALSE(logo.path.empty());
    const ImageAsset& photo = m_pack->images.at("photo");
    EXPECT_EQ(photo.width, 5);
    EXPECT_EQ(photo.height, 7);
    ASSERT_TRUE(photo.pixels);
    EXPECT_EQ(photo.pixels->rgba.size(), 5u * 7u * 4u);
    // JPEG is lossy, so the grey may come back slightly off 0x80, unlike the PNG above, which is
    // compared exactly.
    EXPECT_NEAR(photo.pixels->rgba[0], 0x80, 2);
}

// A host that lets the pixels go at load gets the same pixels when it draws, from a folder
// (the file kept by the image), from a reader, and from bytes that outlive the pack (viewed).
TEST_F(ValidPack, PixelsLetGoAtLoadAreDecodedAgainAlike) {
    const std::string png = test::makePng(3, 2), jpeg = test::makeJpeg(5, 7);
    const std::string json = R"({"format": 1, "stage": {"width": 10, "height": 10, "fps": 12, "background": "#000000"},
        "root": "Main", "images": {"logo": {"file": "images/logo.png"}, "again": {"file": "images/logo.png"},
                                   "photo": {"file": "images/photo.jpg"}}, "symbols": {"Main": {}}})";
    const PackKeeping letGo{.picturePixels = false};
    // Declared before the packs so that it outlives them: the pack loaded from memory views these
    // strings.
    const std::map<std::string, std::string> files{{"images/logo.png", png}, {"images/photo.jpg", jpeg}};
    // Captures the map by reference and returns views into its strings. Capturing a copy would
    // move the bytes elsewhere and break the address check at the end. An unknown path gives no
    // value.
    const LastingFileReader lasting = [&files](const std::string& path) -> std::optional<std::string_view> {
        const auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional<std::string_view>(it->second);
    };
    // The order matters, as index 2 is used below for the pack that views its bytes.
    const std::unique_ptr<ContentPack> packs[] = {
        loadContentPack(m_folder.path().string(), letGo),
        loadContentPackFromText(json, "text", test::memoryReader(files), letGo),
        loadContentPackFromMemory(json, "memory", lasting, {}, letGo),
    };
    for (const auto& pack : packs) {
        SCOPED_TRACE(pack->source);
        for (const char* id : {"logo", "photo"}) {
            const ImageAsset& image = pack->images.at(id);
            EXPECT_FALSE(image.pixels);
            const auto pixels = picturePixels(image);
            ASSERT_TRUE(pixels);
            // The fixture's pack kept its pixels from the load, so it is the reference for the
            // second decoding.
            EXPECT_EQ(pixels->rgba, picturePixels(m_pack->images.at(id))->rgba);
        }
        // The folder's pack comes from the fixture's text, which has no "again". In the other two,
        // both ids name one file and have to share one set of bytes.
        if (pack->images.count("again")) {
            EXPECT_EQ(pack->images.at("again").file.data(), pack->images.at("logo").file.data());
        }
    }
    // An equal address shows that the file was viewed in place and not copied.
    EXPECT_EQ(packs[2]->images.at("logo").file.data(), files.at("images/logo.png").data());
    // When the image still holds its pixels, they are handed back as they are, with no second
    // decoding.
    EXPECT_EQ(picturePixels(m_pack->images.at("logo")), m_pack->images.at("logo").pixels);
}

TEST(ContentDefinitions, ADamagedPictureRefusesThePackThoughItsPixelsWouldBeLetGo) {
    const std::string json = R"({"format": 1, "stage": {"width": 10, "height": 10, "fps": 12, "background": "#000000"},
                                 "root": "Main", "images": {"a": {"file": "a.png"}}, "symbols": {"Main": {}}})";
    std::string png = test::makePng(40, 40);
    // A PNG ends with a 12-byte end chunk, so cutting 20 bytes also reaches 8 bytes into the chunk
    // before it. The header with the picture's size stays whole, so reading the size alone would
    // not reveal the damage.
    png.resize(png.size() - 20);
    try {
        loadContentPackFromText(json, "text", test::memoryReader({{"a.png", png}}), {.picturePixels = false});
        FAIL() << "the pack was taken";
    } catch (const ContentError& e) {
        // The error points at the entry in the JSON that names the file, so an author can find it
        // in the pack.
        EXPECT_EQ(e.pointer(), "/images/a/file");
    }
}

TEST(ContentDefinitions, EmbeddedPackReadsFilesThroughTheReader) {
    std::string json = R"({"format": 1, "stage": {"width": 10, "height": 10, "fps": 12, "background": "#000000"},
                           "root": "Main", "images": {"a": {"file": "a.png"}}, "symbols": {"Main": {}}})";
    auto pack = loadContentPackFromText(json, "embedded", test::memoryReader({{"a.png", test::makePng(4, 4)}}));
    // The second argument becomes the pack's source unchanged, as there is no folder to take a
    // path from.
    EXPECT_EQ(pack->source, "embedded");
    EXPECT_EQ(pack->rootSymbol().name, "Main");
    EXPECT_EQ(pack->images.at("a").width, 4);
    // A picture that came through a reader has no path on disk, while one loaded from a folder
    // does.
    EXPECT_TRUE(pack->images.at("a").path.empty());
}

}  // namespace
}  // namespace huruf
