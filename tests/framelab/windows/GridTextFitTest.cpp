// Every header and every value the result and input tables show fits its
// column whole at the stored widths. Before, the grids drew in a wider face
// and shortened what did not fit ("Barra" showed as "Barr"); the grid face
// now has the widths of the Windows desktop's, measured here with its own
// metrics, text starting 2 pixels into the cell.
#include <QTabWidget>

#include "AnalysisTestModels.h"
#include "GridTextFit.h"
#include "ProgramFixture.h"
#include "framelab/windows/ResultTablesWindow.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using GridTextFit = ProgramTest;

using gridfit::Column;
using gridfit::expectFits;

plat::ComputedGrid* grid(QWidget* window, const char* name) {
  return window->findChild<plat::ComputedGrid*>(QLatin1String(name));
}

TEST_F(GridTextFit, theNodeAndBarTablesShowTheirHeadersAndValuesWhole) {
  // Numbers up to 999, coordinates with "0.000" down to -10.
  expectFits(
      FBase->StringGridNo,
      {{0, {"Nó", "999"}}, {1, {"X", "-10.000", "99.999"}}, {2, {"Y", "-10.000", "99.999"}}});
  expectFits(FBase->StringGridBar,
             {{0, {"Barra", "999"}}, {1, {"Nó(i)", "999"}}, {2, {"Nó(f)", "999"}}});
}

TEST_F(GridTextFit, theResultTablesShowTheirHeadersAndValuesWhole) {
  // Displacements with "0.000E+0", forces with "0.000".
  const QStringList displacement = {"-1.234E-12", "-9.999E+5"};
  const QStringList force = {"-12345.678", "-9999.999"};
  expectFits(grid(FSaid, "StringGridDesloc"), {{0, {"Nó", "999"}},
                                               {1, QStringList{"Dx"} + displacement},
                                               {2, QStringList{"Dy"} + displacement},
                                               {3, QStringList{"Rz"} + displacement}});
  expectFits(grid(FSaid, "StringGridReac"), {{0, {"Nó", "999"}},
                                             {1, QStringList{"Fx"} + force},
                                             {2, QStringList{"Fy"} + force},
                                             {3, QStringList{"Mz"} + force}});
  std::vector<Column> forces = {{0, {"Barra", "999"}}};
  const char* const headers[] = {"Ni", "Vi", "Mi", "Nf", "Vf", "Mf"};
  for (int c = 1; c <= 6; ++c) forces.push_back({c, QStringList{headers[c - 1]} + force});
  expectFits(grid(FSaid, "StringGridEsforc"), forces);
}

// A cantilever of 3 m fixed at node 1 and loaded downwards at its tip.
Model loadedCantilever(double load) {
  testmodels::Frame f(2.1e10, 0.00108, 1.051e-06);
  f.node(0, 0, 3);
  f.node(3, 0);
  f.bar(1, 2);
  f.nodalLoad(2, 1, 0, -load, 0);
  return f.m;
}

// Values wider than their columns widen them, all three tables, and every
// value shows whole; small values leave the stored widths. Before, a
// reaction of 1165902.435 showed as "1165902.43" and nothing told it was
// cut, so a wrong number was read.
TEST_F(GridTextFit, theResultTablesWidenAColumnToItsWidestValue) {
  struct Case {
    double load;
    const char* reaction;  // Fy of node 1
    bool widened;
  } const cases[] = {{10, "10.000", false}, {1165902.435, "1165902.435", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.reaction);
    openModel(loadedCantilever(k.load));
    analyse();
    plat::clickAction(FBase->MMTabSaid);
    ASSERT_TRUE(FSaid->isVisible());
    plat::ComputedGrid* reac = grid(FSaid, "StringGridReac");
    EXPECT_EQ(reac->cell(2, 1), QString::fromLatin1(k.reaction));
    for (const char* name : {"StringGridDesloc", "StringGridReac"})
      gridfit::expectEveryTextWhole(grid(FSaid, name));
    FSaid->PageControl1->setCurrentWidget(FSaid->TabSheet3);
    gridfit::expectEveryTextWhole(grid(FSaid, "StringGridEsforc"));
    FSaid->PageControl1->setCurrentWidget(FSaid->TabSheet1);
    EXPECT_EQ(reac->columnWidth(2) > 60, k.widened);
    EXPECT_EQ(reac->columnWidth(1), 60);  // no horizontal reaction
    EXPECT_EQ(grid(FSaid, "StringGridDesloc")->columnWidth(0), 33);
    FSaid->close();
    plat::clickAction(FBase->MMDescAna);
  }
}

// The rows measured for a long table are those that can hold the widest
// text of a column: the widths are those of a fit over every row, for
// values of every size and sign in both masks.
TEST(ResultTableTexts, theWidestRowsGiveTheWidthsOfEveryRow) {
  struct Case {
    const char* mask;
    std::vector<double> values;
  } const cases[] = {
      {"0.000", {0, 1.5, -2.25, 1165902.435, -99.9996, 999.9996, -0.0001}},
      {"0.000", {-1e6, 5e5, -1e-9, 7, 123456789.0}},
      {"0.000E+0", {0, 1e-12, -1e-12, 9.9996e5, -3.5e20, 2e-3, -4.5e7}},
      {"0.000E+0", {1.0, 2.0, 3.0}},
      {"0.000E+0", {-9.99996e-10, 1e100, -1e-100, 5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mask);
    ResultTableTexts texts;
    texts.headers = {"Nó", "A", "B"};
    texts.mask = QString::fromLatin1(k.mask);
    texts.perRow = 2;
    // Both columns, the second one backwards and negated.
    for (size_t i = 0; i < k.values.size(); ++i) {
      texts.values.push_back(k.values[i]);
      texts.values.push_back(-k.values[k.values.size() - 1 - i]);
    }
    const int rows = static_cast<int>(k.values.size()) + 1;
    plat::ComputedGrid all, some;
    for (plat::ComputedGrid* g : {&all, &some}) {
      g->setColCount(3);
      g->setRowCount(rows);
      g->setColWidths({20, 20, 20});
      g->setSource([&texts](int col, int row) { return texts.text(col, row); });
    }
    all.fitColumnsToContents();
    some.fitColumnsToRows(texts.widestRows());
    for (int c = 0; c < 3; ++c) EXPECT_EQ(some.columnWidth(c), all.columnWidth(c)) << c;
  }
}

}  // namespace
}  // namespace framelab
