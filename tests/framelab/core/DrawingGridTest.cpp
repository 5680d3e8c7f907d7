// The points of a new model's drawing grid and the work area a fit takes
// from them. Guards against a point count that overflows an int before it
// is compared with the limit (a typed 100000 x 100000 grid would otherwise
// pass the check as a small or negative number and exhaust the memory), and
// against a negative spacing that gives the fit a negative work area.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "framelab/core/DrawingGrid.h"
#include "framelab/core/Model.h"
#include "framelab/core/View.h"

namespace framelab {
namespace {

TEST(DrawingGrid, theDefaultGridRunsRowByRowFromTheXAxisUpward) {
  Model m;
  buildDrawingGrid(m, 1.0, 1.0, 8, 4);
  ASSERT_EQ(m.npgrid(), 45);
  EXPECT_EQ(m.pgrid[1].x, 0);
  EXPECT_EQ(m.pgrid[1].y, 0);
  EXPECT_EQ(m.pgrid[9].x, 8);  // point ngx + 1 ends the first row
  EXPECT_EQ(m.pgrid[9].y, 0);
  EXPECT_EQ(m.pgrid[10].x, 0);
  EXPECT_EQ(m.pgrid[10].y, 1);
  EXPECT_EQ(m.pgrid[45].x, 8);
  EXPECT_EQ(m.pgrid[45].y, 4);
  EXPECT_EQ(m.ngx, 8);
  EXPECT_EQ(m.ngy, 4);
  EXPECT_EQ(m.dxgrid, 1.0);
  EXPECT_EQ(m.dygrid, 1.0);
}

TEST(DrawingGrid, pointCountsOfZeroNegativeAndHugeCounts) {
  struct Case {
    int ngx, ngy;
    long long points;
  };
  const Case cases[] = {
      {8, 4, 45},
      {0, 0, 1},
      {0, 3, 4},
      {-1, 4, 0},
      {8, -2, 0},
      {-5, -5, 0},
      {100000, 100000, 10000200001LL},
      {INT_MAX, INT_MAX,
       (static_cast<long long>(INT_MAX) + 1) * (static_cast<long long>(INT_MAX) + 1)},
      {INT_MAX, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gridPointCount(c.ngx, c.ngy), c.points) << c.ngx << " x " << c.ngy;
}

TEST(DrawingGrid, zeroSpacesGiveOnePointAndANegativeCountNone) {
  Model one;
  buildDrawingGrid(one, 2.5, 1.0, 0, 0);
  ASSERT_EQ(one.npgrid(), 1);
  EXPECT_EQ(one.pgrid[1].x, 0);
  EXPECT_EQ(one.pgrid[1].y, 0);

  Model none;
  buildDrawingGrid(none, 1.0, 1.0, -3, 4);
  EXPECT_EQ(none.npgrid(), 0);
  EXPECT_EQ(none.ngx, -3);  // kept as typed
}

TEST(DrawingGrid, aGridBeyondTheLimitIsRefusedAndLeavesTheModelAsItWas) {
  Model m;
  EXPECT_THROW(buildDrawingGrid(m, 1.0, 1.0, 100000, 100000), std::length_error);
  EXPECT_EQ(m.npgrid(), 0);
  EXPECT_EQ(m.ngx, 0);
  EXPECT_EQ(m.dxgrid, 0);
  EXPECT_EQ(gridPointCount(999, 999), 1000000);  // the largest square grid still held
  EXPECT_LE(gridPointCount(999, 999), kMaxGridPoints);
  EXPECT_GT(gridPointCount(1000, 999), kMaxGridPoints);
}

TEST(DrawingGrid, negativeSpacingsPutThePointsOnTheNegativeSideAndTheFitStaysUpright) {
  Model m;
  buildDrawingGrid(m, -1.0, -2.0, 4, 2);
  EXPECT_EQ(m.pgrid[m.npgrid()].x, -4);
  EXPECT_EQ(m.pgrid[m.npgrid()].y, -4);

  View v;
  v.reset(500, 392);
  v.computeGridExtents(m);
  EXPECT_EQ(v.xmin, -4);
  EXPECT_EQ(v.xmax, 0);
  EXPECT_EQ(v.ymin, -4);
  EXPECT_EQ(v.ymax, 0);
  EXPECT_EQ(v.largtrab, 4);
  EXPECT_EQ(v.alttrab, 4);
  v.fit(500, 392);
  EXPECT_GT(v.esctela, 0);
  // Every point inside the canvas less its margins, x to the right and y up.
  v.updateScreenCoords(m);
  for (int k = 1; k <= m.npgrid(); ++k) {
    EXPECT_GE(m.pgrid[k].xtela, v.margem - 1);
    EXPECT_LE(m.pgrid[k].xtela, 500 - v.margem + 1);
    EXPECT_GE(m.pgrid[k].ytela, v.margem - 1);
    EXPECT_LE(m.pgrid[k].ytela, 392 - v.margem + 1);
  }
  // Point 2 is (-1, 0), left of the origin; point 6 is (0, -2), below it.
  EXPECT_LT(m.pgrid[2].xtela, m.pgrid[1].xtela);
  EXPECT_GT(m.pgrid[6].ytela, m.pgrid[1].ytela);
}

}  // namespace
}  // namespace framelab
