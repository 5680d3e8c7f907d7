// Every header and every value of the built-in example fits its column whole
// at the stored widths. Before, the grids drew in a wider face and shortened
// what did not fit with an ellipsis ("-143.750" as "-143.7…" in the stress
// grids, "Número" as "Núm…"); the grid face now has the widths of the
// Windows desktop's, measured here with its own metrics, text starting 2
// pixels into the cell.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>

#include "GridTextFit.h"
#include "platform/widgets/Controls.h"
#include "sectionlab/windows/SectionWindow.h"

namespace sectionlab {
namespace {

using gridfit::expectFits;

TEST(GridTextFit, EveryGridShowsItsHeadersAndTheExampleValuesWhole) {
  SectionWindow form;
  auto grid = [&](const char* name) { return form.findChild<plat::StringGrid*>(name); };
  const QStringList value = {"-143.750", "18.177", "-4.888", "-27.074", "90.000"};
  expectFits(grid("StringGrid1"), {{0, {"Pontos", "20"}},
                                   {1, {"x", "-10.5", "7"}},
                                   {2, {"y", "-10.5", "7"}},
                                   {3, {"ox", "3"}},
                                   {4, {"oy", "3"}},
                                   {5, {"tipo", "r", "c"}},
                                   {6, {"local", "e", "i"}}});
  expectFits(grid("StringGrid2"), {{0, {"Número", "20"}}, {1, {"M", "100"}}, {2, {"ang", "180"}}});
  expectFits(grid("StringGrid3"),
             {{0, {"Número", "50"}}, {1, {"N", "-100"}}, {2, {"x", "4"}}, {3, {"y", "4"}}});
  for (const char* name : {"StringGrid4", "StringGrid5"})
    expectFits(grid(name), {{0, {"Ponto", "Máxima", "Mínima"}}, {1, QStringList{"20"} + value}});
  expectFits(grid("StringGrid6"), {{0, {"Ponto", "A", "B"}},
                                   {1, QStringList{"z"} + value},
                                   {2, QStringList{"y"} + value},
                                   {3, QStringList{"ângulo"} + value}});
  expectFits(grid("StringGrid7"),
             {{0, {"Ponto", "19"}}, {1, QStringList{"z", "-1.185"} + value}, {2, {"y", "-1.185"}}});
  expectFits(grid("StringGrid8"), {{0, {"Ponto", "20"}}, {1, QStringList{"Tensão"} + value}});
}

QList<plat::StringGrid*> allGrids(const SectionWindow& form) {
  return form.findChildren<plat::StringGrid*>();
}

int columnsWidth(const plat::StringGrid* g) {
  int w = 0;
  for (int c = 0; c < g->colCount(); ++c) w += g->columnWidth(c);
  return w;
}

// Every grid shows its columns whole beside its vertical scroll bar, or
// scrolls across to them. Before, the central core's grid was 4 pixels
// narrower than its columns with no way across: a cell of the last column
// made current shifted the header to "onto".
TEST(GridTextFit, EveryGridFitsItsColumnsOrScrollsAcross) {
  SectionWindow form;
  form.show();
  form.FormActivate();
  form.CheckBox1->setChecked(true);
  form.Button1->click();
  QCoreApplication::processEvents();
  ASSERT_EQ(allGrids(form).size(), 8);
  for (plat::StringGrid* g : allGrids(form)) {
    SCOPED_TRACE(g->objectName().toStdString());
    if (columnsWidth(g) > g->viewport()->width()) {
      EXPECT_NE(g->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
      EXPECT_GT(g->horizontalScrollBar()->maximum(), 0);
    }
  }
  // The central core's three columns show beside its scroll bar, whole.
  plat::StringGrid* core = form.StringGrid7;
  EXPECT_LE(columnsWidth(core), core->viewport()->width());
  core->setCurrentCell(2, 2);
  EXPECT_EQ(core->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(core->cell(0, 0), QStringLiteral("Ponto"));
  gridfit::expectEveryTextWhole(core);
  // The grids whose numbers fit keep their place.
  EXPECT_EQ(form.StringGrid8->geometry(), QRect(152, 176, 113, 73));
  EXPECT_EQ(form.StringGrid4->geometry(), QRect(24, 176, 108, 41));
  EXPECT_EQ(form.StringGrid6->geometry(), QRect(40, 296, 201, 58));
}

// Stresses wider than their columns widen them, the grids grow with them
// inside the results panel, and every number of every result grid shows
// whole; a number too wide for any grid's room shows in a shorter form, drawn
// whole too, where it once showed its digits only scrolled across in parts.
TEST(GridTextFit, TheResultGridsWidenToTheirNumbers) {
  for (const char* moment : {"10000000", "1E12"}) {
    SCOPED_TRACE(moment);
    SectionWindow form;
    form.show();
    form.FormActivate();
    form.StringGrid2->setCell(1, 1, QString::fromLatin1(moment));
    form.CheckBox1->setChecked(true);
    form.Button1->click();
    for (plat::StringGrid* g : {form.StringGrid4, form.StringGrid5, form.StringGrid8,
                                form.StringGrid6, form.StringGrid7}) {
      SCOPED_TRACE(g->objectName().toStdString());
      gridfit::expectEveryTextWhole(g);
      EXPECT_LE(g->geometry().right(), form.Panel2->contentsRect().right());
      // Scrolled to the end, the last column ends inside the viewport.
      QCoreApplication::processEvents();
      g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
      const int last = g->colCount() - 1;
      EXPECT_LE(g->columnViewportPosition(last) + g->columnWidth(last), g->viewport()->width());
    }
    EXPECT_GT(form.StringGrid8->columnWidth(1), 48);
    // The neutral line's numbers fit: no scroll bar takes its last row.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.StringGrid6->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(form.StringGrid6->horizontalScrollBar()->maximum(), 0);
    EXPECT_LT(form.StringGrid4->geometry().right(), form.StringGrid8->x());
  }
}

// Each calculation shows the result grids from their first row. Before,
// they stayed where the user had scrolled them, and a new calculation with
// fewer points showed empty rows.
TEST(GridTextFit, EachCalculationShowsTheResultsFromTheirFirstRow) {
  SectionWindow form;
  form.show();
  form.FormActivate();
  form.CheckBox1->setChecked(true);
  form.Button1->click();
  QCoreApplication::processEvents();
  for (plat::StringGrid* g : {form.StringGrid8, form.StringGrid7}) {
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    ASSERT_GT(g->verticalScrollBar()->value(), 0);
  }
  form.BitBtn2->click();
  form.Button1->click();
  for (plat::StringGrid* g : {form.StringGrid8, form.StringGrid7}) {
    EXPECT_EQ(g->verticalScrollBar()->value(), 0) << g->objectName().toStdString();
    EXPECT_EQ(g->rowAt(g->rowHeight(0) + 1), 1);
  }
}

}  // namespace
}  // namespace sectionlab
