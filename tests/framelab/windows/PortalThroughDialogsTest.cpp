// A portal frame made the way a user makes one, without a data file: a
// drawing grid, a material, a section and a self-weight case from their
// dialogs, the bars by the editor's functions, the section, supports and
// loads assigned through their dialogs; then analysed, checked against
// statics, saved and read back. Each piece is tested on its own elsewhere;
// this one catches what only shows when they meet (a counter one dialog
// leaves for another, a case list out of step, a table the file drops).
//
// The portal stands on a pin at node 1 and a roller at node 4, so it is
// statically determinate and its reactions follow from equilibrium alone,
// whatever the stiffness:
//
//      2 ---- q ---- 3        H at node 2, q downwards on the beam (case 1);
//      |             |        self weight w = pesp * A on every bar (case 2).
//    h |             |
//      1 ^    L      4 o
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "ProgramFixture.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/GridDialog.h"
#include "framelab/windows/LoadCasesDialog.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/NodalLoadDialog.h"
#include "framelab/windows/SectionsDialog.h"
#include "framelab/windows/SupportDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

constexpr double L = 6, h = 4;
constexpr double H = 10000, q = 5000;
constexpr double pesp = 25000, A = 0.1;

class PortalThroughDialogsTest : public ProgramTest {
 protected:
  static void click(QPushButton* b) { plat::clickButton(b); }

  void buildPortal() {
    plat::clickAction(FBase->MMDesenho);
    FGrid->EditDx->setText(QStringLiteral("6"));
    FGrid->EditDy->setText(QStringLiteral("4"));
    FGrid->EditNgx->setText(QStringLiteral("1"));
    FGrid->EditNgy->setText(QStringLiteral("1"));
    click(FGrid->BitBtnOk);
    ASSERT_TRUE(FBase->modelo);

    FBase->MMMateriaisClick();
    click(FMat->BitBtnIns);
    FMat->EditNom->setText(QStringLiteral("Concreto"));
    FMat->EditEls->setText(QStringLiteral("2.5e10"));
    FMat->EditPesp->setText(QStringLiteral("25000"));
    click(FMat->BitBtnConf);
    FMat->close();

    FBase->MMSecoesClick();
    click(FSec->BitBtnIns);
    FSec->EditNom->setText(QStringLiteral("Pórtico 20x50"));
    FSec->ComboBoxMat->setCurrentIndex(1);
    FSec->EditAre->setText(QStringLiteral("0.1"));
    FSec->EditIne->setText(QStringLiteral("0.002083"));
    click(FSec->BitBtnConf);
    FSec->close();

    // The self weight goes to a case of its own.
    FBase->MMCarregamentosClick();
    FDcarg->EditCarg->setText(QStringLiteral("Peso próprio"));
    click(FDcarg->BitBtnIns);
    FDcarg->CheckListBoxCarg->item(1)->setCheckState(Qt::Checked);
    FDcarg->close();

    // The editor's part: nodes at the grid points, three bars.
    Model& m = model();
    const int n1 = addNode(m, 0, 0, 0, 0), n2 = addNode(m, 0, h, 0, 0);
    const int n3 = addNode(m, L, h, 0, 0), n4 = addNode(m, L, 0, 0, 0);
    addBar(m, n1, n2);
    addBar(m, n2, n3);
    addBar(m, n4, n3);
    FBase->UpdateScreenCoords();

    for (int b = 1; b <= 3; ++b) toggleBar(m, b);
    FBase->MMAtribSecClick();
    FSec->ListBoxSec->setCurrentRow(1);
    click(FSec->BitBtnAtrib);

    support(n1, 2);  // "Apoio fixo"
    support(n4, 1);  // "Apoio móvel" at 0 degrees: restrains y

    toggleNode(m, n2);
    FBase->MMAtribCargClick();
    FCargc->ComboBoxCarg->setCurrentIndex(0);
    FCargc->EditPx->setText(QStringLiteral("10000"));
    FCargc->EditPy->setText(QStringLiteral("0"));
    FCargc->EditMz->setText(QStringLiteral("0"));
    click(FCargc->BitBtnOk);

    toggleBar(m, 2);
    FBase->MMAtribCarregClick();
    FCargd->ComboBoxCarg->setCurrentIndex(0);
    FCargd->EditQy->setText(QStringLiteral("-5000"));  // local y of the beam is global y
    click(FCargd->BitBtnOk);
  }

  void support(int n, int vinc) {
    toggleNode(model(), n);
    FBase->MMAtribRestrClick();
    FRestr->RadioGroupVincItems[vinc]->click();
    click(FRestr->BitBtnOk);
  }

  // The reactions of both cases against equilibrium.
  void expectStaticReactions() {
    const AnalysisResults& r = Fcalc->results();
    const double w = pesp * A;
    const struct {
      const char* what;
      int node, k, c;
      double value;
    } rows[] = {
        {"pin, x, case 1", 1, 1, 1, -H},
        {"pin, y, case 1", 1, 2, 1, q * L / 2 - H * h / L},
        {"roller, y, case 1", 4, 2, 1, q * L / 2 + H * h / L},
        {"pin, x, self weight", 1, 1, 2, 0},
        {"pin, y, self weight", 1, 2, 2, w * h + w * L / 2},
        {"roller, y, self weight", 4, 2, 2, w * h + w * L / 2},
        {"roller, x, case 1", 4, 1, 1, 0},
        {"pin, moment, case 1", 1, 3, 1, 0},
    };
    for (const auto& row : rows)
      EXPECT_NEAR(r.reaction(row.node, row.k, row.c), row.value, 1e-6 * (H + q * L)) << row.what;
  }
};

TEST_F(PortalThroughDialogsTest, aPortalMadeThroughTheDialogsMeetsStaticsAndSurvivesTheFile) {
  buildPortal();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
  ASSERT_TRUE(FBase->isEnabled());

  // What the dialogs left in the tables.
  const Model& m = model();
  EXPECT_EQ(m.nmat(), 2);
  EXPECT_EQ(m.materiais[2].nuti, 1);
  EXPECT_EQ(m.nsec(), 2);
  EXPECT_EQ(m.secoes[1].nuti, 0);
  EXPECT_EQ(m.secoes[2].nuti, 3);
  EXPECT_EQ(m.cargpp, 2);
  EXPECT_EQ(m.carregamentos[1].nno, 1);
  EXPECT_EQ(m.carregamentos[1].nbar, 1);
  EXPECT_EQ(m.nos[1].vinc, 2);
  EXPECT_EQ(m.nos[4].vinc, 1);
  EXPECT_EQ(m.nnosel, 0);
  EXPECT_EQ(m.nbarsel, 0);

  plat::clickAction(FBase->MMAnaMod);
  ASSERT_TRUE(FBase->analise) << messages.join(" | ").toStdString();
  expectStaticReactions();

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = QDir(dir.path()).filePath(QStringLiteral("portico.kvx"));
  chosenFiles.push_back(path);
  plat::clickAction(FBase->MMSalvarComo);
  ASSERT_TRUE(QFile::exists(path));
  const Model saved = m;

  chosenFiles.push_back(path);
  plat::clickAction(FBase->MMAbrir);  // the save prompt is answered Cancel
  ASSERT_EQ(FBase->arqatual, path);
  ASSERT_FALSE(FBase->analise);
  EXPECT_EQ(m.nnos(), 4);
  EXPECT_EQ(m.nbarras(), 3);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(m.materiais[k].nome, saved.materiais[k].nome);
    EXPECT_EQ(m.materiais[k].pesp, saved.materiais[k].pesp);
    EXPECT_EQ(m.materiais[k].nuti, saved.materiais[k].nuti);
    EXPECT_EQ(m.secoes[k].nome, saved.secoes[k].nome);
    EXPECT_EQ(m.secoes[k].nuti, saved.secoes[k].nuti);
    EXPECT_EQ(m.carregamentos[k].nome, saved.carregamentos[k].nome);
  }
  for (int b = 1; b <= 3; ++b) EXPECT_EQ(m.barras[b].isec, 2);
  EXPECT_EQ(m.cargpp, 2);
  EXPECT_EQ(m.cargd[2][1], -q);
  EXPECT_EQ(m.cargc[2][1].px, H);
  // The dialogs list what was read.
  EXPECT_EQ(FMat->ListBoxMat->count(), 2);
  EXPECT_EQ(FSec->ComboBoxMat->itemText(1), QStringLiteral("Concreto"));
  EXPECT_EQ(FDcarg->CheckListBoxCarg->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(FCargd->ComboBoxCarg->count(), 2);

  plat::clickAction(FBase->MMAnaMod);
  ASSERT_TRUE(FBase->analise);
  expectStaticReactions();
}

}  // namespace
}  // namespace framelab
