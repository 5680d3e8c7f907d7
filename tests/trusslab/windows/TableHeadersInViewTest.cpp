// The three input tables keep their header row and their narrow first
// column in view however far they are scrolled. Before, they scrolled away
// with the data: with 21 typed as the bar count and row 21 made current, the
// headers " Barra", "  Nó i"... were gone.
#include "FixedCellsInView.h"
#include "WindowFixture.h"
#include "platform/widgets/Controls.h"

using namespace trusslab;
using namespace trusslab::testing;

namespace {

using TableHeadersInView = WindowTest;

TEST_F(TableHeadersInView, TheHeadersStayAboveTheLastRows) {
  w().show();
  for (QLineEdit* count : {w().txtelem, w().txtnos, w().txtapoio})
    enterCount(count, QStringLiteral("21"));
  for (int r = 1; r <= 21; ++r) {
    fillRow(w().tabelementos, r, {QString::number(r), "1", "2", "21000000", "0.00108"});
    fillRow(w().tabnos, r, {QString::number(r), "-10.25", "4", "0", "0"});
    fillRow(w().tabapoio, r, {QString::number(r), "FH"});
  }

  // Row 21 made current, as the arrow keys or a click would: the grid
  // scrolls to it, the headers stay where they were.
  plat::StringGrid* bars = w().tabelementos;
  const QRect headers(0, 0, bars->viewport()->width(), 17);
  const QImage before = fixedcells::shot(bars, headers);
  bars->setCurrentCell(21, 1);
  EXPECT_GT(bars->verticalScrollBar()->value(), 0);
  EXPECT_EQ(fixedcells::shot(bars, headers), before);
  EXPECT_EQ(w().tabelementos->cell(1, 0), QStringLiteral(" Barra"));
  EXPECT_EQ(w().tabelementos->cell(2, 0), QStringLiteral("  Nó i"));

  for (plat::StringGrid* g : {w().tabelementos, w().tabnos, w().tabapoio})
    fixedcells::expectStayInView(g, 1, 1);
}

}  // namespace
