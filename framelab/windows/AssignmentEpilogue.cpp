/*
 * Winds down the main window's commands after a node or bar assignment, and sets the
 * display-options dialog to show the loads just assigned.
 */
#include "framelab/windows/AssignmentEpilogue.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/MainWindow.h"
#include "platform/widgets/Controls.h"

namespace framelab {

namespace {

// For example, a section assignment to bars while two nodes stay selected leaves deselection
// enabled; a load dialog disables it in every case, along with MMExclEnt.
void endAssignment(bool loadDialog, bool otherKindSelected) {
  MainWindow* w = FBase;
  if (loadDialog || !otherKindSelected) {
    w->MMDesfSel->setEnabled(false);
    w->SpeedButtonDsel->setEnabled(false);
  }
  if (loadDialog) w->MMExclEnt->setEnabled(false);
}

void showLoadsOf(int c, bool counted, QCheckBox* box) {
  // Combo items count from zero and cases from one, so case 1 is item 0.
  FPropr->ComboBoxCarg->setCurrentIndex(c - 1);
  // A case with no loaded node or bar gets its box unticked and greyed out.
  box->setEnabled(counted);
  box->setChecked(counted);
}

}  // namespace

void endNodeAssignment(bool loadDialog) {
  MainWindow* w = FBase;
  w->model.nnosel = 0;
  w->MMAtribRestr->setEnabled(false);
  w->MMAtribCarg->setEnabled(false);
  // Bars clear panel 1 instead.
  w->StatusBar1->setPanelText(0, QString());
  endAssignment(loadDialog, w->model.nbarsel > 0);
}

void endBarAssignment(bool loadDialog) {
  MainWindow* w = FBase;
  w->model.nbarsel = 0;
  for (QAction* a : {w->MMAtribSec, w->MMAtribCarreg, w->MMAtribArt, w->MMAtribGrup})
    a->setEnabled(false);
  w->StatusBar1->setPanelText(1, QString());
  endAssignment(loadDialog, w->model.nnosel > 0);
}

void showNodalLoadsOf(int c) {
  showLoadsOf(c, FBase->model.carregamentos[c].nno > 0, FPropr->CheckBoxCargc);
}

void showBarLoadsOf(int c) {
  showLoadsOf(c, FBase->model.carregamentos[c].nbar > 0, FPropr->CheckBoxCargd);
}

}  // namespace framelab
