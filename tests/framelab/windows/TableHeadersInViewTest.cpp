// The node and bar tables of the main window and the three result tables
// keep their header row (and the result tables their number column) in view
// however far they are scrolled. Before, they scrolled away with the data.
#include <QTabWidget>
#include <QTemporaryDir>

#include "AnalysisTestModels.h"
#include "FixedCellsInView.h"
#include "ProgramFixture.h"
#include "framelab/core/FrameFile.h"
#include "framelab/windows/ResultTablesWindow.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using TableHeadersInView = ProgramTest;

// A cantilever of 40 bars along x, fixed at its first node.
Model longCantilever() {
  testmodels::Frame f(2.1e10, 0.00108, 1.051e-06);
  f.node(0, 0, 3);
  for (int k = 1; k <= 40; ++k) {
    f.node(k, 0);
    f.bar(k, k + 1);
  }
  return f.m;
}

TEST_F(TableHeadersInView, TheInputAndResultTablesKeepTheirHeadersScrolledToTheEnd) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("viga.kvx"));
  saveKvx(longCantilever(), file, QChar('.'));
  chosenFiles = {file};
  plat::clickAction(FBase->MMAbrir);
  ASSERT_EQ(FBase->StringGridNo->rowCount(), 42);

  fixedcells::expectStayInView(FBase->StringGridNo, 1, 0);
  EXPECT_EQ(FBase->StringGridNo->cell(1, 0), QStringLiteral("X"));
  fixedcells::expectStayInView(FBase->StringGridBar, 1, 0);
  EXPECT_EQ(FBase->StringGridBar->cell(1, 0), QStringLiteral("Nó(i)"));

  analyse();
  plat::clickAction(FBase->MMTabSaid);
  ASSERT_TRUE(FSaid->isVisible());
  fixedcells::expectStayInView(FSaid->StringGridDesloc, 1, 1);
  fixedcells::expectStayInView(FSaid->StringGridReac, 1, 1);
  FSaid->PageControl1->setCurrentWidget(FSaid->TabSheet3);
  fixedcells::expectStayInView(FSaid->StringGridEsforc, 1, 1);
  EXPECT_EQ(FSaid->StringGridEsforc->cell(0, 0), QStringLiteral("Barra"));
}

}  // namespace
}  // namespace framelab
