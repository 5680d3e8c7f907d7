// The header rows of the section window's grids stay in view however far
// the grids are scrolled. Before, scrolling the point grid down took
// "Pontos", "x", "y"... away with the first points.
#include <gtest/gtest.h>

#include <QPushButton>

#include "FixedCellsInView.h"
#include "platform/widgets/Controls.h"
#include "sectionlab/windows/SectionWindow.h"

namespace sectionlab {
namespace {

TEST(GridHeadersInView, TheHeaderRowsStayAboveTheLastRows) {
  SectionWindow form;
  form.show();
  form.FormActivate();
  for (const char* name : {"StringGrid1", "StringGrid2", "StringGrid3"}) {
    auto* g = form.findChild<plat::StringGrid*>(QLatin1String(name));
    fixedcells::expectStayInView(g, 1, 0);
  }
  EXPECT_EQ(form.StringGrid1->cell(0, 0), QStringLiteral("Pontos"));
  // The example's points keep their cells, scrolled or not.
  EXPECT_EQ(form.StringGrid1->cell(5, 2), QStringLiteral("c"));

  // The stresses of every point and the central core, after a calculation.
  form.Button1->click();
  for (plat::StringGrid* g : {form.StringGrid8, form.StringGrid7})
    fixedcells::expectStayInView(g, 1, 0);
  EXPECT_EQ(form.StringGrid8->cell(1, 0), QStringLiteral("Tensão"));
}

}  // namespace
}  // namespace sectionlab
