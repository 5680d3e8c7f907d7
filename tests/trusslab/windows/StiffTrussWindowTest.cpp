// Guards what "Desenhar" shows of a truss whose bars lie many orders of
// stiffness apart. Before, a stable truss with one bar 3e11 times stiffer
// than the rest was refused with the mechanism's "Floating point division
// by zero"; now it is drawn, its read-out right, and a truss beyond what
// the arithmetic can resolve is refused with a message that says so,
// keeping the results of the solve before.
#include <gtest/gtest.h>

#include "ExactTrusses.h"
#include "WindowFixture.h"
#include "trusslab/windows/DrawingWindow.h"

using namespace trusslab;
using namespace trusslab::testing;

namespace {

struct StiffTrussWindow : WindowTest {
  DrawingWindow& d() { return *frmdesenho; }
  void clickAt(QPoint boxPixel) {
    const QPoint o = d().scrollOffset();
    d().PB->onMouseDown(Qt::LeftButton, Qt::NoModifier, boxPixel.x() - o.x(), boxPixel.y() - o.y());
  }
};

}  // namespace

TEST_F(StiffTrussWindow, AHubWithABarATrillionTimesStifferIsDrawnAndReadOutRight) {
  type(hub(1e12L, 1).tables);
  plat::clickButton(w().BtDesenha);
  ASSERT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
  ASSERT_TRUE(d().isVisible());
  // The soft bar's pin, node 2 at (7, 1): the joints give (-4.8, 3.6).
  clickAt(d().view.pixel(7, 1));
  EXPECT_EQ(d().lbRx->text(), QStringLiteral("Rx = -4.80000"));
  EXPECT_EQ(d().lbRy->text(), QStringLiteral("Ry = 3.60000"));
  // The hub moves towards node 2 by the soft bar's shortening, 6 5 / 1000.
  clickAt(d().view.pixel(3, 4));
  EXPECT_EQ(d().lbDx->text(), QStringLiteral("Dx = 0.0240000"));
  EXPECT_EQ(d().lbDy->text(), QStringLiteral("Dy = -0.0180000"));
}

TEST_F(StiffTrussWindow, ATrussBeyondTheArithmeticIsRefusedAsIllConditioned) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  plat::clickButton(d().BtVoltar);
  // Two bars in a row between rollers, the second 1e40 times stiffer.
  type(TrussTables{rows({"1 1 2 1000 1", "2 2 3 1000 1e40"}),
                   rows({"1 0 0 0 0", "2 2 0 0 0", "3 5 0 10 0"}), rows({"1 FH", "2 MH", "3 MH"})});
  plat::clickButton(w().BtDesenha);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0], QStringLiteral("A treliça é mal condicionada demais para ser resolvida com "
                                     "precisão: as rigidezes (E·A/L) de suas barras, ou as "
                                     "proporções de sua geometria, diferem demais entre si."));
  EXPECT_FALSE(d().isVisible());
  EXPECT_DOUBLE_EQ(w().results.esforco(1), 10.0);
}
