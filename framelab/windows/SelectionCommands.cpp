/*
 * Runs the main window's select-all, deselect and delete commands and enables or disables the menu
 * items and buttons that depend on the selection. Each command asks the editor for the change and
 * passes what it returns to w.tools->show. ShowIndicators applies only the indicators a
 * SelectionIndicators holds and leaves the other controls as they were.
 */
#include "framelab/windows/SelectionCommands.h"

#include <QAction>
#include <QToolButton>

#include "framelab/core/SelectionIndicators.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/ToolModes.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"

namespace framelab {

namespace {

// The question asked before deleting, answered with Ok or Cancel.
const QString kDeletePrompt = QStringLiteral("Deseja excluir a(s) barras(s) selecionada(s)?");

}  // namespace

// Parented to the main window, so it is deleted with it.
SelectionCommands::SelectionCommands(MainWindow& window) : QObject(&window), w(window) {
  // Connects a menu item to one handler, run through the platform guard.
  auto on = [this](QAction* item, void (SelectionCommands::*handler)()) {
    connect(item, &QAction::triggered, this,
            plat::guarded([this, handler] { (this->*handler)(); }));
  };
  on(w.MMSelTudo, &SelectionCommands::MMSelTudoClick);
  on(w.MMDesfSel, &SelectionCommands::MMDesfSelClick);
  on(w.MMExclEnt, &SelectionCommands::MMExclEntClick);
}

void SelectionCommands::setNodeCommands(bool enabled) {
  w.MMAtribRestr->setEnabled(enabled);
  w.MMAtribCarg->setEnabled(enabled);
}

void SelectionCommands::setDeleteCommands(bool enabled) {
  w.MMExclEnt->setEnabled(enabled);
  w.SpeedButtonExcl->setEnabled(enabled);
}

void SelectionCommands::setBarAssignments(bool enabled) {
  for (QAction* a : {w.MMAtribSec, w.MMAtribCarreg, w.MMAtribArt, w.MMAtribGrup})
    a->setEnabled(enabled);
}

void SelectionCommands::setBarCommands(bool enabled) {
  // Deleting concerns bars, so it is enabled together with the bar assignments.
  setDeleteCommands(enabled);
  setBarAssignments(enabled);
}

void SelectionCommands::setDeselectCommands(bool enabled) {
  w.MMDesfSel->setEnabled(enabled);
  w.SpeedButtonDsel->setEnabled(enabled);
}

void SelectionCommands::ShowIndicators(const SelectionIndicators& s) {
  if (s.deselect) setDeselectCommands(*s.deselect);
  if (s.deleteBars) setDeleteCommands(*s.deleteBars);
  if (s.nodeAssignments) setNodeCommands(*s.nodeAssignments);
  if (s.barAssignments) setBarAssignments(*s.barAssignments);
  if (s.nodePanel) w.StatusBar1->setPanelText(0, *s.nodePanel);
  if (s.barPanel) w.StatusBar1->setPanelText(1, *s.barPanel);
}

void SelectionCommands::RefreshNodeIndicators() {
  ShowIndicators(nodeIndicators(w.model));
}

void SelectionCommands::RefreshBarIndicators() {
  ShowIndicators(barIndicators(w.model));
}

void SelectionCommands::MMSelTudoClick() {
  w.tools->show(w.editor.selectAll());
}

void SelectionCommands::MMDesfSelClick() {
  w.tools->show(w.editor.deselectAll());
}

void SelectionCommands::MMExclEntClick() {
  w.LeaveToolMode();
  // Tool mode ends before the question. Cancel leaves the selection as it was.
  if (plat::messageBox(kDeletePrompt, plat::MsgButtons::OkCancel, plat::MsgIcon::Question) !=
      plat::MsgResult::Ok)
    return;
  w.tools->show(w.editor.deleteConfirmed());
}

// Deletes without asking, unlike the menu command.
void SelectionCommands::DeleteSelectedBars() {
  w.tools->show(w.editor.deleteSelectedBars());
}

}  // namespace framelab
