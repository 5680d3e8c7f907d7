// The model layers on the recording canvas: bars, hinges, nodes, numbers and
// grid, and the order in which the main window draws them. Guards against
// hinge dots placed along the wrong direction, selected and picked items in
// the wrong colours, the picked node shown while bars are drawn, a hidden
// grid that still paints, and layers that cover each other in the wrong order.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>

#include "AnalysisTestModels.h"
#include "ProgramFixture.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/drawing/ModelDrawing.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "platform/canvas/Canvas.h"

namespace framelab {
namespace {

using Kind = plat::CanvasOp::Kind;

// Two nodes at the given pixels joined by bar 1.
Model oneBar(QPoint a, QPoint b, int tipel, double cosang, double senang) {
  // Only screen coordinates are set, since DrawStructure draws from xtela and ytela. cosang and
  // senang are passed in directly rather than derived from the points, so a case can set the hinge
  // direction on its own. Model arrays are read from index 1, so the two appended nodes are 1 and
  // 2, matching noi and nof.
  Model m;
  TNo n;
  n.xtela = a.x();
  n.ytela = a.y();
  m.nos.append(n);
  n.xtela = b.x();
  n.ytela = b.y();
  m.nos.append(n);
  TBar bar;
  bar.noi = 1;
  bar.nof = 2;
  bar.tipel = tipel;
  bar.cosang = cosang;
  bar.senang = senang;
  m.barras.append(bar);
  return m;
}

// Hinge dots are the black ellipses; node dots take the structure colour or red or fuchsia, so
// this filter leaves only hinges.
QVector<plat::CanvasOp> blackEllipses(const plat::RecordingCanvas& c) {
  QVector<plat::CanvasOp> out;
  for (const auto& op : c.opsOf(Kind::Ellipse))
    if (op.brush.color == colors::black) out << op;
  return out;
}

TEST(ModelDrawing, aBarWithoutHingeMarksIsOneLineBetweenItsNodes) {
  // With the hinge flag false, tipel 1 to 4 all give one node-to-node line and no black dot.
  for (int tipel : {1, 2, 3, 4}) {
    Model m = oneBar({10, 100}, {110, 100}, tipel, 1, 0);
    plat::RecordingCanvas c;
    DrawStructure(c, m, colors::blue, {}, false);
    const auto lines = c.opsOf(Kind::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].points, (QVector<QPoint>{{10, 100}, {110, 100}}));
    EXPECT_EQ(lines[0].pen.color, colors::blue);
    EXPECT_EQ(lines[0].pen.style, plat::PenStyle::Solid);
    EXPECT_TRUE(blackEllipses(c).isEmpty()) << tipel;
  }
}

// Hinge dots sit 6 pixels inside the bar along its direction and the line
// stops at them; the screen y runs down, so a rising bar moves up.
TEST(ModelDrawing, hingeDotsSitSixPixelsInsideTheBarAndTheLineStopsAtThem) {
  struct Case {
    int tipel;
    QPoint from, to;
    double c, s;
    QVector<QPoint> line;
    QVector<QPoint> dots;  // centres
  };
  const double r = std::sqrt(0.5);
  const Case cases[] = {
      {4, {10, 100}, {110, 100}, 1, 0, {{16, 100}, {104, 100}}, {{16, 100}, {104, 100}}},
      {3, {10, 100}, {110, 100}, 1, 0, {{16, 100}, {110, 100}}, {{16, 100}}},
      {2, {10, 100}, {110, 100}, 1, 0, {{10, 100}, {104, 100}}, {{104, 100}}},
      {4, {50, 200}, {50, 100}, 0, 1, {{50, 194}, {50, 106}}, {{50, 194}, {50, 106}}},
      // Round(6 * 0.7071) = 4 on both axes.
      {4, {0, 100}, {100, 0}, r, r, {{4, 96}, {96, 4}}, {{4, 96}, {96, 4}}},
  };
  for (const Case& k : cases) {
    Model m = oneBar(k.from, k.to, k.tipel, k.c, k.s);
    plat::RecordingCanvas c;
    DrawStructure(c, m, colors::blue, {}, true);
    const auto lines = c.opsOf(Kind::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].points, k.line) << k.tipel;
    const auto dots = blackEllipses(c);
    ASSERT_EQ(dots.size(), k.dots.size()) << k.tipel;
    for (int i = 0; i < dots.size(); ++i) {
      const QPoint centre = k.dots[i];
      // A dot is the ellipse in the box from centre - (2, 2) to centre + (2, 2).
      EXPECT_EQ(dots[i].points, (QVector<QPoint>{centre - QPoint(2, 2), centre + QPoint(2, 2)}));
      EXPECT_EQ(dots[i].pen.color, colors::black);
    }
  }
}

TEST(ModelDrawing, selectedBarsAreDottedRedOverWhiteAndThePickedBarIsFuchsia) {
  struct Case {
    bool sel;
    bool picked;
    QColor color;
    plat::PenStyle style;
  };
  // A picked bar takes fuchsia over the red of selection, while selection alone decides the dotted
  // style.
  const Case cases[] = {
      {false, false, colors::blue, plat::PenStyle::Solid},
      {true, false, colors::red, plat::PenStyle::Dot},
      {false, true, colors::fuchsia, plat::PenStyle::Solid},
      {true, true, colors::fuchsia, plat::PenStyle::Dot},
  };
  for (const Case& k : cases) {
    Model m = oneBar({0, 0}, {50, 0}, 1, 1, 0);
    m.barras[1].sel = k.sel;
    PickState pick;
    pick.barcapt = k.picked ? 1 : 0;
    plat::RecordingCanvas c;
    DrawStructure(c, m, colors::blue, pick, false);
    const auto line = c.opsOf(Kind::Line).at(0);
    EXPECT_EQ(line.pen.color, k.color);
    EXPECT_EQ(line.pen.style, k.style);
    // Only a selected bar that is not picked is checked for the white brush under its dotted red
    // pen.
    if (k.sel && !k.picked) {
      EXPECT_EQ(line.brush.color, colors::white);
    }
  }
}

TEST(ModelDrawing, nodeDotsAreRedWhenSelectedAndFuchsiaWhenPickedInSelectMode) {
  Model m = oneBar({0, 0}, {50, 0}, 1, 1, 0);
  TNo third;
  third.xtela = 80;
  m.nos.append(third);
  m.nos[2].sel = true;
  struct Case {
    ToolMode modo;
    QColor node1, node2;
  };
  // Node 1 is the picked node and shows fuchsia only in Select mode; while bars are drawn it keeps
  // the plain colour. Node 2, selected, is red in both modes.
  for (const Case& k : {Case{ToolMode::Select, colors::fuchsia, colors::red},
                        Case{ToolMode::BarDrawing, colors::blue, colors::red}}) {
    plat::RecordingCanvas c;
    PickState pick;
    pick.nocapt = 1;
    pick.modo = k.modo;
    DrawStructure(c, m, colors::blue, pick, false);
    const auto dots = c.opsOf(Kind::Ellipse);
    ASSERT_EQ(dots.size(), 3);
    EXPECT_EQ(dots[0].brush.color, k.node1) << int(k.modo);
    EXPECT_EQ(dots[0].pen.color, k.node1);
    EXPECT_EQ(dots[1].brush.color, k.node2);
    EXPECT_EQ(dots[2].brush.color, colors::blue);
    // The third node sits at (80, 0), so its dot spans (78, -2) to (82, 2), the same 2-pixel
    // radius as a hinge dot.
    EXPECT_EQ(dots[2].points, (QVector<QPoint>{{78, -2}, {82, 2}}));
  }
}

TEST(ModelDrawing, theStructureColourIsTheCallersForPlainItems) {
  Model m = oneBar({0, 0}, {50, 0}, 1, 1, 0);
  plat::RecordingCanvas c;
  DrawStructure(c, m, QColor(0, 128, 0), {}, false);
  // The caller's colour reaches both the bar line and the plain node dot.
  EXPECT_EQ(c.opsOf(Kind::Line).at(0).pen.color, QColor(0, 128, 0));
  EXPECT_EQ(c.opsOf(Kind::Ellipse).at(0).brush.color, QColor(0, 128, 0));
}

TEST(ModelDrawing, numbersSitAtNodesAndAtBarMidpointsRoundedToEven) {
  Model m = oneBar({11, 20}, {16, 31}, 1, 1, 0);  // midpoint (13.5, 25.5) -> (14, 26)
  plat::RecordingCanvas c;
  DrawNodeNumbers(c, m);
  DrawBarNumbers(c, m);
  const auto texts = c.opsOf(Kind::Text);
  ASSERT_EQ(texts.size(), 3);
  EXPECT_EQ(texts[0].text, QStringLiteral("1"));
  EXPECT_EQ(texts[0].points[0], QPoint(11, 20));
  EXPECT_EQ(texts[0].font.color, colors::black);
  EXPECT_EQ(texts[0].brush.color, colors::white);
  EXPECT_EQ(texts[0].brush.style, plat::BrushStyle::Solid);
  // Node numbers come first, so texts[2] is the bar number. It is blue, while node numbers are
  // black on a solid white box.
  EXPECT_EQ(texts[2].text, QStringLiteral("1"));
  EXPECT_EQ(texts[2].points[0], QPoint(14, 26));
  EXPECT_EQ(texts[2].font.color, colors::blue);
}

TEST(ModelDrawing, theCaptureMarkIsANotXorRedSquareThatASecondDrawingErases) {
  plat::RecordingCanvas c;
  DrawCaptureMark(c, 40, 50);
  const auto r = c.opsOf(Kind::Rectangle).at(0);
  // The square is 8 x 8 around (40, 50), from 4 px before to 4 px after the point on each axis.
  EXPECT_EQ(r.points, (QVector<QPoint>{{36, 46}, {44, 54}}));
  EXPECT_EQ(r.pen.color, colors::red);
  EXPECT_EQ(r.pen.mode, plat::PenMode::NotXor);
  EXPECT_EQ(r.brush.style, plat::BrushStyle::Clear);

  // A real image shows the NotXor effect that a recording cannot: a second drawing at the same
  // place restores every pixel.
  QImage image(80, 80, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage before = image.copy();
  plat::ImageCanvas ic(&image);
  DrawCaptureMark(ic, 40, 50);
  EXPECT_NE(image, before);
  DrawCaptureMark(ic, 40, 50);
  EXPECT_EQ(image, before);
}

using MainWindowDrawing = ProgramTest;

// A model on the main window: grid, three nodes, two bars.
void fillSmallModel() {
  Model& m = FBase->model;
  // A 2 x 1 grid has 3 x 2 = 6 points. The nodes at (0, 0), (1, 1) and (2, 0) are joined by bars
  // 1-2 and 2-3.
  testmodels::addDrawingGrid(m, 2, 1, 1, 1);
  m.gridvis = true;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 1.0}, {2.0, 0.0}}) addNode(m, x, y, 0, 0);
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}}) addBar(m, a, b);
  FBase->EnterModelState();
  FBase->MMEnqTrabClick();
}

TEST_F(MainWindowDrawing, layersComeInOrderClearGridStructureNodeNumbersBarNumbers) {
  fillSmallModel();
  // Ticking these display options turns on the node-number and bar-number layers.
  FPropr->CheckBoxNno->setChecked(true);
  FPropr->CheckBoxNbar->setChecked(true);
  plat::RecordingCanvas c;
  FBase->DrawLayers(c);
  const auto& ops = c.ops();
  ASSERT_FALSE(ops.isEmpty());
  EXPECT_EQ(ops.front().kind, Kind::FillRect);
  // The first operation fills the whole 500 x 392 canvas white, from corner (0, 0) to (500, 392).
  EXPECT_EQ(ops.front().points, (QVector<QPoint>{{0, 0}, {500, 392}}));
  EXPECT_EQ(ops.front().brush.color, colors::white);
  // Kinds in the order they first appear.
  QVector<Kind> firsts;
  for (const auto& op : ops)
    if (!firsts.contains(op.kind)) firsts << op.kind;
  EXPECT_EQ(firsts,
            (QVector<Kind>{Kind::FillRect, Kind::Pixel, Kind::Line, Kind::Ellipse, Kind::Text}));
  const QStringList texts = c.texts();
  // Three node numbers, then two bar numbers, matching the layer order.
  EXPECT_EQ(texts, (QStringList{"1", "2", "3", "1", "2"}));
  // One pixel for each of the 6 grid points.
  EXPECT_EQ(c.opsOf(Kind::Pixel).size(), 6);
}

TEST_F(MainWindowDrawing, aHiddenGridAndUntickedOptionsDrawNothingOfThem) {
  fillSmallModel();
  // The number options start unticked in the fixture, so with the grid hidden only the two bar
  // lines remain among these kinds.
  FBase->model.gridvis = false;
  plat::RecordingCanvas c;
  FBase->DrawLayers(c);
  EXPECT_TRUE(c.opsOf(Kind::Pixel).isEmpty());
  EXPECT_TRUE(c.texts().isEmpty());
  EXPECT_EQ(c.opsOf(Kind::Line).size(), 2);
}

TEST_F(MainWindowDrawing, theRedrawPaintsTheBitmapAndTheFitPutsTheGridInItsPlace) {
  fillSmallModel();
  // A 2 x 1 grid: scale (500 - 60) / 2 = 220, point (0, 0) at (30, 306).
  EXPECT_EQ(FBase->model.pgrid[1].xtela, 30);
  EXPECT_EQ(FBase->model.pgrid[1].ytela, 306);
  FBase->RedrawScreen();
  EXPECT_EQ(FBase->bmptela.pixelColor(0, 0), colors::white);
  // The redraw paints node 2's dot in the default structure blue at its fitted screen point.
  EXPECT_EQ(FBase->bmptela.pixelColor(FBase->model.nos[2].xtela, FBase->model.nos[2].ytela),
            colors::blue);
}

TEST_F(MainWindowDrawing, thePaintHandlerDrawsOnlyWithAModel) {
  FBase->bmptela.fill(Qt::black);
  // Without a model the paint handler leaves the black bitmap alone; once a model exists it
  // redraws, clearing the bitmap to white.
  FBase->PaintBoxTelaPaint();
  EXPECT_EQ(FBase->bmptela.pixelColor(5, 5), QColor(Qt::black));
  fillSmallModel();
  FBase->bmptela.fill(Qt::black);
  FBase->PaintBoxTelaPaint();
  EXPECT_EQ(FBase->bmptela.pixelColor(5, 5), colors::white);
}

}  // namespace
}  // namespace framelab
