// A selection click in select mode mends only the part of the picture that
// the flipped node or bar covers. These tests hold the mended picture, on the
// bitmap and on the canvas, against a full redraw of the same state: nodes and
// bars selected and deselected where they overlap each other, their hinge
// dots, supports, loads with values, numbers and local axes. They also check
// that a picture which may not be whole on the canvas is redrawn in full, and
// that the direct pixel paths of the canvas draw the picture of the painter.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>

#include "ProgramFixture.h"
#include "bench/BenchFrames.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/ToolModes.h"
#include "platform/canvas/Canvas.h"
#include "platform/widgets/PaintBox.h"

namespace framelab {
namespace {

class PartialRedraw : public ProgramTest {
 protected:
  // A frame of 12 x 9 bays, small on the screen so that the overlays of
  // neighbours cross each other, with every kind of support and hinge, loads
  // of both signs on nodes and bars, a node 2 pixels beside another joined to
  // it by a bar shorter than a hinge's offset, and a diagonal.
  void openDenseFrame() {
    Model m = benchframes::frame(12);
    for (int b = 1; b <= m.nbarras(); ++b) m.barras[b].tipel = 1 + b % 4;
    for (int k = 1; k <= 13; ++k) {
      m.nos[k].vinc = 1 + k % 3;
      m.nos[k].angvinc = (k % 4) * 90 - 90;
    }
    for (int k = 14; k <= m.nnos(); k += 7) {
      m.cargc[k][1].px = (k % 2 ? 1 : -1) * 12.5 * k;
      m.cargc[k][1].py = (k % 3 ? -1 : 1) * 3.25;
      m.cargc[k][1].mz = (k % 5 ? 1 : -1) * 100.0;
    }
    for (int b = 1; b <= m.nbarras(); b += 3) m.cargd[b][1] = (b % 2 ? 1 : -1) * 7.5 * b;
    TNo beside = m.nos[60];
    beside.x += 0.05;
    m.nos.append(beside);
    m.resizeLoads();
    for (auto [a, b] : {std::pair{60, m.nnos()}, {20, 50}}) m.barras[addBar(m, a, b)].tipel = 4;
    m.cargd[m.nbarras()][1] = -5;
    openModel(m);
    for (QCheckBox* box : {FPropr->CheckBoxRestr, FPropr->CheckBoxNno, FPropr->CheckBoxNbar,
                           FPropr->CheckBoxCargd, FPropr->CheckBoxCargc, FPropr->CheckBoxExloc,
                           FPropr->CheckBoxArt, FPropr->CheckBoxCcval, FPropr->CheckBoxCdval})
      box->setChecked(true);
    FPropr->ComboBoxCarg->setCurrentIndex(0);
    // The canvas gets its size and the picture.
    FBase->PaintBoxTela->repaintNow();
  }

  QPoint nodeAt(int k) const { return {FBase->model.nos[k].xtela, FBase->model.nos[k].ytela}; }
  // A point on bar b a third of the way along, off every node.
  QPoint onBar(int b) const {
    const TBar& t = FBase->model.barras[b];
    const QPoint a = nodeAt(t.noi), f = nodeAt(t.nof);
    return a + (f - a) / 3;
  }

  void leftClick(QPoint p) { FBase->tools->PaintBoxTelaMouseUp(Qt::LeftButton, p.x(), p.y()); }

  // Clicks at p and compares the bitmap and the canvas with a full redraw of
  // the state the click left. A pixel of the bitmap far from p is marked
  // first: the partial redraw keeps it, the full redraw paints it over.
  void expectMendedAsRedrawn(QPoint p, const char* what) {
    const QPoint mark(FBase->bmptela.width() - 1, 0);
    const QRgb under = FBase->bmptela.pixel(mark);
    FBase->bmptela.setPixel(mark, qRgb(1, 2, 3));
    leftClick(p);
    EXPECT_EQ(FBase->bmptela.pixel(mark), qRgb(1, 2, 3)) << what << ": redrawn in full";
    FBase->bmptela.setPixel(mark, under);
    const QImage mendedBitmap = FBase->bmptela;
    const QImage mendedScreen = FBase->PaintBoxTela->screen();
    FBase->RedrawScreen();
    EXPECT_EQ(mendedBitmap, FBase->bmptela) << what;
    EXPECT_EQ(mendedScreen, FBase->PaintBoxTela->screen()) << what;
  }
};

TEST_F(PartialRedraw, nodesAndBarsFlippedWhereTheyOverlapLookAsAfterAFullRedraw) {
  openDenseFrame();
  Model& m = FBase->model;
  const int shortBar = m.nbarras() - 1, diagonal = m.nbarras();
  ASSERT_LT(std::abs(nodeAt(m.nnos()).x() - nodeAt(60).x()), 6);
  struct Click {
    QPoint at;
    const char* what;
  };
  const Click clicks[] = {
      {nodeAt(1), "supported corner node"},
      {nodeAt(7), "supported node"},
      {nodeAt(60), "node beside another"},
      {nodeAt(40), "loaded node"},
      {onBar(30), "bar"},
      {onBar(31), "bar with a load"},
      {onBar(diagonal), "diagonal over other bars"},
      {onBar(5), "column over a support"},
      {nodeAt(m.nnos()), "the node beside"},
  };
  // Each item selected, then the next ones over it, then all deselected in
  // the same order.
  for (int round = 0; round < 2; ++round)
    for (const Click& c : clicks) expectMendedAsRedrawn(c.at, c.what);
  EXPECT_EQ(m.nnosel, 0);
  EXPECT_EQ(m.nbarsel, 0);
  // The short bar between the two close nodes is hidden by their dots; a
  // click between them picks the first node.
  leftClick(nodeAt(60) + QPoint(1, 0));
  EXPECT_TRUE(m.nos[60].sel);
  EXPECT_FALSE(m.barras[shortBar].sel);
}

TEST_F(PartialRedraw, thePickedBarAndNodeKeepTheirColourWhenFlipped) {
  openDenseFrame();
  // Bar 31 picked as the bar window leaves it, a dotted fuchsia line when
  // selected, whose gaps keep the fill the bars before it left.
  FBase->editor.barcapt = 31;
  FBase->RedrawScreen();
  expectMendedAsRedrawn(onBar(31), "picked bar selected");
  expectMendedAsRedrawn(onBar(31), "picked bar deselected");
  FPropr->CheckBoxArt->setChecked(false);
  FBase->RedrawScreen();
  expectMendedAsRedrawn(onBar(32), "bar after the picked one");
  expectMendedAsRedrawn(onBar(31), "picked bar without hinges");
}

TEST_F(PartialRedraw, aCanvasThatMayNotShowTheLastPictureIsRedrawnInFull) {
  openDenseFrame();
  const QPoint mark(FBase->bmptela.width() - 1, 0);
  // Something drawn on the canvas over the picture.
  FBase->PaintBoxTela->canvas().setPixel(0, 0, Qt::red);
  FBase->bmptela.setPixel(mark, qRgb(1, 2, 3));
  leftClick(nodeAt(40));
  EXPECT_NE(FBase->bmptela.pixel(mark), qRgb(1, 2, 3));
  EXPECT_EQ(FBase->PaintBoxTela->screen().pixelColor(0, 0), QColor(Qt::white));
  // A display option changed without a redraw yet.
  FPropr->CheckBoxNno->setChecked(false);
  FBase->bmptela.setPixel(mark, qRgb(1, 2, 3));
  leftClick(nodeAt(40));
  EXPECT_NE(FBase->bmptela.pixel(mark), qRgb(1, 2, 3));
  const QImage afterClick = FBase->PaintBoxTela->screen();
  FBase->RedrawScreen();
  EXPECT_EQ(afterClick, FBase->PaintBoxTela->screen());
  // The view moved without a redraw.
  FBase->view.xorig += 3;
  FBase->UpdateScreenCoords();
  FBase->bmptela.setPixel(mark, qRgb(1, 2, 3));
  leftClick(nodeAt(40));
  EXPECT_NE(FBase->bmptela.pixel(mark), qRgb(1, 2, 3));
  // After a full redraw the next click mends in part again.
  expectMendedAsRedrawn(nodeAt(40), "after the full redraw");
}

// Every small square of the picture drawn on its own, with the layers
// leaving out what cannot touch it, has the pixels of the whole picture:
// no item that reaches into a square is left out, whatever its overlay, and
// the fill a left-out bar leaves behind is kept for the bars after it.
TEST_F(PartialRedraw, eachPartDrawnOnItsOwnHasThePixelsOfTheWholePicture) {
  openDenseFrame();
  Model& m = FBase->model;
  // Selected items, and a picked selected bar whose neighbours before it in
  // number are far from it.
  for (int b = 2; b <= m.nbarras(); b += 5) m.barras[b].sel = true;
  for (int k = 3; k <= m.nnos(); k += 4) m.nos[k].sel = true;
  FBase->editor.barcapt = 2;
  // Every overlay; the structure alone with and without hinges, where no
  // number covers the gaps of the picked bar.
  for (int look = 0; look < 3; ++look) {
    for (QCheckBox* box : {FPropr->CheckBoxRestr, FPropr->CheckBoxNno, FPropr->CheckBoxNbar,
                           FPropr->CheckBoxCargd, FPropr->CheckBoxCargc, FPropr->CheckBoxExloc})
      box->setChecked(look == 0);
    FPropr->CheckBoxArt->setChecked(look != 2);
    QImage whole = FBase->bmptela;
    plat::ImageCanvas all(&whole);
    FBase->DrawLayers(all);
    // Squares in a checkerboard over the lower rows of the frame, which
    // hold the supports, the picked bar and the two close nodes.
    const QRgb untouched = qRgb(1, 2, 3);
    QImage parts(whole.size(), whole.format());
    parts.fill(untouched);
    const int side = 9, top = m.nos[60].ytela - 40;
    for (int y = top; y < whole.height(); y += side)
      for (int x = ((y - top) / side % 2) * side; x < whole.width(); x += 2 * side) {
        plat::ImageCanvas c(&parts);
        c.setClip(QRect(x, y, side, side));
        FBase->DrawLayers(c, c.clip());
      }
    int wrong = 0, compared = 0, spilled = 0;
    QPoint first;
    for (int y = top; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x) {
        if ((((y - top) / side) + (x / side)) % 2 != 0) {
          spilled += parts.pixel(x, y) != untouched;
          continue;
        }
        ++compared;
        if (parts.pixel(x, y) != whole.pixel(x, y) && wrong++ == 0) first = QPoint(x, y);
      }
    EXPECT_GT(compared, 20000);
    EXPECT_EQ(spilled, 0) << "pixels set outside the clip";
    EXPECT_EQ(wrong, 0) << "look " << look << ", first at " << first.x() << "," << first.y();
  }
}

// The canvas draws thin lines and node dots straight into the pixels; the
// picture is the one the painter draws, on the frame of the editing
// benchmark as on the dense frame with every overlay.
TEST_F(PartialRedraw, theDirectPixelPathsDrawThePictureOfThePainter) {
  for (int frame = 0; frame < 2; ++frame) {
    if (frame == 0) {
      FBase->model = benchframes::frame(100);
      for (int b = 1; b <= FBase->model.nbarras(); b += 7) FBase->model.barras[b].sel = true;
      for (int k = 1; k <= FBase->model.nnos(); k += 5) FBase->model.nos[k].sel = true;
      FBase->EnterModelState();
      FBase->MMEnqTrabClick();
    } else {
      openDenseFrame();
    }
    QImage byPainter = FBase->bmptela, direct = FBase->bmptela;
    plat::ImageCanvas a(&byPainter), b(&direct);
    a.painterOnly = true;
    FBase->DrawLayers(a);
    FBase->DrawLayers(b);
    EXPECT_EQ(byPainter, direct) << "frame " << frame;
  }
}

}  // namespace
}  // namespace framelab
