// The hit tests of the canvas decide which node a bar ends at and which item
// a click selects. They must fall on the named side of their bounds (8 pixels
// captured, 9 released; 5 pixels not picked; a foot on an end node not on the
// bar), pick the lowest number first, and never divide by a bar that shrank
// to one pixel.
#include <gtest/gtest.h>

#include "AnalysisTestModels.h"
#include "framelab/core/Model.h"
#include "framelab/core/Picking.h"

namespace framelab {
namespace {

// Nodes placed straight at screen positions.
Model nodesAt(std::initializer_list<std::pair<int, int>> pixels) {
  // Only screen positions are set, which is all the pixel tests read; resizeLoads runs after the
  // appends to bring the load tables to the new node count.
  Model m;
  m.resetToNew();
  for (auto [x, y] : pixels) {
    TNo n;
    n.xtela = x;
    n.ytela = y;
    m.nos.append(n);
  }
  m.resizeLoads();
  return m;
}

TEST(CaptureTest, ANodeIsCapturedAtEightPixelsAndReleasedAtNine) {
  const Model m = nodesAt({{100, 100}});
  struct Case {
    int x, y;
    bool captured;
  } cases[] = {
      {108, 100, true}, {100, 92, true}, {109, 100, false}, {106, 106, false},  // 8.49
      {105, 106, true},                                                         // 7.81
  };
  for (const Case& c : cases) {
    // Release is expected to be the exact negation of capture, so one bound serves both with no
    // gap: (106,106) lies 8.49 away and already counts as released.
    EXPECT_EQ(captureNode(m, c.x, c.y), c.captured ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(nodeReleased(m, 1, c.x, c.y), !c.captured) << c.x << "," << c.y;
  }
}

TEST(CaptureTest, TheLowestNumberWinsAndAMissingNumberCountsAsReleased) {
  const Model m = nodesAt({{100, 100}, {104, 100}});
  // (104,100) is 4 pixels from node 1 and exactly on node 2, yet the lower number wins over the
  // nearer node.
  EXPECT_EQ(captureNode(m, 104, 100), 1);
  // With two nodes, 3 is past the table and 0 names no node; both read as released rather than
  // failing.
  EXPECT_TRUE(nodeReleased(m, 3, 104, 100));
  EXPECT_TRUE(nodeReleased(m, 0, 104, 100));
}

TEST(CaptureTest, GridPointsFollowTheSameReach) {
  Model m;
  m.resetToNew();
  m.pgrid.append({0, 0, 50, 50});
  m.pgrid.append({1, 0, 55, 50});
  // Point 1 sits at screen x 50 and point 2 at x 55, both on row 50. So 58 is in reach of both and
  // goes to point 1, and 62 reaches only point 2. 64 is 9 from point 2 and reaches neither, while
  // 63 is still 8 away and held.
  EXPECT_EQ(captureGridPoint(m, 58, 50), 1);
  EXPECT_EQ(captureGridPoint(m, 62, 50), 2);
  EXPECT_EQ(captureGridPoint(m, 64, 50), 0);
  EXPECT_FALSE(gridPointReleased(m, 2, 63, 50));
  EXPECT_TRUE(gridPointReleased(m, 2, 64, 50));
}

TEST(PickTest, ANodeIsPickedOnlyStrictlyWithinFivePixels) {
  const Model m = nodesAt({{100, 100}, {102, 100}});
  EXPECT_EQ(pickNode(m, 105, 100), 2);  // 5 from node 1, 3 from node 2
  EXPECT_EQ(pickNode(m, 101, 100), 1);  // both within reach: the lower number
  EXPECT_EQ(pickNode(m, 95, 100), 0);   // exactly 5 from node 1
  EXPECT_EQ(pickNode(m, 97, 103), 1);   // 4.24 from node 1
  EXPECT_EQ(pickNode(m, 96, 103), 0);   // exactly 5 from node 1 along 4-3
}

TEST(BarHitTest, StrictBoundsAlongAndAcrossTheBar) {
  struct Case {
    const char* what;
    int xa, ya, xb, yb, x, y;
    bool hit;
  } cases[] = {
      {"horizontal, 4 pixels off", 0, 0, 100, 0, 50, 4, true},
      {"horizontal, 5 pixels off", 0, 0, 100, 0, 50, 5, false},
      {"horizontal, foot on the start node", 0, 0, 100, 0, 0, 1, false},
      {"horizontal, foot on the end node", 0, 0, 100, 0, 100, 1, false},
      {"horizontal, one pixel inside the end", 0, 0, 100, 0, 99, 1, true},
      {"horizontal drawn right to left", 100, 0, 0, 0, 50, -4, true},
      {"vertical, 4 pixels off", 10, 0, 10, 80, 14, 40, true},
      {"vertical, 5 pixels off", 10, 0, 10, 80, 5, 40, false},
      {"vertical, beyond the end", 10, 0, 10, 80, 10, 87, false},
      {"slanted 3-4-5, 3.6 pixels off", 0, 0, 30, 40, 18, 18, true},
      {"slanted 3-4-5, exactly 5 off", 0, 0, 30, 40, 19, 17, false},
      {"slanted, 1.8 pixels off near the middle", 0, 0, 20, 10, 10, 7, true},
      {"slanted, foot exactly on the start node", 0, 0, 20, 10, -1, 2, false},
      {"slanted, foot exactly on the end node", 0, 0, 20, 10, 19, 12, false},
      {"on the extension, 7 pixels beyond the end", 0, 0, 100, 0, 107, 0, false},
      {"ends on one pixel", 20, 20, 20, 20, 20, 20, false},
      {"ends on one pixel, click beside", 20, 20, 20, 20, 21, 20, false},
  };
  // For the bar (0,0)-(30,40), the click (18,18) lies |40·18 − 30·18|/50 = 3.6 off, while (19,17)
  // lies 250/50 = 5 off, outside under the strict bound. For (0,0)-(20,10), the click (-1,2) has
  // dot product 20·(-1)+10·2 = 0 with the bar, a foot on the start. The click (19,12) has 500, the
  // squared length, a foot on the end.
  for (const Case& c : cases) EXPECT_EQ(barHit(c.xa, c.ya, c.xb, c.yb, c.x, c.y), c.hit) << c.what;
}

TEST(BarHitTest, FarScreenPositionsDoNotOverflow) {
  constexpr int far = 1 << 29;
  // The ends differ by 2^30 on each axis, so the squared length reaches 2^61, beyond a 32-bit int.
  // The click (1,0) lies 0.71 from the diagonal and (10,0) lies 7.07.
  EXPECT_TRUE(barHit(-far, -far, far, far, 1, 0));
  EXPECT_FALSE(barHit(-far, -far, far, far, 10, 0));
}

TEST(PickTest, TheFirstBarHitWinsAndBarsWithoutValidNodesAreSkipped) {
  Model m = nodesAt({{0, 0}, {100, 0}, {0, 2}, {100, 2}});
  m.barras.append({1, 2});
  m.barras.append({3, 4});
  m.barras.append({9, 1});  // names a node that does not exist
  // (50,1) is 1 pixel from both bars 1 and 2, and the first wins. (50,6) is 6 from bar 1 and 4
  // from bar 2. Bar 3 names node 9 and is skipped, so (50,20) finds nothing.
  EXPECT_EQ(pickBar(m, 50, 1), 1);
  EXPECT_EQ(pickBar(m, 50, 6), 2);
  EXPECT_EQ(pickBar(m, 50, 20), 0);
}

TEST(RectangleTest, InsideIsStrictlyBetweenTheCornersEitherWayDragged) {
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {{15, 15, true},  {10, 15, false}, {20, 15, false}, {15, 10, false},
               {15, 20, false}, {11, 19, true},  {25, 15, false}};
  // Each point is tried with the corners in three orders, so the strict bound does not depend on
  // the drag direction; a point on an edge, such as (10,15), is outside.
  for (const Case& c : cases) {
    EXPECT_EQ(insideRectangle(c.x, c.y, 10, 10, 20, 20), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(insideRectangle(c.x, c.y, 20, 20, 10, 10), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(insideRectangle(c.x, c.y, 10, 20, 20, 10), c.inside) << c.x << "," << c.y;
  }
}

TEST(RectangleTest, ARectangleWithoutWidthOrHeightHoldsNothing) {
  // Equal x or equal y at both corners leaves no coordinate strictly between them, so even a point
  // on a corner is outside.
  EXPECT_FALSE(insideRectangle(10, 15, 10, 10, 10, 20));
  EXPECT_FALSE(insideRectangle(15, 10, 10, 10, 20, 10));
  EXPECT_FALSE(insideRectangle(10, 10, 10, 10, 10, 10));
}

TEST(NodeAtTest, ExactCoordinatesOnlyAndTheFirstOfTwins) {
  Model m;
  m.resetToNew();
  m.nos.append({3, 4.001});
  m.nos.append({3, 4});
  m.nos.append({3, 4});
  // Model coordinates are compared exactly: node 1 is 0.001 off and missed, twins 2 and 3 give the
  // first, and 4.0005 matches none since no tolerance applies.
  EXPECT_EQ(nodeAt(m, 3, 4), 2);
  EXPECT_EQ(nodeAt(m, 3, 4.0005), 0);
}

}  // namespace
}  // namespace framelab
