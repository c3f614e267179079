// Hit tests of each kind of shape.

#include <gtest/gtest.h>

#include "platform/content/content_pack.h"

namespace huruf {
namespace {

Shape box(ShapeKind kind) {
    Shape s;
    s.kind = kind;
    s.x = 10;
    s.y = 20;
    s.width = 40;
    s.height = 20;
    return s;
}

TEST(Shape, BoxesHitInsideOnly) {
    for (ShapeKind kind : {ShapeKind::Rect, ShapeKind::Text, ShapeKind::Image}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Shape s = box(kind);
        EXPECT_TRUE(s.contains(10, 20));
        EXPECT_TRUE(s.contains(49.9, 39.9));
        EXPECT_FALSE(s.contains(50, 30));
        EXPECT_FALSE(s.contains(9.9, 30));
        EXPECT_FALSE(s.contains(30, 40));
    }
}

TEST(Shape, EllipseMissesItsBoxCorners) {
    Shape s = box(ShapeKind::Ellipse);
    EXPECT_TRUE(s.contains(30, 30));   // centre
    EXPECT_TRUE(s.contains(11, 30));   // near the left end of the long axis
    EXPECT_FALSE(s.contains(11, 21));  // a corner of the box
    s.width = 0;
    EXPECT_FALSE(s.contains(10, 30));
}

TEST(Shape, PolygonUsesEvenOddRule) {
    Shape s;
    s.kind = ShapeKind::Polygon;
    // A square of 0..10 with a square hole of 3..7, drawn as one outline crossing itself.
    s.points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 3}, {3, 3}, {3, 7}, {7, 7}, {7, 3}, {0, 3}};
    EXPECT_TRUE(s.contains(1, 1));
    EXPECT_TRUE(s.contains(8, 5));
    EXPECT_FALSE(s.contains(5, 5));  // the hole
    EXPECT_FALSE(s.contains(11, 5));

    Shape triangle;
    triangle.kind = ShapeKind::Polygon;
    triangle.points = {{5, 2}, {9, 8}, {1, 8}};
    EXPECT_TRUE(triangle.contains(5, 6));
    EXPECT_FALSE(triangle.contains(1.5, 3));
}

}  // namespace
}  // namespace huruf
