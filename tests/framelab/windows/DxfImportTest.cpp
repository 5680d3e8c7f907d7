// "Importar DXF...": the layers of a chosen drawing, the choice of layers and
// the model the import starts. Guards against a broken drawing that leaves
// groups, nodes or bars behind (a second attempt would then add its groups
// again and number its nodes after the stale ones), against a choice of
// layers that outlives the file it was made in (a failed scan after a good
// one left "4 layer(s)", "2 grupo(s) selecionado(s)" and OK enabled),
// against lines of no length, of paper space and of inserted blocks that the
// import turned into bars or dropped without a word, and against layer names
// that the data file cannot hold becoming groups.
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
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
  openWith("truncated.dxf");  // its layer table reads, its lines do not
  choose({"Vigas"});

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
  choose({"Vigas"});
  plat::clickButton(FDxf->BitBtnOk);
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->model.ngrp(), 2);
  EXPECT_EQ(FBase->model.nnos(), 3);
}

// The names chosen in one file need not be layers of the next: whether the
// next reads or not, the choice, both panels and OK start over.
TEST_F(DxfImportTest, anotherFileClearsTheChoiceWhetherItReadsOrNot) {
  struct Case {
    const char* file;
    int listed;
    const char* panel0;
    int messages;
  };
  const Case cases[] = {
      {"last-digit.dxf", 1, "1 layer(s) importada(s)", 0},
      {"no-layer-table.dxf", 0, "", 1},
      {"binary-r12.dxf", 0, "", 1},
      {"missing.dxf", 0, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    messages.clear();
    openWith("frame-r2000.dxf");
    choose({"Vigas", "Pilares"});
    ASSERT_TRUE(FDxf->BitBtnOk->isEnabled());

    chosenFiles = {fixture(c.file)};
    plat::clickButton(FDxf->SpeedButtonArq);

    EXPECT_EQ(messages.size(), c.messages);
    EXPECT_EQ(FDxf->EditArq->text(), fixture(c.file));
    EXPECT_EQ(FDxf->ListBoxLay->count(), c.listed);
    EXPECT_EQ(FDxf->nlay, c.listed);
    EXPECT_EQ(FDxf->nlaysel, 0);
    EXPECT_TRUE(FDxf->laysel.isEmpty());
    EXPECT_EQ(FDxf->StatusBar1->panelText(0), QString::fromUtf8(c.panel0));
    EXPECT_TRUE(FDxf->StatusBar1->panelText(1).isEmpty());
    EXPECT_FALSE(FDxf->BitBtnOk->isEnabled());
    plat::clickButton(FDxf->BitBtnCancel);
  }
}

// What a user sees after a failed scan that followed a good one: no layers,
// nothing counted, OK off.
TEST_F(DxfImportTest, aFailedScanAfterAGoodOneShowsAnEmptyChoice) {
  openWith("frame-r2000.dxf");
  choose({"Vigas", "Pilares"});
  chosenFiles = {fixture("no-layer-table.dxf")};
  plat::clickButton(FDxf->SpeedButtonArq);

  const QImage shown = FDxf->grab().toImage();
  if (const QByteArray dir = qgetenv("STRUCTLAB_SHOTS"); !dir.isEmpty())
    shown.save(QString::fromLocal8Bit(dir) + QStringLiteral("/dxf-failed-scan.png"));
  // The two status panels are empty: the frame's background only.
  const QRect panels = FDxf->StatusBar1->geometry();
  const QColor ground = shown.pixelColor(panels.left() + 1, panels.top() + 1);
  int written = 0;
  for (int y = panels.top() + 3; y < panels.bottom() - 2; ++y)
    for (int x = panels.left() + 3; x < panels.right() - 20; ++x)
      written += shown.pixelColor(x, y) != ground && shown.pixelColor(x, y).lightness() < 100;
  EXPECT_EQ(written, 0);
  EXPECT_EQ(FDxf->ListBoxLay->count(), 0);
  EXPECT_FALSE(FDxf->BitBtnOk->isEnabled());
}

TEST_F(DxfImportTest, anEmptyOrBinaryFileIsReportedAsSuch) {
  QTemporaryDir dir;
  const QString empty = dir.filePath(QStringLiteral("vazio.dxf"));
  {
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  plat::clickAction(FBase->MMImportarDXF);
  chosenFiles = {empty, fixture("binary-r12.dxf")};
  plat::clickButton(FDxf->SpeedButtonArq);
  plat::clickButton(FDxf->SpeedButtonArq);
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages[0], QStringLiteral("O arquivo DXF está vazio."));
  EXPECT_TRUE(messages[1].contains(QStringLiteral("DXF binário")));
  EXPECT_TRUE(messages[1].contains(QStringLiteral("Salve o desenho como DXF de texto")));
}

TEST_F(DxfImportTest, aFileWithoutALayerTableIsReportedAndListsNothing) {
  openWith("no-layer-table.dxf");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("O arquivo DXF não tem tabela de layers."));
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
  // The line of the block "Detalhe", inserted once on "Vigas".
  EXPECT_EQ(FBase->StatusBar1->panelText(2),
            QStringLiteral("1 linha(s) de blocos inseridos ignorada(s)"));
}

TEST_F(DxfImportTest, linesOfPaperSpaceAndOfInsertedBlocksAreCountedInTheStatusBar) {
  openWith("spaces-r2000.dxf");
  choose({"Vigas"});
  plat::clickButton(FDxf->BitBtnOk);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(FBase->model.nbarras(), 2);  // the model-space beams only
  EXPECT_EQ(FBase->StatusBar1->panelText(2),
            QStringLiteral("1 linha(s) do espaço do papel ignorada(s); 13 linha(s) de blocos "
                           "inseridos ignorada(s)"));
}

// A drawing of version 2004 in code page 1250 lists "Słupy", not "S³upy";
// a name that code page 1252 cannot hold is refused when it is chosen, not
// saved later as "S?upy".
TEST_F(DxfImportTest, aChosenLayerWhoseNameTheDataFileCannotHoldIsRefused) {
  for (const char* file : {"cp1250-r2004.dxf", "names-r2018.dxf"}) {
    SCOPED_TRACE(file);
    messages.clear();
    openWith(file);
    if (QByteArray(file).startsWith("cp1250"))
      EXPECT_EQ(FDxf->ListBoxLay->item(2)->text(), QStringLiteral("Słupy"));
    choose({"0", "梁", "Łódź"});

    plat::clickButton(FDxf->BitBtnOk);

    ASSERT_EQ(messages.size(), 1);
    // The first chosen in list order.
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("O nome do layer \"Łódź\" tem caracteres")))
        << messages[0].toStdString();
    EXPECT_TRUE(FDxf->isVisible());
    EXPECT_FALSE(FBase->modelo);
    EXPECT_EQ(FBase->model.ngrp(), 1);
    EXPECT_EQ(FGrup->ListBoxGrp->count(), 1);
    plat::clickButton(FDxf->BitBtnCancel);
  }

  // Layers left out of the choice do not matter.
  openWith("names-r2018.dxf");
  choose({"Vigas"});
  plat::clickButton(FDxf->BitBtnOk);
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->model.nbarras(), 1);
  EXPECT_EQ(FGrup->ListBoxGrp->item(1)->text(), QStringLiteral("Vigas"));
}

}  // namespace
}  // namespace framelab
