// Guards the road of "&Desenhar" through the windows: the drawing window
// unrolls once below the disabled working window, shows the drawing at the
// scroll box's start view, reads out a clicked node, re-solves from its check
// boxes, zooms a step at a time and gives the working window back; a failed
// solve opens nothing. Also the history table, refilled from scratch.
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cmath>

#include "WindowFixture.h"
#include "trusslab/windows/DrawingWindow.h"
#include "trusslab/windows/HistoryWindow.h"

using namespace trusslab;
using namespace trusslab::testing;

namespace {

struct DrawingWindowTest : WindowTest {
  DrawingWindow& d() { return *frmdesenho; }
  bool shown(QWidget* label) { return label->isVisibleTo(&d()); }
  // A click on the paint box at a paint-box pixel.
  void clickAt(QPoint boxPixel) {
    const QPoint o = d().scrollOffset();
    d().PB->onMouseDown(Qt::LeftButton, Qt::NoModifier, boxPixel.x() - o.x(), boxPixel.y() - o.y());
  }
  QColor screenAt(QPoint boxPixel) {
    const QPoint o = d().scrollOffset();
    return d().PB->screen().pixelColor(boxPixel - o);
  }
};

}  // namespace

TEST_F(DrawingWindowTest, DesenharSolvesAndUnrollsTheDrawingWindowUnderTheWorkingOne) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  ASSERT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
  EXPECT_DOUBLE_EQ(w().results.esforco(1), 10.0);
  EXPECT_TRUE(d().isVisible());
  EXPECT_EQ(d().pos(), w().pos() + QPoint(3, 20));
  EXPECT_EQ(d().height(), 382);
  EXPECT_FALSE(w().isEnabled());
  EXPECT_EQ(w().desenhado, 1);
  EXPECT_FALSE(shown(d().lbdesloc));
  EXPECT_FALSE(shown(d().lbreacoes));
  // The start view shows the model origin 154 pixels from the left and 236
  // from the top: node 1 is an aqua dot there, bar 1 runs yellow to the right.
  EXPECT_EQ(d().scrollOffset(), QPoint(347, 1265));
  EXPECT_EQ(screenAt({501, 1501}), QColor(0, 255, 255));
  EXPECT_EQ(screenAt({550, 1501}), QColor(255, 255, 0));
  EXPECT_EQ(screenAt({550, 1480}), QColor(Qt::black));
}

// The working window is disabled while the drawing is open; when it is given
// back, every menu and item of it works again.
static void expectMenusUsable(QMainWindow& window) {
  for (QMenu* m : window.menuBar()->findChildren<QMenu*>()) {
    EXPECT_TRUE(m->isEnabled() && m->menuAction()->isEnabled()) << m->objectName().toStdString();
    for (QAction* a : m->actions()) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  }
}

TEST_F(DrawingWindowTest, VoltarGivesTheWorkingWindowBackAndTheNextSolveUnrollsAgain) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  d().setHeight(300);  // a later solve only raises the window
  plat::clickButton(w().BtDesenha);
  EXPECT_EQ(d().height(), 300);
  plat::clickButton(d().BtVoltar);
  EXPECT_FALSE(d().isVisible());
  EXPECT_TRUE(w().isEnabled());
  expectMenusUsable(w());
  EXPECT_EQ(w().desenhado, 0);
  plat::clickButton(w().BtDesenha);
  EXPECT_EQ(d().height(), 382);
}

TEST_F(DrawingWindowTest, ClosingItFromTheDesktopLeavesAsVoltarDoes) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  d().close();
  EXPECT_FALSE(d().isVisible());
  EXPECT_TRUE(w().isEnabled());
  expectMenusUsable(w());
  EXPECT_EQ(w().desenhado, 0);
}

TEST_F(DrawingWindowTest, AFailedSolveShowsTheErrorAndKeepsTheEarlierResults) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  plat::clickButton(d().BtVoltar);
  w().tabapoio->setCell(2, 2, "XX");
  w().txtnos->setText("3");  // typed, not entered: the solve reads it
  w().tabnos->setCell(1, 3, "3");
  plat::clickButton(w().BtDesenha);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(w().numnos, 2);
  EXPECT_TRUE(boxes[0].startsWith("Apoio da linha 2"));
  EXPECT_FALSE(d().isVisible());
  EXPECT_TRUE(w().isEnabled());
  EXPECT_DOUBLE_EQ(w().results.esforco(1), 10.0);
}

TEST_F(DrawingWindowTest, AMechanismShowsTheFloatingPointErrorAndKeepsTheEarlierResults) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  plat::clickButton(d().BtVoltar);
  w().tabapoio->setCell(2, 2, "MV");  // the bar's end now swings freely
  plat::clickButton(w().BtDesenha);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0], QStringLiteral("Floating point division by zero"));
  EXPECT_FALSE(d().isVisible());
  EXPECT_DOUBLE_EQ(w().results.esforco(1), 10.0);
}

TEST_F(DrawingWindowTest, ANegativeCountIsRefusedBeforeTheCountsChange) {
  typeOneBar();
  w().txtnos->setText("-2");
  plat::clickButton(w().BtDesenha);
  EXPECT_EQ(boxes.size(), 1);
  EXPECT_EQ(w().numnos, 2);
}

TEST_F(DrawingWindowTest, AClickOnASupportNodeReadsOutItsDisplacementsAndReactions) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  clickAt({601, 1501});
  EXPECT_TRUE(shown(d().lbdesloc));
  EXPECT_EQ(d().lbDx->text(), QStringLiteral("Dx = 0.0200000"));
  EXPECT_EQ(d().lbDy->text(), QStringLiteral("Dy = 0.0000000"));
  EXPECT_TRUE(shown(d().lbreacoes));
  EXPECT_EQ(d().lbRx->text(), QStringLiteral("Rx = 0.00000"));
  EXPECT_EQ(d().lbRy->text(), QStringLiteral("Ry = 0.00000"));
  EXPECT_EQ(screenAt({601, 1501}), QColor(Qt::red));

  clickAt({501, 1501});
  EXPECT_EQ(d().lbRx->text(), QStringLiteral("Rx = -10.00000"));

  // A miss clears the read-out.
  clickAt({560, 1450});
  EXPECT_FALSE(shown(d().lbdesloc));
  EXPECT_EQ(d().lbDx->text(), QString());
}

TEST_F(DrawingWindowTest, AClickOnAFreeNodeShowsOnlyItsDisplacements) {
  typeTriangle();
  plat::clickButton(w().BtDesenha);
  clickAt(d().view.pixel(4, 3));
  EXPECT_TRUE(shown(d().lbdesloc));
  EXPECT_FALSE(shown(d().lbreacoes));
  EXPECT_EQ(d().lbRx->text(), QString());
}

TEST_F(DrawingWindowTest, TickingTensoesSolvesAgainFromTheTables) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  w().tabnos->setCell(4, 2, "20");  // as if edited before; the next solve reads it
  d().CBTensoes->setChecked(true);
  EXPECT_TRUE(boxes.isEmpty());
  EXPECT_DOUBLE_EQ(w().results.esforco(1), 20.0);
  EXPECT_TRUE(d().isVisible());
}

// A paint keeps what it read of the tables for the next one while no cell
// has changed; a cell changed since, with the drawing open, must show.
TEST_F(DrawingWindowTest, APaintShowsACellChangedSinceTheLastPaint) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  EXPECT_EQ(screenAt({601, 1501}), QColor(0, 255, 255));
  w().tabnos->setCell(2, 2, "3");
  d().PB->repaintNow();
  EXPECT_EQ(screenAt({651, 1501}), QColor(0, 255, 255));
  EXPECT_EQ(screenAt({601, 1501}), QColor(255, 255, 0));  // now along the bar
  // The bar's end moved to node 1 itself: no bar is drawn, and its label
  // cannot be turned (the bar has no direction).
  w().tabelementos->setCell(3, 1, "1");
  d().CBTensoes->blockSignals(true);
  d().CBTensoes->setChecked(true);
  d().CBTensoes->blockSignals(false);
  d().PB->repaintNow();
  EXPECT_EQ(screenAt({601, 1501}), QColor(Qt::black));
  EXPECT_EQ(boxes.size(), 1);
}

TEST_F(DrawingWindowTest, ZoomStepsOneUnitAtATimeAndMovesTheDrawing) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  d().Zoom->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(d().view.zoomatual, 51);
  EXPECT_EQ(d().zoomant, 51);
  EXPECT_EQ(screenAt({603, 1501}), QColor(0, 255, 255));  // node 2 at 501 + 102
  d().Zoom->triggerAction(QAbstractSlider::SliderSingleStepSub);
  d().Zoom->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(d().view.zoomatual, 49);
  EXPECT_EQ(d().Zoom->value(), 49);
}

TEST_F(DrawingWindowTest, DeformacaoShowsItsBarAndTheOutlineFollowsIt) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  EXPECT_FALSE(d().ZDeform->isVisibleTo(&d()));
  plat::clickButton(d().BtDeform);
  EXPECT_TRUE(d().ZDeform->isVisibleTo(&d()));
  d().ZDeform->setValue(10);
  // Node 2 moved right: its outline ends 10 pixels right of the node.
  EXPECT_EQ(screenAt({610, 1501}), QColor(192, 192, 192));
}

TEST_F(DrawingWindowTest, TheHistoryListsDisplacementsAndForcesOfTheLastSolve) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  plat::clickButton(d().btH);
  plat::StringGrid* h = frmh->tabh;
  EXPECT_TRUE(frmh->isVisible());
  EXPECT_EQ(frmh->windowTitle(), QStringLiteral("Historico"));
  const struct {
    int row;
    QStringList cells;
  } expected[] = {
      {1, {"    Nó", "      Dx", "      Dy"}}, {2, {"1", "0.000000", "0.000000"}},
      {3, {"2", "0.020000", "0.000000"}},      {4, {"", "", ""}},
      {5, {"Elementos", "  Tensões", ""}},     {6, {"1", "10.000000", ""}},
  };
  for (const auto& e : expected)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(h->cell(c, e.row), e.cells[c - 1]) << e.row << "," << c;
  EXPECT_EQ(h->cell(0, 2), QString());
}

TEST_F(DrawingWindowTest, TheHistoryIsClearedBeforeEachFillAndGrowsWithTheTruss) {
  typeTriangle();
  plat::clickButton(w().BtDesenha);
  frmh->FormActivate();
  EXPECT_EQ(frmh->tabh->cell(1, 9), QStringLiteral("3"));
  plat::clickButton(d().BtVoltar);
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  frmh->FormActivate();
  EXPECT_EQ(frmh->tabh->cell(1, 4), QString());
  EXPECT_EQ(frmh->tabh->cell(1, 7), QString());
  EXPECT_EQ(frmh->tabh->cell(1, 9), QString());

  // Twenty nodes and nineteen bars need 43 rows.
  plat::clickButton(d().BtVoltar);
  enterCount(w().txtelem, "19");
  enterCount(w().txtnos, "20");
  enterCount(w().txtapoio, "2");
  for (int k = 1; k <= 20; ++k)
    fillRow(w().tabnos, k, {plat::IntToStr(k), plat::IntToStr(k), "0", "0", "0"});
  for (int b = 1; b <= 19; ++b)
    fillRow(w().tabelementos, b,
            {plat::IntToStr(b), plat::IntToStr(b), plat::IntToStr(b + 1), "1", "1"});
  fillRow(w().tabapoio, 1, {"1", "FH"});
  fillRow(w().tabapoio, 2, {"20", "FH"});
  // A straight chain is a mechanism across its line: brace every node.
  enterCount(w().txtapoio, "20");
  for (int k = 1; k <= 20; ++k) fillRow(w().tabapoio, k, {plat::IntToStr(k), "MH"});
  w().tabapoio->setCell(2, 1, "FH");
  plat::clickButton(w().BtDesenha);
  ASSERT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
  frmh->FormActivate();
  EXPECT_EQ(frmh->tabh->rowCount(), 43);
  EXPECT_EQ(frmh->tabh->cell(1, 42), QStringLiteral("19"));
}

TEST_F(DrawingWindowTest, TheHistoryFollowsTheLocaleDecimalSeparator) {
  typeOneBar();
  plat::clickButton(w().BtDesenha);
  plat::setDecimalSeparator(QLatin1Char(','));
  frmh->FormActivate();
  plat::setDecimalSeparator(QLatin1Char('.'));
  EXPECT_EQ(frmh->tabh->cell(2, 6), QStringLiteral("10,000000"));
  plat::clickButton(frmh->btVoltar);
  EXPECT_FALSE(frmh->isVisible());
}

namespace {

// The place of the last digit a shown number holds: 10^-k for k digits after
// the separator, times 10^e in the exponent form.
double lastPlace(const QString& number, QChar sep) {
  const int e = number.indexOf(QLatin1Char('E'));
  const QString mantissa = e < 0 ? number : number.left(e);
  const int dot = mantissa.indexOf(sep);
  const int decimals = dot < 0 ? 0 : int(mantissa.size()) - dot - 1;
  const int exponent = e < 0 ? 0 : number.mid(e + 1).toInt();
  return std::pow(10.0, exponent - decimals);
}

// A shown number, whole in its label or cell, holds the exact value to its
// last digit.
void expectShown(const QString& text, long double exact, QChar sep) {
  SCOPED_TRACE(text.toStdString());
  const QString number = text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
  bool ok = false;
  const double shown = QString(number).replace(sep, QLatin1Char('.')).toDouble(&ok);
  ASSERT_TRUE(ok);
  const double place = lastPlace(number, sep);
  EXPECT_LE(std::fabs(shown - double(exact)),
            0.5 * place * (1 + 1e-9) + 1e-12 * std::fabs(double(exact)))
      << double(exact);
}

void expectWhole(const QLabel* l) {
  const QFontMetrics fm(l->font());
  const QString t = l->text();
  EXPECT_LE(std::max(fm.horizontalAdvance(t), fm.boundingRect(t).right() + 1),
            l->contentsRect().width())
      << t.toStdString();
}

}  // namespace

// The 3-4-5 triangle with its apex pushed left and down, the loads scaled
// from a thousandth to a million: by the joints each support's reactions and
// each bar's force, and from the bars' elongations (E A = 1000) the roller's
// slide and the apex's displacement. Every read-out and history number holds
// these to its last digit, whole in its label, under either separator; a
// displacement of ten thousand once ran past its label's edge.
TEST_F(DrawingWindowTest, TheReadOutAndHistoryShowEveryNumberOfALoadedTriangleWhole) {
  for (const QChar sep : {QLatin1Char('.'), QLatin1Char(',')}) {
    for (const long double s : {1e-3L, 1.0L, 1e3L, 1e6L}) {
      SCOPED_TRACE(::testing::Message()
                   << "sep " << char(sep.toLatin1()) << " scale " << double(s));
      plat::setDecimalSeparator(sep);
      const long double px = -123456.5L * s, py = -1000000.0L * s, ea = 1000;
      auto typed = [&](long double v) {
        return QString::number(double(v), 'g', 17).replace(QLatin1Char('.'), sep);
      };
      TrussTables t = triangle();
      t.nodes[2] = QStringList{"3", "4", "3", typed(px), typed(py)};
      type(t);
      plat::clickButton(w().BtDesenha);
      ASSERT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();

      const long double rx1 = -px, ry2 = (3 * px - 4 * py) / 8, ry1 = -py - ry2;
      const long double n3 = -ry2 / 0.6L, n1 = -0.8L * n3, n2 = -ry1 / 0.6L;
      const long double dx2 = n1 * 8 / ea, e2 = n2 * 5 / ea, e3 = n3 * 5 / ea;
      const long double uy3 = (e2 + e3 - 0.8L * dx2) / 1.2L, ux3 = (e2 - e3 + 0.8L * dx2) / 1.6L;
      const struct {
        double x, y;
        long double dx, dy, rx, ry;
        bool support;
      } nodes[] = {{0, 0, 0, 0, rx1, ry1, true},
                   {8, 0, dx2, 0, 0, ry2, true},
                   {4, 3, ux3, uy3, 0, 0, false}};
      for (const auto& n : nodes) {
        SCOPED_TRACE(::testing::Message() << "node at " << n.x << ", " << n.y);
        clickAt(d().view.pixel(n.x, n.y));
        ASSERT_TRUE(shown(d().lbdesloc));
        EXPECT_TRUE(d().lbDx->text().startsWith("Dx = "));
        EXPECT_TRUE(d().lbDy->text().startsWith("Dy = "));
        expectShown(d().lbDx->text(), n.dx, sep);
        expectShown(d().lbDy->text(), n.dy, sep);
        expectWhole(d().lbDx);
        expectWhole(d().lbDy);
        EXPECT_EQ(shown(d().lbreacoes), n.support);
        if (!n.support) continue;
        EXPECT_TRUE(d().lbRx->text().startsWith("Rx = "));
        EXPECT_TRUE(d().lbRy->text().startsWith("Ry = "));
        expectShown(d().lbRx->text(), n.rx, sep);
        expectShown(d().lbRy->text(), n.ry, sep);
        expectWhole(d().lbRx);
        expectWhole(d().lbRy);
      }

      frmh->FormActivate();
      const plat::StringGrid* h = frmh->tabh;
      const long double disp[3][2] = {{0, 0}, {dx2, 0}, {ux3, uy3}};
      for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 2; ++c) expectShown(h->cell(2 + c, 2 + k), disp[k][c], sep);
      const long double forces[3] = {n1, n2, n3};
      for (int b = 0; b < 3; ++b) expectShown(h->cell(2, 7 + b), forces[b], sep);
      plat::clickButton(d().BtVoltar);
    }
  }
  plat::setDecimalSeparator(QLatin1Char('.'));
}
