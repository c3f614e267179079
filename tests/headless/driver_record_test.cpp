// The driver keeps the learner record only with --record FILE: a run's answers are there
// at the next run's start, the corner's keeping lines are printed, and its commands switch
// keeping, add and choose children, export and import. Without the flag nothing is written
// and no such line is printed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_pack.h"

namespace huruf::test {
namespace {

namespace fs = std::filesystem;

const std::string kAnswer = "tick 63\nclick d004\nclick @m1000000_1491/n1a1\nclick @m1000000_1491/aaa1\n";

std::string lastCorner(const RunResult& run) {
    const auto corner = run.linesStartingWith("corner ");
    return corner.empty() ? "" : corner.back();
}

std::string joined(const RunResult& run) {
    std::string out;
    for (const std::string& line : run.lines) out += line + "\n";
    return out;
}

struct Folder {
    fs::path path = fs::temp_directory_path() / ("huruf-driver-record-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

TEST(DriverRecord, KeptOnlyWithTheFlagAndReadBackAtTheNextRun) {
    Folder folder;
    const std::string file = (folder.path / "kept.huruf").string();
    const RunResult plain = runHeadless("", kAnswer + "corner\n");
    EXPECT_TRUE(plain.linesStartingWith("keeping").empty());
    EXPECT_EQ(lastCorner(plain).find("keeping"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(folder.path));

    const RunResult first = runHeadless("", kAnswer + "corner\n", {"--record", file});
    EXPECT_EQ(first.linesStartingWith("keeping"),
              std::vector<std::string>{"keeping Your child's progress is kept on this device."});
    ASSERT_TRUE(fs::exists(file));
    const RunResult second = runHeadless("", "corner\ncorner child add\ncorner child 1\ncorner export " +
                                                 (folder.path / "out.huruf").string() + "\ncorner\n",
                                         {"--record", file});
    EXPECT_TRUE(second.linesStartingWith("keeping").empty()) << "read back: nothing to tell";
    const auto corners = second.linesStartingWith("corner ");
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_NE(corners[0].find("\"keeping\":true"), std::string::npos);
    EXPECT_NE(corners[1].find("\"children\":2,\"child\":1"), std::string::npos) << corners[1];

    // Off deletes the file; the export imports back into a run that keeps nothing.
    const RunResult off = runHeadless("", "corner keep off\n", {"--record", file});
    EXPECT_FALSE(fs::exists(file));
    const RunResult imported = runHeadless("", "corner import " + (folder.path / "out.huruf").string() + "\ncorner\n");
    EXPECT_EQ(imported.status, 0) << joined(imported);
    EXPECT_NE(imported.linesStartingWith("corner ").back().find("\"children\":2"), std::string::npos);
    std::ofstream(folder.path / "bad.huruf") << "huruf-record 1\nnonsense";
    const RunResult refused = runHeadless("", "corner import " + (folder.path / "bad.huruf").string() + "\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(joined(refused).find("error corner import: The file was refused: its checksum line is damaged"),
              std::string::npos)
        << joined(refused);
}

}  // namespace
}  // namespace huruf::test
