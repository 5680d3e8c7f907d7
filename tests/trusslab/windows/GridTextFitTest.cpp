// Every header and every value of the example trusses fits its column whole
// at the stored widths. Before, the grids drew in a wider face and shortened
// what did not fit (the history showed "Elemento" and "-17.66720"); the grid
// face now has the widths of the Windows desktop's, measured here with its
// own metrics, text starting 2 pixels into the cell.
#include "GridTextFit.h"
#include "WindowFixture.h"
#include "platform/widgets/Controls.h"
#include "trusslab/windows/DrawingWindow.h"
#include "trusslab/windows/HistoryWindow.h"

using namespace trusslab;
using namespace trusslab::testing;

namespace {

using GridTextFit = WindowTest;

using gridfit::expectFits;

TEST_F(GridTextFit, TheInputTablesShowTheirHeadersAndTheExampleWhole) {
  expectFits(w().tabelementos, {{1, {" Barra", "1000"}},
                                {2, {"  Nó i", "1000"}},
                                {3, {"  Nó j", "1000"}},
                                {4, {"       E", "21000000", "1000"}},
                                {5, {"     A", "0.00108"}}});
  expectFits(w().tabnos, {{1, {"  Nó", "500"}},
                          {2, {"    Xi", "-10.25", "4"}},
                          {3, {"    Yi", "-10.25", "2"}},
                          {4, {"   Pxi", "-1000", "10"}},
                          {5, {"   Pyi", "-1000", "-5"}}});
  expectFits(w().tabapoio, {{1, {"  Nó", "500"}}, {2, {" Apoio", "FH", "MV"}}});
}

TEST_F(GridTextFit, TheHistoryShowsItsTitlesAndSixDecimalsWhole) {
  expectFits(frmh->tabh, {{1, {"    Nó", "Elementos", "1000"}},
                          {2, {"      Dx", "  Tensões", "-17.667200", "10.000000", "0.020000"}},
                          {3, {"      Dy", "-17.667200", "0.000000"}}});
}

// A force or displacement wider than its column widens it, and every text
// of the history shows whole; the small ones leave the stored widths. Before,
// "-12345678.000000" was cut at the edge of its 58 pixels.
TEST_F(GridTextFit, TheHistoryWidensAColumnToItsWidestNumber) {
  struct Case {
    const char* load;
    const char* force;
    bool widened;
  } const cases[] = {{"10", "10.000000", false}, {"-12345678", "-12345678.000000", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.load);
    TrussTables t = oneBar();
    t.nodes[1][3] = QString::fromLatin1(k.load);
    type(t);
    plat::clickButton(w().BtDesenha);
    frmh->show();
    frmh->FormActivate();
    EXPECT_EQ(frmh->tabh->cell(2, 6), QString::fromLatin1(k.force));
    gridfit::expectEveryTextWhole(frmh->tabh);
    EXPECT_EQ(frmh->tabh->columnWidth(2) > 58, k.widened);
    EXPECT_EQ(frmh->tabh->columnWidth(0), 10);
    frmh->hide();
    plat::clickButton(frmdesenho->BtVoltar);
  }
}

}  // namespace
