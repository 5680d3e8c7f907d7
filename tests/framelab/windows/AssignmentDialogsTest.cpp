// The nodal-load, bar-load, support and hinge dialogs over the main window.
// Guards against: a bad number that leaves half a load assigned or a node
// deselected and counted (before, the texts were converted node by node
// while the loads were written); an epilogue that leaves an assignment
// command on with nothing of its kind selected, or switches off the
// deselection while the other kind stays selected; a display option that
// does not follow the case just loaded; a support dialog whose settlement
// edits do not match what the chosen support restrains.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "AnalysisTestModels.h"
#include "ProgramFixture.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/HingeDialog.h"
#include "framelab/windows/NodalLoadDialog.h"
#include "framelab/windows/SupportDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using testmodels::Frame;

// Three nodes, two bars, two load cases.
Model portal() {
  Frame f(2.1e10, 0.00108, 1.051e-06);
  f.node(0, 0, 3);
  f.node(0, 3);
  f.node(4, 3, 2);
  f.bar(1, 2);
  f.bar(2, 3);
  f.loadCase(QStringLiteral("Vento"));
  return f.m;
}

class AssignmentDialogsTest : public ProgramTest {
 protected:
  // Run again by the table tests, one fresh program per row.
  void SetUp() override {
    ProgramTest::SetUp();
    messages.clear();
    openModel(portal());
    for (QComboBox* c : {FCargc->ComboBoxCarg, FCargd->ComboBoxCarg, FPropr->ComboBoxCarg})
      fillLoadCaseCombo(c);
  }
  // Selects nodes and bars and switches on what a selection switches on.
  void select(std::initializer_list<int> nodes, std::initializer_list<int> bars) {
    Model& m = FBase->model;
    for (int n : nodes) m.nos[n].sel = true;
    for (int b : bars) m.barras[b].sel = true;
    m.nnosel = static_cast<int>(nodes.size());
    m.nbarsel = static_cast<int>(bars.size());
    MainWindow* w = FBase;
    const bool anyNode = m.nnosel > 0, anyBar = m.nbarsel > 0;
    w->MMAtribRestr->setEnabled(anyNode);
    w->MMAtribCarg->setEnabled(anyNode);
    for (QAction* a : {w->MMAtribSec, w->MMAtribCarreg, w->MMAtribArt, w->MMAtribGrup})
      a->setEnabled(anyBar);
    w->MMExclEnt->setEnabled(anyBar);
    w->SpeedButtonExcl->setEnabled(anyBar);
    w->MMDesfSel->setEnabled(anyNode || anyBar);
    w->SpeedButtonDsel->setEnabled(anyNode || anyBar);
    w->StatusBar1->setPanelText(0, anyNode ? QStringLiteral("Nós: 1") : QString());
    w->StatusBar1->setPanelText(1, anyBar ? QStringLiteral("Barras: 1") : QString());
  }
};

// The commands left after OK, by dialog and by what was selected.
struct EpilogueCase {
  const char* dialog;
  bool nodes, bars;  // selected before OK
  bool nodeItems, barItems, deselect, deleteItem;
  bool nodesStaySelected, barsStaySelected;
};

TEST_F(AssignmentDialogsTest, theEpilogueOfEachDialogFollowsItsTable) {
  const EpilogueCase cases[] = {
      // load dialogs: deselection and "Excluir barra(s)" always off
      {"FCargc", true, true, false, true, false, false, false, true},
      {"FCargc", true, false, false, false, false, false, false, false},
      {"FCargd", true, true, true, false, false, false, true, false},
      {"FCargd", false, true, false, false, false, false, false, false},
      // support and hinge: deselection off only with nothing else selected,
      // "Excluir barra(s)" untouched
      {"FRestr", true, true, false, true, true, true, false, true},
      {"FRestr", true, false, false, false, false, false, false, false},
      {"FArt", true, true, true, false, true, true, true, false},
      {"FArt", false, true, false, false, false, true, false, false},
  };
  for (const EpilogueCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dialog << " nodes " << c.nodes << " bars " << c.bars);
    SetUp();
    select(c.nodes ? std::initializer_list<int>{2} : std::initializer_list<int>{},
           c.bars ? std::initializer_list<int>{1} : std::initializer_list<int>{});
    const QString name = QString::fromLatin1(c.dialog);
    FormBase* dialog = name == "FCargc"   ? static_cast<FormBase*>(FCargc)
                       : name == "FCargd" ? static_cast<FormBase*>(FCargd)
                       : name == "FRestr" ? static_cast<FormBase*>(FRestr)
                                          : static_cast<FormBase*>(FArt);
    dialog->ShowOverMainWindow();
    if (dialog == FCargc) FCargc->BitBtnOkClick();
    if (dialog == FCargd) FCargd->BitBtnOkClick();
    if (dialog == FRestr) FRestr->BitBtnOkClick();
    if (dialog == FArt) FArt->BitBtnOkClick();

    MainWindow* w = FBase;
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->MMAtribRestr->isEnabled(), c.nodeItems);
    EXPECT_EQ(w->MMAtribCarg->isEnabled(), c.nodeItems);
    for (QAction* a : {w->MMAtribSec, w->MMAtribCarreg, w->MMAtribArt, w->MMAtribGrup})
      EXPECT_EQ(a->isEnabled(), c.barItems) << a->objectName().toStdString();
    EXPECT_EQ(w->MMDesfSel->isEnabled(), c.deselect);
    EXPECT_EQ(w->SpeedButtonDsel->isEnabled(), c.deselect);
    EXPECT_EQ(w->MMExclEnt->isEnabled(), c.deleteItem);
    EXPECT_EQ(model().nos[2].sel, c.nodesStaySelected);
    EXPECT_EQ(model().nnosel, c.nodesStaySelected ? 1 : 0);
    EXPECT_EQ(model().barras[1].sel, c.barsStaySelected);
    EXPECT_EQ(model().nbarsel, c.barsStaySelected ? 1 : 0);
    EXPECT_EQ(w->StatusBar1->panelText(0).isEmpty(), !c.nodesStaySelected);
    EXPECT_EQ(w->StatusBar1->panelText(1).isEmpty(), !c.barsStaySelected);
    TearDown();
  }
  SetUp();
}

// The value edits of both load dialogs by the option chosen: the delete
// reads no value.
TEST_F(AssignmentDialogsTest, theLoadOptionSwitchesTheValueEdits) {
  struct Case {
    int option;
    bool values;
  };
  const Case cases[] = {{2, false}, {0, true}, {2, false}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    FCargc->setRadioGroupOpcIndex(c.option);
    FCargd->setRadioGroupOpcIndex(c.option);
    for (QLineEdit* e : {FCargc->EditPx, FCargc->EditPy, FCargc->EditMz, FCargd->EditQy})
      EXPECT_EQ(e->isEnabled(), c.values) << e->objectName().toStdString();
  }
}

// With nothing selected OK changes no load and no counter, but still shows
// the chosen case in the display options and closes.
TEST_F(AssignmentDialogsTest, okWithNothingSelectedOnlyShowsTheCase) {
  model().carregamentos[2].nbar = 1;
  FPropr->CheckBoxCargd->setChecked(false);
  FCargd->ShowOverMainWindow();
  FCargd->ComboBoxCarg->setCurrentIndex(1);
  FCargd->EditQy->setText(QStringLiteral("5"));
  plat::clickButton(FCargd->BitBtnOk);
  EXPECT_EQ(model().carregamentos[2].nbar, 1);
  for (int b = 1; b <= 2; ++b) EXPECT_EQ(model().cargd[b][2], 0);
  EXPECT_EQ(FPropr->ComboBoxCarg->currentIndex(), 1);
  EXPECT_TRUE(FPropr->CheckBoxCargd->isChecked());
  EXPECT_FALSE(FCargd->isVisible());
  EXPECT_TRUE(FBase->isEnabled());
}

TEST_F(AssignmentDialogsTest, aNodalLoadGoesToTheChosenCaseAndIsShown) {
  select({2, 3}, {});
  model().cargc[3][2] = {5, 0, 0};
  model().carregamentos[2].nno = 1;
  FCargc->ShowOverMainWindow();
  FCargc->ComboBoxCarg->setCurrentIndex(1);
  FCargc->EditPx->setText(QStringLiteral("1.5"));
  FCargc->EditPy->setText(QStringLiteral("-2"));
  FCargc->EditMz->setText(QStringLiteral("0"));
  plat::clickButton(FCargc->BitBtnOk);
  EXPECT_EQ(model().cargc[2][2].px, 1.5);
  EXPECT_EQ(model().cargc[2][2].py, -2);
  EXPECT_EQ(model().cargc[3][2].px, 6.5);
  EXPECT_EQ(model().cargc[2][1].px, 0);
  EXPECT_EQ(model().carregamentos[2].nno, 2);
  EXPECT_EQ(FPropr->ComboBoxCarg->currentIndex(), 1);
  EXPECT_TRUE(FPropr->CheckBoxCargc->isEnabled());
  EXPECT_TRUE(FPropr->CheckBoxCargc->isChecked());
  EXPECT_TRUE(FPropr->CheckBoxCcval->isEnabled());  // the box's handler ran

  // Deleting the loads of the case again: the counter may stay, the box
  // follows it.
  select({2, 3}, {});
  FCargc->ShowOverMainWindow();
  FCargc->setRadioGroupOpcIndex(2);
  EXPECT_FALSE(FCargc->EditPx->isEnabled());
  EXPECT_FALSE(FCargc->EditMz->isEnabled());
  FCargc->EditPx->setText(QStringLiteral("not read"));
  plat::clickButton(FCargc->BitBtnOk);
  EXPECT_EQ(model().carregamentos[2].nno, 0);
  EXPECT_EQ(model().cargc[3][2].px, 0);
  EXPECT_FALSE(FPropr->CheckBoxCargc->isEnabled());
  EXPECT_FALSE(FPropr->CheckBoxCargc->isChecked());
  EXPECT_FALSE(FCargc->isVisible());

  // The case, the option and the texts stay for the next opening.
  FCargc->ShowOverMainWindow();
  EXPECT_EQ(FCargc->ComboBoxCarg->currentIndex(), 1);
  EXPECT_EQ(FCargc->RadioGroupOpcIndex(), 2);
  EXPECT_EQ(FCargc->EditPx->text(), QStringLiteral("not read"));
  FCargc->setRadioGroupOpcIndex(0);
  EXPECT_TRUE(FCargc->EditPx->isEnabled());
}

// Under a decimal comma the load dialogs show their zeros with a comma, and
// OK takes the boxes left as they were: "0.000" was refused there.
TEST_F(AssignmentDialogsTest, theDefaultZerosShowTheSeparatorTheyAreReadBy) {
  plat::setDecimalSeparator(QChar(','));
  start();  // the program as it starts under Brazilian settings
  FSobre->close();
  openModel(portal());
  for (QComboBox* c : {FCargc->ComboBoxCarg, FCargd->ComboBoxCarg, FPropr->ComboBoxCarg})
    fillLoadCaseCombo(c);
  for (QLineEdit* e : {FCargc->EditPx, FCargc->EditPy, FCargc->EditMz, FCargd->EditQy})
    EXPECT_EQ(e->text(), QStringLiteral("0,000")) << e->objectName().toStdString();

  select({2}, {});
  FCargc->ShowOverMainWindow();
  FCargc->EditPy->setText(QStringLiteral("-2,5"));
  plat::clickButton(FCargc->BitBtnOk);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(model().cargc[2][1].px, 0);
  EXPECT_EQ(model().cargc[2][1].py, -2.5);
  EXPECT_EQ(model().cargc[2][1].mz, 0);

  select({}, {1});
  FCargd->ShowOverMainWindow();
  plat::clickButton(FCargd->BitBtnOk);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_FALSE(FCargd->isVisible());
  EXPECT_EQ(model().cargd[1][1], 0);
}

TEST_F(AssignmentDialogsTest, aBadNumberLeavesEveryLoadCounterAndSelectionAsItWas) {
  for (const char* bad : {"px", "py", "mz"}) {
    SCOPED_TRACE(bad);
    SetUp();
    select({2, 3}, {});
    model().cargc[2][1] = {1, 1, 1};
    model().carregamentos[1].nno = 1;
    FCargc->ShowOverMainWindow();
    FCargc->setRadioGroupOpcIndex(1);
    FCargc->EditPx->setText(QString::fromLatin1(bad) == "px" ? "x" : "7");
    FCargc->EditPy->setText(QString::fromLatin1(bad) == "py" ? "1,2,3" : "8");
    FCargc->EditMz->setText(QString::fromLatin1(bad) == "mz" ? "" : "9");
    plat::clickButton(FCargc->BitBtnOk);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(model().cargc[2][1].px, 1);
    EXPECT_EQ(model().cargc[2][1].py, 1);
    EXPECT_EQ(model().cargc[2][1].mz, 1);
    EXPECT_EQ(model().cargc[3][1].px, 0);
    EXPECT_EQ(model().carregamentos[1].nno, 1);
    EXPECT_TRUE(model().nos[2].sel);
    EXPECT_TRUE(model().nos[3].sel);
    EXPECT_EQ(model().nnosel, 2);
    EXPECT_TRUE(FCargc->isVisible());
    EXPECT_FALSE(FBase->isEnabled());
    EXPECT_TRUE(FBase->MMAtribCarg->isEnabled());
    TearDown();
  }
  SetUp();
}

TEST_F(AssignmentDialogsTest, aBarLoadWithABadNumberChangesNothingAndAGoodOneIsShown) {
  select({}, {1, 2});
  FCargd->ShowOverMainWindow();
  FCargd->EditQy->setText(QStringLiteral("-3x"));
  plat::clickButton(FCargd->BitBtnOk);
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(model().cargd[1][1], 0);
  EXPECT_EQ(model().carregamentos[1].nbar, 0);
  EXPECT_EQ(model().nbarsel, 2);
  EXPECT_TRUE(FCargd->isVisible());

  FCargd->EditQy->setText(QStringLiteral("-3"));
  plat::clickButton(FCargd->BitBtnOk);
  EXPECT_EQ(model().cargd[1][1], -3);
  EXPECT_EQ(model().cargd[2][1], -3);
  EXPECT_EQ(model().carregamentos[1].nbar, 2);
  EXPECT_EQ(FPropr->ComboBoxCarg->currentIndex(), 0);
  EXPECT_TRUE(FPropr->CheckBoxCargd->isChecked());
  EXPECT_TRUE(FPropr->CheckBoxCdval->isEnabled());
  EXPECT_FALSE(FCargd->isVisible());
  EXPECT_TRUE(FBase->isEnabled());

  FCargd->ShowOverMainWindow();
  FCargd->setRadioGroupOpcIndex(2);
  EXPECT_FALSE(FCargd->EditQy->isEnabled());
  FCargd->setRadioGroupOpcIndex(1);
  EXPECT_TRUE(FCargd->EditQy->isEnabled());
  FCargd->close();
  EXPECT_TRUE(FBase->isEnabled());
}

// The settlement edits and the angle group after a click on a support type,
// by the angle item chosen at the time.
TEST_F(AssignmentDialogsTest, theSupportTypeSwitchesTheEditsOfWhatItRestrains) {
  struct Case {
    int vinc, angleItem;
    bool angles, dx, dy, rz;
  };
  const Case cases[] = {
      {0, 0, false, false, false, false}, {1, 0, true, false, true, false},
      {1, 3, true, false, true, false},   {1, 1, true, true, false, false},
      {1, 2, true, true, false, false},   {2, 1, true, true, true, false},
      {3, 2, true, true, true, true},     {0, 3, false, false, false, false},
  };
  FRestr->ShowOverMainWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vinc " << c.vinc << " angle item " << c.angleItem);
    FRestr->RadioGroupAngItems[c.angleItem]->setChecked(true);
    FRestr->RadioGroupVincItems[c.vinc]->click();
    EXPECT_EQ(FRestr->RadioGroupAng->isEnabled(), c.angles);
    EXPECT_EQ(FRestr->EditDx->isEnabled(), c.dx);
    EXPECT_EQ(FRestr->EditDy->isEnabled(), c.dy);
    EXPECT_EQ(FRestr->EditRz->isEnabled(), c.rz);
    const QColor white(255, 255, 255), silver(192, 192, 192);
    EXPECT_EQ(FRestr->EditDy->palette().color(QPalette::Base), c.dy ? white : silver);
  }
  // A later angle click does not redo the table.
  FRestr->RadioGroupVincItems[1]->click();
  ASSERT_TRUE(FRestr->EditDy->isEnabled());
  FRestr->RadioGroupAngItems[1]->click();
  EXPECT_EQ(FRestr->angulo, 90);
  EXPECT_TRUE(FRestr->EditDy->isEnabled());
  EXPECT_FALSE(FRestr->EditDx->isEnabled());
  FRestr->BitBtnCancClick();
  EXPECT_FALSE(FRestr->isVisible());
  EXPECT_TRUE(FBase->isEnabled());
}

TEST_F(AssignmentDialogsTest, aRollerAtNinetyDegreesGetsItsSupportAndTheOverlay) {
  select({2, 3}, {});
  model().nos[3].recdy = 0.5;
  FRestr->ShowOverMainWindow();
  FRestr->RadioGroupVincItems[1]->click();
  FRestr->RadioGroupAngItems[1]->click();
  plat::clickButton(FRestr->BitBtnOk);
  for (int n : {2, 3}) {
    EXPECT_EQ(model().nos[n].vinc, 1);
    EXPECT_EQ(model().nos[n].angvinc, 90);
    EXPECT_EQ(model().nos[n].recdx, 0);
  }
  EXPECT_EQ(model().nos[3].recdy, 0.5);  // not restrained at 90 degrees: kept
  EXPECT_EQ(model().nos[1].vinc, 3);
  EXPECT_TRUE(FPropr->CheckBoxRestr->isChecked());
  EXPECT_FALSE(FRestr->isVisible());

  // The choices stay for the next opening; cancel assigns nothing.
  select({1}, {});
  FRestr->ShowOverMainWindow();
  EXPECT_EQ(FRestr->RadioGroupVincIndex(), 1);
  EXPECT_EQ(FRestr->RadioGroupAngIndex(), 1);
  plat::clickButton(FRestr->BitBtnCanc);
  EXPECT_EQ(model().nos[1].vinc, 3);
  EXPECT_TRUE(model().nos[1].sel);
  EXPECT_TRUE(FBase->isEnabled());
}

TEST_F(AssignmentDialogsTest, theHingeDialogOpensUntickedAndSetsTheHingesOfTheSelectedBars) {
  model().barras[1].tipel = 4;
  model().barras[2].tipel = 4;
  select({}, {2});
  FArt->CheckBoxArtNoi->setChecked(true);
  FArt->ShowOverMainWindow();
  EXPECT_FALSE(FArt->CheckBoxArtNoi->isChecked());
  EXPECT_FALSE(FArt->CheckBoxArtNof->isChecked());
  FArt->CheckBoxArtNof->setChecked(true);
  plat::clickButton(FArt->BitBtnOk);
  EXPECT_EQ(model().barras[2].tipel, 2);
  EXPECT_EQ(model().barras[1].tipel, 4);
  EXPECT_TRUE(FPropr->CheckBoxArt->isChecked());
  EXPECT_FALSE(FArt->isVisible());
  EXPECT_TRUE(FBase->isEnabled());

  select({}, {1});
  FArt->ShowOverMainWindow();
  plat::clickButton(FArt->ButtonCanc);
  EXPECT_EQ(model().barras[1].tipel, 4);
  EXPECT_TRUE(model().barras[1].sel);
}

}  // namespace
}  // namespace framelab
