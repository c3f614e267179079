// Packs made to take unbounded memory or to slip damaged data past the loader: each is
// refused at load with the file, the pointer of the offending value and the problem.

#include <gtest/gtest.h>

#include <zlib.h>

#include <map>
#include <string>

#include "platform/content/content_loader.h"
#include "test_files.h"

namespace huruf {
namespace {

// A bare member like the other fragments here; packWith puts the commas around it.
const std::string kStage = R"("stage": {"width": 100, "height": 80, "fps": 24, "background": "#FFFFFF"})";

// `members` is spliced in before the symbols and must come without a leading or trailing comma;
// when empty, no comma is added, so the text stays valid JSON. The default symbols hold the one
// empty RootClip that lets a pack load.
std::string packWith(const std::string& members, const std::string& symbols = R"("RootClip": {})") {
    return R"({"format": 1, )" + kStage + (members.empty() ? "" : ", " + members) + R"(, "symbols": {)" + symbols +
           "}}";
}

// A tone costs some sixty bytes of JSON but megabytes once decoded, so a small text can ask for a
// great deal of memory.
std::string manyTones(int count) {
    std::string sounds;
    for (int i = 0; i < count; ++i)
        sounds += (i ? ", " : "") + ("\"t" + std::to_string(i) + "\": {\"tone\": {\"hz\": 440, \"seconds\": 60}}");
    return packWith(R"("sounds": {)" + sounds + "}");
}

// RootClip places S0; each S<i> places S<i + 1> twice, down to the empty S<depth - 1>.
std::string doublingChain(int depth) {
    std::string symbols = R"("RootClip": {"layers": [[{"symbol": "S0"}]]})";
    // S<i> stands for 2^(depth - i) - 1 instances, itself included. At depth 24, S8 is 65,535, so
    // the first placement in S7 fits and the second brings 131,070, over 100,000: hence the
    // pointer /symbols/S7/layers/0/1. At depth 16 the whole of S0 is 65,535 and loads.
    for (int i = 0; i < depth; ++i) {
        const std::string next = "S" + std::to_string(i + 1);
        // The deepest symbol gets an empty body, which ends the chain; without it the last one
        // would place a symbol that does not exist.
        const std::string inner = i + 1 < depth ? R"("layers": [[{"symbol": ")" + next + R"("}, {"symbol": ")" + next + R"("}]])" : "";
        symbols += ", \"S" + std::to_string(i) + "\": {" + inner + "}";
    }
    return packWith("", symbols);
}

// High byte first, the order PNG uses: 16384 becomes 00 00 40 00. The braces build the string from
// four characters, so zero bytes are kept.
std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The length counts the data alone, while the checksum covers type and data. Both are made correct
// even for bad content, so a picture fails for what its data holds and not for a broken chunk.
std::string pngChunk(const std::string& type, const std::string& data) {
    std::string body = type + data;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return be32(static_cast<std::uint32_t>(data.size())) + body + be32(crc);
}

// A greyscale PNG of the given size whose IDAT chunk holds `idat`.
std::string pngWithData(std::uint32_t width, std::uint32_t height, const std::string& idat) {
    // The explicit length keeps the NUL bytes, at which a plain C string would end. Width and
    // height are only claims: nothing ties them to what `idat` holds, so a tiny file can announce
    // a huge picture.
    std::string ihdr = be32(width) + be32(height) + std::string("\x08\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", idat) + pngChunk("IEND", "");
}

// The zlib stream of no bytes at all: a valid IDAT that holds no pixels.
const std::string kNoPixels("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);

// The bytes of a valid PNG's IDAT chunk.
std::string idatOf(const std::string& png) {
    // Finds the first IDAT chunk, which `png` must contain; its length stands in the four bytes
    // before the type, high byte first. The casts stop bytes of 0x80 and above from turning
    // negative. For 00 00 01 2C the result is the 300 bytes after the type.
    const std::size_t at = png.find("IDAT");
    const std::size_t length = static_cast<unsigned char>(png[at - 4]) << 24 | static_cast<unsigned char>(png[at - 3]) << 16 |
                               static_cast<unsigned char>(png[at - 2]) << 8 | static_cast<unsigned char>(png[at - 1]);
    return png.substr(at + 4, length);
}

// `files` maps the paths named in `json` to their bytes and defaults to none, so rows without
// files can leave it out. `pointer` is not looked at when `problem` is empty.
struct HostileCase {
    const char* name;
    std::string json;
    std::string pointer;
    std::string problem;  // empty: the pack loads
    std::map<std::string, std::string> files = {};
};

std::vector<HostileCase> hostileCases() {
    const std::string image = R"("images": {"i": {"file": "i.png"}})";
    const std::string jpeg = R"("images": {"i": {"file": "i.jpg"}})";
    const std::string goodPng = test::makePng(64, 64);
    const std::string goodIdat = idatOf(goodPng);
    const std::string goodJpeg = test::makeJpeg(64, 64);
    const std::string valid = packWith("");
    // Enough pictures to be decoded on helper threads while the symbols are read; two are
    // damaged, and the root places a symbol that does not exist.
    std::string pictures;
    // Two sets under the same names: the first holds the damaged pictures, the second only good
    // ones, so that the symbol's fault is what remains to be reported.
    std::map<std::string, std::string> pictureFiles, wholePictureFiles;
    for (int i = 0; i < 40; ++i) {
        // Two digits throughout, p00 to p39, so that sorting by name and document order agree.
        const std::string name = (i < 10 ? "p0" : "p") + std::to_string(i);
        pictures += (i ? ", \"" : "\"") + name + R"(": {"file": ")" + name + R"(.png"})";
        // p07 and p30 have a sound header and a valid but empty stream, so their damage shows only
        // on decoding. Whichever is decoded first, p07 must be the one reported.
        pictureFiles[name + ".png"] = i == 7 || i == 30 ? pngWithData(64, 64, kNoPixels) : goodPng;
        wholePictureFiles[name + ".png"] = goodPng;
    }
    // Enough symbols to be read on helper threads; two are faulty.
    std::string manySymbols = R"("RootClip": {})";
    // S10 has a frame count below the least allowed, 1, and S50 a bad kind. S10 comes first in the
    // document and must win even if S50 is read sooner.
    for (int i = 0; i < 80; ++i)
        manySymbols += ", \"S" + std::to_string(i) + "\": " + (i == 10 ? R"({"frames": 0})" : i == 50 ? R"({"kind": "x"})" : "{}");
    // The document, "format" and the array are values too, so element k is value k + 4: element
    // 1999997 is number 2,000,001, the first over the limit. The text has no stage or symbols, so
    // the limit has to be met before their absence is noticed.
    std::string manyValues = R"({"format": 1, "x": [0)";
    for (int i = 0; i < 2'000'000; ++i) manyValues += ",0";
    manyValues += "]}";
    // A 60 s tone takes 60 x 22050 frames x 4 bytes = 5,292,000 bytes. 202 of them fit in 1024 MiB
    // (1,073,741,824 bytes) and the 203rd, t202, does not. Among the images, 16384 x 16384 is over
    // 268 million pixels by itself, while 90,000,000 + 10,010,000 passes 100 million only at the
    // second picture. Texts with a NUL are given explicit lengths, since a C string would end
    // there; columns count from 1, so in the "Ro" row the NUL is character 26.
    return {
        // Memory.
        // Each is counted as it plays, in stereo: 5.3 MB.
        {"1,000 tones of 60 s", manyTones(1000), "/sounds/t202/tone",
         "the pack's sounds take more than 1024 MiB once decoded"},
        {"a symbol placing the next twice, 24 deep", doublingChain(24), "/symbols/S7/layers/0/1",
         "with this placement, one arrival at frame 1 of \"S7\" creates more than 100000 instances"},
        {"16 levels of doubling stay inside", doublingChain(16), "", ""},
        {"a string of 70,000 bytes", packWith(R"("root": ")" + std::string(70000, 'a') + "\""), "/root",
         "a string is longer than 64 KiB"},
        {"a key of 70,000 bytes", packWith("\"" + std::string(70000, 'k') + "\": 1"), "/",
         "a key is longer than 64 KiB"},
        {"over 2,000,000 JSON values", manyValues, "/x/1999997", "the file holds more than 2000000 values"},
        {"a 16384 x 16384 PNG with no pixel data", packWith(image), "/images/i/file",
         "the pack's images have more than 100 million pixels in all",
         {{"i.png", pngWithData(16384, 16384, kNoPixels)}}},
        {"images count together", packWith(R"("images": {"a": {"file": "a.png"}, "b": {"file": "b.png"}})"),
         "/images/b/file", "the pack's images have more than 100 million pixels in all",
         {{"a.png", pngWithData(10000, 9000, kNoPixels)}, {"b.png", pngWithData(10000, 1001, kNoPixels)}}},
        {"an image named twice counts once", packWith(R"("images": {"a": {"file": "i.png"}, "b": {"file": "i.png"}})"),
         "", "", {{"i.png", goodPng}}},

        // Damaged pictures behind a valid header.
        {"a PNG whose IDAT is not zlib data", packWith(image), "/images/i/file",
         "file \"i.png\" has a corrupt PNG picture: IDAT: incorrect header check",
         {{"i.png", pngWithData(64, 64, std::string(goodIdat.size(), 'x'))}}},
        {"a PNG cut short inside IDAT", packWith(image), "/images/i/file",
         "file \"i.png\" has a corrupt PNG picture: the file ends early",
         {{"i.png", goodPng.substr(0, goodPng.find("IDAT") + 4 + goodIdat.size() / 2)}}},
        {"a PNG with no pixel data", packWith(image), "/images/i/file",
         "file \"i.png\" has a corrupt PNG picture: Not enough image data", {{"i.png", pngWithData(640, 480, kNoPixels)}}},
        {"a JPEG missing its last bytes", packWith(jpeg), "/images/i/file",
         "file \"i.jpg\" has a corrupt JPEG picture: Premature end of JPEG file",
         {{"i.jpg", goodJpeg.substr(0, goodJpeg.size() - 40)}}},
        {"a whole JPEG", packWith(jpeg), "", "", {{"i.jpg", goodJpeg}}},
        {"of many pictures, the first damaged one in document order before a symbol's fault",
         packWith(R"("images": {)" + pictures + "}", R"("RootClip": {"layers": [[{"symbol": "Missing"}]]})"),
         "/images/p07/file", "file \"p07.png\" has a corrupt PNG picture: Not enough image data", pictureFiles},
        {"of many symbols, the first faulty one in document order", packWith("", manySymbols), "/symbols/S10/frames",
         "expected a whole number 1..100000"},
        {"many whole pictures and a symbol's fault",
         packWith(R"("images": {)" + pictures + "}", R"("RootClip": {"layers": [[{"symbol": "Missing"}]]})"),
         "/symbols/RootClip/layers/0/0/symbol", "symbol \"Missing\" does not exist", wholePictureFiles},

        // The whole file is the document.
        {"a valid pack, NUL and garbage", valid + std::string("\0garbage", 8), "/",
         "not JSON: line 1, column " + std::to_string(valid.size() + 1) + ": unexpected NUL character"},
        {"123 and NUL", std::string("123\0", 4), "/", "not JSON: line 1, column 4: unexpected NUL character"},
        {"NUL inside a string", std::string(R"({"format": 1, "root": "Ro)") + std::string("\0", 1) + "ot\"}", "/root",
         "not JSON: line 1, column 26: unexpected NUL character"},
        {"a syntax error before a NUL", std::string("{\"format\": 1,, \0", 16), "/",
         "not JSON: line 1, column 14: unexpected ','; expected string literal"},
    };
}

TEST(HostilePacks, EachIsRefusedWithPointerAndProblem) {
    // The range-for keeps the returned vector alive for the whole loop, so the reference to a row
    // stays valid.
    for (const HostileCase& c : hostileCases()) {
        SCOPED_TRACE(c.name);
        PackFileReader reader = test::memoryReader(c.files);
        // Rows that load guard the other side of a limit: a loader that refused too much would
        // fail here.
        if (c.problem.empty()) {
            EXPECT_NO_THROW(loadContentPackFromText(c.json, "packs/p/content.json", reader));
            continue;
        }
        try {
            loadContentPackFromText(c.json, "packs/p/content.json", reader);
            // Without this a pack that loads would pass unnoticed. It does not end the test, so
            // the remaining rows still run.
            ADD_FAILURE() << "the pack loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_EQ(e.problem(), c.problem);
        }
    }
}

// Keys and values from the file reach the one-line message with their control characters
// escaped, so a message can neither end early, fake a second line nor drive a terminal.
TEST(HostilePacks, ControlCharactersInMessagesAreEscaped) {
    struct Case {
        const char* name;
        std::string json;
        std::string message;
    };
    // Left open after a comma: a row adds one unknown key and the closing brace.
    const std::string top = R"({"format": 1, )" + kStage + R"(, "symbols": {"RootClip": {}}, )";
    const Case cases[] = {
        {"NUL in a key", top + R"("a\u0000b": 1})", R"(/a\u0000b: unknown key "a\u0000b")"},
        {"newline in a key", top + R"("a\nlog fake": 1})", R"(/a\nlog fake: unknown key "a\nlog fake")"},
        {"escape sequence in a key", top + R"("\u001b[2J": 1})", R"(/\u001b[2J: unknown key "\u001b[2J")"},
        {"C1 control and DEL", top + R"("\u009b\u007f": 1})", R"(/\u009b\u007f: unknown key "\u009b\u007f")"},
        {"Arabic stays as it is", top + R"("حرف": 1})", R"(/حرف: unknown key "حرف")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The name holds a real tab, so the path is shown to be escaped along with the keys.
            loadContentPackFromText(c.json, "p\tq.json", test::memoryReader({}));
            ADD_FAILURE() << "the pack loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), "content error: p\\tq.json: " + c.message);
        }
    }
}

TEST(HostilePacks, ALongNameMakesAShortenedMessage) {
    // The key appears in both the pointer and the problem, so the unshortened message would be
    // 10,040 characters.
    const std::string key(5000, 'k');
    try {
        loadContentPackFromText(packWith("\"" + key + "\": 1"), "p.json", test::memoryReader({}));
        ADD_FAILURE() << "the pack loaded";
    } catch (const ContentError& e) {
        // Only what() is shortened; problem() keeps the full key.
        EXPECT_EQ(e.problem(), "unknown key \"" + key + "\"");
        const std::string message = e.what();
        EXPECT_LE(message.size(), 2005u);
        // Start and end must both survive, with " ... " in place of the middle, so the reader
        // still sees which file is meant.
        EXPECT_EQ(message.rfind("content error: p.json: /kkk", 0), 0u);
        EXPECT_TRUE(message.ends_with("kkk\"")) << message;
        EXPECT_NE(message.find(" ... "), std::string::npos);
    }
}

}  // namespace
}  // namespace huruf
