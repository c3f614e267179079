/*
 * Feeds small JSON stroke tables, built in memory, to readStrokeTable and checks both its results:
 * the returned shapes and the error text. One valid shape is the base. The first test reads its
 * fields back; the second mostly breaks it by one edit a row, so a refusal points to that edit.
 */
#include "tracing/stroke_table.h"

#include <gtest/gtest.h>

namespace huruf::tracing {
namespace {

std::string table(const std::string& shapes) { return R"({"version":1,"font":"Noto Naskh Arabic","shapes":[)" + shapes + "]}"; }

// The rows below edit this by exact text, so a change of spacing or key order here must be made
// there too. Its dot has a single point, which a body may not have.
const std::string kShape =
    R"({"key":"ba.isolated","letter":"ب","form":"isolated","text":"ب","fontSize":800,"box":[0,0,1500,800],)"
    R"("strokes":[{"kind":"body","points":[[900,300],[600,320]]},{"kind":"dot","points":[[750,500]]}]})";

TEST(TracingStrokeTable, ReadsAShape) {
    std::string error;
    const std::vector<TraceShape> shapes = readStrokeTable(table(kShape), error);
    ASSERT_EQ(error, "");
    // Stops the test here on a wrong count, before shapes[0] is read.
    ASSERT_EQ(shapes.size(), 1u);
    const TraceShape& s = shapes[0];
    EXPECT_EQ(s.key, "ba.isolated");
    EXPECT_EQ(s.text, "ب");
    EXPECT_EQ(s.fontSize, 800);
    EXPECT_EQ(s.boxW, 1500);
    ASSERT_EQ(s.strokes.size(), 2u);
    EXPECT_EQ(s.strokes[0].kind, StrokeKind::Body);
    EXPECT_EQ(s.strokes[0].points[1].x, 600);
    EXPECT_EQ(s.strokes[1].kind, StrokeKind::Dot);
}

TEST(TracingStrokeTable, RefusesBadTablesNamingWhere) {
    // Changes only the first match. Text that kShape lacks makes find return npos and replace
    // throw, so a stale row cannot pass as an unedited table.
    auto replaced = [](std::string from, std::string to) {
        std::string s = kShape;
        s.replace(s.find(from), from.size(), to);
        return table(s);
    };
    const struct {
        const char* name;
        std::string json;
        const char* says;
    } rows[] = {
        {"not JSON", "{\"version\":1,", "tracing_strokes.json"},
        {"other version", R"({"version":2,"font":"x","shapes":[]})", "/version"},
        {"no shapes", table(""), "no shapes"},
        {"unknown key", replaced("\"fontSize\"", "\"size\":1,\"fontSize\""), "size"},
        {"missing key", replaced("\"text\":\"ب\",", ""), "text"},
        {"unknown form", replaced("\"form\":\"isolated\"", "\"form\":\"alone\""), "/shapes/0/form"},
        {"unknown kind", replaced("\"kind\":\"dot\"", "\"kind\":\"spot\""), "/shapes/0/strokes/1/kind"},
        {"point off the stage", replaced("[750,500]", "[750,900]"), "/shapes/0/strokes/1/points/0"},
        {"point not a pair", replaced("[750,500]", "[750]"), "expected a point"},
        {"one-point body", replaced("[[900,300],[600,320]]", "[[900,300]]"), "two points"},
        {"no strokes", replaced(kShape.substr(kShape.find("[{\"kind")), "[]}"), "at least one stroke"},
        {"dot first", replaced("\"kind\":\"body\"", "\"kind\":\"hamza\""), "must be the body"},
        {"repeated key", table(kShape + "," + kShape), "used twice"},
        {"bad box", replaced("[0,0,1500,800]", "[0,0,1500]"), "/shapes/0/box"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        // A refused table gives no shapes at all: in the repeated key row the first shape is good,
        // yet it is not returned.
        EXPECT_TRUE(readStrokeTable(row.json, error).empty());
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace huruf::tracing
