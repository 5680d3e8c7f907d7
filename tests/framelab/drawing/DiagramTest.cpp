// The diagrams turn end forces and displacements into pixels on either side of
// each bar. These tests guard against a diagram plotted on the wrong side (the
// normal and shear forces follow local +y, the moment the stretched side, so
// a bar drawn right to left flips the first two), a misplaced or missing
// span-extreme stroke, hatch strokes on bars too short to have inner samples,
// anything standing off the bars when the scale is 0, and a scale factor
// that does not follow the scale bar. The results are written by hand, so a
// fault of the analysis cannot hide one of the drawing.
#include <gtest/gtest.h>

#include <QImage>

#include "AnalysisTestModels.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/core/View.h"
#include "framelab/drawing/Diagrams.h"
#include "platform/core/Numbers.h"

using framelab::AnalysisResults;
using framelab::DiagramKind;
using framelab::DiagramView;
using framelab::Model;
using plat::CanvasOp;
using Kind = plat::CanvasOp::Kind;

namespace {

const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kOlive(128, 128, 0);
const QColor kBlue(0, 0, 255);

// One horizontal bar of length 4 at 50 pixels per unit, on the screen row 50
// from x = 20 to x = 220; drawn left to right or right to left. No self weight.
struct OneBar {
  Model m;
  AnalysisResults res;
  DiagramView view;

  explicit OneBar(bool leftToRight = true) {
    m.resetToNew();
    m.cargpp = -1;
    framelab::addNode(m, leftToRight ? 0 : 4, 0, leftToRight ? 20 : 220, 50);
    framelab::addNode(m, leftToRight ? 4 : 0, 0, leftToRight ? 220 : 20, 50);
    framelab::addBar(m, 1, 2);

    res.nnos = 2;
    res.nbarras = 1;
    res.ncarg = 1;
    res.neq = 6;
    res.fg.assign(7, 2);
    res.esf.assign(2, 7);

    view.icarg = 1;
    view.nseg = 4;
    view.G = 50;
    view.fesc = 0.1;  // 5 pixels per unit of force
  }
  void endForces(double ni, double vi, double mi, double nf, double vf, double mf) {
    const double v[] = {ni, vi, mi, nf, vf, mf};
    for (int k = 1; k <= 6; ++k) res.esf(1, k) = v[k - 1];
  }
};

QVector<CanvasOp> linesIn(const plat::RecordingCanvas& c, const QColor& color) {
  QVector<CanvasOp> out;
  for (const auto& op : c.opsOf(Kind::Line))
    if (op.pen.color == color) out << op;
  return out;
}

}  // namespace

struct SideCase {
  const char* name;
  DiagramKind kind;
  bool leftToRight;
  int expectedDy;  // screen offset of the plotted value at the start node
};

TEST(Diagrams, PositiveValuesArePlottedOnTheSideTheirConventionGives) {
  // N = 2, V = 2 and M = 2 along the whole bar, 5 pixels per unit: 10 pixels off.
  const SideCase cases[] = {
      {"N left to right: above", DiagramKind::Normal, true, -10},
      {"V left to right: above", DiagramKind::Shear, true, -10},
      {"M left to right: below", DiagramKind::Moment, true, 10},
      {"N right to left: below", DiagramKind::Normal, false, 10},
      {"V right to left: below", DiagramKind::Shear, false, 10},
      {"M right to left: above", DiagramKind::Moment, false, -10},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    OneBar f(tc.leftToRight);
    if (tc.kind == DiagramKind::Shear)
      f.endForces(0, 2, 0, 0, 2, 8);  // V = (Mf - Mi) / L
    else
      f.endForces(2, 0, 2, 2, 0, 2);
    plat::RecordingCanvas c;
    framelab::DrawDiagram(c, tc.kind, f.m, f.res, f.view);

    const QColor outline = tc.kind == DiagramKind::Normal  ? kGreen
                           : tc.kind == DiagramKind::Shear ? kOlive
                                                           : kRed;
    const auto lines = linesIn(c, outline);
    ASSERT_GE(lines.size(), 3);
    const QPoint start(tc.leftToRight ? 20 : 220, 50);
    const QPoint end(tc.leftToRight ? 220 : 20, 50);
    EXPECT_EQ(lines.front().points[0], start);
    EXPECT_EQ(lines.front().points[1], start + QPoint(0, tc.expectedDy));
    EXPECT_EQ(lines.back().points[0], end + QPoint(0, tc.expectedDy));
    EXPECT_EQ(lines.back().points[1], end);

    const auto strokes = linesIn(c, kSilver);
    ASSERT_EQ(strokes.size(), 3);  // inner samples 1..3 of 4 segments
    for (const auto& s : strokes) EXPECT_EQ(s.points[1] - s.points[0], QPoint(0, tc.expectedDy));
  }
}

// At a deep zoom with a steep scale an offset saturated the integers, and
// adding it to its screen position, or turning its sign, overflowed: the
// value was plotted on the wrong side, far across the screen. Offsets stay
// within the screen limit, on their own side.
TEST(Diagrams, HugeValuesAtAnyScaleStayOnTheirSideInsideTheIntegers) {
  const struct {
    DiagramKind kind;
    double value;
    int side;  // sign of the screen offset of the plotted value
  } cases[] = {
      {DiagramKind::Normal, 2, -1}, {DiagramKind::Normal, -2, 1}, {DiagramKind::Shear, 2, -1},
      {DiagramKind::Shear, -2, 1},  {DiagramKind::Moment, 2, 1},  {DiagramKind::Moment, -2, -1},
  };
  for (const double fesc : {1e9, 1e300})
    for (const auto& tc : cases) {
      SCOPED_TRACE(testing::Message() << fesc << " " << int(tc.kind) << " " << tc.value);
      OneBar f;
      f.view.fesc = fesc;
      const double v = tc.value;
      if (tc.kind == DiagramKind::Shear)
        f.endForces(0, v, 0, 0, v, 4 * v);
      else
        f.endForces(v, 0, v, v, 0, v);
      plat::RecordingCanvas c;
      framelab::DrawDiagram(c, tc.kind, f.m, f.res, f.view);
      ASSERT_FALSE(c.ops().isEmpty());
      for (const auto& op : c.ops())
        for (const QPoint& p : op.points) {
          EXPECT_LE(std::abs(qint64(p.y()) - 50), 2 * framelab::View::kScreenLimit);
          if (p.y() != 50) EXPECT_EQ(p.y() > 50 ? 1 : -1, tc.side);
          EXPECT_GE(p.x(), 20);
          EXPECT_LE(p.x(), 220);
        }
    }
  // The deformed shape, both ways.
  for (const double d : {-1.0, 1.0}) {
    OneBar f;
    f.view.fesc = 1e300;
    f.res.fg(5, 1) = d;
    plat::RecordingCanvas c;
    framelab::DrawDeformed(c, f.m, f.res, f.view);
    const auto lines = c.opsOf(Kind::Line);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.back().points[1].y() < 50, d > 0);
  }
}

TEST(Diagrams, HatchingComesBeforeTheOutline) {
  OneBar f;
  f.endForces(2, 0, 2, 2, 0, 2);
  plat::RecordingCanvas c;
  framelab::DrawNormalDiagram(c, f.m, f.res, f.view);
  const auto lines = c.opsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 6);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i].pen.color, kSilver);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(lines[i].pen.color, kGreen);
  EXPECT_EQ(lines[0].points[0], QPoint(70, 50));
  EXPECT_EQ(lines[1].points[0], QPoint(120, 50));
  EXPECT_EQ(lines[2].points[0], QPoint(170, 50));
}

struct SpanCase {
  const char* name;
  bool leftToRight;
  double q;  // along local y
  double vi, vf;
};

TEST(Diagrams, SimplySupportedBeamShowsItsSpanExtremeAtMidSpanOnTheStretchedSide) {
  // Downward load of 1 per unit length on a span of 4: M at mid-span is
  // q L^2 / 8 = 2, drawn 10 pixels long below the beam whichever way it runs.
  const SpanCase cases[] = {
      {"left to right", true, -1, 2, -2},
      {"right to left", false, 1, -2, 2},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    OneBar f(tc.leftToRight);
    f.m.cargd[1][1] = tc.q;
    f.endForces(0, tc.vi, 0, 0, tc.vf, 0);
    plat::RecordingCanvas c;
    framelab::DrawMomentDiagram(c, f.m, f.res, f.view);

    const auto red = linesIn(c, kRed);
    ASSERT_EQ(red.size(), 4 + 2 + 1);  // outline of 4 segments with its two ends, then the stroke
    EXPECT_EQ(red.back().points[0], QPoint(120, 50));
    EXPECT_EQ(red.back().points[1], QPoint(120, 60));
    // The outline passes through the mid-span sample at the same ordinate.
    EXPECT_EQ(red[2].points[1], QPoint(120, 60));
  }
}

TEST(Diagrams, BarWithoutDistributedLoadHasNoSpanExtremeStroke) {
  OneBar f;
  f.endForces(0, 1, -2, 0, 1, 2);
  plat::RecordingCanvas c;
  framelab::DrawMomentDiagram(c, f.m, f.res, f.view);
  const auto red = linesIn(c, kRed);
  ASSERT_EQ(red.size(), 6);
  EXPECT_EQ(red.back().points[1], QPoint(220, 50));
}

TEST(Diagrams, BarWithASingleSegmentGetsNoHatchingAndStraightCurves) {
  for (int nseg : {1, 0}) {
    SCOPED_TRACE(nseg);
    OneBar f;
    f.view.nseg = nseg;
    f.m.cargd[1][1] = -1;
    f.endForces(1, 2, 0, 1, -2, 0);
    f.res.fg(5, 1) = -0.1;
    for (DiagramKind kind :
         {DiagramKind::Deformed, DiagramKind::Normal, DiagramKind::Shear, DiagramKind::Moment}) {
      plat::RecordingCanvas c;
      framelab::DrawDiagram(c, kind, f.m, f.res, f.view);
      EXPECT_TRUE(linesIn(c, kSilver).isEmpty());
      const int expected = kind == DiagramKind::Deformed ? 1 : 3;
      // The moment adds the stroke of its span extreme.
      const int stroke = kind == DiagramKind::Moment ? 1 : 0;
      EXPECT_EQ(c.opsOf(Kind::Line).size(), expected + stroke);
    }
  }
}

TEST(Diagrams, ZeroScaleLaysEveryDiagramOnItsBars) {
  OneBar f;
  f.view.fesc = 0;
  f.m.cargd[1][1] = -1;
  f.endForces(3, 2, 1, 3, -2, -1);
  f.res.fg(2, 1) = 0.5;
  f.res.fg(4, 1) = 0.3;
  f.res.fg(5, 1) = -0.7;
  for (DiagramKind kind :
       {DiagramKind::Deformed, DiagramKind::Normal, DiagramKind::Shear, DiagramKind::Moment}) {
    plat::RecordingCanvas c;
    framelab::DrawDiagram(c, kind, f.m, f.res, f.view);
    ASSERT_FALSE(c.ops().isEmpty());
    for (const auto& op : c.ops())
      for (const QPoint& p : op.points) {
        EXPECT_EQ(p.y(), 50);
        EXPECT_GE(p.x(), 20);
        EXPECT_LE(p.x(), 220);
      }
  }
}

// Beside a bar a billion times shorter, the bar asked for the largest integer
// of samples: the drawing ran for minutes. It is drawn with the bounded count.
TEST(Diagrams, ABarABillionTimesTheShortestIsDrawnWithTheBoundedSamples) {
  OneBar f;
  f.m.lmin = 4e-9;
  f.m.cargd[1][1] = -1;
  f.endForces(1, 2, 0, 1, -2, 0);
  for (DiagramKind kind : {DiagramKind::Normal, DiagramKind::Moment}) {
    plat::RecordingCanvas c;
    framelab::DrawDiagram(c, kind, f.m, f.res, f.view);
    EXPECT_EQ(linesIn(c, kSilver).size(), framelab::kMaxBarSegments - 1);
  }
}

TEST(Diagrams, DeformedShapeJoinsTheDisplacedNodesThroughTheBarCurve) {
  OneBar f;
  f.view.fesc = 1;        // 50 pixels per unit of displacement
  f.res.fg(5, 1) = -0.2;  // end node moves down; no end forces, so the bar stays straight
  plat::RecordingCanvas c;
  framelab::DrawDeformed(c, f.m, f.res, f.view);
  const auto lines = c.opsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0].points[0], QPoint(20, 50));
  EXPECT_EQ(lines[1].points[1], QPoint(120, 55));
  EXPECT_EQ(lines[3].points[1], QPoint(220, 60));
  for (const auto& l : lines) EXPECT_EQ(l.pen.color, kBlue);
}

TEST(Diagrams, NothingIsDrawnForACaseTheResultsDoNotHold) {
  OneBar f;
  f.endForces(2, 0, 2, 2, 0, 2);
  f.view.icarg = 2;
  plat::RecordingCanvas c;
  framelab::DrawNormalDiagram(c, f.m, f.res, f.view);
  EXPECT_TRUE(c.ops().isEmpty());
}

TEST(Diagrams, ScaleFollowsTheScaleBarAndIsEmptyForAZeroMaximum) {
  plat::setDecimalSeparator(',');
  const auto none = framelab::diagramScale(0, 4, 10);
  EXPECT_EQ(none.fesc, 0);
  EXPECT_EQ(none.text, "");
  const auto tenth = framelab::diagramScale(2, 4, 10);
  EXPECT_DOUBLE_EQ(tenth.fesc, 0.2);
  EXPECT_EQ(tenth.text, "2,000E-1");
  const auto flat = framelab::diagramScale(2, 4, 0);
  EXPECT_EQ(flat.fesc, 0);
  EXPECT_EQ(flat.text, "0,000E+0");
  plat::setDecimalSeparator('.');
}

TEST(Diagrams, EachViewTakesItsOwnMaximumAndStructureColour) {
  AnalysisResults res;
  res.nmaxabs = 1;
  res.vmaxabs = 2;
  res.mmaxabs = 3;
  const framelab::DiagramMaxima curves{0.5, 4};
  EXPECT_EQ(framelab::viewMaximum(DiagramKind::Deformed, res, curves), 0.5);
  EXPECT_EQ(framelab::viewMaximum(DiagramKind::Normal, res, curves), 1);
  EXPECT_EQ(framelab::viewMaximum(DiagramKind::Shear, res, curves), 2);
  EXPECT_EQ(framelab::viewMaximum(DiagramKind::Moment, res, curves), 4);
  EXPECT_EQ(framelab::structureColorFor(DiagramKind::Deformed), kSilver);
  EXPECT_EQ(framelab::structureColorFor(DiagramKind::Moment), kBlue);
}

TEST(Diagrams, MomentDiagramOfAUniformlyLoadedBeamPaintsTheseRealPixels) {
  OneBar f;
  f.view.fesc = 0.12;  // 6 pixels per unit of moment, so no ordinate falls on a half
  f.m.cargd[1][1] = -1;
  f.endForces(0, 2, 0, 0, -2, 0);
  QImage img(240, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  plat::ImageCanvas c(&img);
  framelab::DrawMomentDiagram(c, f.m, f.res, f.view);

  auto at = [&](int x, int y) { return QColor(img.pixel(x, y)); };
  // Hatch strokes at the quarter points (M = 1.5: 9 pixels, the last left out)...
  for (int y = 50; y < 59; ++y) {
    EXPECT_EQ(at(70, y), kSilver) << y;
    EXPECT_EQ(at(170, y), kSilver) << y;
  }
  // ...covered at mid-span by the red stroke of the span extreme (M = 2: 12 pixels).
  for (int y = 50; y < 62; ++y) EXPECT_EQ(at(120, y), kRed) << y;
  // The outline over them, through its vertices.
  EXPECT_EQ(at(70, 59), kRed);
  EXPECT_EQ(at(120, 62), kRed);
  EXPECT_EQ(at(170, 59), kRed);
  // Nothing above the beam, and the outline crosses a column once between vertices.
  for (int x = 0; x < 240; ++x)
    for (int y = 0; y < 50; ++y) ASSERT_EQ(at(x, y), QColor(Qt::white)) << x << "," << y;
  int redInColumn = 0;
  for (int y = 51; y < 70; ++y) redInColumn += at(95, y) == kRed;
  EXPECT_EQ(redInColumn, 1);
  EXPECT_EQ(at(95, 50), QColor(Qt::white));
}

// The same beam through the real analysis: a sign slip between the end forces
// and the drawing would put the moment on the compressed side, or bend the
// deformed shape upwards under a downward load.
TEST(Diagrams, AnalysedBeamBendsDownAndPlotsItsMomentBelowWhicheverWayItRuns) {
  for (bool leftToRight : {true, false}) {
    SCOPED_TRACE(leftToRight ? "left to right" : "right to left");
    framelab::testmodels::Frame fr(2e8, 0.01, 1e-4);
    const int a = fr.node(leftToRight ? 0 : 4, 0, 2);
    const int b = fr.node(leftToRight ? 4 : 0, 0, 1);
    fr.bar(a, b);
    fr.barLoad(1, 1, leftToRight ? -1 : 1);  // downward either way
    for (int n = 1; n <= 2; ++n) {
      fr.m.nos[n].xtela = 20 + plat::Round(fr.m.nos[n].x * 50);
      fr.m.nos[n].ytela = 50;
    }
    framelab::Analysis analysis;
    analysis.RunAnalysis(fr.m);
    const AnalysisResults& res = analysis.results();

    DiagramView view;
    view.icarg = 1;
    view.nseg = 4;
    view.G = 50;
    view.fesc = 0.1;
    plat::RecordingCanvas moment;
    framelab::DrawMomentDiagram(moment, fr.m, res, view);
    const auto red = linesIn(moment, kRed);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_EQ(red.back().points[0], QPoint(120, 50));
    EXPECT_EQ(red.back().points[1], QPoint(120, 60));

    // The largest deflection, at mid-span, drawn as a tenth of the bar: 20 pixels down.
    const double dmax =
        framelab::ComputeDiagramMaxima(fr.m, res, view.nseg, {res.dmax, res.mmaxabs}).dmax;
    view.fesc = framelab::diagramScale(dmax, fr.m.lmax, 10).fesc;
    plat::RecordingCanvas deformed;
    framelab::DrawDeformed(deformed, fr.m, res, view);
    const auto lines = deformed.opsOf(Kind::Line);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1].points[1], QPoint(120, 70));
  }
}
