// A portal frame built the way a user builds one, with no data file: the
// nodes and bars through the editor's functions, the material, section and
// load case through their dialogs, the supports, hinge and loads through the
// assignment dialogs. It is analysed, its reactions checked against statics,
// then saved, read back and analysed again. Guards against a dialog that
// writes the tables in a way the analysis or the data file does not read as
// meant (a load in the wrong case column, a counter that keeps a case's loads
// out of the analysis, a support angle or hinge type lost on the way).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "ProgramFixture.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/HingeDialog.h"
#include "framelab/windows/LoadCasesDialog.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/NodalLoadDialog.h"
#include "framelab/windows/SectionsDialog.h"
#include "framelab/windows/SupportDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using PortalEndToEndTest = ProgramTest;

constexpr double kH = 3, kL = 4;  // column height, beam span
constexpr double kQ = -10;        // beam load along local y (downward)
constexpr double kPush = 6;       // horizontal load at the top of the left column

void click(QPushButton* b) {
  plat::clickButton(b);
}

// Selects the given nodes and bars through the editor's toggles.
void select(std::initializer_list<int> nodes, std::initializer_list<int> bars) {
  for (int n : nodes) toggleNode(FBase->model, n);
  for (int b : bars) toggleBar(FBase->model, b);
}

// Nodes 1 (0, 0), 2 (0, h), 3 (L, h), 4 (L, 0); bars 1-2, 2-3 (the beam,
// hinged at node 3) and 4-3; pins at 1 and 4: a three-hinged portal, so its
// reactions follow from statics alone. The self weight stays in case 1 with
// a weightless material; the loads go to a second case "Cargas".
void buildPortal() {
  Model& m = FBase->model;
  FBase->EnterModelState();
  addNode(m, 0, 0, 0, 0);
  addNode(m, 0, kH, 0, 0);
  addNode(m, kL, kH, 0, 0);
  addNode(m, kL, 0, 0, 0);
  addBar(m, 1, 2);
  addBar(m, 2, 3);
  addBar(m, 4, 3);

  FBase->MMMateriaisClick();
  click(FMat->BitBtnIns);
  FMat->EditNom->setText(QStringLiteral("Concreto"));
  FMat->EditEls->setText(QStringLiteral("30000000000"));
  FMat->EditPesp->setText(QStringLiteral("0"));
  click(FMat->BitBtnConf);
  FMat->close();

  FBase->MMSecoesClick();
  click(FSec->BitBtnIns);
  FSec->EditNom->setText(QStringLiteral("Pilar 30x40"));
  FSec->ComboBoxMat->setCurrentIndex(1);
  FSec->EditAre->setText(QStringLiteral("0.12"));
  FSec->EditIne->setText(QStringLiteral("0.0016"));
  click(FSec->BitBtnConf);
  FSec->close();

  FBase->MMCarregamentosClick();
  FDcarg->EditCarg->setText(QStringLiteral("Cargas"));
  click(FDcarg->BitBtnIns);
  FDcarg->close();

  select({}, {1, 2, 3});
  FBase->MMAtribSecClick();
  FSec->ListBoxSec->setCurrentRow(1);
  click(FSec->BitBtnAtrib);

  select({1, 4}, {});
  FBase->MMAtribRestrClick();
  FRestr->RadioGroupVincItems[2]->click();
  click(FRestr->BitBtnOk);

  select({}, {2});
  FBase->MMAtribArtClick();
  FArt->CheckBoxArtNof->setChecked(true);
  click(FArt->BitBtnOk);

  select({2}, {});
  FBase->MMAtribCargClick();
  FCargc->ComboBoxCarg->setCurrentIndex(1);
  FCargc->EditPx->setText(QStringLiteral("6"));
  FCargc->EditPy->setText(QStringLiteral("0"));
  FCargc->EditMz->setText(QStringLiteral("0"));
  click(FCargc->BitBtnOk);

  select({}, {2});
  FBase->MMAtribCarregClick();
  FCargd->ComboBoxCarg->setCurrentIndex(1);
  FCargd->EditQy->setText(QStringLiteral("-10"));
  click(FCargd->BitBtnOk);
}

// Reactions of the three-hinged portal in case 2 (global axes, the force
// the support exerts): the right column carries no moment, so it takes no
// horizontal force; the moments about node 1 give the vertical ones.
void expectStaticReactions(const std::string& when) {
  SCOPED_TRACE(when);
  ASSERT_TRUE(FBase->analise);
  const AnalysisResults& r = Fcalc->results();
  const double w = -kQ * kL;  // total downward beam load
  const double v4 = (w * kL / 2 + kPush * kH) / kL;
  EXPECT_NEAR(r.reaction(1, 1, 2), -kPush, 1e-8);
  EXPECT_NEAR(r.reaction(4, 1, 2), 0, 1e-8);
  EXPECT_NEAR(r.reaction(4, 2, 2), v4, 1e-8);
  EXPECT_NEAR(r.reaction(1, 2, 2), w - v4, 1e-8);
  // Case 1 (self weight of a weightless material) loads nothing.
  for (int n : {1, 4})
    for (int k : {1, 2}) EXPECT_NEAR(r.reaction(n, k, 1), 0, 1e-9);
  // The beam's moment vanishes at its hinge.
  EXPECT_NEAR(r.endForce(2, 6, 2), 0, 1e-8);
}

TEST_F(PortalEndToEndTest, aPortalBuiltThroughTheDialogsMatchesStaticsAndSurvivesItsFile) {
  buildPortal();
  Model& m = FBase->model;
  ASSERT_EQ(m.nnos(), 4);
  ASSERT_EQ(m.nbarras(), 3);
  EXPECT_EQ(m.secoes[2].nuti, 3);
  EXPECT_EQ(m.materiais[2].nuti, 1);
  EXPECT_EQ(m.nos[1].vinc, 2);
  EXPECT_EQ(m.nos[4].vinc, 2);
  EXPECT_EQ(m.barras[2].tipel, 2);
  EXPECT_EQ(m.cargc[2][2].px, kPush);
  EXPECT_EQ(m.cargd[2][2], kQ);
  EXPECT_EQ(m.carregamentos[2].nno, 1);
  EXPECT_EQ(m.carregamentos[2].nbar, 1);
  EXPECT_EQ(m.nnosel + m.nbarsel, 0);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();

  plat::clickAction(FBase->MMAnaMod);
  expectStaticReactions("built through the dialogs");
  const AnalysisResults first = Fcalc->results();
  plat::clickAction(FBase->MMDescAna);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("portico.kvx"));
  chosenFiles = {file};
  plat::clickAction(FBase->MMSalvarComo);
  ASSERT_EQ(FBase->arqatual, file);

  chosenFiles = {file};
  plat::clickAction(FBase->MMAbrir);  // the save prompt is cancelled
  ASSERT_EQ(FBase->arqatual, file);
  const Model& back = FBase->model;
  EXPECT_EQ(back.nnos(), 4);
  EXPECT_EQ(back.barras[2].tipel, 2);
  EXPECT_EQ(back.nos[4].vinc, 2);
  EXPECT_EQ(back.secoes[2].nome, QStringLiteral("Pilar 30x40"));
  EXPECT_EQ(back.carregamentos[2].nome, QStringLiteral("Cargas"));
  EXPECT_EQ(back.cargd[2][2], kQ);

  plat::clickAction(FBase->MMAnaMod);
  expectStaticReactions("read back from its file");
  const AnalysisResults& again = Fcalc->results();
  for (int e = 1; e <= 12; ++e)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(again.fg(e, c), first.fg(e, c)) << e << " " << c;
}

}  // namespace
}  // namespace framelab
