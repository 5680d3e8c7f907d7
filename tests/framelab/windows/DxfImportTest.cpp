// "Importar DXF...": the layers of a chosen drawing, the choice of layers and
// the model the import starts. Guards against a broken drawing that leaves
// groups, nodes or bars behind (a second attempt would then add its groups
// again and number its nodes after the stale ones), against a dialog that
// loses the chosen names when another file is chosen, and against lines of
// no length that the import turns into bars without a word.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "ProgramFixture.h"
#include "framelab/windows/DxfImportDialog.h"
#include "framelab/windows/GroupsDialog.h"
#include "framelab/windows/SectionsDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

QString fixture(const char* name) {
  return QStringLiteral(FRAMELAB_FIXTURES "/dxf/") + QString::fromLatin1(name);
}

class DxfImportTest : public ProgramTest {
 protected:
  // The import dialog open, with the layers of `file` listed.
  void openWith(const char* file) {
    plat::clickAction(FBase->MMImportarDXF);
    ASSERT_TRUE(FDxf->isVisible());
    chosenFiles = {fixture(file)};
    plat::clickButton(FDxf->SpeedButtonArq);
  }
  void choose(std::initializer_list<const char*> layers) {
    for (const char* name : layers) {
      const auto found = FDxf->ListBoxLay->findItems(QString::fromUtf8(name), Qt::MatchExactly);
      ASSERT_FALSE(found.isEmpty()) << name;
      found.first()->setSelected(true);
    }
  }
};

TEST_F(DxfImportTest, theLayersOfTheChosenFileAreListedAndChoosingThemEnablesOk) {
  openWith("two-lines.dxf");

  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].objectName, QStringLiteral("OpenDialogDxf"));
  EXPECT_EQ(fileDialogs[0].fileName, QStringLiteral("*.dxf"));
  EXPECT_EQ(FDxf->EditArq->text(), fixture("two-lines.dxf"));
  EXPECT_EQ(FDxf->nlay, 3);
  ASSERT_EQ(FDxf->ListBoxLay->count(), 3);
  EXPECT_EQ(FDxf->ListBoxLay->item(1)->text(), QStringLiteral("Vigas"));
  EXPECT_EQ(FDxf->StatusBar1->panelText(0), QStringLiteral("3 layer(s) importada(s)"));
  EXPECT_FALSE(FDxf->BitBtnOk->isEnabled());

  choose({"Pilares", "Vigas"});
  EXPECT_EQ(FDxf->nlaysel, 2);
  EXPECT_EQ(FDxf->laysel, QStringList({QStringLiteral("Vigas"), QStringLiteral("Pilares")}));
  EXPECT_EQ(FDxf->StatusBar1->panelText(1), QStringLiteral("2 grupo(s) selecionado(s)"));
  EXPECT_TRUE(FDxf->BitBtnOk->isEnabled());

  FDxf->ListBoxLay->clearSelection();
  EXPECT_FALSE(FDxf->BitBtnOk->isEnabled());
}

TEST_F(DxfImportTest, okStartsAnUntitledModelFromTheLinesOfTheChosenLayers) {
  openWith("two-lines.dxf");
  choose({"Vigas"});

  plat::clickButton(FDxf->BitBtnOk);

  EXPECT_TRUE(messages.isEmpty());
  EXPECT_FALSE(FDxf->isVisible());
  EXPECT_TRUE(FBase->isEnabled());
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->windowTitle(), QStringLiteral("Kavrune 1.0 - Sem Título"));
  const Model& m = FBase->model;
  EXPECT_EQ(m.nnos(), 3);
  EXPECT_EQ(m.nbarras(), 2);
  EXPECT_EQ(m.npgrid(), 0);
  EXPECT_FALSE(FBase->CheckBoxDesGrid->isEnabled());
  EXPECT_EQ(FBase->StringGridNo->rowCount(), 4);  // exactly the nodes and the header
  EXPECT_EQ(FBase->StringGridNo->cell(1, 2), QStringLiteral("4.000"));
  EXPECT_EQ(FBase->StringGridNo->cell(2, 3), QStringLiteral("3.000"));
  EXPECT_EQ(FBase->StringGridBar->rowCount(), 3);
  EXPECT_EQ(FBase->StringGridBar->cell(1, 2), QStringLiteral("2"));
  EXPECT_EQ(FBase->StringGridBar->cell(2, 2), QStringLiteral("3"));
  EXPECT_EQ(FBase->GroupBoxNo->title(), QStringLiteral("No. total de nós: 3 "));
  EXPECT_EQ(FBase->GroupBoxBar->title(), QStringLiteral("No. total de barras: 2 "));
  ASSERT_EQ(FGrup->ListBoxGrp->count(), 2);
  EXPECT_EQ(FGrup->ListBoxGrp->item(1)->text(), QStringLiteral("Vigas"));
  EXPECT_EQ(FSec->StatusBarSec->panelText(0),
            QStringLiteral("No. de barras que utilizam esta seção = 2"));
  // Fitted to the nodes: (0,0)..(4,3), all inside the canvas.
  EXPECT_EQ(FBase->view.largtrab, 4);
  EXPECT_EQ(FBase->view.alttrab, 3);
  EXPECT_TRUE(FBase->StatusBar1->panelText(2).isEmpty());
}

TEST_F(DxfImportTest, noLineOnTheChosenLayersGivesAModelWithoutNodes) {
  openWith("two-lines.dxf");
  choose({"0"});
  plat::clickButton(FDxf->BitBtnOk);
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->model.nnos(), 0);
  EXPECT_EQ(FBase->model.ngrp(), 2);
  EXPECT_EQ(FBase->StringGridNo->rowCount(), 1);
  EXPECT_EQ(FBase->StringGridBar->rowCount(), 1);
}

TEST_F(DxfImportTest, linesOfNoLengthAreSkippedAndCountedInTheStatusBar) {
  openWith("odd-names.dxf");
  choose({"Cotas;A", "Vigas"});
  plat::clickButton(FDxf->BitBtnOk);
  EXPECT_EQ(FBase->model.nbarras(), 3);
  EXPECT_EQ(FBase->model.grupos[2].nome, QStringLiteral("Cotas,A"));
  EXPECT_EQ(FBase->StatusBar1->panelText(2),
            QStringLiteral("1 linha(s) de comprimento nulo ignorada(s)"));

  // The next new model clears the note.
  plat::clickAction(FBase->MMDesenho);
  EXPECT_TRUE(FBase->StatusBar1->panelText(2).isEmpty());
}

TEST_F(DxfImportTest, aBrokenDrawingChangesNothingAndTheNextAttemptStartsClean) {
  openWith("two-lines.dxf");
  choose({"Vigas"});
  // Another file replaces the list but keeps the chosen names and OK.
  chosenFiles = {fixture("truncated.dxf")};
  plat::clickButton(FDxf->SpeedButtonArq);
  EXPECT_EQ(FDxf->laysel, QStringList({QStringLiteral("Vigas")}));
  EXPECT_TRUE(FDxf->BitBtnOk->isEnabled());

  plat::clickButton(FDxf->BitBtnOk);

  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Arquivo DXF, linha 97")))
      << messages[0].toStdString();
  EXPECT_TRUE(FDxf->isVisible());
  EXPECT_FALSE(FBase->modelo);
  EXPECT_EQ(FBase->model.ngrp(), 1);
  EXPECT_EQ(FBase->model.nnos(), 0);
  EXPECT_EQ(FBase->model.nbarras(), 0);
  EXPECT_EQ(FGrup->ListBoxGrp->count(), 1);

  chosenFiles = {fixture("two-lines.dxf")};
  plat::clickButton(FDxf->SpeedButtonArq);
  plat::clickButton(FDxf->BitBtnOk);
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->model.ngrp(), 2);
  EXPECT_EQ(FBase->model.nnos(), 3);
}

TEST_F(DxfImportTest, aFileWithoutALayerTableIsReportedAndListsNothing) {
  openWith("no-layer-table.dxf");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("não tem tabela de layers")));
  EXPECT_EQ(FDxf->ListBoxLay->count(), 0);
  EXPECT_EQ(FDxf->nlay, 0);
  EXPECT_EQ(FDxf->EditArq->text(), fixture("no-layer-table.dxf"));
}

TEST_F(DxfImportTest, cancellingTheFileOrTheDialogLeavesTheNoModelState) {
  plat::clickAction(FBase->MMImportarDXF);
  plat::clickButton(FDxf->SpeedButtonArq);  // no file chosen
  EXPECT_EQ(FDxf->ListBoxLay->count(), 0);
  plat::clickButton(FDxf->BitBtnCancel);
  EXPECT_FALSE(FDxf->isVisible());
  EXPECT_TRUE(FBase->isEnabled());
  EXPECT_FALSE(FBase->modelo);
}

TEST_F(DxfImportTest, reopeningKeepsTheListButClearsTheChoice) {
  openWith("two-lines.dxf");
  choose({"Vigas"});
  plat::clickButton(FDxf->BitBtnCancel);
  plat::clickAction(FBase->MMImportarDXF);
  EXPECT_EQ(FDxf->ListBoxLay->count(), 3);
  EXPECT_TRUE(FDxf->ListBoxLay->selectedItems().isEmpty());
  EXPECT_FALSE(FDxf->BitBtnOk->isEnabled());
  EXPECT_TRUE(FDxf->StatusBar1->panelText(1).isEmpty());
  EXPECT_EQ(FDxf->StatusBar1->panelText(0), QStringLiteral("3 layer(s) importada(s)"));
}

TEST_F(DxfImportTest, aDrawingOfARealWriterImportsItsFrame) {
  openWith("frame-r2000.dxf");
  choose({"Vigas", "Pilares", "Ligações"});
  plat::clickButton(FDxf->BitBtnOk);
  EXPECT_EQ(FBase->model.nnos(), 6);
  EXPECT_EQ(FBase->model.nbarras(), 6);
  EXPECT_EQ(FGrup->ListBoxGrp->item(3)->text(), QStringLiteral("Ligações"));
}

}  // namespace
}  // namespace framelab
