// The rules of the canvas editor without a window: what a move captures,
// what a click picks or draws, what a dragged rectangle selects or zooms to,
// what a typed point adds, what Esc and a right click take back, and what
// the window is told to show for each. The feedback figures are drawn in
// not-xor, so every figure drawn must be drawn once more at the same place
// to go, or stray lines and marks pile up on the canvas; a rectangle of no
// size must neither divide by zero nor select anything; no cancel may leave
// a node behind or a capture on a node that is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "framelab/core/DrawingGrid.h"
#include "framelab/core/Editor.h"
#include "framelab/core/Model.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/core/View.h"

namespace framelab {

// Found by the test framework beside the step's own namespace.
void PrintTo(const CanvasStep& s, std::ostream* os) {
  *os << "step " << int(s.kind) << " (" << s.a.x() << "," << s.a.y() << ")-(" << s.b.x() << ","
      << s.b.y() << ")";
}

namespace {

// One event of a sequence. A click is two moves to the point, a press and a
// release, as a hand that comes to rest before it clicks.
struct Ev {
  // Each kind maps to one editor call in answer(), except Click and RightClick, which become four
  // calls, SnapGrid, which only checks the box, and Redraw, which makes an answer holding a single
  // Redraw step without calling the editor.
  enum Kind {
    Move,
    Click,
    RightClick,
    Press,
    Release,
    Type,
    Esc,
    Bar,
    Sequence,
    Leave,
    ZoomRect,
    NodeBarRect,
    NodeRect,
    BarRect,
    Pan,
    SnapGrid,
    Redraw,  // the picture drawn again by another command (a dialog, the grid box)
  };
  // Not explicit, so a bare kind such as Ev::Bar converts to an Ev inside the braced event lists
  // the tests pass to run().
  Ev(Kind k) : kind(k) {}
  // The point is used by Move, Click, RightClick, Press and Release; other kinds leave it at
  // QPoint's default.
  Ev(Kind k, QPoint q) : kind(k), p(q) {}
  // Only Type reads the text. The pointer is kept as given, so it must outlive the Ev; string
  // literals always do.
  Ev(Kind k, const char* t) : kind(k), text(t) {}
  Kind kind;
  QPoint p;
  // Defaults to an empty literal so every Ev carries a valid C string even when it is not a Type
  // event.
  const char* text = "";
};

// Grid point (i, j) of the default drawing grid (8 x 4 spaces of 1.0) on the
// canvas of 500 x 392 pixels.
QPoint grid(int i, int j) {
  // Each space of 1.0 is 55 pixels, and world (0, 0) sits at pixel (30, 306). Screen y grows
  // downward, so j is subtracted. grid(4, 2) = (250, 196) is the centre of the 500 x 392 canvas,
  // and grid(8, 4) = (470, 86).
  return {30 + 55 * i, 306 - 55 * j};
}

// Each test gets a new model holding only the drawing grid, a view fitted to kCanvas, and an
// editor wired to both and to the modelo, analise and separator fields below.
class EditorRules : public ::testing::Test {
 protected:
  // The steps run in this order: the model is cleared, the grid points are built, the view takes
  // its extents from them and fits the canvas, and the screen coordinates are written back into
  // the model. The first test checks that the resulting pixels match grid().
  void SetUp() override {
    model.resetToNew();
    // Eight by four spaces give 9 x 5 = 45 grid points, numbered from 1 in rows of 9 from the
    // bottom. pgrid[1] is (0, 0) and pgrid[45] is (8, 4).
    buildDrawingGrid(model, 1.0, 1.0, 8, 4);
    // Grid points are captured only while the grid is shown, so the fixture shows it from the
    // start.
    model.gridvis = true;
    view.reset(kCanvas.width(), kCanvas.height());
    view.computeGridExtents(model);
    view.fit(kCanvas.width(), kCanvas.height());
    view.updateScreenCoords(model);
  }

  // Adds a node at world (x, y) and gives it the pixel position the current view computes. It
  // returns what addNode returns.
  int node(double x, double y) { return addNode(model, x, y, view.screenX(x), view.screenY(y)); }
  // Joins two existing node numbers with a bar through addBar.
  int bar(int a, int b) { return addBar(model, a, b); }

  // Every answer of the editor goes to the canvas, when a test keeps one.
  EditorAnswer run(const Ev& e) {
    // The answer passes through shown() before it is returned, so a fixture that tracks the canvas
    // sees every answer, including those nobody checks.
    EditorAnswer a = answer(e);
    shown(a);
    return a;
  }
  // Only the last event's answer is returned; the earlier ones still reach shown() through run(e).
  EditorAnswer run(std::initializer_list<Ev> events) {
    EditorAnswer last;
    for (const Ev& e : events) last = run(e);
    return last;
  }
  // A hook that CanvasFigures overrides. Here it ignores the answer, so plain tests look only at
  // what they keep.
  virtual void shown(const EditorAnswer&) {}

  // Turns one test event into editor calls. For events that expand into several calls, only the
  // final answer is returned; the others go straight to shown().
  EditorAnswer answer(const Ev& e) {
    switch (e.kind) {
      case Ev::Move:
        return editor.move(e.p.x(), e.p.y());
      case Ev::Click:
      case Ev::RightClick: {
        // Two identical moves come first, so capture has settled at the point before the press.
        // Only the release answer reaches the caller, so a test checking run({Ev::Click,
        // p}).canvas sees just what the release drew.
        const MouseButton b = e.kind == Ev::Click ? MouseButton::Left : MouseButton::Right;
        shown(editor.move(e.p.x(), e.p.y()));
        shown(editor.move(e.p.x(), e.p.y()));
        shown(editor.press(b, e.p.x(), e.p.y()));
        // A release also gets the canvas size, which rectangle completion receives alongside the
        // points.
        return editor.release(b, e.p.x(), e.p.y(), kCanvas);
      }
      case Ev::Press:
        return editor.press(MouseButton::Left, e.p.x(), e.p.y());
      case Ev::Release:
        return editor.release(MouseButton::Left, e.p.x(), e.p.y(), kCanvas);
      case Ev::Type:
        // The fixture's separator goes with the text; TypedPointsUnderADecimalComma switches it to
        // a comma before typing.
        return editor.typedPoint(QString::fromUtf8(e.text), separator);
      case Ev::Esc:
        return editor.escape();
      case Ev::Bar:
        return editor.enterBarDrawing();
      // Enters bar drawing and then switches it to a sequence. The answer kept is the one from
      // enterBarDrawing.
      case Ev::Sequence: {
        EditorAnswer a = editor.enterBarDrawing();
        editor.drawSequence();
        return a;
      }
      case Ev::Leave:
        return editor.leaveMode();
      case Ev::ZoomRect:
        return editor.enterRectangle(RectangleUse::Zoom);
      case Ev::NodeBarRect:
        return editor.enterRectangle(RectangleUse::NodesAndBars);
      case Ev::NodeRect:
        return editor.enterRectangle(RectangleUse::Nodes);
      case Ev::BarRect:
        return editor.enterRectangle(RectangleUse::Bars);
      case Ev::Pan:
        // Outside Select mode the current mode is left first, and that answer goes to shown(), so
        // its erasures reach the canvas model before panning begins.
        if (editor.modo != ToolMode::Select) shown(editor.leaveMode());
        return editor.enterPan();
      case Ev::SnapGrid:
        // Only checks the box. Whether grid capture actually turns on depends on the mode and on
        // the grid being shown, which the tests check through model.snapgrid.
        editor.checkSnapGrid(true);
        return {};
      case Ev::Redraw: {
        // Makes an answer as if another command had redrawn the whole picture, so CanvasFigures
        // wipes its canvas model exactly as the window would.
        EditorAnswer a;
        a.canvas.push_back({CanvasStep::Redraw, QPoint(), QPoint(), QRect()});
        return a;
      }
    }
    // A kind outside the enum gets an empty answer.
    return {};
  }

  // Its centre is (250, 196), which is grid(4, 2).
  static constexpr QSize kCanvas{500, 392};
  Model model;
  View view;
  // Tests change these after the editor is built (modelo to false, analise to true) and expect the
  // editor to act on the new values.
  bool modelo = true, analise = false;
  // A point is the decimal separator unless a test changes it.
  QChar separator = QLatin1Char('.');
  // Declared after model, view, modelo, analise and separator. Members are built in declaration
  // order, so everything the editor is given already exists when it is constructed.
  Editor editor{model, view, modelo, analise};
};

// A capture-mark step at p. The second point and the rectangle stay empty, as the editor's marks
// are compared whole.
CanvasStep markAt(QPoint p) {
  return {CanvasStep::CaptureMark, p, QPoint(), QRect()};
}

// Counts the steps of one kind in an answer, for tests that care how many redraws or erasures
// occurred rather than their order.
int count(const std::vector<CanvasStep>& steps, CanvasStep::Kind kind) {
  int n = 0;
  for (const CanvasStep& s : steps) n += s.kind == kind;
  return n;
}

// Grid point 1 is world (0, 0) at (30, 306). Point 45, the last of 9 x 5, is world (8, 4) at (470,
// 86).
TEST_F(EditorRules, TheGridOfTheFixtureLiesWhereTheCasesLookForIt) {
  EXPECT_EQ(QPoint(model.pgrid[1].xtela, model.pgrid[1].ytela), grid(0, 0));
  EXPECT_EQ(QPoint(model.pgrid[45].xtela, model.pgrid[45].ytela), grid(8, 4));
}

// ---------------------------------------------------------------- capture

TEST_F(EditorRules, ANodeIsCapturedAtEightPixelsAndReleasedAtNine) {
  // One node at (2, 2) with no grid capture, so only node capture is tested.
  node(2, 2);
  run({Ev::Bar});
  const QPoint p = grid(2, 2);
  // At 8 pixels the node is held: the read-out shows the node's own coordinates in red with its
  // label, and the cursor is hidden under the mark.
  EditorAnswer a = run({Ev::Move, p + QPoint(8, 0)});
  EXPECT_EQ(editor.nocapt, 1);
  EXPECT_EQ(a.readOut, (ReadOut{"2.000", "2.000", ReadOutColor::Red, "Nó 1"}));
  EXPECT_EQ(a.cursor, CanvasCursor::Hidden);
  EXPECT_EQ(a.canvas, std::vector<CanvasStep>{markAt(p)});
  // At 9 pixels the node is let go and the mouse's own position shows: 2 + 9 / 55 = 2.1636,
  // printed as "2.164".
  a = run({Ev::Move, p + QPoint(9, 0)});
  EXPECT_EQ(editor.nocapt, 0);
  EXPECT_EQ(a.readOut->color, ReadOutColor::Black);
  EXPECT_EQ(a.readOut->node, QString());
  EXPECT_EQ(a.readOut->x, QStringLiteral("2.164"));
  EXPECT_EQ(a.cursor, CanvasCursor::UpArrow);
  // The same mark again, which erases it.
  EXPECT_EQ(a.canvas, std::vector<CanvasStep>{markAt(p)});
}

// Before the snap box is checked, even 2 pixels off a grid point captures nothing.
TEST_F(EditorRules, GridPointsAreCapturedOnlyWithSnapGridAndTheGridShown) {
  run({Ev::Bar});
  run({Ev::Move, grid(1, 1) + QPoint(2, 0)});
  EXPECT_EQ(editor.pgcapt, 0);
  editor.checkSnapGrid(true);
  // Row 1 of 9 points, plus column 1, plus 1 because numbering starts at 1, gives 9 + 1 + 1 = 11.
  // The read-out is blue and carries no node label.
  EditorAnswer a = run({Ev::Move, grid(1, 1) + QPoint(1, 0)});
  EXPECT_EQ(editor.pgcapt, 11);  // (1, 1): row 1 of 9 points, second point
  EXPECT_EQ(a.readOut, (ReadOut{"1.000", "1.000", ReadOutColor::Blue, ""}));
  EXPECT_FALSE(editor.capturano);
  // At 20 pixels the grid point is let go. The test expects capturano, cleared while a grid point
  // was held, to be set again.
  run({Ev::Move, grid(1, 1) + QPoint(20, 0)});
  EXPECT_EQ(editor.pgcapt, 0);
  EXPECT_TRUE(editor.capturano);

  // Hiding the grid stops grid capture; showing it again restores it.
  a = editor.showGrid(false);
  EXPECT_FALSE(model.gridvis);
  EXPECT_EQ(a.snapBoxEnabled, false);
  EXPECT_FALSE(model.snapgrid);
  EXPECT_EQ(count(a.canvas, CanvasStep::Redraw), 1);
  run({Ev::Move, grid(2, 1)});
  EXPECT_EQ(editor.pgcapt, 0);
  // In bar drawing, with the box still checked, showing the grid again enables the box and
  // restores grid capture.
  a = editor.showGrid(true);
  EXPECT_EQ(a.snapBoxEnabled, true);
  EXPECT_TRUE(model.snapgrid);
}

// The editor is still in Select mode here, as no Ev::Bar was run.
TEST_F(EditorRules, OutsideBarDrawingTheGridBoxLeavesSnapGridOffAndNothingIsCaptured) {
  node(2, 2);
  editor.checkSnapGrid(true);
  // Even with the box checked, showing the grid outside bar drawing leaves the box disabled and
  // grid capture off.
  const EditorAnswer a = editor.showGrid(true);
  EXPECT_EQ(a.snapBoxEnabled, false);
  EXPECT_FALSE(model.snapgrid);
  run({Ev::Move, grid(2, 2)});
  EXPECT_EQ(editor.nocapt, 0);
  EXPECT_EQ(editor.pgcapt, 0);
}

// Node 1 stands exactly on grid point (3, 1).
TEST_F(EditorRules, ANodeOnAGridPointIsCapturedRatherThanThePoint) {
  node(3, 1);
  run({Ev::Bar, Ev::SnapGrid, {Ev::Move, grid(3, 1) + QPoint(1, 1)}});
  // The node wins over the grid point, and model.snapgrid is turned off while the node is held.
  EXPECT_EQ(editor.nocapt, 1);
  EXPECT_EQ(editor.pgcapt, 0);
  EXPECT_FALSE(model.snapgrid);
  // Released beyond 8 pixels, grid capture comes back on, and the grid
  // point under the mouse is taken at once.
  run({Ev::Move, grid(4, 1) + QPoint(0, 1)});
  EXPECT_EQ(editor.nocapt, 0);
  EXPECT_TRUE(model.snapgrid);
  // Grid point (4, 1) is row 1 of 9 points, column 4, counted from 1: 9 + 4 + 1 = 14. It is
  // captured on the same move that lets the node go.
  EXPECT_EQ(editor.pgcapt, 9 + 5);
}

// Each case is a pixel position and the two strings the read-out must show there, always black,
// with no node label.
TEST_F(EditorRules, TheReadOutShowsTheWorldCoordinatesUnderTheMouse) {
  struct Case {
    QPoint p;
    const char *x, *y;
  } cases[] = {
      {grid(2, 3), "2.000", "3.000"},
      {grid(2, 3) + QPoint(11, 0), "2.200", "3.000"},  // a fifth of a space
      {grid(0, 0) + QPoint(-11, 11), "-0.200", "-0.200"},
  };
  // With nothing to capture in Select mode, each move shows the world point under the mouse. One
  // pixel is 1 / 55 of a space, so 11 pixels is 0.2.
  for (const Case& c : cases) {
    const EditorAnswer a = run({Ev::Move, c.p});
    // ASSERT stops the case before dereferencing an empty read-out.
    ASSERT_TRUE(a.readOut);
    EXPECT_EQ(*a.readOut, (ReadOut{c.x, c.y, ReadOutColor::Black, ""})) << c.x;
  }
  // Without a model the mouse shows nothing and a release does nothing.
  modelo = false;
  EXPECT_FALSE(run({Ev::Move, grid(1, 1)}).readOut);
  // The node is added after modelo is cleared, so an unselected node stands under the release; it
  // stays unselected.
  node(1, 1);
  run({Ev::Release, grid(1, 1)});
  EXPECT_FALSE(model.nos[1].sel);
}

// ---------------------------------------------------------------- rectangles and pan

TEST_F(EditorRules, TheRubberRectangleFollowsTheMouseAndARightClickDropsIt) {
  // Clicking one corner sets the rectangle's anchor and makes retvis true. The rectangle has no
  // size until the mouse moves.
  run({Ev::NodeBarRect, {Ev::Click, QPoint(100, 100)}});
  EXPECT_TRUE(editor.retvis);
  // Each move draws the previous rectangle again to erase it, then the new one. The first previous
  // one runs from the anchor to itself.
  const EditorAnswer moved = run({Ev::Move, QPoint(200, 150)});
  const CanvasStep old{CanvasStep::RubberRectangle, QPoint(100, 100), QPoint(100, 100), QRect()};
  const CanvasStep now{CanvasStep::RubberRectangle, QPoint(100, 100), QPoint(200, 150), QRect()};
  EXPECT_EQ(moved.canvas, (std::vector<CanvasStep>{old, now}));
  // Called directly rather than through run(), so this answer is not passed to shown().
  const EditorAnswer right = editor.release(MouseButton::Right, 200, 150, kCanvas);
  // A right release erases the rectangle by drawing it once more. The mode and the use chosen
  // (retnosbarras) stay, so only the rectangle is dropped.
  EXPECT_EQ(right.canvas, std::vector<CanvasStep>{now});
  EXPECT_EQ(editor.modo, ToolMode::Rectangle);
  EXPECT_FALSE(editor.retvis);
  EXPECT_TRUE(editor.retnosbarras);
  // The next two left clicks make a new rectangle.
  node(1, 3);
  // The two clicks span world (0, 4) to (2, 2), which contains node (1, 3) strictly inside.
  // Completing the rectangle returns to Select mode.
  run({{Ev::Click, grid(0, 4)}, {Ev::Click, grid(2, 2)}});
  EXPECT_TRUE(model.nos[1].sel);
  EXPECT_EQ(editor.modo, ToolMode::Select);
}

// Two rectangles of no size: the same point twice, and two points on one row, which has no height.
// Neither may change the view or divide by its zero size.
TEST_F(EditorRules, AZoomWindowOfNoSizeLeavesTheViewAndEndsTheMode) {
  const View v = view;
  // Each pass enters zoom mode again, because the previous pass ended the mode.
  for (QPoint second : {QPoint(120, 120), QPoint(200, 120)}) {
    run({Ev::ZoomRect, {Ev::Click, QPoint(120, 120)}});
    const EditorAnswer a = run({Ev::Click, second});
    EXPECT_EQ(view.fzoom, v.fzoom);
    EXPECT_EQ(view.xorig, v.xorig);
    EXPECT_EQ(view.yorig, v.yorig);
    EXPECT_FALSE(a.viewChanged);
    EXPECT_EQ(editor.modo, ToolMode::Select);
    EXPECT_FALSE(editor.retzoom);
    EXPECT_TRUE(a.modeLeft);
    // The mode still ends with a full redraw, which also clears the rectangle.
    EXPECT_EQ(a.canvas.back().kind, CanvasStep::Redraw);
  }
}

// Node (4, 2) sits at grid(4, 2), which is the canvas centre, so it stays there after the zoom.
TEST_F(EditorRules, AZoomWindowBringsItsCentreToTheCanvasCentre) {
  node(4, 2);
  // 100 x 40 pixels around the centre of the grid: wider than the canvas
  // aspect, so the width fills the 500 pixels.
  const QPoint c = grid(4, 2);
  // The window is 100 x 40 pixels. 100 / 40 = 2.5 is wider than 500 / 392 ≈ 1.28, so the width
  // decides the zoom: 500 / 100 = 5.
  const EditorAnswer a =
      run({Ev::ZoomRect, {Ev::Click, c - QPoint(50, 20)}, {Ev::Click, c + QPoint(50, 20)}});
  EXPECT_TRUE(a.viewChanged);
  EXPECT_DOUBLE_EQ(view.fzoom, 5.0);
  EXPECT_EQ(model.nos[1].xtela, 250);
  EXPECT_EQ(model.nos[1].ytela, 196);
  // Grid point (0, 0) lay 250 - 30 = 220 pixels left of the centre. At five times the scale it
  // lies 1100 pixels left, at -850.
  EXPECT_EQ(model.pgrid[1].xtela, 250 - 5 * 220);
}

// Node 1 is at (1, 1) and node 2 at (3, 3). The rectangle runs from (0, 0) to 3 pixels beyond (1,
// 1) on both axes, so only node 1 is strictly inside.
TEST_F(EditorRules, ZoomAndNodeRectanglesChosenTogetherDoBoth) {
  node(1, 1);
  node(3, 3);
  // Completed within 5 pixels of node 1: the release selects by the
  // rectangle only, it is no pick.
  const EditorAnswer a = run({Ev::ZoomRect,
                              Ev::NodeRect,
                              {Ev::Click, grid(0, 0)},
                              {Ev::Click, grid(1, 1) + QPoint(3, -3)}});
  // The release lands about 4.2 pixels from node 1, yet the selection comes from the rectangle
  // alone; a pick would toggle node 1 a second time.
  EXPECT_TRUE(model.nos[1].sel);
  EXPECT_FALSE(model.nos[2].sel);
  EXPECT_EQ(model.nnosel, 1);
  EXPECT_EQ(a.indicators.nodePanel, QStringLiteral("1 nó(s) selecionado(s)"));
  EXPECT_EQ(a.indicators.nodeAssignments, true);
  EXPECT_FALSE(a.indicators.barPanel);
  // Zoom was chosen too, so the view also zoomed into the same rectangle.
  EXPECT_GT(view.fzoom, 1.0);
  EXPECT_EQ(editor.modo, ToolMode::Select);
}

// Nodes 1 to 3 lie at (1, 1), (2, 1) and (3, 1). Bar 1 joins nodes 1 and 2, bar 2 joins nodes 2
// and 3. Each case lists the selection it must leave.
TEST_F(EditorRules, RectanglesSelectWhatLiesStrictlyInside) {
  struct Case {
    const char* name;
    Ev::Kind use;
    QPoint from, to;
    bool node1, node2, node3, bar1, bar2;
  } cases[] = {
      // The right edge passes exactly through node 3.
      {"bars, edge through node 3", Ev::BarRect, grid(3, 2), grid(0, 0), false, false, false, true,
       false},
      {"nodes and bars, dragged up", Ev::NodeBarRect, grid(4, 0), grid(0, 2), true, true, true,
       true, true},
      {"nodes and bars, dragged down", Ev::NodeBarRect, grid(0, 2), grid(4, 0), true, true, true,
       true, true},
      {"nodes only", Ev::NodeRect, grid(0, 2), grid(4, 0), true, true, true, false, false},
      {"no height", Ev::NodeBarRect, grid(0, 1), grid(4, 1), false, false, false, false, false},
  };
  // In "bars, edge through node 3", x = 3 is the right edge, so node 3 and bar 2 are not strictly
  // inside while bar 1 is. Bar rectangles select no nodes.
  for (const Case& c : cases) {
    // SetUp clears the model and grid again, and editor.reset clears the editor, so the nodes are
    // numbered from 1 again and no selection carries over from the previous case.
    SetUp();
    editor.reset();
    node(1, 1);
    node(2, 1);
    node(3, 1);
    bar(1, 2);
    bar(2, 3);
    const EditorAnswer a = run({c.use, {Ev::Click, c.from}, {Ev::Click, c.to}});
    EXPECT_EQ(model.nos[1].sel, c.node1) << c.name;
    EXPECT_EQ(model.nos[2].sel, c.node2) << c.name;
    EXPECT_EQ(model.nos[3].sel, c.node3) << c.name;
    EXPECT_EQ(model.barras[1].sel, c.bar1) << c.name;
    EXPECT_EQ(model.barras[2].sel, c.bar2) << c.name;
    // Only a kind with something selected has its indicators refreshed.
    EXPECT_EQ(a.indicators.nodePanel.has_value(), model.nnosel > 0) << c.name;
    EXPECT_EQ(a.indicators.barPanel.has_value(), model.nbarsel > 0) << c.name;
    EXPECT_EQ(editor.modo, ToolMode::Select) << c.name;
  }
}

// Panning starts in Select mode, so answer() enters pan without leaving a mode first.
TEST_F(EditorRules, APanDragMovesThePictureNotTheModel) {
  node(2, 2);
  const QPoint p = grid(2, 2);
  run({Ev::Pan, {Ev::Press, QPoint(100, 100)}});
  EXPECT_TRUE(editor.arrastepan);
  // Each drag step moves the view at once and asks for one full redraw.
  const EditorAnswer step = run({Ev::Move, QPoint(103, 98)});
  EXPECT_TRUE(step.viewChanged);
  EXPECT_EQ(count(step.canvas, CanvasStep::Redraw), 1);
  // The drag ends 10 pixels right of and 5 pixels above the press. Every screen coordinate moves
  // by that amount, and xorig, 250 after the fit, moves by 10.
  run({{Ev::Move, QPoint(110, 95)}, {Ev::Release, QPoint(110, 95)}});
  EXPECT_EQ(model.nos[1].xtela, p.x() + 10);
  EXPECT_EQ(model.nos[1].ytela, p.y() - 5);
  EXPECT_EQ(model.pgrid[1].xtela, grid(0, 0).x() + 10);
  // The world coordinates stay as they were; only the picture moved.
  EXPECT_EQ(model.nos[1].x, 2);
  EXPECT_EQ(view.xorig, 250 + 10);
  EXPECT_FALSE(editor.arrastepan);
  // After the release, moves drag nothing and draw nothing.
  const EditorAnswer free = run({Ev::Move, QPoint(150, 150)});
  EXPECT_EQ(model.nos[1].xtela, p.x() + 10);  // no drag without the button
  EXPECT_TRUE(free.canvas.empty());
}

// ---------------------------------------------------------------- picking

TEST_F(EditorRules, ClicksInSelectModeToggleTheNodeBeforeTheBar) {
  // Node 1 at (1, 1), node 2 at (3, 1), and bar 1 between them along row 1, so a click right of
  // node 1 can hit both.
  node(1, 1);
  node(3, 1);
  bar(1, 2);
  const QPoint n1 = grid(1, 1);
  struct Case {
    QPoint p;
    bool node1, bar1, nodeIndicators;
  } cases[] = {
      {n1 + QPoint(5, 0), false, true, false},   // exactly 5 pixels: not the node, but the bar
      {n1 + QPoint(4, 0), true, true, true},     // the node only
      {n1 + QPoint(40, 0), true, false, false},  // the bar again: off
      {grid(6, 3), true, false, false},          // nothing flips
  };
  // The cases run in order on one model, so each expected state includes the toggles of the
  // earlier clicks.
  for (const Case& c : cases) {
    // 5 pixels is already outside the node, so that click toggles the bar on. At 4 pixels the node
    // is toggled and the bar is left on. At 40 pixels the bar is toggled off. On empty canvas
    // nothing toggles.
    const EditorAnswer a = run({Ev::Click, c.p});
    EXPECT_EQ(model.nos[1].sel, c.node1) << c.p.x();
    EXPECT_EQ(model.barras[1].sel, c.bar1) << c.p.x();
    EXPECT_EQ(a.indicators.nodePanel.has_value(), c.nodeIndicators) << c.p.x();
    // The bar indicators follow every click that is not on a node, also
    // one on empty canvas, which rewrites a stale status panel.
    EXPECT_EQ(a.indicators.barPanel.has_value(), !c.nodeIndicators) << c.p.x();
  }
  // Only node 1 is left selected and the bar was toggled back off, so the counts are 1 and 0.
  EXPECT_EQ(model.nnosel, 1);
  EXPECT_EQ(model.nbarsel, 0);
}

// A toggle asks for part of the picture to be redrawn, rather than the whole of it.
TEST_F(EditorRules, AToggleRedrawsOnlyTheItemsPart) {
  node(1, 1);
  node(3, 1);
  bar(1, 2);
  const QPoint n1 = grid(1, 1), n2 = grid(3, 1);
  // For a node the area is 9 x 9 pixels centred on it, from 4 pixels before to 4 after on each
  // axis.
  EXPECT_EQ(run({Ev::Click, n1}).canvas,
            (std::vector<CanvasStep>{{CanvasStep::RedrawArea, QPoint(), QPoint(),
                                      QRect(n1 - QPoint(4, 4), QSize(9, 9))}}));
  // For the bar, the box between its end nodes (85, 251) and (195, 251) is only one pixel high, so
  // 10 pixels are added on every side.
  const QRect around = QRect(n1, n2).normalized().adjusted(-10, -10, 10, 10);
  EXPECT_EQ(run({Ev::Click, n1 + QPoint(40, 0)}).canvas,
            (std::vector<CanvasStep>{{CanvasStep::RedrawArea, QPoint(), QPoint(), around}}));
}

TEST_F(EditorRules, ARightClickOpensTheNodeElseTheBarWindowEvenUnderResults) {
  node(1, 1);
  node(3, 1);
  bar(1, 2);
  // 2 pixels from node 1 on both axes, so the node window opens and the node stays captured.
  EditorAnswer a = run({Ev::RightClick, grid(1, 1) + QPoint(2, 2)});
  EXPECT_EQ(a.showNode, 1);
  EXPECT_EQ(a.showBar, 0);
  EXPECT_EQ(editor.nocapt, 1);
  editor.nocapt = 0;  // the node window closed
  // grid(2, 1) is the middle of bar 1, away from both nodes, so the bar window opens and barcapt
  // names bar 1.
  a = run({Ev::RightClick, grid(2, 1)});
  EXPECT_EQ(a.showNode, 0);
  EXPECT_EQ(a.showBar, 1);
  EXPECT_EQ(editor.barcapt, 1);
  editor.barcapt = 0;
  // While results are shown a left click selects nothing, a right click
  // still opens.
  analise = true;
  // With analise set, the left click leaves node 1 unselected.
  run({Ev::Click, grid(1, 1)});
  EXPECT_FALSE(model.nos[1].sel);
  EXPECT_EQ(run({Ev::RightClick, grid(1, 1)}).showNode, 1);
  // On empty canvas neither opens and the picked bar is let go.
  editor.nocapt = 0;
  // Set by hand so the test can show that a right click on empty canvas clears barcapt.
  editor.barcapt = 2;
  a = run({Ev::RightClick, grid(6, 3)});
  EXPECT_EQ(a.showNode + a.showBar, 0);
  EXPECT_EQ(editor.barcapt, 0);
}

// ---------------------------------------------------------------- bar drawing

// A sequence of events from a model with some nodes and bars, and what it
// leaves: the node and bar counts, the started bar, and the ends of the bars.
struct DrawingCase {
  // Labels the case in the failure output; the test names use the index instead.
  const char* name;
  // World points, added in order as nodes 1, 2 and so on before the events run.
  std::vector<QPointF> nodes;
  // Pairs of node numbers, added as bars 1, 2 and so on.
  std::vector<std::pair<int, int>> bars;
  std::vector<Ev> events;
  // The node and bar counts the events must leave.
  int nnos, nbarras;
  // linvis at the end, which is true while a bar is started and its rubber line is up.
  bool linvis;
  std::vector<std::pair<int, int>> ends;  // of the bars, in order
};

// Adds the DrawingCase parameter to the EditorRules fixture, so each case has the same grid, view
// and editor.
class BarDrawing : public EditorRules, public ::testing::WithParamInterface<DrawingCase> {};

// After the events, it checks the counts, linvis and the bar ends, and also checks that every
// node's nbar and both load tables agree with the final counts.
TEST_P(BarDrawing, LeavesTheModelAsTheClicksAndTypedPointsSay) {
  const DrawingCase& c = GetParam();
  for (QPointF p : c.nodes) node(p.x(), p.y());
  for (auto [a, b] : c.bars) bar(a, b);
  for (const Ev& e : c.events) run(e);
  EXPECT_EQ(model.nnos(), c.nnos);
  EXPECT_EQ(model.nbarras(), c.nbarras);
  EXPECT_EQ(editor.linvis, c.linvis);
  // Only bars present both in the case and in the model are compared. A count mismatch is reported
  // above, and no index past the model's bars is read.
  for (size_t k = 0; k < c.ends.size() && k < size_t(model.nbarras()); ++k) {
    EXPECT_EQ(model.barras[int(k) + 1].noi, c.ends[k].first) << k + 1;
    EXPECT_EQ(model.barras[int(k) + 1].nof, c.ends[k].second) << k + 1;
  }
  // Every bar counted at both its nodes.
  for (int n = 1; n <= model.nnos(); ++n) {
    int bars = 0;
    for (int b = 1; b <= model.nbarras(); ++b)
      bars += (model.barras[b].noi == n) + (model.barras[b].nof == n);
    EXPECT_EQ(model.nos[n].nbar, bars) << "node " << n;
  }
  // Each table keeps one row more than the count of its items, whether items were added or taken
  // back.
  EXPECT_EQ(model.cargc.rowCount(), model.nnos() + 1);
  EXPECT_EQ(model.cargd.rowCount(), model.nbarras() + 1);
}

// 10 pixels off grid point (5, 1) on both axes, and far from every node the cases place.
const QPoint kFree = grid(5, 1) + QPoint(10, 10);

// A second click on the new start node ends no bar. A right click keeps the start node only if it
// existed before. "@" points are relative to the last node except for a start point, where "@1,1"
// is the point (1, 1). "@0,0" lands on the start node and leaves the bar started. A typed point
// reuses a node only at exactly its coordinates: "3,4" makes node 2 beside (3, 4.001), then
// "3,4.001" ends at node 1.
INSTANTIATE_TEST_SUITE_P(
    EditorRules, BarDrawing,
    ::testing::Values(
        DrawingCase{"two clicks on one spot make one node and no bar",
                    {},
                    {},
                    {{Ev::Bar}, {Ev::Click, kFree}, {Ev::Click, kFree}},
                    1,
                    0,
                    true,
                    {}},
        DrawingCase{"a right click while the start node is held does nothing",
                    {},
                    {},
                    {{Ev::Bar}, {Ev::Click, kFree}, {Ev::Click, kFree}, {Ev::RightClick, kFree}},
                    1,
                    0,
                    true,
                    {}},
        DrawingCase{
            "a right click 20 pixels away takes the new start node back",
            {},
            {},
            {{Ev::Bar}, {Ev::Click, grid(6, 1)}, {Ev::RightClick, grid(6, 1) + QPoint(20, 0)}},
            0,
            0,
            false,
            {}},
        DrawingCase{
            "a right click keeps a start node that was there",
            {{6, 1}},
            {},
            {{Ev::Bar}, {Ev::Click, grid(6, 1)}, {Ev::RightClick, grid(6, 1) + QPoint(20, 0)}},
            1,
            0,
            false,
            {}},
        DrawingCase{"a bar from node to node",
                    {{0, 0}, {2, 0}, {4, 0}},
                    {{1, 2}},
                    {{Ev::Bar}, {Ev::Click, grid(2, 0)}, {Ev::Click, grid(4, 0) + QPoint(1, 1)}},
                    3,
                    2,
                    false,
                    {{1, 2}, {2, 3}}},
        DrawingCase{"a second bar between joined nodes is added like any other",
                    {{0, 0}, {2, 0}},
                    {{1, 2}},
                    {{Ev::Bar}, {Ev::Click, grid(0, 0)}, {Ev::Click, grid(2, 0)}},
                    2,
                    2,
                    false,
                    {{1, 2}, {1, 2}}},
        DrawingCase{"three clicks in a sequence share the middle node; a right click away ends it",
                    {},
                    {},
                    {{Ev::Sequence},
                     {Ev::Click, grid(1, 1) + QPoint(20, 20)},
                     {Ev::Click, grid(3, 1) + QPoint(20, 20)},
                     {Ev::Click, grid(3, 3) + QPoint(20, 20)},
                     {Ev::RightClick, grid(6, 2)}},
                    3,
                    2,
                    false,
                    {{1, 2}, {2, 3}}},
        DrawingCase{"typed points draw three sides of a rectangle",
                    {},
                    {},
                    {{Ev::Sequence},
                     {Ev::Type, "0,0"},
                     {Ev::Type, "@3,0"},
                     {Ev::Type, "@0,4"},
                     {Ev::Type, "@-3,0"}},
                    4,
                    3,
                    true,
                    {{1, 2}, {2, 3}, {3, 4}}},
        DrawingCase{"@0,0 names the start node: no bar, the bar stays started",
                    {},
                    {},
                    {{Ev::Sequence}, {Ev::Type, "0,0"}, {Ev::Type, "@3,0"}, {Ev::Type, "@0,0"}},
                    2,
                    1,
                    true,
                    {{1, 2}}},
        DrawingCase{"ending at node 1 closes the fourth side without a new node",
                    {},
                    {},
                    {{Ev::Sequence},
                     {Ev::Type, "0,0"},
                     {Ev::Type, "@3,0"},
                     {Ev::Type, "@0,4"},
                     {Ev::Type, "@-3,0"},
                     {Ev::Type, "0,0"}},
                    4,
                    4,
                    true,
                    {{1, 2}, {2, 3}, {3, 4}, {4, 1}}},
        DrawingCase{"a typed start reuses only a node at exactly its coordinates",
                    {{3, 4.001}},
                    {},
                    {{Ev::Bar}, {Ev::Type, "3,4"}, {Ev::Type, "3,4.001"}},
                    2,
                    1,
                    false,
                    {{2, 1}}},
        DrawingCase{"@1,1 as the start point is the point (1, 1)",
                    {{1, 1}},
                    {},
                    {{Ev::Bar}, {Ev::Type, "@1,1"}, {Ev::Type, "2,2"}},
                    2,
                    1,
                    false,
                    {{1, 2}}},
        DrawingCase{"a typed end after a clicked start",
                    {{0, 0}},
                    {},
                    {{Ev::Bar}, {Ev::Click, grid(0, 0)}, {Ev::Type, "5,0"}},
                    2,
                    1,
                    false,
                    {{1, 2}}},
        DrawingCase{"Esc after a typed start takes the node back",
                    {},
                    {},
                    {{Ev::Bar}, {Ev::Type, "2,2"}, {Ev::Esc}},
                    0,
                    0,
                    false,
                    {}},
        DrawingCase{"Esc without a started bar does nothing",
                    {{2, 2}},
                    {},
                    {{Ev::Bar}, {Ev::Esc}},
                    1,
                    0,
                    false,
                    {}},
        DrawingCase{"grid points end bars a few pixels off them",
                    {},
                    {},
                    {{Ev::Bar},
                     {Ev::SnapGrid},
                     {Ev::Click, grid(0, 0) + QPoint(3, -2)},
                     {Ev::Click, grid(0, 2) + QPoint(-4, 1)}},
                    2,
                    1,
                    false,
                    {{1, 2}}}),
    [](const ::testing::TestParamInfo<DrawingCase>& info) {
      // Named by index, since the descriptions hold spaces and punctuation that test names may not
      // contain.
      return "case" + std::to_string(info.index);
    });

// Clicks a few pixels off grid points (0, 0), (0, 2) and (3, 2) while snapping to the grid.
TEST_F(EditorRules, TheBarsOfGridPointsAreExactlyVerticalAndHorizontal) {
  run({Ev::Sequence,
       Ev::SnapGrid,
       {Ev::Click, grid(0, 0) + QPoint(3, -2)},
       {Ev::Click, grid(0, 2) + QPoint(-4, 1)},
       {Ev::Click, grid(3, 2) + QPoint(2, 2)}});
  // The second node takes the grid point's exact coordinates, not the clicked pixel's. So bar 1
  // has a cosine of exactly 0 and bar 2 a sine of exactly 0.
  ASSERT_EQ(model.nbarras(), 2);
  EXPECT_EQ(model.nos[2].x, 0);
  EXPECT_EQ(model.nos[2].y, 2);
  EXPECT_EQ(model.barras[1].cosang, 0.0);
  EXPECT_EQ(model.barras[2].senang, 0.0);
  // The bar lengths are 2, from (0, 0) to (0, 2), and 3, from (0, 2) to (3, 2).
  EXPECT_DOUBLE_EQ(model.lmin, 2);
  EXPECT_DOUBLE_EQ(model.lmax, 3);
}

TEST_F(EditorRules, AClickedStartAndEndTellTheWindowWhatToShow) {
  run({Ev::Bar});
  const QPoint p1 = grid(1, 1) + QPoint(20, 20), p2 = grid(3, 1) + QPoint(20, 20);
  // p1 is 20 pixels off grid point (1, 1) on both axes, so no node or grid point is there to
  // capture, and a new node is made.
  const EditorAnswer start = run({Ev::Click, p1});
  // A new node, drawn at once and written to its row; it becomes the
  // captured node, whose mark stays on the start point.
  EXPECT_EQ(start.nodeRows, std::vector<int>{1});
  EXPECT_TRUE(start.nodeCount);
  EXPECT_EQ(start.canvas,
            (std::vector<CanvasStep>{{CanvasStep::NodeDot, p1, QPoint(), QRect()}, markAt(p1)}));
  EXPECT_EQ(editor.nocapt, 1);
  EXPECT_TRUE(editor.noicriado);
  // The move draws the rubber line to p2 before the click.
  run({Ev::Move, p2});
  // The rubber line is erased before the node dot and the bar line are drawn. Drawn in the other
  // order, erasing the line would also mark the new bar. The mark moves to the end node, which
  // becomes the captured node.
  const EditorAnswer end = run({Ev::Click, p2});
  EXPECT_EQ(end.nodeRows, std::vector<int>{2});
  EXPECT_EQ(end.barRows, std::vector<int>{1});
  EXPECT_TRUE(end.barCount);
  EXPECT_EQ(end.sectionUsage, std::vector<int>{1});
  // The rubber line goes where it was drawn and the bar takes its place.
  EXPECT_EQ(end.canvas, (std::vector<CanvasStep>{{CanvasStep::RubberLine, p1, p2, QRect()},
                                                 {CanvasStep::NodeDot, p2, QPoint(), QRect()},
                                                 {CanvasStep::BarLine, p1, p2, QRect()},
                                                 markAt(p2)}));
  // The new bar uses section 1 and joins group 1, and each records it.
  EXPECT_EQ(model.secoes[1].nuti, 1);
  EXPECT_EQ(model.grupos[1].nbar, 1);
}

TEST_F(EditorRules, TheRubberLineIsErasedWhereItWasDrawn) {
  run({Ev::Bar, {Ev::Click, grid(1, 1) + QPoint(20, 20)}});
  const QPoint s = grid(1, 1) + QPoint(20, 20);
  const QPoint a = s + QPoint(100, -60), b = s + QPoint(40, 50);
  // The first move lets the start node go, so its mark is drawn again to erase it. The rubber line
  // of no length is then erased and the line to a is drawn.
  EXPECT_EQ(run({Ev::Move, a}).canvas,
            (std::vector<CanvasStep>{markAt(s),  // the start node let go
                                     {CanvasStep::RubberLine, s, s, QRect()},
                                     {CanvasStep::RubberLine, s, a, QRect()}}));
  // Each later move erases the previous line and draws the new one.
  EXPECT_EQ(run({Ev::Move, b}).canvas,
            (std::vector<CanvasStep>{{CanvasStep::RubberLine, s, a, QRect()},
                                     {CanvasStep::RubberLine, s, b, QRect()}}));
  // Leaving the mode erases it as last drawn, without a redraw.
  const EditorAnswer left = editor.leaveMode();
  // Only the last line drawn, s to b, is erased.
  EXPECT_EQ(left.canvas, (std::vector<CanvasStep>{{CanvasStep::RubberLine, s, b, QRect()}}));
  EXPECT_TRUE(left.modeLeft);
  EXPECT_EQ(left.cursor, CanvasCursor::Arrow);
  EXPECT_EQ(left.snapBoxEnabled, false);
  EXPECT_FALSE(editor.linvis);
  EXPECT_EQ(editor.nocapt + editor.pgcapt, 0);
}

// feedback() lists what stands on the canvas now, so the window draws it again after a redraw. It
// is empty until something is shown.
TEST_F(EditorRules, TheFeedbackAfterARedrawIsWhatIsShownNow) {
  node(2, 2);
  EXPECT_TRUE(editor.feedback().empty());
  // The start is clicked on node 1 and the mouse stays 3 pixels away, so the node is still held.
  run({Ev::Bar, {Ev::Click, grid(2, 2)}, {Ev::Move, grid(2, 2) + QPoint(3, 0)}});
  // The start node is held: its mark, and the rubber line of no length.
  const QPoint s = grid(2, 2);
  EXPECT_EQ(editor.feedback(),
            (std::vector<CanvasStep>{{CanvasStep::RubberLine, s, s, QRect()}, markAt(s)}));
  // Moving far away lets the node go and leaves only the line.
  run({Ev::Move, QPoint(400, 100)});
  EXPECT_EQ(editor.feedback(),
            (std::vector<CanvasStep>{{CanvasStep::RubberLine, s, QPoint(400, 100), QRect()}}));
  // Outside bar drawing no mark, and a rubber rectangle while it is dragged.
  editor.leaveMode();
  // After leaving bar drawing, a zoom rectangle dragged from (10, 10) is the only figure.
  run({Ev::ZoomRect, {Ev::Click, QPoint(10, 10)}, {Ev::Move, QPoint(50, 60)}});
  EXPECT_EQ(editor.feedback(),
            (std::vector<CanvasStep>{
                {CanvasStep::RubberRectangle, QPoint(10, 10), QPoint(50, 60), QRect()}}));
}

TEST_F(EditorRules, EscAfterATypedStartTakesTheNodeAndItsCaptureBack) {
  // The typed start makes node 1 without capturing it.
  run({Ev::Bar, {Ev::Type, "2,2"}});
  ASSERT_EQ(model.nnos(), 1);
  // A move within 2 pixels captures the new node, so Esc must clear a capture on the node it
  // removes.
  run({Ev::Move, grid(2, 2) + QPoint(2, 1)});  // the mouse captures the new node
  ASSERT_EQ(editor.nocapt, 1);
  const EditorAnswer a = run({Ev::Esc});
  EXPECT_EQ(model.nnos(), 0);
  EXPECT_EQ(editor.nocapt, 0);
  EXPECT_FALSE(editor.linvis);
  // The node's row is cleared and the node count refreshed. The whole picture is redrawn, with no
  // mark drawn to erase the mark of the removed node.
  EXPECT_EQ(a.clearedNodeRow, 1);
  EXPECT_TRUE(a.nodeCount);
  EXPECT_EQ(a.canvas.back().kind, CanvasStep::Redraw);
  EXPECT_EQ(count(a.canvas, CanvasStep::CaptureMark), 0);  // no mark of a node that is gone
  // The next moves and clicks find no node that is gone.
  run({{Ev::Move, grid(2, 2) + QPoint(3, 1)}, {Ev::Click, grid(2, 2)}, {Ev::Click, grid(4, 2)}});
  EXPECT_EQ(model.nnos(), 2);
  EXPECT_EQ(model.nbarras(), 1);
}

TEST_F(EditorRules, EscWithTheMouseOnANewStartNodeLetsGoOfIt) {
  // The clicked start makes node 1 and captures it, since the mouse rests on it.
  run({Ev::Bar, {Ev::Click, grid(7, 3)}});
  ASSERT_EQ(editor.nocapt, 1);
  run({Ev::Esc});
  EXPECT_EQ(model.nnos(), 0);
  EXPECT_EQ(editor.nocapt, 0);
  // Nothing stands at grid(7, 3) any more, so a move 1 pixel off captures nothing.
  run({Ev::Move, grid(7, 3) + QPoint(1, 0)});
  EXPECT_EQ(editor.nocapt, 0);
}

TEST_F(EditorRules, TypedPointsUnderADecimalComma) {
  // With a decimal comma, "2,3,5" is read as x = 2 and y = 3,5.
  separator = QLatin1Char(',');
  // "@1,0,5" adds (1, 0.5) to (2, 3.5), which gives (3, 4).
  run({Ev::Bar, {Ev::Type, "2,3,5"}, {Ev::Type, "@1,0,5"}});
  ASSERT_EQ(model.nbarras(), 1);
  EXPECT_EQ(model.nos[1].y, 3.5);
  EXPECT_EQ(model.nos[2].x, 3);
  EXPECT_EQ(model.nos[2].y, 4);
}

TEST_F(EditorRules, RefusedTypedTextsChangeNothing) {
  // Node 2 at (3, 0) is the pending start of the next bar, so linvis is true and noipend is 2.
  run({Ev::Sequence, {Ev::Type, "0,0"}, {Ev::Type, "@3,0"}});
  // A wrong separator, a single number, empty text, a missing y, and a letter.
  for (const char* t : {"1;2", "12", "", "1,", "a,2"}) {
    // Each text must throw, and must leave the counts, the started bar and its pending node as
    // they were.
    EXPECT_THROW(run(Ev(Ev::Type, t)), std::exception) << t;
    EXPECT_EQ(model.nbarras(), 1) << t;
    EXPECT_EQ(model.nnos(), 2) << t;
    EXPECT_TRUE(editor.linvis) << t;
    EXPECT_EQ(editor.noipend, 2) << t;
  }
}

TEST_F(EditorRules, ATypedStartDrawsTheRubberLineToTheMouseAndLeavesTheCapture) {
  // The mouse stands at (400, 50) before the typed start.
  run({Ev::Bar, {Ev::Move, QPoint(400, 50)}});
  const EditorAnswer a = run({Ev::Type, "3,4"});
  const QPoint s = grid(3, 4);
  // The new node is drawn at (3, 4), and the rubber line runs from it to where the mouse already
  // is.
  EXPECT_EQ(a.canvas,
            (std::vector<CanvasStep>{{CanvasStep::NodeDot, s, QPoint(), QRect()},
                                     {CanvasStep::RubberLine, s, QPoint(400, 50), QRect()}}));
  // The node made by typing is pending but not captured, because the mouse is far from it.
  EXPECT_EQ(editor.nocapt, 0);
  EXPECT_EQ(editor.noipend, 1);
  EXPECT_TRUE(editor.noicriado);
}

TEST_F(EditorRules, AGridPointThatHoldsANodeEndsTheBarAtThatNode) {
  node(2, 2);
  // The click at grid(0, 2) makes node 2 as the start; node 1 stands at (2, 2).
  run({Ev::Bar, Ev::SnapGrid, {Ev::Click, grid(0, 2)}});
  ASSERT_EQ(model.nnos(), 2);
  // The grid point (2, 2) held while node 1 stands on it: a second node
  // there would not be joined to the first.
  editor.nocapt = 0;
  // 2 * 9 + 3 = 21 is grid point (2, 2), the place of node 1. It is held while nocapt is cleared,
  // so the release must find the node there itself.
  editor.pgcapt = 2 * 9 + 3;
  // The bar ends at node 1 rather than at a second node on the same spot, which would leave node 1
  // unjoined.
  run({Ev::Release, grid(2, 2)});
  EXPECT_EQ(model.nnos(), 2);
  ASSERT_EQ(model.nbarras(), 1);
  EXPECT_EQ(model.barras[1].noi, 2);
  EXPECT_EQ(model.barras[1].nof, 1);
}

// Bar drawing is entered first. analise is then set, so clicks and typed points are refused while
// the mode is unchanged.
TEST_F(EditorRules, NoBarIsDrawnWhileResultsAreShown) {
  run({Ev::Bar});
  analise = true;
  EXPECT_FALSE(editor.takesTypedPoint());
  run({{Ev::Click, grid(1, 1)}, {Ev::Type, "2,2"}});
  EXPECT_EQ(model.nnos(), 0);
}

// ---------------------------------------------------------------- modes

TEST_F(EditorRules, EnteringAModeSetsItsCursorAndFlags) {
  struct Case {
    Ev::Kind command;
    ToolMode modo;
    CanvasCursor cursor;
  } cases[] = {
      {Ev::Bar, ToolMode::BarDrawing, CanvasCursor::UpArrow},
      {Ev::ZoomRect, ToolMode::Rectangle, CanvasCursor::Drag},
      {Ev::NodeRect, ToolMode::Rectangle, CanvasCursor::Drag},
      {Ev::Pan, ToolMode::Pan, CanvasCursor::Hand},
      {Ev::Leave, ToolMode::Select, CanvasCursor::Arrow},
  };
  // The cases run in one sequence, each command coming on top of the previous mode.
  for (const Case& c : cases) {
    const EditorAnswer a = run(c.command);
    EXPECT_EQ(editor.modo, c.modo) << int(c.command);
    EXPECT_EQ(a.cursor, c.cursor) << int(c.command);
  }
}

TEST_F(EditorRules, EnteringBarDrawingClearsTheSelection) {
  node(1, 1);
  // With nothing selected, entering bar drawing changes no indicator and draws nothing.
  const EditorAnswer none = run({Ev::Bar});
  EXPECT_TRUE(none.indicators.empty());
  EXPECT_TRUE(none.canvas.empty());
  // Selects node 1 directly in the model, without going through the editor.
  toggleNode(model, 1);
  // Entering again from bar drawing with node 1 selected clears the selection and its panel,
  // disables the deselect action, and redraws the whole picture.
  const EditorAnswer a = run({Ev::Bar});
  EXPECT_FALSE(model.nos[1].sel);
  EXPECT_EQ(model.nnosel, 0);
  EXPECT_EQ(a.indicators.nodePanel, QString());
  EXPECT_EQ(a.indicators.nodeAssignments, false);
  EXPECT_EQ(a.indicators.deselect, false);
  ASSERT_EQ(a.canvas.size(), 1u);
  EXPECT_EQ(a.canvas[0].kind, CanvasStep::Redraw);
  EXPECT_EQ(a.snapBoxEnabled, true);
  EXPECT_EQ(editor.modo, ToolMode::BarDrawing);
  EXPECT_TRUE(editor.capturano);
  // Ev::Bar draws single bars; only Ev::Sequence sets seqbar.
  EXPECT_FALSE(editor.seqbar);
  // The snap-grid box checked before turns grid capture on.
  editor.leaveMode();
  // snapgrid is cleared by hand, so only entering bar drawing can set it again from the checked
  // box.
  editor.checkSnapGrid(true);
  model.snapgrid = false;
  run({Ev::Bar});
  EXPECT_TRUE(model.snapgrid);
}

TEST_F(EditorRules, ModesChosenOverOthersKeepTheirFigureAndFlags) {
  // A rectangle command over a started bar keeps the rubber line; the
  // completed rectangle leaves the mode and erases it.
  run({Ev::Bar, {Ev::Click, grid(1, 1) + QPoint(20, 20)}, {Ev::Move, QPoint(300, 100)}});
  ASSERT_TRUE(editor.linvis);
  // Choosing a rectangle over the started bar keeps linvis, so its line can still be erased later.
  run({Ev::BarRect});
  EXPECT_TRUE(editor.linvis);
  // Completing the rectangle leaves the mode: the rubber line is erased once, and then the whole
  // picture is redrawn.
  const EditorAnswer a = run({{Ev::Click, QPoint(10, 10)}, {Ev::Click, QPoint(20, 20)}});
  EXPECT_FALSE(editor.linvis);
  EXPECT_EQ(count(a.canvas, CanvasStep::RubberLine), 1);
  EXPECT_EQ(a.canvas.back().kind, CanvasStep::Redraw);
}

TEST_F(EditorRules, AResetForgetsEverything) {
  // A started bar with grid capture on and the rubber line drawn, so every piece of state is in
  // use.
  run({Ev::Bar, Ev::SnapGrid, {Ev::Click, grid(1, 1)}, {Ev::Move, QPoint(300, 100)}});
  // The mode, the started bar, the capture, the box and the feedback all go back to their start
  // values.
  editor.reset();
  EXPECT_EQ(editor.modo, ToolMode::Select);
  EXPECT_FALSE(editor.linvis);
  EXPECT_FALSE(editor.capturano);
  EXPECT_FALSE(editor.snapBoxChecked);
  EXPECT_EQ(editor.nocapt + editor.pgcapt + editor.noipend + editor.xanc + editor.xlin, 0);
  EXPECT_TRUE(editor.feedback().empty());
}

// ---------------------------------------------------------------- figures on the canvas

// The not-xor figures on the canvas, kept as the window leaves them: every
// drawing of a figure puts it on the canvas or, drawn a second time at the
// same place, takes it off; a redraw wipes them all and the window draws
// again what the editor says follows the mouse. A figure of no size draws
// nothing. A bar or node drawn over a rubber figure would be marked for good
// by the figure's erasure, so the rubber figures must be off the canvas then.
class CanvasFigures : public EditorRules {
 protected:
  // A capture mark always shows. A rubber line shows only with two distinct ends. A rectangle
  // shows only with both width and height, so one with no size, drawn twice, cannot count as a
  // figure taken off.
  static bool drawsSomething(const CanvasStep& s) {
    if (s.kind == CanvasStep::CaptureMark) return true;
    if (s.kind == CanvasStep::RubberLine) return s.a != s.b;
    return s.a.x() != s.b.x() && s.a.y() != s.b.y();
  }
  // Drops the figures that draw nothing and sorts by kind and then by coordinates, so two lists
  // compare equal whatever order the figures were drawn in.
  static std::vector<CanvasStep> sorted(std::vector<CanvasStep> v) {
    std::erase_if(v, [](const CanvasStep& s) { return !drawsSomething(s); });
    std::sort(v.begin(), v.end(), [](const CanvasStep& l, const CanvasStep& r) {
      return std::tuple(int(l.kind), l.a.x(), l.a.y(), l.b.x(), l.b.y()) <
             std::tuple(int(r.kind), r.a.x(), r.a.y(), r.b.x(), r.b.y());
    });
    return v;
  }
  // After a full redraw, the canvas holds exactly what the editor says it draws again.
  void wipe() { onCanvas = sorted(editor.redrawn()); }
  // Plays each step on the canvas model, then checks that the model matches the editor's feedback.
  void shown(const EditorAnswer& a) override {
    for (const CanvasStep& s : a.canvas) {
      switch (s.kind) {
        case CanvasStep::RubberRectangle:
        case CanvasStep::RubberLine:
        case CanvasStep::CaptureMark: {
          if (!drawsSomething(s)) break;
          // Equality of the whole step, rectangle included, decides whether a figure is taken off.
          // A figure drawn once more at a different place is added instead.
          const auto at = std::find(onCanvas.begin(), onCanvas.end(), s);
          if (at == onCanvas.end())
            onCanvas.push_back(s);
          else
            onCanvas.erase(at);
          break;
        }
        case CanvasStep::NodeDot:
        case CanvasStep::BarLine:
          // Capture marks may stand under a new node or bar. Any rubber figure there fails the
          // test.
          for (const CanvasStep& f : onCanvas)
            if (f.kind != CanvasStep::CaptureMark) ADD_FAILURE() << "drawn over a rubber figure";
          break;
        case CanvasStep::Redraw:
          wipe();
          break;
        case CanvasStep::RedrawArea:
          // Only a picture with nothing drawn over it is mended in part.
          if (!onCanvas.empty()) wipe();
          break;
      }
    }
    // Kept sorted so the next comparison, and std::find on the next answer, see a list in a fixed
    // order.
    onCanvas = sorted(onCanvas);
    // What the editor would erase or draw again is what stands there.
    EXPECT_EQ(onCanvas, sorted(editor.feedback()));
  }
  // The not-xor figures the canvas model believes are drawn, starting empty with each test.
  std::vector<CanvasStep> onCanvas;
};

// Bar drawing is entered while the rectangle has its anchor and has been dragged.
TEST_F(CanvasFigures, ABarBegunOverARectangleKeepsTheRectanglesAnchor) {
  // "Nós", a first corner, "Barra", a click, a move, the select button.
  const QPoint corner(100, 100), start = grid(5, 1) + QPoint(10, 10), mouse(300, 60);
  // The rectangle is dragged to (150, 140) before bar drawing is chosen.
  run({Ev::NodeRect, {Ev::Click, corner}, {Ev::Move, QPoint(150, 140)}, Ev::Bar});
  // The rectangle stays and follows the mouse in bar drawing as well.
  EXPECT_TRUE(editor.retvis);
  // The bar starts on free canvas, so no mark stays. The mouse then moves both the line and the
  // rectangle.
  run({{Ev::Click, start}, {Ev::Move, mouse}});
  // The anchor stays at the first corner, while xret and yret follow the mouse.
  EXPECT_EQ(QPoint(editor.xanc, editor.yanc), corner);
  EXPECT_EQ(QPoint(editor.xret, editor.yret), mouse);
  const EditorAnswer left = run(Ev::Leave);
  // Leaving the mode erases the rectangle and the line once each, leaving nothing on the canvas.
  EXPECT_EQ(left.canvas,
            (std::vector<CanvasStep>{{CanvasStep::RubberRectangle, corner, mouse, QRect()},
                                     {CanvasStep::RubberLine, start, mouse, QRect()}}));
  EXPECT_TRUE(onCanvas.empty());
}

// A sequence of commands, clicks and moves, after which nothing drawn in
// not-xor may stay on the canvas.
struct FiguresCase {
  // Labels the case in failure messages and in PrintTo.
  const char* name;
  // World points, added as nodes before the events run.
  std::vector<QPointF> nodes;
  // Run in order. The test stops at the first event after which the canvas model and the editor
  // disagree.
  std::vector<Ev> events;
};

// Prints the case's name in place of its bytes when the test framework reports a failing
// parameter.
void PrintTo(const FiguresCase& c, std::ostream* os) {
  *os << c.name;
}

// CanvasFigures with a FiguresCase parameter, so each event's answer is checked against the
// editor's feedback.
class FiguresLeaveNoTrace : public CanvasFigures,
                            public ::testing::WithParamInterface<FiguresCase> {};

// Each case mixes modes, redraws and cancels, and must end with no not-xor figure left on the
// canvas.
TEST_P(FiguresLeaveNoTrace, WhateverTheOrderOfModes) {
  const FiguresCase& c = GetParam();
  for (QPointF p : c.nodes) node(p.x(), p.y());
  for (const Ev& e : c.events) {
    run(e);
    // Stops at the first failing event and reports its index. The index is taken by pointer
    // difference, which works because the loop visits the vector's own elements.
    if (HasFailure()) FAIL() << c.name << ", event " << &e - c.events.data();
  }
  EXPECT_TRUE(onCanvas.empty()) << c.name;
}

// Far enough from every node and grid point used in the cases that nothing is captured there.
const QPoint kAway(460, 30);  // far from every node

// The cases switch between rectangles and bar drawing in both orders, begin bars on free canvas,
// on nodes and by typing, cancel them with right clicks, redraw in between, and leave or change
// the mode while a node or grid point is held.
INSTANTIATE_TEST_SUITE_P(
    EditorRules, FiguresLeaveNoTrace,
    ::testing::Values(FiguresCase{"rectangle, then a bar begun on free canvas",
                                  {},
                                  {Ev::NodeRect,
                                   {Ev::Click, QPoint(100, 100)},
                                   Ev::Bar,
                                   {Ev::Click, grid(5, 1) + QPoint(10, 10)},
                                   {Ev::Move, kAway},
                                   Ev::Leave}},
                      FiguresCase{"rectangle, then a bar begun on a node",
                                  {{2, 2}},
                                  {Ev::NodeRect,
                                   {Ev::Click, QPoint(100, 100)},
                                   {Ev::Move, QPoint(130, 120)},
                                   Ev::Bar,
                                   {Ev::Click, grid(2, 2)},
                                   {Ev::Move, kAway},
                                   Ev::Leave}},
                      FiguresCase{"rectangle, then whole bars, then the rectangle completed",
                                  {{1, 1}},
                                  {Ev::BarRect,
                                   {Ev::Click, QPoint(20, 20)},
                                   {Ev::Move, QPoint(60, 200)},
                                   Ev::Sequence,
                                   {Ev::Click, grid(1, 1)},
                                   {Ev::Click, grid(3, 1) + QPoint(5, 5)},
                                   {Ev::Click, grid(3, 3)},
                                   {Ev::Move, kAway},
                                   Ev::BarRect,
                                   {Ev::Click, QPoint(480, 380)}}},
                      FiguresCase{"rectangle, then typed bars",
                                  {},
                                  {Ev::NodeBarRect,
                                   {Ev::Click, QPoint(100, 100)},
                                   {Ev::Move, QPoint(200, 200)},
                                   Ev::Sequence,
                                   {Ev::Type, "1,1"},
                                   {Ev::Move, kAway},
                                   {Ev::Type, "@2,0"},
                                   {Ev::Type, "@0,2"},
                                   {Ev::Move, QPoint(440, 40)},
                                   Ev::Leave}},
                      FiguresCase{"rectangle, then a bar cancelled by a right click",
                                  {},
                                  {Ev::NodeRect,
                                   {Ev::Click, QPoint(100, 100)},
                                   Ev::Bar,
                                   {Ev::Click, grid(5, 1)},
                                   {Ev::RightClick, kAway},
                                   {Ev::Move, QPoint(440, 40)},
                                   Ev::Leave}},
                      FiguresCase{"rectangle, bar drawing, and a redraw between",
                                  {},
                                  {Ev::ZoomRect,
                                   {Ev::Click, QPoint(100, 100)},
                                   Ev::Bar,
                                   {Ev::Click, grid(5, 1)},
                                   {Ev::Move, QPoint(420, 90)},
                                   Ev::Redraw,
                                   {Ev::Move, kAway},
                                   Ev::Leave}},
                      FiguresCase{"a bar begun, then a rectangle left unfinished",
                                  {},
                                  {Ev::Bar,
                                   {Ev::Click, grid(1, 1)},
                                   {Ev::Move, QPoint(300, 100)},
                                   Ev::NodeRect,
                                   {Ev::Click, QPoint(50, 50)},
                                   {Ev::Move, QPoint(200, 220)},
                                   Ev::Leave}},
                      FiguresCase{"a bar begun, then a rectangle completed",
                                  {},
                                  {Ev::Bar,
                                   {Ev::Click, grid(1, 1)},
                                   {Ev::Move, QPoint(300, 100)},
                                   Ev::NodeRect,
                                   {Ev::Click, QPoint(50, 50)},
                                   {Ev::Move, QPoint(200, 220)},
                                   {Ev::Click, QPoint(220, 240)}}},
                      FiguresCase{"a sequence of bars, then a rectangle dropped and made again",
                                  {},
                                  {Ev::Sequence,
                                   {Ev::Click, grid(1, 1)},
                                   {Ev::Click, grid(3, 1)},
                                   {Ev::Click, grid(3, 3)},
                                   {Ev::Move, QPoint(400, 300)},
                                   Ev::NodeBarRect,
                                   {Ev::Click, QPoint(50, 50)},
                                   {Ev::Move, QPoint(250, 100)},
                                   {Ev::RightClick, QPoint(250, 100)},
                                   {Ev::Click, QPoint(60, 60)},
                                   {Ev::Move, QPoint(200, 320)},
                                   Ev::Leave}},
                      FiguresCase{"a sequence of bars, a rectangle, and bars again",
                                  {},
                                  {Ev::Sequence,
                                   {Ev::Click, grid(1, 1)},
                                   {Ev::Click, grid(3, 1)},
                                   Ev::NodeRect,
                                   {Ev::Click, QPoint(50, 50)},
                                   Ev::Sequence,
                                   {Ev::Click, grid(3, 3)},
                                   {Ev::Click, grid(5, 3)},
                                   {Ev::Move, kAway},
                                   Ev::Leave}},
                      FiguresCase{"a node held when a rectangle is chosen and the picture redrawn",
                                  {{2, 2}},
                                  {Ev::Bar,
                                   {Ev::Move, grid(2, 2) + QPoint(2, 2)},
                                   Ev::NodeRect,
                                   Ev::Redraw,
                                   Ev::Bar,
                                   {Ev::Move, kAway},
                                   Ev::Leave}},
                      FiguresCase{"a node held when the mode is left, then bar drawing again",
                                  {{2, 2}},
                                  {Ev::Bar,
                                   {Ev::Move, grid(2, 2) + QPoint(2, 2)},
                                   Ev::Leave,
                                   Ev::Bar,
                                   {Ev::Move, grid(2, 2) + QPoint(1, 1)},
                                   {Ev::Move, kAway},
                                   Ev::Leave}},
                      FiguresCase{
                          "a grid point held when a rectangle is chosen and the picture redrawn",
                          {},
                          {Ev::Bar,
                           Ev::SnapGrid,
                           {Ev::Click, grid(1, 1)},
                           {Ev::Move, grid(4, 1) + QPoint(1, 2)},
                           Ev::ZoomRect,
                           Ev::Redraw,
                           Ev::Bar,
                           {Ev::Move, kAway},
                           Ev::Leave}}),
    [](const ::testing::TestParamInfo<FiguresCase>& info) {
      // Named by index, as the case names hold spaces and commas.
      return "case" + std::to_string(info.index);
    });

// A mark that leaving the mode does not erase stays on the canvas until a full redraw.
TEST_F(CanvasFigures, AMarkLeftWithTheModeGoesWithTheNextRedraw) {
  // Leaving the mode does not erase the mark of a held node; the next
  // redraw wipes it and draws it no more.
  node(2, 2);
  run({Ev::Bar, {Ev::Move, grid(2, 2) + QPoint(2, 2)}, Ev::Leave});
  // Leaving the mode leaves the mark of the held node on the canvas model.
  EXPECT_EQ(onCanvas, std::vector<CanvasStep>{markAt(grid(2, 2))});
  run(Ev::Redraw);
  // The redraw wipes the mark, and the editor's feedback no longer lists it, so nothing draws it
  // again.
  EXPECT_TRUE(onCanvas.empty());
}

}  // namespace
}  // namespace framelab
