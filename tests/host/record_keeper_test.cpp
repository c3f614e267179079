// Keeping the learner record: off by default and writing nothing; on, every change is
// written whole and read back at the next start; off again, deleted. A kept file that is
// damaged, foreign or newer is set aside and the app starts fresh, saying so; an import that
// fails its checks overwrites nothing; a store that refuses a write is told once and the
// app goes on. Through the host layer, on the file store the window and the driver use.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/file_record_store.h"
#include "platform/host/record_keeper.h"
#include "platform/learning/record_format.h"
#include "test_host.h"

namespace huruf::test {
namespace {

namespace fs = std::filesystem;

// Runs the app over a record file in a throwaway folder and checks both sides of every step: what
// the learner holds in memory and which files, with which bytes, lie on disk. Answers go in
// through the host's learner, the keeper writes them out as the frame ends, and a further run on
// the same folder stands for the next start of the app. The last two tests leave the folder out:
// one uses a store that refuses writes, the other checks only where the window would put the file.
const std::string kPack = packDocument(nlohmann::ordered_json::parse(R"({
    "RootClip": {"frames": 1, "layers": [[{"symbol": "Btn", "name": "b", "frames": [1, 1]}]]},
    "Btn": {"kind": "button", "up": [{"shape": "rect", "x": 0, "y": 0, "width": 100, "height": 100, "fill": "#FF0000"}]}})"));

struct Folder {
    fs::path path;
    Folder() {
        // `mkdtemp` fills in the X's in place, so it needs a string of its own that it may write
        // to.
        std::string pattern = (fs::temp_directory_path() / "huruf-keep-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    // Declare the folder before any run that uses it: locals are destroyed in reverse order, so
    // the run has let go of its files before they are deleted.
    ~Folder() { fs::remove_all(path); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(path)) out.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order; sorting lets tests compare the names as a list.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A file that can't be opened reads as an empty string, so a missing file and an empty one look
// the same here.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Reports one answer as a drill would, asking and answering the same unit, so it counts for or
// against that letter's name and sound. Ending the frame matters: the record on disk is compared
// straight after this call.
void answer(AppHost& host, int letter, bool right) {
    learning::AnswerReport report;
    report.activity = "Drill";
    report.asked = learning::unitKey({letter, learning::Aspect::NameAndSound});
    report.right = right;
    report.unit = learning::Unit{letter, learning::Aspect::NameAndSound};
    report.responseMs = 1'000;
    host.learner().answered(report);
    host.advanceTo(0);  // the frame ends: the keeper writes what changed
}

// One run of the app on the folder's record file.
struct AppRun {
    // The store must stay declared before the app: the app is given its address, so it has to be
    // built first and destroyed last.
    FileRecordStore store;
    TestHost app;
    explicit AppRun(const Folder& folder) : store((folder.path / "record.huruf").string()), app(kPack, true, true, &store) {}
    RecordKeeper& keeper() { return app.host->keeper(); }
};

TEST(RecordKeeper, OffByDefaultOnKeepsEveryChangeOffDeletes) {
    Folder folder;
    {
        AppRun run(folder);
        answer(*run.app.host, 1, true);
        EXPECT_FALSE(run.keeper().keeping());
        EXPECT_TRUE(folder.names().empty()) << "nothing written while keeping is off";
        // Turning keeping on writes at once, without waiting for a frame, and writes all that the
        // run has learned so far. That is why the answer for letter 1, given while keeping was
        // off, is there at the next start.
        run.keeper().setKeeping(true);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"record.huruf"});
        answer(*run.app.host, 2, false);
    }
    {
        AppRun run(folder);  // the next start reads it back, keeping on
        EXPECT_TRUE(run.keeper().keeping());
        const learning::Mastery& mastery = run.app.host->learner().mastery();
        EXPECT_EQ(mastery.progress({1, learning::Aspect::NameAndSound}).right, 1);
        EXPECT_EQ(mastery.progress({2, learning::Aspect::NameAndSound}).wrong, 1);
        EXPECT_EQ(run.app.host->learner().current().answers.size(), 2u);
        run.keeper().setKeeping(false);
        EXPECT_TRUE(folder.names().empty()) << "off deletes what was kept";
        answer(*run.app.host, 3, true);
        EXPECT_TRUE(folder.names().empty());
    }
    // The third start finds no file, so keeping is off again and the answer for letter 3 is gone
    // with the run that heard it.
    AppRun fresh(folder);
    EXPECT_FALSE(fresh.keeper().keeping());
    EXPECT_EQ(fresh.app.host->learner().current().answers.size(), 0u);
}

TEST(RecordKeeper, AKeptFileThatIsRefusedIsSetAsideAndTheAppStartsFresh) {
    // Two children in the good record, so that finding one child after the start shows a fresh
    // record and not one saved from the damaged bytes.
    const std::string good = learning::encodeRecord(std::vector<learning::ChildRecord>(2));
    const struct {
        const char* what;
        std::string bytes;
        const char* why;
    } rows[] = {
        {"damaged", good.substr(0, good.size() - 3), "cut short"},
        {"foreign", "<html>not ours</html>", "not a Huruf record"},
        {"newer", "huruf-record 9\n00000000 2\n{}", "newer version"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Folder folder;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the run below reads them.
        std::ofstream(folder.path / "record.huruf", std::ios::binary) << row.bytes;
        AppRun run(folder);
        EXPECT_FALSE(run.keeper().keeping());
        EXPECT_EQ(run.app.host->learner().children().size(), 1u);
        // Stops the test here if there are no lines, since `front()` on an empty list is
        // undefined.
        ASSERT_FALSE(run.keeper().lines().empty());
        EXPECT_NE(run.keeper().lines().front().english.find(row.why), std::string::npos)
            << run.keeper().lines().front().english;
        EXPECT_NE(run.keeper().lines().front().english.find("record.huruf.set-aside-1"), std::string::npos);
        // The one name also shows that no new `record.huruf` was started in place of the refused
        // one.
        EXPECT_EQ(folder.names(), std::vector<std::string>{"record.huruf.set-aside-1"});
        EXPECT_EQ(contents(folder.path / "record.huruf.set-aside-1"), row.bytes) << "set aside as it was";
        // The corner shows the line on its keeping side.
        run.app.host->corner().openPage();
        run.app.host->corner().showSide(GrownUpCorner::Side::Keeping);
        bool shown = false;
        for (const OverlayPart& part : run.app.host->frame().overlay.parts)
            shown = shown || part.text == run.keeper().lines().front().english;
        EXPECT_TRUE(shown);
    }
}

TEST(RecordKeeper, AnImportThatFailsItsChecksOverwritesNothing) {
    Folder folder;
    AppRun run(folder);
    run.keeper().setKeeping(true);
    answer(*run.app.host, 4, true);
    const std::string kept = contents(folder.path / "record.huruf");
    // Half of a good record, put under the name that import reads, beside the kept file.
    std::ofstream(folder.path / "huruf-progress.huruf", std::ios::binary) << kept.substr(0, kept.size() / 2);
    run.keeper().importRecord();
    EXPECT_EQ(contents(folder.path / "record.huruf"), kept);
    EXPECT_EQ(run.app.host->learner().current().answers.size(), 1u);
    EXPECT_NE(run.keeper().lines().front().english.find("Nothing was changed"), std::string::npos);

    // Exported, then imported over a changed record: the exported one is back, and kept.
    run.keeper().exportRecord();
    // The export takes the same name as the halved file and replaces it, so the import below reads
    // a whole record.
    EXPECT_NE(run.keeper().lines().front().english.find("huruf-progress.huruf"), std::string::npos);
    answer(*run.app.host, 5, true);
    // Memory goes from two answers back to one, and the file matches the earlier bytes with no
    // frame in between: an import that passes is written at once.
    run.keeper().importRecord();
    EXPECT_EQ(run.app.host->learner().current().answers.size(), 1u);
    EXPECT_EQ(contents(folder.path / "record.huruf"), kept);
}

// A store that refuses every write, as a full disk or a browser that denies storage does.
struct RefusingStore : RecordStore {
    int writes = 0;
    // Answers as a store with nothing in it and leaves `problem` alone, so the only trouble the
    // app has to tell of comes from the writes.
    std::optional<std::string> read(std::string&) override { return std::nullopt; }
    bool write(std::string_view, std::string& problem) override {
        ++writes;
        problem = "No space left on device";
        return false;
    }
    void erase() override {}
    std::string setAside() override { return {}; }
    bool exportFile(std::string_view, std::string&) override { return false; }
    void askImport(ImportTaker) override {}
};

TEST(RecordKeeper, AStoreThatRefusesIsToldOnceAndTheAppGoesOn) {
    RefusingStore store;
    TestHost app(kPack, true, true, &store);
    app.host->keeper().setKeeping(true);
    for (int i = 0; i < 3; ++i) answer(*app.host, i, true);
    // One write from turning keeping on and one for each of the three answers: a refusal does not
    // stop the keeper from trying again.
    EXPECT_EQ(store.writes, 4) << "each change is tried again";
    int told = 0;
    // Each line that holds the store's message adds one, so four refusals told separately would
    // give 4.
    for (const CornerLine& line : app.host->keeper().lines())
        told += line.english.find("No space left on device") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(app.host->learner().current().answers.size(), 3u) << "the run's record goes on";
    // The button covers 0 to 100 both ways, so the tap hits it and shows that the app still takes
    // input.
    app.tap(50, 50);
    EXPECT_EQ(app.take().back(), "click");
}

TEST(RecordKeeper, TheWindowKeepsItUnderTheUsersDataFolder) {
    const struct {
        const char *data, *home, *path;
    } rows[] = {
        {"/d", "/h", "/d/huruf/record.huruf"},
        {nullptr, "/h", "/h/.local/share/huruf/record.huruf"},
        {"relative", "/h", "/h/.local/share/huruf/record.huruf"},
        {nullptr, nullptr, ""},
    };
    // Copied into strings because the pointers from `getenv` may not outlast the `setenv` calls
    // below. A variable that is unset and one that is empty both become "".
    const std::string data = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        row.data ? setenv("XDG_DATA_HOME", row.data, 1) : unsetenv("XDG_DATA_HOME");
        row.home ? setenv("HOME", row.home, 1) : unsetenv("HOME");
        // An expectation that fails lets the loop go on, so the restoring lines below are still
        // reached. The rows go from an absolute data folder, to the home folder when the data
        // folder is unset or relative, to an empty path when neither is set.
        EXPECT_EQ(FileRecordStore::windowPath(), row.path);
    }
    // Puts the environment back for the tests that run after this one in the same process; a
    // variable that was empty comes back unset.
    data.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", data.c_str(), 1);
    home.empty() ? unsetenv("HOME") : setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace huruf::test
