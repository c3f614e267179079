// Packs read from a folder: the files they name must stay inside it and be readable.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/content/content_loader.h"
#include "test_files.h"

namespace huruf {
namespace {

namespace fs = std::filesystem;

// A bare JSON member with neither braces nor a trailing comma, so the pack texts below must supply
// the commas around it.
const std::string kStage = R"("stage": {"width": 10, "height": 10, "fps": 12, "background": "#000000"})";

// `path` is pasted between the quotes without JSON escaping, so it must hold no quote or
// backslash. The missing-file and bad-path rows then differ from a loading pack in this one value.
std::string packWithSoundFile(const std::string& path) {
    return R"({"format": 1, )" + kStage + R"(, "sounds": {"s": {"file": ")" + path +
           R"("}}, "symbols": {"RootClip": {}}})";
}

// Makes `path` a sparse file of `size` bytes.
void makeSparse(const fs::path& path, off_t size) {
    // O_TRUNC drops whatever the file held, then ftruncate grows it from nothing: the bytes read
    // as zeros and take almost no disk, which keeps files of 64 MiB cheap. A failed ASSERT returns
    // from this helper only; the calling test goes on.
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// Turns an outcome into one string, so that a row can expect either "loaded" or "pointer:
// problem". Exceptions other than ContentError are not caught and fail the test.
std::string refusal(const std::string& path) {
    try {
        loadContentPack(path);
    } catch (const ContentError& e) {
        return e.pointer() + ": " + e.problem();
    }
    return "loaded";
}

TEST(ContentFiles, FolderOrContentJsonPathLoads) {
    test::TempFolder folder;
    folder.write("content.json", R"({"format": 1, )" + kStage + R"(, "symbols": {"RootClip": {}}})");
    EXPECT_EQ(refusal(folder.path().string()), "loaded");
    EXPECT_EQ(refusal((folder.path() / "content.json").string()), "loaded");
}

TEST(ContentFiles, ContentJsonProblemsNameTheGivenPath) {
    test::TempFolder folder;
    std::string given = (folder.path() / "content.json").string();
    try {
        // The loader is given the folder, yet the message must name the content.json inside it.
        // The pointer "/" stands for the document as a whole.
        loadContentPack(folder.path().string());
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "content error: " + given + ": /: file is missing");
    }
    // One byte over the limit, 67,108,865 in all. The file holds only zeros, so the size must be
    // refused before the text is parsed, or the problem would be a JSON error.
    makeSparse(given, 64ll * 1024 * 1024 + 1);
    EXPECT_EQ(refusal(folder.path().string()), "/: file is larger than 64 MiB");
}

TEST(ContentFiles, NamedFilesMustBeSafeAndReadable) {
    test::TempFolder outside;
    // The same bytes as sounds/ok.wav, which loads: what gets this file refused is where it lies,
    // not what it holds.
    outside.write("secret.wav", test::makeWav({}));
    struct Case {
        const char* name;
        std::string path;
        std::string expected;
    };
    test::TempFolder folder;
    folder.write("sounds/ok.wav", test::makeWav({}));
    fs::create_directories(folder.path() / "sounds/dir.wav");
    fs::create_symlink(outside.path() / "secret.wav", folder.path() / "sounds/link.wav");
    // Here the link is a folder in the middle of the path and the last component is a real file,
    // so looking at the last component alone would miss it.
    fs::create_symlink(outside.path(), folder.path() / "linked");
    // A relative target is resolved from the link's own folder, so this reaches sounds/ok.wav and
    // stays inside.
    fs::create_symlink("ok.wav", folder.path() / "sounds/inside.wav");
    makeSparse(folder.path() / "sounds/huge.wav", 64ll * 1024 * 1024 + 1);
    fs::create_symlink("self.wav", folder.path() / "sounds/self.wav");
    fs::create_symlink("gone.wav", folder.path() / "sounds/dangling.wav");
    // The dot-dot row would resolve to the good file inside the folder and is still refused, so
    // such a path is judged by how it is written. The rows for existing files outside show that
    // being readable is not enough.
    const Case cases[] = {
        {"plain file", "sounds/ok.wav", "loaded"},
        {"link within the folder", "sounds/inside.wav", "loaded"},
        {"missing", "sounds/x.wav", "/sounds/s/file: file \"sounds/x.wav\" is missing"},
        {"folder", "sounds/dir.wav", "/sounds/s/file: file \"sounds/dir.wav\" is not a regular file"},
        {"link to a file outside", "sounds/link.wav",
         "/sounds/s/file: file \"sounds/link.wav\" leaves the pack's folder through a link"},
        {"linked folder outside", "linked/secret.wav",
         "/sounds/s/file: file \"linked/secret.wav\" leaves the pack's folder through a link"},
        {"dot-dot", "sounds/../sounds/ok.wav", "/sounds/s/file: path leaves the pack's folder"},
        {"absolute", (outside.path() / "secret.wav").string(),
         "/sounds/s/file: path is absolute; it must be relative to the pack's folder"},
        {"larger than 64 MiB", "sounds/huge.wav", "/sounds/s/file: file \"sounds/huge.wav\" is larger than 64 MiB"},
        {"the pack's folder itself", ".", "/sounds/s/file: path names a folder"},
        {"a folder through a dot", "sounds/.", "/sounds/s/file: path names a folder"},
        {"a link to itself", "sounds/self.wav", "/sounds/s/file: file \"sounds/self.wav\" is a link that leads back to itself"},
        {"a link to nothing", "sounds/dangling.wav",
         "/sounds/s/file: file \"sounds/dangling.wav\" is a link to a file that does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only content.json is replaced between rows; the files and links made above serve the
        // whole table.
        folder.write("content.json", packWithSoundFile(c.path));
        EXPECT_EQ(refusal(folder.path().string()), c.expected);
    }
}

// One large WAV named by many sounds, also through a link, is read and counted once:
// seventeen copies of its samples would be over the sound budget.
TEST(ContentFiles, AFileNamedBySeveralSoundsIsDecodedAndCountedOnce) {
    test::TempFolder folder;
    const std::string header = test::makeWav({});  // 16-bit mono, no samples
    const fs::path wav = folder.path() / "sounds/long.wav";
    folder.write("sounds/long.wav", header);
    // Makes the whole file exactly 64 MiB, the largest size that is not refused. Even as stored,
    // seventeen copies would come to about 1088 MiB, against a budget of 1024 MiB.
    const off_t dataBytes = 64ll * 1024 * 1024 - static_cast<off_t>(header.size());
    // This truncates the file and so wipes the header just written; the block below puts it back
    // with its sizes corrected.
    makeSparse(wav, static_cast<off_t>(header.size()) + dataBytes);
    {
        // Sizes of the RIFF and data chunks for the silence the sparse file now holds.
        std::string patched = header;
        // Writes the low byte first, as RIFF wants: 0x04000000 becomes 00 00 00 04.
        auto put32 = [&patched](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) patched[at + i] = static_cast<char>(v >> (8 * i));
        };
        // The RIFF size leaves out the first eight bytes of the file, so it is 64 MiB - 8 =
        // 67,108,856.
        put32(4, static_cast<std::uint32_t>(patched.size() - 8 + dataBytes));
        // With no samples after it, the header ends in the data chunk's size field.
        put32(patched.size() - 4, static_cast<std::uint32_t>(dataBytes));
        // Opened without O_TRUNC, so that writing the header leaves the length and the silence
        // behind it alone.
        int fd = ::open(wav.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, patched.data(), patched.size(), 0), static_cast<ssize_t>(patched.size()));
        ::close(fd);
    }
    fs::create_symlink("long.wav", folder.path() / "sounds/again.wav");
    std::string sounds;
    // Even numbers name the file and odd ones the link: nine sounds against eight.
    for (int i = 0; i < 17; ++i)
        sounds += (i ? ", " : "") + ("\"s" + std::to_string(i) + "\": {\"file\": \"sounds/") +
                  (i % 2 ? "again" : "long") + ".wav\"}";
    folder.write("content.json", R"({"format": 1, )" + kStage + R"(, "sounds": {)" + sounds +
                                     R"(}, "symbols": {"RootClip": {}}})");
    std::unique_ptr<ContentPack> pack = loadContentPack(folder.path().string());
    const SoundAsset& first = pack->sounds.at("s0");
    // A mono 16-bit frame is two bytes.
    EXPECT_EQ(first.frames, static_cast<std::uint64_t>(dataBytes / 2));
    for (const auto& [id, sound] : pack->sounds) {
        SCOPED_TRACE(id);
        EXPECT_EQ(sound.file.data(), first.file.data());  // the file is held once, its samples made once
        EXPECT_EQ(sound.frames, first.frames);
    }
}

}  // namespace
}  // namespace huruf
