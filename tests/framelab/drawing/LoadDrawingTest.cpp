// The overlay layers are placed pixel by pixel, turned by the support angle or
// the bar angle. These tests guard against symbols turned the wrong way (a
// sign slip in the rotation puts a roller on the wrong side of its node),
// arrows pointing away from the node or the bar, value texts in the wrong
// place, a wrong count of bar-load arrows on long and very short bars, and
// local axes that do not follow the bar's direction.
#include <gtest/gtest.h>

#include <cmath>

#include "AnalysisTestModels.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/drawing/LoadDrawing.h"
#include "platform/core/Numbers.h"

using framelab::DisplayOptions;
using framelab::Model;
using framelab::testmodels::newModel;
using plat::CanvasOp;
using Kind = plat::CanvasOp::Kind;

namespace {

// Maroon marks nodal loads, green marks bar loads, and aqua marks the local y axis in the
// expectations below.
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kAqua(0, 255, 255);

// A node at screen pixel (xtela, ytela); the world coordinates mirror the
// screen (y upward) so that the bar angles agree with the picture.
int nodeAt(Model& m, int xtela, int ytela) {
  // World y is the negated screen row, so a bar that rises on the screen also rises in the model
  // and its angle matches the picture.
  return framelab::addNode(m, xtela, -ytela, xtela, ytela);
}

// A new model of bar 1 from pixel a to pixel b.
Model oneBar(QPoint a, QPoint b) {
  Model m = newModel();
  nodeAt(m, a.x(), a.y());
  nodeAt(m, b.x(), b.y());
  framelab::addBar(m, 1, 2);
  return m;
}

// Offsets from the node let each expected shape be written once, whatever pixel the node sits on.
QVector<QPoint> offsets(const QVector<QPoint>& pts, QPoint origin) {
  QVector<QPoint> out;
  for (const QPoint& p : pts) out << p - origin;
  return out;
}

class LoadDrawing : public ::testing::Test {
 protected:
  // Value texts such as "3.000" are expected with a point, so the separator is set before each
  // test.
  void SetUp() override { plat::setDecimalSeparator('.'); }
};

}  // namespace

// ---------------------------------------------------------------------------
// Supports

struct SupportCase {
  // Support angle, in degrees.
  double angvinc;
  QVector<QPoint> triangle;  // offsets from the node
  QPoint lineFrom, lineTo;   // the rolling line
};

TEST_F(LoadDrawing, RollerTurnsCounterClockwiseWithTheSupportAngle) {
  const SupportCase cases[] = {
      {0, {{0, 0}, {-7, 12}, {7, 12}}, {-7, 15}, {7, 15}},        // below
      {90, {{0, 0}, {12, 7}, {12, -7}}, {15, 7}, {15, -7}},       // to the right
      {-90, {{0, 0}, {-12, -7}, {-12, 7}}, {-15, -7}, {-15, 7}},  // to the left
      {180, {{0, 0}, {7, -12}, {-7, -12}}, {7, -15}, {-7, -15}},  // above
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.angvinc);
    Model m = newModel();
    const QPoint p(200, 150);
    nodeAt(m, p.x(), p.y());
    // vinc 1 is drawn as the roller: one filled triangle and one line.
    m.nos[1].vinc = 1;
    m.nos[1].angvinc = tc.angvinc;
    plat::RecordingCanvas c;
    framelab::DrawSupports(c, m, 0);

    const auto polys = c.opsOf(Kind::Polygon);
    ASSERT_EQ(polys.size(), 1);
    EXPECT_EQ(offsets(polys[0].points, p), tc.triangle);
    EXPECT_EQ(polys[0].pen.color, QColor(Qt::black));
    EXPECT_EQ(polys[0].brush.color, QColor(192, 192, 192));
    const auto lines = c.opsOf(Kind::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].points[0] - p, tc.lineFrom);
    EXPECT_EQ(lines[0].points[1] - p, tc.lineTo);
  }
}

// The pin has no rolling line. Its base row, 112, carries four strokes that start at x = 93, 97,
// 101 and 105 and each run 3 right and 5 down.
TEST_F(LoadDrawing, PinShowsFourHatchStrokesUnderItsTriangle) {
  Model m = newModel();
  nodeAt(m, 100, 100);
  m.nos[1].vinc = 2;
  plat::RecordingCanvas c;
  framelab::DrawSupports(c, m, 0);
  const auto lines = c.opsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].points[0], QPoint(100 + 4 * i - 7, 112));
    EXPECT_EQ(lines[i].points[1], QPoint(100 + 4 * i - 4, 117));
  }
}

// Each expected point is the node minus an offset that lies below it, which is the 180 turn shown
// by the roller test. The thick line on row 99 runs from 107 to 93, and the thin strokes start at
// 107, 103, 99 and 95 and rise 5.
TEST_F(LoadDrawing, FixedSupportAtOneEightyIsAThickLineAboveWithThinHatching) {
  Model m = newModel();
  nodeAt(m, 100, 100);
  m.nos[1].vinc = 3;
  m.nos[1].angvinc = 180;
  plat::RecordingCanvas c;
  framelab::DrawSupports(c, m, 0);
  EXPECT_TRUE(c.opsOf(Kind::Polygon).isEmpty());
  const auto lines = c.opsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0].points[0], QPoint(107, 99));
  EXPECT_EQ(lines[0].points[1], QPoint(93, 99));
  EXPECT_EQ(lines[0].pen.width, 2);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(lines[i].pen.width, 1);
    EXPECT_EQ(lines[i].points[0], QPoint(100 - (4 * (i - 1) - 7), 99));
    EXPECT_EQ(lines[i].points[1], QPoint(100 - (4 * (i - 1) - 4), 94));
  }
}

// The dot is blue for a plain node, red when sel is set, and fuchsia when the third argument names
// the node. When both hold, both dots are drawn, red first, so fuchsia ends on top. Each dot fills
// the box from (38, 48) to (42, 52), 2 pixels round the node.
TEST_F(LoadDrawing, SupportRedrawsTheNodeDotInTheColourOfItsState) {
  struct Case {
    bool sel;
    bool picked;
    QVector<QColor> dots;
  };
  const Case cases[] = {
      {false, false, {QColor(0, 0, 255)}},
      {true, false, {QColor(255, 0, 0)}},
      {false, true, {QColor(255, 0, 255)}},
      {true, true, {QColor(255, 0, 0), QColor(255, 0, 255)}},  // fuchsia last, on top
  };
  for (const auto& tc : cases) {
    Model m = newModel();
    nodeAt(m, 40, 50);
    m.nos[1].vinc = 2;
    m.nos[1].sel = tc.sel;
    plat::RecordingCanvas c;
    framelab::DrawSupports(c, m, tc.picked ? 1 : 0);
    const auto dots = c.opsOf(Kind::Ellipse);
    ASSERT_EQ(dots.size(), tc.dots.size());
    for (int i = 0; i < dots.size(); ++i) {
      EXPECT_EQ(dots[i].points[0], QPoint(38, 48));
      EXPECT_EQ(dots[i].points[1], QPoint(42, 52));
      EXPECT_EQ(dots[i].pen.color, tc.dots[i]);
      EXPECT_EQ(dots[i].brush.color, tc.dots[i]);
    }
  }
}

// A node without vinc gets nothing, not even the picked dot, although node 1 is named.
TEST_F(LoadDrawing, FreeNodesGetNoSupportSymbol) {
  Model m = newModel();
  nodeAt(m, 40, 50);
  plat::RecordingCanvas c;
  framelab::DrawSupports(c, m, 1);
  EXPECT_TRUE(c.ops().isEmpty());
}

// ---------------------------------------------------------------------------
// Nodal loads

struct NodalCase {
  const char* name;
  double px, py, mz;
  QVector<QPoint> head;  // offsets from the node
  QPoint from, to;       // shaft, or the arc's start and end radial points
  QString text;
  // Top-left corner of the value: offset plus multiples of the text width and height.
  QPoint textAt;
  // A factor of -1 moves the text left by its width or up by its height, so the text ends at the
  // offset rather than starting there.
  int wFactor, hFactor;
};

TEST_F(LoadDrawing, EachNodalLoadComponentPointsAtTheNodeWithItsValueBesideIt) {
  // For a force, the head's tip is on the node and the shaft runs from 6 to 30 pixels back on the
  // side the load comes from. So px > 0 comes from the left, and py > 0, with model y up, comes
  // from below. For a moment, an arc of radius 12 runs from the left point to the top when mz > 0
  // and from the top to the right when mz < 0. Texts show the magnitude: -5 reads 5.000.
  const NodalCase cases[] = {
      {"px>0", 3, 0, 0, {{0, 0}, {-6, -2}, {-6, 2}}, {-6, 0}, {-30, 0}, "3.000", {-15, 0}, -1, -1},
      {"px<0", -5, 0, 0, {{0, 0}, {6, 2}, {6, -2}}, {6, 0}, {30, 0}, "5.000", {16, 2}, 0, 0},
      {"py>0", 0, 1.5, 0, {{0, 0}, {-2, 6}, {2, 6}}, {0, 6}, {0, 30}, "1.500", {4, 33}, 0, -1},
      {"py<0", 0, -7, 0, {{0, 0}, {2, -6}, {-2, -6}}, {0, -6}, {0, -30}, "7.000", {-2, -31}, -1, 0},
      {"mz>0",
       0,
       0,
       4,
       {{-6, -12}, {0, -10}, {0, -14}},
       {-12, 0},
       {0, -12},
       "4.000",
       {9, -6},
       0,
       -1},
      {"mz<0",
       0,
       0,
       -2,
       {{6, -12}, {0, -10}, {0, -14}},
       {0, -12},
       {12, 0},
       "2.000",
       {-9, 6},
       -1,
       0},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Model m = newModel();
    const QPoint p(300, 200);
    nodeAt(m, p.x(), p.y());
    m.cargc[1][1] = {tc.px, tc.py, tc.mz};
    DisplayOptions opt;
    // ccval turns on the value texts; without it only the symbols are drawn.
    opt.ccval = true;
    plat::RecordingCanvas c;
    framelab::DrawNodalLoads(c, m, opt);

    const auto heads = c.opsOf(Kind::Polygon);
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(offsets(heads[0].points, p), tc.head);
    EXPECT_EQ(heads[0].pen.color, kMaroon);
    EXPECT_EQ(heads[0].brush.color, kMaroon);
    EXPECT_EQ(heads[0].brush.style, plat::BrushStyle::Solid);

    // A moment is an arc in the 24-pixel box round the node, with no shaft line.
    if (tc.mz != 0) {
      const auto arcs = c.opsOf(Kind::Arc);
      ASSERT_EQ(arcs.size(), 1);
      EXPECT_EQ(arcs[0].points[0] - p, QPoint(-12, -12));
      EXPECT_EQ(arcs[0].points[1] - p, QPoint(12, 12));
      EXPECT_EQ(arcs[0].points[2] - p, tc.from);
      EXPECT_EQ(arcs[0].points[3] - p, tc.to);
      EXPECT_TRUE(c.opsOf(Kind::Line).isEmpty());
    } else {
      const auto lines = c.opsOf(Kind::Line);
      ASSERT_EQ(lines.size(), 1);
      EXPECT_EQ(lines[0].points[0] - p, tc.from);
      EXPECT_EQ(lines[0].points[1] - p, tc.to);
    }

    const auto texts = c.opsOf(Kind::Text);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, tc.text);
    // Width and height come from the canvas's own measure, so the expected corner holds for any
    // font.
    const int w = c.textWidth(tc.text), h = c.textHeight(tc.text);
    EXPECT_EQ(texts[0].points[0] - p, tc.textAt + QPoint(tc.wFactor * w, tc.hFactor * h));
    EXPECT_EQ(texts[0].font.color, kMaroon);
    EXPECT_EQ(texts[0].brush.style, plat::BrushStyle::Clear);
  }
}

TEST_F(LoadDrawing, NodalLoadValuesAreLeftOutWhenTheirBoxIsNotTicked) {
  Model m = newModel();
  nodeAt(m, 10, 10);
  m.cargc[1][1] = {1, -2, 3};
  DisplayOptions opt;
  plat::RecordingCanvas c;
  // Three components give three heads, and because ccval is left unset there are no texts.
  framelab::DrawNodalLoads(c, m, opt);
  EXPECT_EQ(c.opsOf(Kind::Polygon).size(), 3);
  EXPECT_TRUE(c.texts().isEmpty());
}

TEST_F(LoadDrawing, NodalLoadsAreThoseOfTheChosenCaseOnly) {
  Model m = newModel();
  // The added entry makes case 2 exist; cargc[2][2] puts a moment on node 2 in that case only.
  m.carregamentos.append({"C2", 0, 0});
  nodeAt(m, 10, 10);
  nodeAt(m, 90, 10);
  m.cargc[1][1] = {1, 0, 0};
  m.cargc[2][2] = {0, 0, 5};
  DisplayOptions opt;
  // Only case 2 is drawn: its single arc, and no line from the force set by cargc[1][1].
  opt.carg = 2;
  plat::RecordingCanvas c;
  framelab::DrawNodalLoads(c, m, opt);
  EXPECT_EQ(c.opsOf(Kind::Arc).size(), 1);
  EXPECT_TRUE(c.opsOf(Kind::Line).isEmpty());

  opt.carg = 3;  // a case beyond the load table draws nothing
  c.clear();
  framelab::DrawNodalLoads(c, m, opt);
  EXPECT_TRUE(c.ops().isEmpty());
}

// ---------------------------------------------------------------------------
// Bar loads

TEST_F(LoadDrawing, HundredPixelBarWithDownwardLoadShowsElevenArrowsAbove) {
  Model m = oneBar({50, 100}, {150, 100});
  // The bar is 100 pixels long, so arrows come every 10 pixels: 100 / 10 + 1 = 11 tips at x = 50
  // to 150 on row 95, 5 above the bar. Their shafts run 20 up to the load line on row 75.
  m.cargd[1][1] = -2;
  DisplayOptions opt;
  opt.cdval = true;
  plat::RecordingCanvas c;
  framelab::DrawBarLoads(c, m, opt);

  const auto lines = c.opsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 12);  // the load line, then one shaft per arrow
  EXPECT_EQ(lines[0].points[0], QPoint(50, 75));
  EXPECT_EQ(lines[0].points[1], QPoint(150, 75));
  const auto heads = c.opsOf(Kind::Polygon);
  ASSERT_EQ(heads.size(), 11);
  for (int i = 0; i < 11; ++i) {
    const QPoint tip(50 + 10 * i, 95);
    EXPECT_EQ(heads[i].points, (QVector<QPoint>{tip + QPoint(-2, -4), tip + QPoint(2, -4), tip}));
    EXPECT_EQ(lines[i + 1].points[0], tip);
    EXPECT_EQ(lines[i + 1].points[1], tip + QPoint(0, -20));
    EXPECT_EQ(heads[i].brush.color, kGreen);
    EXPECT_EQ(lines[i + 1].pen.color, kGreen);
  }

  const auto texts = c.opsOf(Kind::Text);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(texts[0].text, "2.000");
  const int w = c.textWidth("2.000"), h = c.textHeight("2.000");
  // The text is centred on x = 100, midway along the bar, and on row 85, halfway up the shafts,
  // over a solid white box.
  EXPECT_EQ(texts[0].points[0],
            QPoint(50 + plat::Round(50 - 0.5 * w), 95 + plat::Round(-10 - 0.5 * h)));
  EXPECT_EQ(texts[0].brush.color, QColor(Qt::white));
  EXPECT_EQ(texts[0].brush.style, plat::BrushStyle::Solid);
  EXPECT_EQ(texts[0].font.color, kGreen);
}

TEST_F(LoadDrawing, UpwardLoadOnABarDrawnLeftToRightHangsBelowIt) {
  Model m = oneBar({0, 100}, {20, 100});
  // An upward load flips the picture: the tips sit 5 below on row 105 with heads pointing up, and
  // the load line is on row 125. With cdval unset there is no text.
  m.cargd[1][1] = 3;
  plat::RecordingCanvas c;
  framelab::DrawBarLoads(c, m, DisplayOptions{});
  const auto heads = c.opsOf(Kind::Polygon);
  ASSERT_EQ(heads.size(), 3);
  EXPECT_EQ(heads[0].points, (QVector<QPoint>{{-2, 109}, {2, 109}, {0, 105}}));
  EXPECT_EQ(c.opsOf(Kind::Line)[0].points[0], QPoint(0, 125));
  EXPECT_TRUE(c.texts().isEmpty());
}

TEST_F(LoadDrawing, FourPixelBarShowsOnlyTheArrowAtItsEnd) {
  // Round(4 / 10) gives no intervals, which leaves only the arrow at the end node, x = 54.
  Model m = oneBar({50, 100}, {54, 100});
  m.cargd[1][1] = -1;
  plat::RecordingCanvas c;
  framelab::DrawBarLoads(c, m, DisplayOptions{});
  const auto heads = c.opsOf(Kind::Polygon);
  ASSERT_EQ(heads.size(), 1);
  EXPECT_EQ(heads[0].points.back(), QPoint(54, 95));
}

// A deep zoom makes a bar longer than 46341 pixels, whose square overflowed
// the integers: the arrow count came out wrong or the drawing stopped with
// an invalid floating-point operation. It keeps an arrow every 10 pixels.
TEST_F(LoadDrawing, ABarLongerThanTheSquareOfAnIntegerKeepsAnArrowEveryTenPixels) {
  // 46340 lies just under the square root of 2^31 and the other two lengths lie above it. Each bar
  // straddles x = 0 and must show Round(length / 10) + 1 arrows, for example 5001 for 50000.
  for (const int length : {46340, 50000, 65540}) {
    Model m = oneBar({-length / 2, 100}, {length - length / 2, 100});
    m.cargd[1][1] = -1;
    plat::RecordingCanvas c;
    framelab::DrawBarLoads(c, m, DisplayOptions{});
    EXPECT_EQ(c.opsOf(Kind::Polygon).size(), plat::Round(length / 10.0) + 1) << length;
  }
}

TEST_F(LoadDrawing, UnloadedBarsDrawNothing) {
  // Without a bar load, no load line, arrow or text is drawn.
  Model m = oneBar({50, 100}, {150, 100});
  plat::RecordingCanvas c;
  framelab::DrawBarLoads(c, m, DisplayOptions{});
  EXPECT_TRUE(c.ops().isEmpty());
}

// ---------------------------------------------------------------------------
// Local axes

TEST_F(LoadDrawing, UpwardVerticalBarHasLocalXUpAndLocalYToTheLeft) {
  // The bar rises 100 pixels. The axes start 40 along it, at (100, 160), and each is 20 long, a
  // fifth of the bar. Local x, in red, points up along the bar, and local y, in aqua, is a quarter
  // turn counter-clockwise on the screen, to the left.
  Model m = oneBar({100, 200}, {100, 100});
  plat::RecordingCanvas c;
  framelab::DrawLocalAxes(c, m);

  const auto lines = c.opsOf(Kind::Line);
  const auto heads = c.opsOf(Kind::Polygon);
  ASSERT_EQ(lines.size(), 2);
  ASSERT_EQ(heads.size(), 2);
  const QPoint o(100, 160);
  EXPECT_EQ(lines[0].points[0], o);
  EXPECT_EQ(lines[0].points[1], QPoint(100, 140));
  EXPECT_EQ(lines[0].pen.color, QColor(255, 0, 0));
  // Each head lists its tip between its two back corners, which sit 4 pixels behind it and 2 to
  // each side.
  EXPECT_EQ(heads[0].points, (QVector<QPoint>{{98, 144}, {100, 140}, {102, 144}}));
  EXPECT_EQ(heads[0].brush.color, QColor(255, 0, 0));

  EXPECT_EQ(lines[1].points[0], o);
  EXPECT_EQ(lines[1].points[1], QPoint(80, 160));
  EXPECT_EQ(lines[1].pen.color, kAqua);
  EXPECT_EQ(heads[1].points, (QVector<QPoint>{{84, 162}, {80, 160}, {84, 158}}));
  EXPECT_EQ(heads[1].brush.color, kAqua);
}

TEST_F(LoadDrawing, HorizontalBarHasLocalYPointingUpOnTheScreen) {
  // As in the vertical case, the origin sits two fifths along this 50-pixel bar, at (20, 100), and
  // each axis is a fifth long. So x ends at (30, 100), and y, a quarter turn counter-clockwise
  // from right, ends at (20, 90).
  Model m = oneBar({0, 100}, {50, 100});
  plat::RecordingCanvas c;
  framelab::DrawLocalAxes(c, m);
  const auto lines = c.opsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].points[0], QPoint(20, 100));
  EXPECT_EQ(lines[0].points[1], QPoint(30, 100));
  EXPECT_EQ(lines[1].points[1], QPoint(20, 90));
}
