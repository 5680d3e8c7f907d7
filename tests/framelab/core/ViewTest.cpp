// The mapping between model coordinates and canvas pixels, and the fit that
// brings the work area into the canvas. Guards against a fit that divides by
// a work area of no size or reads node 1 of a model without nodes, against
// screen positions that wrap round at extreme zoom, and against a zoom pair
// or an inverse mapping that drifts from the model.
#include <gtest/gtest.h>

#include <QSize>
#include <cfenv>
#include <cmath>

#include "AnalysisTestModels.h"
#include "framelab/core/Model.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/core/View.h"

namespace framelab {
namespace {

// A view on the stored canvas of 500 x 392 pixels.
View canvasView(int width = 500, int height = 392) {
  View v;
  // The returned View has no fit yet, so esctela and fzoom stay 0 until computeGridExtents or
  // computeNodeExtents and then fit are called, in that order, as the tests below do.
  v.reset(width, height);
  return v;
}

// Only the drawing grid is added; an 8 by 4 grid gives the 45 points pgrid[1] to pgrid[45] that
// are read below.
Model gridModel(int ngx, int ngy, double dx, double dy) {
  Model m;
  testmodels::addDrawingGrid(m, ngx, ngy, dx, dy);
  return m;
}

Model nodeModel(std::initializer_list<std::pair<double, double>> points) {
  Model m;
  // Screen positions start at 0, 0 and mean something only after updateScreenCoords.
  for (auto [x, y] : points) addNode(m, x, y, 0, 0);
  return m;
}

TEST(View, aResetTakesTheCanvasCentreAndAspect) {
  const View v = canvasView();
  EXPECT_EQ(v.xcentro, 250);
  EXPECT_EQ(v.ycentro, 196);
  EXPECT_DOUBLE_EQ(v.asptela, 500.0 / 392.0);
  EXPECT_EQ(v.margem, 30);
  EXPECT_DOUBLE_EQ(v.passozoom, 1.2);
  EXPECT_EQ(v.esctela, 0);
  EXPECT_EQ(v.fzoom, 0);
}

// The 8 x 4 area has aspect 2, wider than 500 / 392, so the width rules the fit: (500 - 2 * 30) /
// 8 = 55 pixels per unit. Point 1 lands on the 30-pixel margin and 110 pixels below the centre row
// 196, at 306; point 45 mirrors it at 470, 86.
TEST(View, anEightByFourGridFillsTheCanvasWidthLessTheMargins) {
  View v = canvasView();
  Model m = gridModel(8, 4, 1.0, 1.0);
  v.computeGridExtents(m);
  v.fit(500, 392);
  v.updateScreenCoords(m);
  EXPECT_DOUBLE_EQ(v.asptrab, 2.0);
  EXPECT_DOUBLE_EQ(v.esctela, 55.0);
  EXPECT_DOUBLE_EQ(v.fzoom, 1.0);
  EXPECT_EQ(QPoint(m.pgrid[1].xtela, m.pgrid[1].ytela), QPoint(30, 306));
  EXPECT_EQ(QPoint(m.pgrid[45].xtela, m.pgrid[45].ytela), QPoint(470, 86));
}

// Both drawings are 10 wide and 3 high, so both fit at 440 / 10 = 44 pixels per unit. The pixels
// can match only if the fit measures from the extents and not from the model origin.
TEST(View, aDrawingFarFromTheOriginIsCentredLikeOneAtTheOrigin) {
  View near = canvasView(), far = canvasView();
  Model a = nodeModel({{0, 0}, {10, 0}, {10, 3}});
  Model b = nodeModel({{1000, 0}, {1010, 0}, {1010, 3}});
  near.computeNodeExtents(a);
  near.fit(500, 392);
  near.updateScreenCoords(a);
  far.computeNodeExtents(b);
  far.fit(500, 392);
  far.updateScreenCoords(b);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(a.nos[k].xtela, b.nos[k].xtela);
    EXPECT_EQ(a.nos[k].ytela, b.nos[k].ytela);
  }
  EXPECT_EQ(b.nos[1].xtela, 30);
  EXPECT_EQ(b.nos[2].xtela, 470);
}

// Columns and rows of nodes: a work area without width is fitted by its
// height, one without height by its width.
TEST(View, aWorkAreaWithoutOneSizeIsFittedByTheOther) {
  struct Case {
    std::initializer_list<std::pair<double, double>> nodes;
    double esctela;
  };
  // A column of height 3 gets (392 - 60) / 3 from the canvas height, and a row of width 4 gets
  // (500 - 60) / 4 from the width. Neither one divides by its missing size.
  const Case cases[] = {
      {{{0, 0}, {0, 3}}, (392 - 60) / 3.0},
      {{{0, 0}, {4, 0}}, (500 - 60) / 4.0},
  };
  for (const Case& c : cases) {
    View v = canvasView();
    Model m = nodeModel(c.nodes);
    v.computeNodeExtents(m);
    v.fit(500, 392);
    EXPECT_DOUBLE_EQ(v.esctela, c.esctela);
    v.updateScreenCoords(m);
    EXPECT_EQ(m.nos[1].xtela + m.nos[2].xtela, 500);  // centred
    EXPECT_EQ(m.nos[1].ytela + m.nos[2].ytela, 392);
  }
}

TEST(View, aWorkAreaWithNoSizeAtAllFitsWithoutAFaultAndCentresThePoint) {
  // No nodes, one node, and two nodes on the same spot: none of these gives the fit a width or a
  // height to divide by.
  for (auto nodes :
       {std::initializer_list<std::pair<double, double>>{}, {{5, 7}}, {{5, 7}, {5, 7}}}) {
    View v = canvasView();
    Model m = nodeModel(nodes);
    // The flags are cleared so that only the extents, fit and placement below can raise them.
    std::feclearexcept(FE_ALL_EXCEPT);
    v.computeNodeExtents(m);  // no node: the area stays as it was
    v.fit(500, 392);
    v.updateScreenCoords(m);
    EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW));
    EXPECT_TRUE(std::isfinite(v.esctela));
    EXPECT_GT(v.esctela, 0);
    for (int k = 1; k <= m.nnos(); ++k)
      EXPECT_EQ(QPoint(m.nos[k].xtela, m.nos[k].ytela), QPoint(250, 196));
  }
}

// The lone point has no size, so the second fit keeps the 55 pixels per unit of the grid fit
// rather than deriving a new scale.
TEST(View, aPointAfterAFittedModelKeepsTheScaleItHad) {
  View v = canvasView();
  Model grid = gridModel(8, 4, 1.0, 1.0);
  v.computeGridExtents(grid);
  v.fit(500, 392);
  Model point = nodeModel({{2, 2}});
  v.computeNodeExtents(point);
  v.fit(500, 392);
  EXPECT_DOUBLE_EQ(v.esctela, 55.0);
}

// A 0 x 0 canvas would give 0 / 0 for the aspect; reset is expected to set 1.0 and raise no flag.
TEST(View, aCanvasWithoutHeightHasAnAspectAndNoFault) {
  View v;
  std::feclearexcept(FE_ALL_EXCEPT);
  v.reset(0, 0);
  EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID));
  EXPECT_DOUBLE_EQ(v.asptela, 1.0);
}

// The extents are set by hand to 3 x 2. A grid whose counts are 0 must leave them as they are
// rather than shrink the work area to nothing.
TEST(View, gridExtentsAreKeptWhenTheGridHasNoParameters) {
  View v = canvasView();
  v.xmax = 3;
  v.ymax = 2;
  v.largtrab = 3;
  v.alttrab = 2;
  Model read = gridModel(3, 2, 1.0, 1.0);
  read.ngx = read.ngy = 0;  // as after reading a file
  v.computeGridExtents(read);
  EXPECT_DOUBLE_EQ(v.largtrab, 3);
  EXPECT_DOUBLE_EQ(v.alttrab, 2);
}

// One zoomIn multiplies fzoom by passozoom, 1.2. The pan puts the origin off the canvas centre, so
// the round trip also covers the origin update, and the 1-pixel tolerance allows for rounding on
// each pass.
TEST(View, zoomInThenOutReturnsEveryPointWithinOnePixel) {
  View v = canvasView();
  Model m = nodeModel({{0, 0}, {7, 0}, {7, 3.3}, {1.1, 2.9}});
  v.computeNodeExtents(m);
  v.fit(500, 392);
  v.xorig += 37;  // a panned view
  v.yorig -= 11;
  v.updateScreenCoords(m);
  const Model before = m;
  v.zoomIn();
  v.updateScreenCoords(m);
  EXPECT_DOUBLE_EQ(v.fzoom, 1.2);
  v.zoomOut();
  v.updateScreenCoords(m);
  for (int k = 1; k <= m.nnos(); ++k) {
    EXPECT_LE(std::abs(m.nos[k].xtela - before.nos[k].xtela), 1);
    EXPECT_LE(std::abs(m.nos[k].ytela - before.nos[k].ytela), 1);
  }
}

// toWorld turns a pixel back into model units. After zoomIn the canvas centre must show the same
// model point to within one pixel's worth, 1 / scale().
TEST(View, zoomKeepsTheModelPointAtTheCanvasCentre) {
  View v = canvasView();
  Model m = nodeModel({{0, 0}, {8, 4}});
  v.computeNodeExtents(m);
  v.fit(500, 392);
  const QPointF centre = v.toWorld(250, 196);
  v.zoomIn();
  const QPointF after = v.toWorld(250, 196);
  EXPECT_NEAR(after.x(), centre.x(), 1.0 / v.scale());
  EXPECT_NEAR(after.y(), centre.y(), 1.0 / v.scale());
}

// Screen positions are whole pixels, so reading one back may miss the node by up to half a pixel,
// 0.5 / scale() model units, plus a floating-point allowance.
TEST(View, readingANodesPixelBackGivesItsCoordinatesWithinHalfAPixel) {
  View v = canvasView();
  Model m = nodeModel({{0.37, 1.91}, {6.02, -2.5}, {3.3, 4.4}});
  v.computeNodeExtents(m);
  v.fit(500, 392);
  v.zoomIn();
  v.updateScreenCoords(m);
  const double halfPixel = 0.5 / v.scale();
  for (int k = 1; k <= m.nnos(); ++k) {
    const QPointF w = v.toWorld(m.nos[k].xtela, m.nos[k].ytela);
    EXPECT_NEAR(w.x(), m.nos[k].x, halfPixel + 1e-12);
    EXPECT_NEAR(w.y(), m.nos[k].y, halfPixel + 1e-12);
  }
}

// At fzoom 1e300 the 0..1 area spans far beyond the integers. x = 1 and x = 0 clamp to +kLimit and
// -kLimit, and y = 0 clamps to +kLimit because screen y grows downward. x = 0.5, the centre of the
// area, stays at 250.
TEST(View, screenPositionsSaturateAtExtremeZoom) {
  constexpr int kLimit = View::kScreenLimit;
  View v = canvasView();
  Model m = nodeModel({{0, 0}, {1, 1}});
  v.computeNodeExtents(m);
  v.fit(500, 392);
  v.fzoom = 1e300;
  EXPECT_EQ(v.screenX(1), kLimit);
  EXPECT_EQ(v.screenX(0), -kLimit);
  EXPECT_EQ(v.screenY(0), kLimit);
  EXPECT_EQ(v.screenX(0.5), 250);
  // At zoom 1, with the origin 5 pixels inside the limit, the area centre lands on the origin and
  // x = 1 would pass the limit, so it clamps.
  v.fzoom = 1.0;
  v.xorig = kLimit - 5;
  EXPECT_EQ(v.screenX(1), kLimit);
  EXPECT_EQ(v.screenX(0.5), kLimit - 5);
}

TEST(View, zoomingOnAndOnKeepsTheOriginWithinTheScreenLimit) {
  View v = canvasView();
  Model m = nodeModel({{0, 0}, {1, 1}});
  v.computeNodeExtents(m);
  v.fit(500, 392);
  // The origin starts 10 pixels right of the canvas centre and 96 above it. Because zoom keeps the
  // centre point fixed, each step stretches that offset by 1.2; 200 steps, about 7e15 times, push
  // the origin past kLimit, where it must stop.
  v.xorig = 260;
  v.yorig = 100;
  for (int i = 0; i < 200; ++i) v.zoomIn();
  EXPECT_EQ(v.xorig, View::kScreenLimit);
  EXPECT_EQ(v.yorig, -View::kScreenLimit);
  v.updateScreenCoords(m);
  EXPECT_EQ(m.nos[2].xtela, View::kScreenLimit);
}

TEST(View, aLargerCanvasKeepsTheWholeWorkAreaInsideTheMargins) {
  // Stored, wide and tall canvases: whichever side rules the fit, every grid point must stay at
  // least 30 pixels inside each edge.
  for (QSize size : {QSize(500, 392), QSize(1100, 690), QSize(300, 650)}) {
    View v = canvasView(size.width(), size.height());
    Model m = gridModel(8, 4, 1.0, 1.0);
    v.computeGridExtents(m);
    v.fit(size.width(), size.height());
    v.updateScreenCoords(m);
    for (int k = 1; k <= m.npgrid(); ++k) {
      EXPECT_GE(m.pgrid[k].xtela, 30);
      EXPECT_LE(m.pgrid[k].xtela, size.width() - 30);
      EXPECT_GE(m.pgrid[k].ytela, 30);
      EXPECT_LE(m.pgrid[k].ytela, size.height() - 30);
    }
  }
}

}  // namespace
}  // namespace framelab
