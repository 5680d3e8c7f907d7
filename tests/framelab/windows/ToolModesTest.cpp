// The tool modes of the canvas driven by real mouse and key events, end to
// end through the window: the editor's answers must reach the labels, the
// check boxes, the tool buttons, the status bar, the input tables and the
// node window, and the feedback drawn in not-xor must leave the canvas
// exactly as it was when drawn again, or stray lines and marks pile up.
// The rules themselves are held by the editor's own tests.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "EditorFixture.h"
#include "framelab/drawing/ModelDrawing.h"
#include "framelab/drawing/Palette.h"
#include "framelab/windows/NodeWindow.h"
#include "framelab/windows/SectionsDialog.h"

namespace framelab {
namespace {

TEST_F(EditorTest, ANodeIsCapturedAtEightPixelsAndReleasedAtNine) {
  node(2, 2);
  plat::clickAction(FBase->MMDesBarra);
  const QPoint p = grid(2, 2);
  move(p + QPoint(8, 0));
  EXPECT_EQ(FBase->editor.nocapt, 1);
  EXPECT_EQ(FBase->LabelNoCapt->text(), QStringLiteral("Nó 1"));
  EXPECT_FALSE(FBase->LabelNoCapt->isHidden());
  EXPECT_EQ(FBase->LabelX->text(), QStringLiteral("2.000"));
  EXPECT_EQ(FBase->LabelX->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(FBase->PaintBoxTela->cursor().shape(), Qt::BlankCursor);
  move(p + QPoint(9, 0));
  EXPECT_EQ(FBase->editor.nocapt, 0);
  EXPECT_TRUE(FBase->LabelNoCapt->isHidden());
  EXPECT_EQ(FBase->LabelX->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  EXPECT_EQ(FBase->PaintBoxTela->cursor().shape(), Qt::UpArrowCursor);
}

TEST_F(EditorTest, TheCaptureMarkComesAndGoesWithoutTrace) {
  node(2, 2);
  FBase->RedrawScreen();
  const QImage before = screen().copy();
  plat::clickAction(FBase->MMDesBarra);
  move(grid(2, 2) + QPoint(3, 3));
  EXPECT_NE(screen(), before);
  move(grid(2, 2) + QPoint(30, 30));
  EXPECT_EQ(screen(), before);
}

TEST_F(EditorTest, GridPointsAreCapturedOnlyWithSnapGridAndTheGridShown) {
  plat::clickAction(FBase->MMDesBarra);
  move(grid(1, 1) + QPoint(2, 0));
  EXPECT_EQ(FBase->editor.pgcapt, 0);
  FBase->CheckBoxSnpGrid->setChecked(true);
  move(grid(1, 1) + QPoint(1, 0));
  EXPECT_EQ(FBase->editor.pgcapt, 11);  // (1, 1): row 1 of 9 points, second point
  EXPECT_EQ(FBase->LabelY->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  move(grid(1, 1) + QPoint(20, 0));
  EXPECT_EQ(FBase->editor.pgcapt, 0);

  // Hiding the grid stops grid capture; showing it again restores it.
  FBase->CheckBoxDesGrid->setChecked(false);
  EXPECT_FALSE(FBase->model.gridvis);
  EXPECT_FALSE(FBase->CheckBoxSnpGrid->isEnabled());
  EXPECT_FALSE(FBase->model.snapgrid);
  move(grid(2, 1));
  EXPECT_EQ(FBase->editor.pgcapt, 0);
  FBase->CheckBoxDesGrid->setChecked(true);
  EXPECT_TRUE(FBase->CheckBoxSnpGrid->isEnabled());
  EXPECT_TRUE(FBase->model.snapgrid);
}

TEST_F(EditorTest, TheRubberLineDrawnTwiceRestoresTheCanvas) {
  plat::clickAction(FBase->MMDesBarra);
  FBase->RedrawScreen();
  const QImage bare = screen().copy();
  click(grid(1, 1) + QPoint(20, 20));  // a new node, drawn at once
  const QImage withNode = screen().copy();
  EXPECT_NE(withNode, bare);
  move(grid(1, 1) + QPoint(120, -40));
  const QImage withLine = screen().copy();
  EXPECT_NE(withLine, withNode);
  move(grid(1, 1) + QPoint(60, 70));
  move(grid(1, 1) + QPoint(120, -40));
  EXPECT_EQ(screen(), withLine);
  // Esc takes the line and the node back: the redraw shows the bare grid.
  key(Qt::Key_Escape);
  EXPECT_EQ(screen(), bare);
}

TEST_F(EditorTest, ARedrawWhileABarIsStartedLeavesNoStrayLineOrMark) {
  plat::clickAction(FBase->MMDesBarra);
  click(grid(1, 1) + QPoint(20, 20));
  move(grid(1, 1) + QPoint(24, 22));          // the new node still held, its mark shown
  FBase->CheckBoxDesGrid->setChecked(false);  // a redraw covers line and mark
  move(grid(1, 1) + QPoint(100, -30));
  move(grid(1, 1) + QPoint(140, -60));
  // Leaving the mode erases the line without a redraw: the canvas must be
  // the picture of the last redraw again.
  plat::clickButton(FBase->SpeedButtonSel1);
  EXPECT_EQ(screen(), FBase->bmptela);
}

TEST_F(EditorTest, ARightClickDropsTheRubberRectangleAndKeepsTheMode) {
  FBase->RedrawScreen();
  const QImage before = screen().copy();
  plat::clickAction(FBase->MMRetSelNoBar);
  click(QPoint(100, 100));
  move(QPoint(200, 150));
  EXPECT_NE(screen(), before);
  rightClick(QPoint(200, 150));
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(FBase->editor.modo, ToolMode::Rectangle);
  EXPECT_FALSE(FBase->editor.retvis);
  EXPECT_TRUE(FBase->editor.retnosbarras);
}

TEST_F(EditorTest, AZoomWindowOfNoSizeLeavesTheViewAndEndsTheMode) {
  const View v = FBase->view;
  plat::clickAction(FBase->MMZoomRet);
  click(QPoint(120, 120));
  click(QPoint(120, 120));
  EXPECT_EQ(FBase->view.fzoom, v.fzoom);
  EXPECT_EQ(FBase->view.xorig, v.xorig);
  EXPECT_EQ(FBase->view.yorig, v.yorig);
  EXPECT_EQ(FBase->editor.modo, ToolMode::Select);
  EXPECT_TRUE(FBase->SpeedButtonSel1->isChecked());
  // A rectangle of no height zooms nowhere either.
  plat::clickAction(FBase->MMZoomRet);
  click(QPoint(100, 120));
  click(QPoint(200, 120));
  EXPECT_EQ(FBase->view.fzoom, v.fzoom);
}

TEST_F(EditorTest, AZoomWindowBringsItsCentreToTheCanvasCentre) {
  node(4, 2);
  plat::clickAction(FBase->MMZoomRet);
  // 100 x 40 pixels around the centre of the grid: wider than the canvas
  // aspect, so the width fills the 500 pixels.
  const QPoint c = grid(4, 2);
  click(c - QPoint(50, 20));
  click(c + QPoint(50, 20));
  EXPECT_DOUBLE_EQ(FBase->view.fzoom, 5.0);
  EXPECT_EQ(FBase->model.nos[1].xtela, 250);
  EXPECT_EQ(FBase->model.nos[1].ytela, 196);
  EXPECT_EQ(FBase->model.pgrid[1].xtela, 250 - 5 * 220);
}

TEST_F(EditorTest, ZoomAndNodeRectanglesChosenTogetherDoBoth) {
  node(1, 1);
  node(3, 3);
  plat::clickAction(FBase->MMZoomRet);
  plat::clickAction(FBase->MMRetSelNo);
  // Completed within 5 pixels of node 1: the release selects by the
  // rectangle only, it is no pick.
  click(grid(0, 0) + QPoint(0, 0));
  click(grid(1, 1) + QPoint(3, -3));
  EXPECT_TRUE(FBase->model.nos[1].sel);
  EXPECT_FALSE(FBase->model.nos[2].sel);
  EXPECT_EQ(FBase->model.nnosel, 1);
  EXPECT_EQ(FBase->StatusBar1->panelText(0), QStringLiteral("1 nó(s) selecionado(s)"));
  EXPECT_GT(FBase->view.fzoom, 1.0);
  EXPECT_EQ(FBase->editor.modo, ToolMode::Select);
}

TEST_F(EditorTest, ABarRectangleSelectsBarsWithBothEndsStrictlyInside) {
  node(1, 1);
  node(2, 1);
  node(3, 1);
  bar(1, 2);
  bar(2, 3);
  plat::clickAction(FBase->MMRetSelBar);
  // The right edge passes exactly through node 3.
  click(grid(3, 2));
  click(grid(0, 0));
  EXPECT_TRUE(FBase->model.barras[1].sel);
  EXPECT_FALSE(FBase->model.barras[2].sel);
  EXPECT_EQ(FBase->model.nnosel, 0);
  EXPECT_EQ(FBase->StatusBar1->panelText(1), QStringLiteral("1 barras(s) selecionada(s)"));
  EXPECT_TRUE(FBase->MMExclEnt->isEnabled());
  EXPECT_TRUE(FBase->SpeedButtonDsel->isEnabled());
}

TEST_F(EditorTest, ClicksInSelectModeToggleTheNodeBeforeTheBar) {
  node(1, 1);
  node(3, 1);
  bar(1, 2);
  const QPoint n1 = grid(1, 1);
  click(n1 + QPoint(5, 0));  // exactly 5 pixels: not the node, but on the bar
  EXPECT_FALSE(FBase->model.nos[1].sel);
  EXPECT_TRUE(FBase->model.barras[1].sel);
  click(n1 + QPoint(4, 0));  // the node only
  EXPECT_TRUE(FBase->model.nos[1].sel);
  EXPECT_TRUE(FBase->model.barras[1].sel);
  EXPECT_EQ(FBase->StatusBar1->panelText(0), QStringLiteral("1 nó(s) selecionado(s)"));
  click(n1 + QPoint(40, 0));  // the bar again: off
  EXPECT_FALSE(FBase->model.barras[1].sel);
  EXPECT_EQ(FBase->StatusBar1->panelText(1), QString());
  // Empty canvas: nothing flips, the bar panel is written from the count.
  FBase->StatusBar1->setPanelText(1, QStringLiteral("stale"));
  click(grid(6, 3));
  EXPECT_EQ(FBase->StatusBar1->panelText(1), QString());
  EXPECT_EQ(FBase->model.nnosel, 1);
}

TEST_F(EditorTest, WhileResultsAreShownALeftClickSelectsNothingAndARightClickStillOpens) {
  node(1, 1);
  FBase->analise = true;
  click(grid(1, 1));
  EXPECT_FALSE(FBase->model.nos[1].sel);
  rightClick(grid(1, 1));
  EXPECT_EQ(FBase->editor.nocapt, 1);
  EXPECT_TRUE(FNo->isVisible());
  FNo->close();
  FBase->analise = false;
}

TEST_F(EditorTest, ARightClickOnANodeOpensTheNodeWindow) {
  node(1, 1);
  rightClick(grid(1, 1) + QPoint(2, 2));
  EXPECT_EQ(FBase->editor.nocapt, 1);
  EXPECT_TRUE(FNo->isVisible());
  EXPECT_FALSE(FBase->isEnabled());
}

TEST_F(EditorTest, TypedPointsDrawASequenceAndRefusedTextsChangeNothing) {
  plat::clickAction(FBase->MMSeqBar);
  EXPECT_TRUE(FBase->EditCoord->isEnabled());
  for (const char* t : {"0,0", "@3,0", "@0,4", "@-3,0"}) type(t);
  ASSERT_EQ(FBase->model.nbarras(), 3);
  ASSERT_EQ(FBase->model.nnos(), 4);
  EXPECT_EQ(FBase->model.nos[3].x, 3);
  EXPECT_EQ(FBase->model.nos[3].y, 4);
  EXPECT_EQ(FBase->model.nos[4].x, 0);
  EXPECT_TRUE(FBase->editor.linvis);
  // "@0,0" names the start node itself: no bar, the bar stays started.
  type("@0,0");
  EXPECT_EQ(FBase->model.nbarras(), 3);
  EXPECT_TRUE(FBase->editor.linvis);
  for (const char* t : {"1;2", "12", ""}) {
    type(t);
    EXPECT_EQ(FBase->model.nbarras(), 3) << t;
    EXPECT_EQ(FBase->model.nnos(), 4) << t;
    EXPECT_TRUE(FBase->editor.linvis) << t;
  }
  EXPECT_EQ(messages.size(), 3);
  // Ending at node 1 closes the rectangle's fourth side without a new node.
  type("0,0");
  EXPECT_EQ(FBase->model.nbarras(), 4);
  EXPECT_EQ(FBase->model.nnos(), 4);
  EXPECT_EQ(FBase->model.barras[4].nof, 1);
}

TEST_F(EditorTest, TypedPointsUnderADecimalComma) {
  plat::setDecimalSeparator(QChar(','));
  plat::clickAction(FBase->MMDesBarra);
  type("2,3,5");
  type("@1,0,5");
  ASSERT_EQ(FBase->model.nbarras(), 1);
  EXPECT_EQ(FBase->model.nos[1].y, 3.5);
  EXPECT_EQ(FBase->model.nos[2].x, 3);
  EXPECT_EQ(FBase->model.nos[2].y, 4);
}

TEST_F(EditorTest, ABarFromNodeToNodeCountsEverywhere) {
  node(0, 0);
  node(2, 0);
  node(4, 0);
  bar(1, 2);
  FSec->secatual = 1;
  plat::clickAction(FBase->MMDesBarra);
  click(grid(2, 0));
  click(grid(4, 0) + QPoint(1, 1));
  ASSERT_EQ(FBase->model.nbarras(), 2);
  EXPECT_EQ(FBase->model.nnos(), 3);
  EXPECT_EQ(FBase->model.nos[2].nbar, 2);
  EXPECT_EQ(FBase->model.nos[3].nbar, 1);
  EXPECT_EQ(FBase->model.secoes[1].nuti, 2);
  EXPECT_EQ(FBase->model.grupos[1].nbar, 2);
  EXPECT_EQ(FSec->StatusBarSec->panelText(0),
            QStringLiteral("No. de barras que utilizam esta seção = 2"));
  EXPECT_EQ(FBase->StringGridBar->cell(1, 2), QStringLiteral("2"));
  EXPECT_EQ(FBase->StringGridBar->cell(2, 2), QStringLiteral("3"));
}

TEST_F(EditorTest, EnteringBarDrawingClearsTheSelection) {
  node(1, 1);
  toggleNode(FBase->model, 1);
  plat::clickAction(FBase->MMDesBarra);
  EXPECT_EQ(FBase->model.nnosel, 0);
  EXPECT_FALSE(FBase->model.nos[1].sel);
  EXPECT_EQ(FBase->editor.modo, ToolMode::BarDrawing);
  EXPECT_TRUE(FBase->SpeedButtonBar->isChecked());
  EXPECT_FALSE(FBase->MMDesfSel->isEnabled());
}

TEST_F(EditorTest, LeavingTheModeEvenInSelectModeEmptiesTheCoordinateBox) {
  FBase->EditCoord->setText(QStringLiteral("1,2"));
  plat::clickButton(FBase->SpeedButtonSel1);
  EXPECT_EQ(FBase->EditCoord->text(), QString());
  EXPECT_FALSE(FBase->EditCoord->isEnabled());
}

// A selection rectangle begun, then bar drawing chosen over it: the
// rectangle and the rubber line each keep their own points, so that the
// select button takes both off the canvas.
TEST_F(EditorTest, ARectangleUnderBarDrawingGoesWithTheSelectButton) {
  node(2, 2);
  FBase->RedrawScreen();
  plat::clickAction(FBase->MMRetSelNo);
  click(QPoint(100, 100));
  move(QPoint(150, 140));
  plat::clickAction(FBase->MMDesBarra);
  click(grid(2, 2));
  move(QPoint(300, 60));
  EXPECT_NE(screen(), FBase->bmptela);
  plat::clickButton(FBase->SpeedButtonSel1);
  EXPECT_EQ(screen(), FBase->bmptela);
}

// The same with a bar drawn while the rectangle follows the mouse: what
// stays is the picture with the new bar and its nodes in blue, unmarked
// where the rectangle crossed them.
TEST_F(EditorTest, ABarDrawnUnderARectangleStaysWholeWhenTheRectangleGoes) {
  FBase->RedrawScreen();
  QImage expected = FBase->bmptela.copy();
  const QPoint a = grid(1, 1) + QPoint(20, 20), b = grid(4, 3) + QPoint(20, 20);
  plat::clickAction(FBase->MMRetSelNoBar);
  click(QPoint(30, 30));
  plat::clickAction(FBase->MMDesBarra);
  click(a);
  move(QPoint(400, 200));
  click(b);
  move(QPoint(460, 30));
  plat::clickButton(FBase->SpeedButtonSel1);
  plat::ImageCanvas c(&expected);
  DrawNodeDot(c, a.x(), a.y(), colors::blue);
  DrawNodeDot(c, b.x(), b.y(), colors::blue);
  setPen(c, colors::blue);
  segment(c, a, b);
  EXPECT_EQ(screen(), expected);
}

// A bar begun, then a rectangle begun over it: the select button takes
// both off the canvas.
TEST_F(EditorTest, ARubberLineUnderARectangleGoesWithTheSelectButton) {
  node(1, 1);
  FBase->RedrawScreen();
  plat::clickAction(FBase->MMDesBarra);
  click(grid(1, 1));
  move(QPoint(300, 100));
  plat::clickAction(FBase->MMRetSelNoBar);
  click(QPoint(50, 50));
  move(QPoint(220, 240));
  plat::clickButton(FBase->SpeedButtonSel1);
  EXPECT_EQ(screen(), FBase->bmptela);
}

}  // namespace
}  // namespace framelab
