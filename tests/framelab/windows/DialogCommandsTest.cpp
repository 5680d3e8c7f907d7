// The commands that open the definition and assignment dialogs over the
// main window. A command that forgets to leave the tool mode leaves a rubber
// line on the canvas under the dialog; a dialog that gives the main window
// back on one way of closing but not on another leaves the program without
// input; a command that runs while results are shown lets the model change
// under them. So each command is checked as a row of one table, and each
// closing path of each dialog as well.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <optional>

#include "AnalysisTestModels.h"
#include "ProgramFixture.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/GroupsDialog.h"
#include "framelab/windows/HingeDialog.h"
#include "framelab/windows/LoadCasesDialog.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/NodalLoadDialog.h"
#include "framelab/windows/SectionsDialog.h"
#include "framelab/windows/SupportDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using testmodels::fixedPortal;
using testmodels::Frame;

// A portal of three bars on two fixed supports, loaded at its top corner.
Model portal() {
  Frame f = fixedPortal();
  f.nodalLoad(2, 1, 1000, 0, 0);
  return f.m;
}

class DialogCommandsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    FBase->model = portal();
    FBase->EnterModelState();
  }
  // The selection of bar 2 (and of node 1 when asked), with the commands
  // the selection enables.
  void selectBar2(bool node1 = false) {
    Model& m = FBase->model;
    m.barras[2].sel = true;
    m.nbarsel = 1;
    for (QAction* a : {FBase->MMAtribSec, FBase->MMAtribCarreg, FBase->MMAtribArt,
                       FBase->MMAtribGrup, FBase->MMDesfSel, FBase->MMExclEnt})
      a->setEnabled(true);
    FBase->SpeedButtonDsel->setEnabled(true);
    FBase->StatusBar1->setPanelText(1, QStringLiteral("1 barras(s) selecionada(s)"));
    if (node1) {
      m.nos[1].sel = true;
      m.nnosel = 1;
      FBase->MMAtribRestr->setEnabled(true);
      FBase->MMAtribCarg->setEnabled(true);
      FBase->StatusBar1->setPanelText(0, QStringLiteral("1 nó(s) selecionado(s)"));
    }
  }
};

struct CommandRow {
  const char* item;
  void (MainWindow::*command)();
  std::function<QWidget*()> dialog;
  bool leavesToolMode;
};

std::vector<CommandRow> commandRows() {
  return {
      {"MMMateriais", &MainWindow::MMMateriaisClick, [] { return FMat; }, true},
      {"MMSecoes", &MainWindow::MMSecoesClick, [] { return FSec; }, true},
      {"MMGrupos", &MainWindow::MMGruposClick, [] { return FGrup; }, true},
      {"MMCarregamentos", &MainWindow::MMCarregamentosClick, [] { return FDcarg; }, true},
      {"MMSelGrupos", &MainWindow::MMSelGruposClick, [] { return FGrup; }, true},
      {"MMPropr", &MainWindow::MMProprClick, [] { return FPropr; }, true},
      {"MMAtribRestr", &MainWindow::MMAtribRestrClick, [] { return FRestr; }, false},
      {"MMAtribCarg", &MainWindow::MMAtribCargClick, [] { return FCargc; }, false},
      {"MMAtribSec", &MainWindow::MMAtribSecClick, [] { return FSec; }, false},
      {"MMAtribCarreg", &MainWindow::MMAtribCarregClick, [] { return FCargd; }, false},
      {"MMAtribArt", &MainWindow::MMAtribArtClick, [] { return FArt; }, false},
      {"MMAtribGrup", &MainWindow::MMAtribGrupClick, [] { return FGrup; }, false},
  };
}

TEST_F(DialogCommandsTest, eachCommandShowsItsDialogOverTheDisabledMainWindow) {
  for (const CommandRow& row : commandRows()) {
    SCOPED_TRACE(row.item);
    // In pan mode: the commands of the definition menu go back to select.
    FBase->MMPanClick();
    ASSERT_EQ(FBase->editor.modo, ToolMode::Pan);
    (FBase->*row.command)();
    QWidget* dialog = row.dialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(FBase->isEnabled());
    EXPECT_EQ(FBase->editor.modo, row.leavesToolMode ? ToolMode::Select : ToolMode::Pan);
    EXPECT_EQ(FBase->SpeedButtonSel1->isChecked(), row.leavesToolMode);
    // The close box gives the main window back.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(FBase->isEnabled());
    FBase->SpeedButtonSel1Click();
  }
}

TEST_F(DialogCommandsTest, whatTheCommandSetsInTheDialogBeforeShowingIt) {
  const struct {
    void (MainWindow::*command)();
    bool atribSec;  // FSec.BitBtnAtrib after the command (only the section commands)
    std::optional<GroupPurpose> modogrp;  // FGrup.modogrp after the command (group commands)
  } rows[] = {
      {&MainWindow::MMSecoesClick, false, {}},
      {&MainWindow::MMAtribSecClick, true, {}},
      {&MainWindow::MMGruposClick, false, GroupPurpose::Define},
      {&MainWindow::MMAtribGrupClick, false, GroupPurpose::Assign},
      {&MainWindow::MMSelGruposClick, false, GroupPurpose::Select},
  };
  for (const auto& r : rows) {
    (FBase->*r.command)();
    if (!r.modogrp) {
      EXPECT_EQ(FSec->BitBtnAtrib->isEnabled(), r.atribSec);
      FSec->close();
    } else {
      EXPECT_EQ(FGrup->modogrp, *r.modogrp);
      FGrup->close();
    }
  }
}

TEST_F(DialogCommandsTest, noDefinitionOrAssignmentCommandRunsWhileResultsAreShown) {
  plat::clickAction(FBase->MMAnaMod);
  ASSERT_TRUE(FBase->analise);
  for (const CommandRow& row : commandRows()) {
    if (std::string(row.item) == "MMPropr") continue;  // display options stay usable
    SCOPED_TRACE(row.item);
    (FBase->*row.command)();
    EXPECT_FALSE(row.dialog()->isVisible());
    EXPECT_TRUE(FBase->isEnabled());
  }
  for (QAction* a : {FBase->MMMateriais, FBase->MMSecoes, FBase->MMGrupos, FBase->MMCarregamentos})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(DialogCommandsTest, theAssignmentsCloseTheirDialogAndGiveTheMainWindowBack) {
  const struct {
    const char* what;
    void (MainWindow::*command)();
    std::function<void()> apply;
    std::function<QWidget*()> dialog;
  } rows[] = {
      {"section", &MainWindow::MMAtribSecClick, [] { FSec->BitBtnAtribClick(); },
       [] { return FSec; }},
      {"group", &MainWindow::MMAtribGrupClick, [] { FGrup->BitBtnAtribClick(); },
       [] { return FGrup; }},
      {"group selection", &MainWindow::MMSelGruposClick, [] { FGrup->BitBtnSelClick(); },
       [] { return FGrup; }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    selectBar2();
    (FBase->*r.command)();
    ASSERT_FALSE(FBase->isEnabled());
    r.apply();
    EXPECT_FALSE(r.dialog()->isVisible());
    EXPECT_TRUE(FBase->isEnabled());
    FBase->model.barras[1].sel = FBase->model.barras[2].sel = FBase->model.barras[3].sel = false;
    FBase->model.nbarsel = 0;
  }
}

TEST_F(DialogCommandsTest, theBarAssignmentEpilogueKeepsSelectedNodesAndTheirCommands) {
  const struct {
    bool nodesToo;
    bool deselectAfter;
  } rows[] = {{false, false}, {true, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.nodesToo ? "nodes selected too" : "bars only");
    selectBar2(r.nodesToo);
    FBase->EndBarAssignment();
    const Model& m = FBase->model;
    EXPECT_EQ(m.nbarsel, 0);
    EXPECT_FALSE(m.barras[2].sel);
    EXPECT_EQ(m.nnosel, r.nodesToo ? 1 : 0);
    for (QAction* a :
         {FBase->MMAtribSec, FBase->MMAtribCarreg, FBase->MMAtribArt, FBase->MMAtribGrup})
      EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(FBase->StatusBar1->panelText(1).isEmpty());
    EXPECT_EQ(FBase->MMDesfSel->isEnabled(), r.deselectAfter);
    EXPECT_EQ(FBase->SpeedButtonDsel->isEnabled(), r.deselectAfter);
    EXPECT_EQ(FBase->MMAtribRestr->isEnabled(), r.nodesToo);
    EXPECT_TRUE(FBase->MMExclEnt->isEnabled()) << "left as it was";
    FBase->EndNodeAssignment();
  }
}

TEST_F(DialogCommandsTest, theNodeAssignmentEpilogueKeepsSelectedBars) {
  selectBar2(true);
  FBase->EndNodeAssignment();
  EXPECT_EQ(FBase->model.nnosel, 0);
  EXPECT_FALSE(FBase->model.nos[1].sel);
  EXPECT_EQ(FBase->model.nbarsel, 1);
  EXPECT_FALSE(FBase->MMAtribRestr->isEnabled());
  EXPECT_FALSE(FBase->MMAtribCarg->isEnabled());
  EXPECT_TRUE(FBase->StatusBar1->panelText(0).isEmpty());
  EXPECT_FALSE(FBase->StatusBar1->panelText(1).isEmpty());
  EXPECT_TRUE(FBase->MMDesfSel->isEnabled());
  EXPECT_TRUE(FBase->MMAtribSec->isEnabled());
}

}  // namespace
}  // namespace framelab
