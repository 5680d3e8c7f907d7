/*
 * Points the display options at a load case after a load is assigned, and ticks and enables its
 * nodal or bar load box from that case's counts.
 */
#include "framelab/windows/LoadOverlays.h"

#include <QCheckBox>
#include <QComboBox>

#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/MainWindow.h"

namespace framelab {

namespace {

void showLoadsOf(int c, bool counted, QCheckBox* box) {
  // Load cases are numbered from 1 and the combo rows from 0.
  FPropr->ComboBoxCarg->setCurrentIndex(c - 1);
  box->setEnabled(counted);
  box->setChecked(counted);
}

}  // namespace

void showNodalLoadsOf(int c) {
  showLoadsOf(c, FBase->model.carregamentos[c].nno > 0, FPropr->CheckBoxCargc);
}

void showBarLoadsOf(int c) {
  showLoadsOf(c, FBase->model.carregamentos[c].nbar > 0, FPropr->CheckBoxCargd);
}

}  // namespace framelab
