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

const std::string kStage = R"("stage": {"width": 10, "height": 10, "fps": 12, "background": "#000000"})";

std::string packWithSoundFile(const std::string& path) {
    return R"({"format": 1, )" + kStage + R"(, "sounds": {"s": {"file": ")" + path +
           R"("}}, "symbols": {"RootClip": {}}})";
}

// Makes `path` a sparse file of `size` bytes.
void makeSparse(const fs::path& path, off_t size) {
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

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
        loadContentPack(folder.path().string());
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "content error: " + given + ": /: file is missing");
    }
    makeSparse(given, 64ll * 1024 * 1024 + 1);
    EXPECT_EQ(refusal(folder.path().string()), "/: file is larger than 64 MiB");
}

TEST(ContentFiles, NamedFilesMustBeSafeAndReadable) {
    test::TempFolder outside;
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
    fs::create_symlink(outside.path(), folder.path() / "linked");
    fs::create_symlink("ok.wav", folder.path() / "sounds/inside.wav");
    makeSparse(folder.path() / "sounds/huge.wav", 64ll * 1024 * 1024 + 1);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("content.json", packWithSoundFile(c.path));
        EXPECT_EQ(refusal(folder.path().string()), c.expected);
    }
}

}  // namespace
}  // namespace huruf
