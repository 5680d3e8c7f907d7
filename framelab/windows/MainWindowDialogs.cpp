// The commands of the main window that open the definition and assignment
// dialogs, and the common end of an assignment to the selected items.
#include <QAction>
#include <QPushButton>

#include "framelab/core/DefinitionEdits.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/GroupsDialog.h"
#include "framelab/windows/HingeDialog.h"
#include "framelab/windows/LoadCasesDialog.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/NodalLoadDialog.h"
#include "framelab/windows/SectionsDialog.h"
#include "framelab/windows/SelectionCommands.h"
#include "framelab/windows/SupportDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {

void MainWindow::connectDialogCommands() {
  connectItem(MMMateriais, &MainWindow::MMMateriaisClick);
  connectItem(MMSecoes, &MainWindow::MMSecoesClick);
  connectItem(MMGrupos, &MainWindow::MMGruposClick);
  connectItem(MMCarregamentos, &MainWindow::MMCarregamentosClick);
  connectItem(MMSelGrupos, &MainWindow::MMSelGruposClick);
  connectItem(MMAtribRestr, &MainWindow::MMAtribRestrClick);
  connectItem(MMAtribCarg, &MainWindow::MMAtribCargClick);
  connectItem(MMAtribSec, &MainWindow::MMAtribSecClick);
  connectItem(MMAtribCarreg, &MainWindow::MMAtribCarregClick);
  connectItem(MMAtribArt, &MainWindow::MMAtribArtClick);
  connectItem(MMAtribGrup, &MainWindow::MMAtribGrupClick);
}

// Every command below changes the model or the selection, so none of them
// runs while results are shown: the results hold exactly the nodes, bars
// and load cases they were computed for. Their menu items are off then as
// well; this keeps the rule when a command is reached another way.

void MainWindow::MMMateriaisClick() {
  if (analise) return;
  LeaveToolMode();
  FMat->ShowOverMainWindow();
}

void MainWindow::MMSecoesClick() {
  if (analise) return;
  LeaveToolMode();
  FSec->BitBtnAtrib->setEnabled(false);
  FSec->ShowOverMainWindow();
}

void MainWindow::MMGruposClick() {
  if (analise) return;
  LeaveToolMode();
  FGrup->modogrp = GroupPurpose::Define;
  FGrup->ShowOverMainWindow();
}

void MainWindow::MMCarregamentosClick() {
  if (analise) return;
  LeaveToolMode();
  FDcarg->ShowOverMainWindow();
}

void MainWindow::MMSelGruposClick() {
  if (analise) return;
  LeaveToolMode();
  FGrup->modogrp = GroupPurpose::Select;
  FGrup->ShowOverMainWindow();
}

void MainWindow::MMAtribRestrClick() {
  if (analise) return;
  FRestr->ShowOverMainWindow();
}

void MainWindow::MMAtribCargClick() {
  if (analise) return;
  FCargc->ShowOverMainWindow();
}

void MainWindow::MMAtribSecClick() {
  if (analise) return;
  FSec->BitBtnAtrib->setEnabled(true);
  FSec->ShowOverMainWindow();
}

void MainWindow::MMAtribCarregClick() {
  if (analise) return;
  FCargd->ShowOverMainWindow();
}

void MainWindow::MMAtribArtClick() {
  if (analise) return;
  FArt->ShowOverMainWindow();
}

void MainWindow::MMAtribGrupClick() {
  if (analise) return;
  FGrup->modogrp = GroupPurpose::Assign;
  FGrup->ShowOverMainWindow();
}

void MainWindow::EndBarAssignment(bool loadDialog) {
  clearBarSelection(model);
  for (QAction* a : {MMAtribSec, MMAtribCarreg, MMAtribArt, MMAtribGrup}) a->setEnabled(false);
  StatusBar1->setPanelText(1, QString());
  EndSelectionCommands(loadDialog, model.nnosel > 0);
  RedrawScreen();
}

void MainWindow::EndNodeAssignment(bool loadDialog) {
  clearNodeSelection(model);
  selection->setNodeCommands(false);
  StatusBar1->setPanelText(0, QString());
  EndSelectionCommands(loadDialog, model.nbarsel > 0);
  RedrawScreen();
}

void MainWindow::EndSelectionCommands(bool loadDialog, bool otherKindSelected) {
  if (loadDialog || !otherKindSelected) selection->setDeselectCommands(false);
  if (loadDialog) MMExclEnt->setEnabled(false);
}

}  // namespace framelab
