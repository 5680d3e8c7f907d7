// A frame built from nothing with the mouse alone, as a user does: grid,
// bars, a sequence, a cancel by right click and one by Esc, then saved and
// read back. Each step changes several tables at once (nodes, bars, loads,
// counters, input tables); the file read back must hold exactly the frame
// drawn, with every counter in step, and no cancel may leave a node behind
// or a capture on a node that is gone.
#include <QCheckBox>
#include <QGroupBox>
#include <QTemporaryDir>

#include "EditorFixture.h"
#include "framelab/core/FrameFile.h"

namespace framelab {
namespace {

TEST_F(EditorTest, AFrameDrawnWithTheMouseIsSavedAndReadBackWhole) {
  plat::clickAction(FBase->MMDesBarra);
  ASSERT_EQ(FBase->editor.modo, ToolMode::BarDrawing);
  ASSERT_TRUE(FBase->CheckBoxSnpGrid->isEnabled());
  FBase->CheckBoxSnpGrid->setChecked(true);
  ASSERT_TRUE(model().snapgrid);

  // One bar between two grid points, clicked a few pixels off them.
  click(grid(0, 0) + QPoint(3, -2));
  click(grid(0, 2) + QPoint(-4, 1));
  ASSERT_EQ(model().nbarras(), 1);
  EXPECT_FALSE(FBase->editor.linvis);

  // A sequence from the end of that bar: two more bars, then a right click
  // away from everything ends it and removes nothing.
  plat::clickAction(FBase->MMSeqBar);
  click(grid(0, 2));
  click(grid(3, 2) + QPoint(2, 2));
  click(grid(3, 0));
  ASSERT_EQ(model().nbarras(), 3);
  const QPoint away = grid(3, 0) + QPoint(27, -27);
  move(away);
  EXPECT_EQ(FBase->editor.nocapt, 0);
  rightClick(away);
  EXPECT_FALSE(FBase->editor.linvis);
  EXPECT_EQ(model().nnos(), 4);

  // A start on empty ground, then a right click 20 pixels away: the node
  // made for it goes again.
  click(grid(6, 1));
  EXPECT_EQ(model().nnos(), 5);
  rightClick(grid(6, 1) + QPoint(20, 0));
  EXPECT_EQ(model().nnos(), 4);
  EXPECT_EQ(FBase->StringGridNo->cell(0, 5), QString());

  // A start, then Esc with the mouse still on the new node: the node goes
  // and so does its capture, so a click there starts afresh.
  click(grid(7, 3));
  ASSERT_EQ(model().nnos(), 5);
  ASSERT_EQ(FBase->editor.nocapt, 5);
  key(Qt::Key_Escape);
  EXPECT_EQ(model().nnos(), 4);
  EXPECT_EQ(FBase->editor.nocapt, 0);
  move(grid(7, 3) + QPoint(1, 0));
  EXPECT_EQ(FBase->editor.nocapt, 0);
  EXPECT_EQ(FBase->GroupBoxNo->title(), QStringLiteral("No. total de nós: 4 "));

  plat::clickButton(FBase->SpeedButtonSel1);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("portico.kvx"));
  chosenFiles.push_back(path);
  plat::clickAction(FBase->MMSalvar);
  ASSERT_EQ(fileDialogs.size(), 1u);

  const Model r = loadKvx(path, QChar('.'));
  const double xs[] = {0, 0, 3, 3}, ys[] = {0, 2, 2, 0};
  const int nbar[] = {1, 2, 2, 1};
  ASSERT_EQ(r.nnos(), 4);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(r.nos[k].x, xs[k - 1]) << k;
    EXPECT_EQ(r.nos[k].y, ys[k - 1]) << k;
    EXPECT_EQ(r.nos[k].nbar, nbar[k - 1]) << k;
  }
  const std::pair<int, int> bars[] = {{1, 2}, {2, 3}, {3, 4}};
  ASSERT_EQ(r.nbarras(), 3);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(r.barras[k].noi, bars[k - 1].first) << k;
    EXPECT_EQ(r.barras[k].nof, bars[k - 1].second) << k;
    EXPECT_EQ(r.barras[k].isec, 1);
    EXPECT_EQ(r.barras[k].igrp, 1);
    EXPECT_EQ(r.barras[k].tipel, 1);
  }
  EXPECT_EQ(r.barras[1].cosang, 0.0);
  EXPECT_EQ(r.barras[2].senang, 0.0);
  EXPECT_DOUBLE_EQ(r.lmax, 3);
  EXPECT_DOUBLE_EQ(r.lmin, 2);
  EXPECT_EQ(r.secoes[1].nuti, 3);
  EXPECT_EQ(r.grupos[1].nbar, 3);
  EXPECT_EQ(r.npgrid(), 45);
  EXPECT_EQ(r.cargc.rowCount(), 5);
  EXPECT_EQ(r.cargd.rowCount(), 4);

  // The input tables show what was drawn.
  EXPECT_EQ(FBase->GroupBoxBar->title(), QStringLiteral("No. total de barras: 3 "));
  EXPECT_EQ(FBase->StringGridBar->cell(1, 3), QStringLiteral("3"));
  EXPECT_EQ(FBase->StringGridBar->cell(2, 3), QStringLiteral("4"));
  EXPECT_EQ(FBase->StringGridNo->cell(1, 3), QStringLiteral("3.000"));
  EXPECT_EQ(FBase->StringGridNo->cell(2, 3), QStringLiteral("2.000"));
}

}  // namespace
}  // namespace framelab
