// "Tudo", "Desfazer seleções" and "Excluir barra(s)" with the menu items,
// buttons and status panels that follow the selection. A panel or a command
// left on after its items are gone invites an assignment to nothing; a
// deletion must leave the input tables showing exactly what remains.
#include <QGroupBox>

#include "EditorFixture.h"
#include "framelab/windows/SectionsDialog.h"

namespace framelab {
namespace {

// The exact wording the delete command asks with; the cancelled deletion compares the whole
// message list against it, so the prompt must change here together with the program.
const QString kDeletePrompt = QStringLiteral("Deseja excluir a(s) barras(s) selecionada(s)?");

TEST_F(EditorTest, SelectAllCountsEveryNodeAndWritesBothPanels) {
  for (int i = 0; i < 5; ++i) node(i, 0);
  toggleNode(model(), 2);
  toggleNode(model(), 4);
  // "Tudo" sets every node selected rather than flipping each one, so the two nodes toggled
  // beforehand count once and the total is 5, not 3.
  plat::clickAction(FBase->MMSelTudo);
  EXPECT_EQ(model().nnosel, 5);
  EXPECT_EQ(FBase->StatusBar1->panelText(0), QStringLiteral("5 nó(s) selecionado(s)"));
  // No bar: the bar panel shows 0 and the bar commands are on all the same.
  EXPECT_EQ(FBase->StatusBar1->panelText(1), QStringLiteral("0 barras(s) selecionada(s)"));
  EXPECT_TRUE(FBase->MMExclEnt->isEnabled());
  EXPECT_TRUE(FBase->MMAtribRestr->isEnabled());
  EXPECT_TRUE(FBase->SpeedButtonDsel->isEnabled());

  // "Desfazer seleções" clears every node flag and the count, blanks the node panel and turns off
  // the commands that need a selection, itself included.
  plat::clickAction(FBase->MMDesfSel);
  EXPECT_EQ(model().nnosel, 0);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(model().nos[k].sel);
  EXPECT_EQ(FBase->StatusBar1->panelText(0), QString());
  EXPECT_FALSE(FBase->MMExclEnt->isEnabled());
  EXPECT_FALSE(FBase->MMAtribRestr->isEnabled());
  EXPECT_FALSE(FBase->MMDesfSel->isEnabled());
}

TEST_F(EditorTest, SelectAllWithNothingToSelectDoesNothing) {
  // Bar drawing is chosen first so that an unchanged mode shows "Tudo" returned at once on an
  // empty model.
  plat::clickAction(FBase->MMDesBarra);
  plat::clickAction(FBase->MMSelTudo);
  EXPECT_EQ(FBase->editor.modo, ToolMode::BarDrawing);  // not even the tool mode is left
  EXPECT_EQ(FBase->StatusBar1->panelText(1), QString());
}

TEST_F(EditorTest, CancelledDeletionChangesNothingButLeavesTheMode) {
  node(0, 0);
  node(1, 0);
  bar(1, 2);
  plat::clickAction(FBase->MMSelTudo);
  // The bar rectangle puts the editor in rectangle mode; the deletion leaves that mode for Select
  // even when the answer is Cancel.
  plat::clickAction(FBase->MMRetSelBar);
  answers.push_back(plat::MsgResult::Cancel);
  plat::clickAction(FBase->MMExclEnt);
  EXPECT_EQ(messages, QStringList{kDeletePrompt});
  EXPECT_EQ(FBase->editor.modo, ToolMode::Select);
  EXPECT_EQ(model().nbarras(), 1);
  EXPECT_EQ(model().nbarsel, 1);
  EXPECT_TRUE(FBase->MMExclEnt->isEnabled());
}

TEST_F(EditorTest, DeletingTheOnlyBarEmptiesTablesAndPanels) {
  node(0, 0);
  node(1, 0);
  bar(1, 2);
  // The rows are written first so that the deletion has real rows to clear; with them unwritten
  // the empty cells below would prove nothing.
  WriteNodeRow(*FBase, 1);
  WriteNodeRow(*FBase, 2);
  WriteBarRow(*FBase, 1);
  plat::clickAction(FBase->MMSelTudo);
  answers.push_back(plat::MsgResult::Ok);
  // Deleting the only bar also removes its two nodes, which no other bar holds, so lmax and lmin
  // fall to 0 while the header cells stay.
  plat::clickAction(FBase->MMExclEnt);
  EXPECT_EQ(model().nnos(), 0);
  EXPECT_EQ(model().nbarras(), 0);
  EXPECT_EQ(model().nnosel, 0);
  EXPECT_EQ(model().lmax, 0);
  EXPECT_EQ(model().lmin, 0);
  EXPECT_EQ(FBase->StatusBar1->panelText(0), QString());
  EXPECT_EQ(FBase->StatusBar1->panelText(1), QString());
  EXPECT_EQ(FBase->GroupBoxNo->title(), QStringLiteral("No. total de nós: 0 "));
  EXPECT_EQ(FBase->GroupBoxBar->title(), QStringLiteral("No. total de barras: 0 "));
  EXPECT_EQ(FBase->StringGridNo->cell(0, 0), QStringLiteral("Nó"));
  EXPECT_EQ(FBase->StringGridNo->cell(0, 1), QString());
  EXPECT_EQ(FBase->StringGridBar->cell(2, 0), QStringLiteral("Nó(f)"));
  EXPECT_EQ(FBase->StringGridBar->cell(0, 1), QString());
  EXPECT_FALSE(FBase->MMExclEnt->isEnabled());
  EXPECT_FALSE(FBase->MMDesfSel->isEnabled());
  EXPECT_FALSE(FBase->MMAtribRestr->isEnabled());
}

TEST_F(EditorTest, SelectedNodesThatKeepABarStaySelectedAfterADeletion) {
  node(0, 0);
  node(1, 0);
  node(3, 0);
  bar(1, 2);
  bar(2, 3);
  FSec->secatual = 1;
  plat::clickAction(FBase->MMSelTudo);
  // Bar 1 is taken out of the selection; bar 2 goes with node 3, which only it used, so nodes 1
  // and 2 stay selected and counted.
  toggleBar(model(), 1);  // bar 1 stays
  answers.push_back(plat::MsgResult::Ok);
  plat::clickAction(FBase->MMExclEnt);
  EXPECT_EQ(model().nnos(), 2);
  EXPECT_EQ(model().nnosel, 2);
  EXPECT_EQ(FBase->StatusBar1->panelText(0), QStringLiteral("2 nó(s) selecionado(s)"));
  EXPECT_TRUE(FBase->MMAtribRestr->isEnabled());
  EXPECT_TRUE(FBase->MMDesfSel->isEnabled());
  EXPECT_FALSE(FBase->MMExclEnt->isEnabled());
  // Row 2 is node 2 at x = 1, written with three decimals; row 3 is empty because node 3 is gone.
  EXPECT_EQ(FBase->StringGridNo->cell(1, 2), QStringLiteral("1.000"));
  EXPECT_EQ(FBase->StringGridNo->cell(0, 3), QString());
  EXPECT_EQ(FBase->StringGridBar->cell(2, 1), QStringLiteral("2"));
  // secatual points the dialog at section 1, so its panel counts the one remaining bar.
  EXPECT_EQ(FSec->StatusBarSec->panelText(0),
            QStringLiteral("No. de barras que utilizam esta seção = 1"));
}

}  // namespace
}  // namespace framelab
