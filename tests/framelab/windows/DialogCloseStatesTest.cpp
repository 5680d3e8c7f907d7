// Closing a window that was shown over the main window must give the main
// window back with every menu, item and tool button as the state of the model
// says. Before, disabling the main window switched each menu off with it and
// the menus stayed grey after the close: after "Propriedades..." or "Tabelas
// de Saída..." the user could no longer open, save, analyse or leave from the
// menu. Each window is opened and closed in the model state and in the
// results view, and the whole state table is compared after each close.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <map>

#include "AnalysisTestModels.h"
#include "ProgramFixture.h"
#include "framelab/windows/AboutBox.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/FormBase.h"
#include "framelab/windows/GridDialog.h"
#include "framelab/windows/GroupsDialog.h"
#include "framelab/windows/HingeDialog.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/NodalLoadDialog.h"
#include "framelab/windows/SectionsDialog.h"
#include "framelab/windows/SelectionCommands.h"
#include "framelab/windows/SupportDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using testmodels::Frame;

// A propped cantilever, enough for an analysis.
Model cantilever() {
  Frame f(2.1e10, 0.00108, 1.051e-06);
  f.node(0, 0, 3);
  f.node(4, 0, 1);
  f.bar(1, 2);
  f.nodalLoad(2, 1, 0, -1000, 0);
  return f.m;
}

// Menus and items always usable, then those of a model, and the ones that
// depend on a selection or on the results view.
const char* const kAlways[] = {"MMArquivo", "MMNovoMod", "MMDesenho",  "MMImportarDXF", "MMAbrir",
                               "MMSair",    "MMAjuda",   "MMAjudaKV1", "MMSobre"};
const char* const kModelItems[] = {
    "MMSalvar",    "MMSalvarComo", "MMSalvarTela",    "MMDef",     "MMMateriais",
    "MMSecoes",    "MMGrupos",     "MMCarregamentos", "MMRetSel",  "MMRetSelNoBar",
    "MMRetSelNo",  "MMRetSelBar",  "MMSelGrupos",     "MMSelTudo", "MMAtrib",
    "MMAtribNos",  "MMAtribBar",   "MMVis",           "MMZoomRet", "MMZoomMais",
    "MMZoomMenos", "MMEnqTrab",    "MMPan",           "MMPropr",   "MMAna"};
const char* const kEditingItems[] = {"MMDesBarra", "MMSeqBar", "MMSel", "MMAnaMod"};
const char* const kSelectionItems[] = {"MMExclEnt",   "MMDesfSel",  "MMAtribRestr",
                                       "MMAtribCarg", "MMAtribSec", "MMAtribCarreg",
                                       "MMAtribArt",  "MMAtribGrup"};
const char* const kResultItems[] = {"MMTabSaid", "MMDescAna"};
// Items of a model that the results view switches off with the editing.
const char* const kModelEditingItems[] = {"MMMateriais", "MMSecoes", "MMGrupos", "MMCarregamentos",
                                          "MMAtrib"};
const char* const kViewButtons[] = {"SpeedButtonSel1",  "SpeedButtonZoom",   "SpeedButtonPan",
                                    "SpeedButtonZmais", "SpeedButtonZmenos", "SpeedButtonEnqATrab",
                                    "SpeedButtonPropr"};
const char* const kEditingButtons[] = {"SpeedButtonBar", "SpeedButtonSeqBar", "SpeedButtonSelRet",
                                       "SpeedButtonSelGrup", "SpeedButtonSelTot"};
const char* const kSelectionButtons[] = {"SpeedButtonDsel", "SpeedButtonExcl"};

using StateTable = std::map<QString, bool>;

// What the state tables say: without a model only "Arquivo" and "Ajuda" work
// (items inside the other menus keep their own state); with a model, the
// editing or results view, and the commands of what is selected.
StateTable expectedStates(bool model, bool results, bool nodes, bool bars) {
  StateTable t;
  auto set = [&t](const auto& names, bool on) {
    for (const char* n : names) t[QString::fromLatin1(n)] = on;
  };
  set(kAlways, true);
  set(kModelItems, true);
  set(kEditingItems, !results);
  set(kSelectionItems, false);
  set(kResultItems, results);
  if (results) set(kModelEditingItems, false);
  set(kViewButtons, model);
  set(kEditingButtons, model && !results);
  set(kSelectionButtons, false);
  if (!model)
    for (const char* n : {"MMSalvar", "MMSalvarComo", "MMSalvarTela", "MMDef", "MMSel", "MMAtrib",
                          "MMVis", "MMAna"})
      t[QString::fromLatin1(n)] = false;
  if (nodes)
    for (const char* n : {"MMAtribRestr", "MMAtribCarg"}) t[QString::fromLatin1(n)] = true;
  if (bars)
    for (const char* n : {"MMExclEnt", "MMAtribSec", "MMAtribCarreg", "MMAtribArt", "MMAtribGrup",
                          "SpeedButtonExcl"})
      t[QString::fromLatin1(n)] = true;
  if (nodes || bars)
    for (const char* n : {"MMDesfSel", "SpeedButtonDsel"}) t[QString::fromLatin1(n)] = true;
  return t;
}

StateTable expectedStates(bool results) {
  return expectedStates(true, results, false, false);
}

// The table for the program's state as its fields say.
StateTable currentExpected() {
  const Model& m = FBase->model;
  return expectedStates(FBase->modelo, FBase->analise, m.nnosel > 0, m.nbarsel > 0);
}

// A menu counts as on when its item is on and the menu was not switched off
// in its own right (its parent menu may be off); an item or a button when it
// is on in its own right.
bool usable(const QString& name) {
  if (auto* m = FBase->menuBar()->findChild<QMenu*>(name))
    return m->menuAction()->isEnabled() && plat::ownEnabled(m);
  if (auto* a = FBase->findChild<QAction*>(name)) return a->isEnabled();
  if (auto* b = FBase->findChild<QToolButton*>(name)) return b->isEnabled();
  ADD_FAILURE() << "no control " << name.toStdString();
  return false;
}

void expectStates(const StateTable& expected, const std::string& when) {
  ASSERT_TRUE(FBase->isEnabled()) << when;
  for (const auto& [name, on] : expected)
    EXPECT_EQ(usable(name), on) << name.toStdString() << " " << when;
  // Nothing else in the menus is left out of the table.
  for (QAction* a : FBase->menuBar()->findChildren<QAction*>()) {
    if (!a->objectName().isEmpty() && !a->isSeparator()) {
      EXPECT_TRUE(expected.count(a->objectName())) << a->objectName().toStdString();
    }
  }
}

class DialogCloseStatesTest : public ProgramTest {
 protected:
  static void modelState() { openModel(cantilever()); }
  static void resultsView() {
    modelState();
    analyse();
  }
  static FormBase* window(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(name))
        if (auto* f = qobject_cast<FormBase*>(w)) return f;
    ADD_FAILURE() << "no window " << name;
    return nullptr;
  }
  // Opens by the command and closes by the close box, twice over so that a
  // second round starts from the state the first one left.
  void openAndClose(const std::function<void()>& open, const char* name, bool results) {
    const StateTable expected = expectedStates(results);
    expectStates(expected, std::string("before ") + name);
    for (int round = 0; round < 2; ++round) {
      open();
      FormBase* w = window(name);
      ASSERT_TRUE(w->isVisible()) << name;
      EXPECT_FALSE(FBase->isEnabled()) << name;
      QApplication::processEvents();
      EXPECT_TRUE(w->close()) << name;
      QApplication::processEvents();
      expectStates(expected, std::string("after ") + name);
    }
  }
  // Opens by the command and closes by `closing` (a button of the window or
  // its close box); the menus then follow the state the program is in, with
  // whatever the window changed (a model made, a selection assigned).
  void openAndCloseBy(QAction* command, const char* name, QAbstractButton* closing,
                      const std::function<void()>& arrange = {}, const StateTable& after = {}) {
    const std::string path =
        std::string(name) + " by " + (closing ? closing->objectName().toStdString() : "close box");
    if (arrange) arrange();
    expectStates(currentExpected(), "before " + path);
    plat::clickAction(command);
    FormBase* w = window(name);
    ASSERT_TRUE(w->isVisible()) << path;
    EXPECT_FALSE(FBase->isEnabled()) << path;
    QApplication::processEvents();
    if (closing)
      plat::clickButton(closing);
    else
      w->close();
    QApplication::processEvents();
    ASSERT_FALSE(w->isVisible()) << path;
    StateTable expected = currentExpected();
    for (const auto& [item, on] : after) expected[item] = on;
    expectStates(expected, "after " + path);
  }
  static void selectNode() {
    FBase->model.nos[2].sel = true;
    FBase->model.nnosel = 1;
    FBase->selection->RefreshNodeIndicators();
  }
  static void selectBar() {
    FBase->model.barras[1].sel = true;
    FBase->model.nbarsel = 1;
    FBase->selection->RefreshBarIndicators();
  }
};

TEST_F(DialogCloseStatesTest, theDisplayOptionsGiveBackEveryCommandOfTheModelState) {
  modelState();
  openAndClose([] { plat::clickAction(FBase->MMPropr); }, "FPropr", false);
  openAndClose([] { plat::clickButton(FBase->SpeedButtonPropr); }, "FPropr", false);
}

TEST_F(DialogCloseStatesTest, theDisplayOptionsAndResultTablesGiveBackTheResultsView) {
  resultsView();
  openAndClose([] { plat::clickAction(FBase->MMPropr); }, "FPropr", true);
  openAndClose([] { plat::clickButton(FBase->SpeedButtonPropr); }, "FPropr", true);
  openAndClose([] { plat::clickAction(FBase->MMTabSaid); }, "FSaid", true);
}

TEST_F(DialogCloseStatesTest, aDiscardAfterTheResultTablesReturnsToTheFullModelState) {
  resultsView();
  openAndClose([] { plat::clickAction(FBase->MMTabSaid); }, "FSaid", true);
  plat::clickAction(FBase->MMDescAna);
  expectStates(expectedStates(false), "after the discard");
}

// Every window shown over the main window goes through the same opening and
// closing, whichever command opens it.
TEST_F(DialogCloseStatesTest, everyWindowShownOverTheMainWindowGivesItBackAsItWas) {
  const char* const windows[] = {"FDxf",   "FMat",   "FSec",  "FGrup",  "FDcarg",
                                 "FRestr", "FNo",    "FBar",  "FCargc", "FCargd",
                                 "FArt",   "FPropr", "FSaid", "FGrid",  "FSobre"};
  for (bool results : {false, true}) {
    SCOPED_TRACE(results ? "results view" : "model state");
    if (results)
      resultsView();
    else
      modelState();
    for (const char* name : windows)
      openAndClose([name] { window(name)->ShowOverMainWindow(); }, name, results);
    if (results) plat::clickAction(FBase->MMDescAna);
    FBase->ResetMainWindow();
  }
}

// Every dialog the menus open, closed by each of its buttons and by its close
// box: definitions, assignments with their selection (kept by a cancel,
// cleared by an OK), the selection of a group, the about box, and the grid
// dialog from the no-model state.
TEST_F(DialogCloseStatesTest, everyDialogClosedByEachOfItsWaysGivesBackTheStateOfTheModel) {
  plat::clickAction(FBase->MMDesenho);
  ASSERT_TRUE(window("FGrid")->isVisible());
  window("FGrid")->close();
  openAndCloseBy(FBase->MMDesenho, "FGrid", FGrid->BitBtnCanc);
  openAndCloseBy(FBase->MMSobre, "FSobre", FSobre->BitBtnFechar);
  openAndCloseBy(FBase->MMSobre, "FSobre", nullptr);
  openAndCloseBy(FBase->MMDesenho, "FGrid", FGrid->BitBtnOk);
  ASSERT_TRUE(FBase->modelo);

  modelState();
  for (QAction* definition :
       {FBase->MMMateriais, FBase->MMSecoes, FBase->MMGrupos, FBase->MMCarregamentos})
    openAndCloseBy(definition,
                   definition == FBase->MMMateriais ? "FMat"
                   : definition == FBase->MMSecoes  ? "FSec"
                   : definition == FBase->MMGrupos  ? "FGrup"
                                                    : "FDcarg",
                   nullptr);
  openAndCloseBy(FBase->MMSobre, "FSobre", FSobre->BitBtnFechar);
  openAndCloseBy(FBase->MMSelGrupos, "FGrup", nullptr);
  openAndCloseBy(FBase->MMSelGrupos, "FGrup", FGrup->BitBtnSel);
  EXPECT_EQ(FBase->model.nbarsel, 1);
  plat::clickAction(FBase->MMDesfSel);

  // The epilogue of a bar assignment leaves "Excluir barra(s)" as it was,
  // but for the load dialog, which switches it off; the tool button stays.
  const StateTable deletionKept = {{"MMExclEnt", true}, {"SpeedButtonExcl", true}};
  const StateTable deletionButtonKept = {{"SpeedButtonExcl", true}};
  const struct {
    QAction* command;
    const char* name;
    QAbstractButton* closing;  // nullptr: the close box
    bool nodes;
    StateTable after;
  } assignments[] = {
      {FBase->MMAtribRestr, "FRestr", nullptr, true, {}},
      {FBase->MMAtribRestr, "FRestr", FRestr->BitBtnCanc, true, {}},
      {FBase->MMAtribRestr, "FRestr", FRestr->BitBtnOk, true, {}},
      {FBase->MMAtribCarg, "FCargc", nullptr, true, {}},
      {FBase->MMAtribCarg, "FCargc", FCargc->BitBtnOk, true, {}},
      {FBase->MMAtribSec, "FSec", nullptr, false, {}},
      {FBase->MMAtribSec, "FSec", FSec->BitBtnAtrib, false, deletionKept},
      {FBase->MMAtribCarreg, "FCargd", nullptr, false, {}},
      {FBase->MMAtribCarreg, "FCargd", FCargd->BitBtnOk, false, deletionButtonKept},
      {FBase->MMAtribArt, "FArt", nullptr, false, {}},
      {FBase->MMAtribArt, "FArt", FArt->ButtonCanc, false, {}},
      {FBase->MMAtribArt, "FArt", FArt->BitBtnOk, false, deletionKept},
      {FBase->MMAtribGrup, "FGrup", nullptr, false, {}},
      {FBase->MMAtribGrup, "FGrup", FGrup->BitBtnAtrib, false, deletionKept},
  };
  for (const auto& a : assignments)
    openAndCloseBy(a.command, a.name, a.closing, a.nodes ? selectNode : selectBar, a.after);
  EXPECT_EQ(FBase->model.nnosel + FBase->model.nbarsel, 0);

  plat::clickAction(FBase->MMAnaMod);
  ASSERT_TRUE(FBase->analise);
  openAndCloseBy(FBase->MMTabSaid, "FSaid", nullptr);
  openAndCloseBy(FBase->MMPropr, "FPropr", nullptr);
  openAndCloseBy(FBase->MMSobre, "FSobre", FSobre->BitBtnFechar);
}

// A command run while a window is open changes the menus under it; the close
// keeps what the command set instead of what was there before.
TEST_F(DialogCloseStatesTest, menusSwitchedWhileAWindowIsOpenKeepTheirNewStateAfterTheClose) {
  modelState();
  FormBase* w = window("FPropr");
  w->ShowOverMainWindow();
  FBase->MMSel->menuAction()->setEnabled(false);
  FBase->MMDesfSel->setEnabled(true);
  w->close();
  EXPECT_FALSE(usable(QStringLiteral("MMSel")));
  EXPECT_TRUE(usable(QStringLiteral("MMDesfSel")));
  EXPECT_TRUE(usable(QStringLiteral("MMDef")));

  w->ShowOverMainWindow();
  FBase->MMSel->menuAction()->setEnabled(true);
  FBase->ResetMainWindow();
  w->close();
  EXPECT_TRUE(usable(QStringLiteral("MMArquivo")));
  EXPECT_FALSE(usable(QStringLiteral("MMSel")));
  EXPECT_FALSE(usable(QStringLiteral("MMDef")));
  EXPECT_FALSE(usable(QStringLiteral("MMVis")));
  EXPECT_TRUE(usable(QStringLiteral("MMAjuda")));
}

}  // namespace
}  // namespace framelab
