/*
 * Nodal loads dialog ("Cargas concentradas"): a load case, one of three options (add, replace or
 * delete) and the Px, Py and Mz values are chosen, and OK applies them to the model's nodal loads
 * through assignNodalLoads. After the assignment, the display options dialog shows the loads of
 * that case, and the main window ends the node assignment as a load dialog. Construction registers
 * the dialog as FCargc and resets both the loads table and the controls. RefreshNodalLoads only
 * refills the load case list.
 */
#include "framelab/windows/NodalLoadDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "framelab/core/Assignments.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/MainWindow.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Guard.h"

namespace framelab {

NodalLoadDialog* FCargc = nullptr;

NodalLoadDialog::NodalLoadDialog()
    : FormBase(QStringLiteral("FCargc"), QStringLiteral("Cargas concentradas"), 210, 230) {
  FCargc = this;
  makeLabel(this, QStringLiteral("Carregamento"), 8, 8);
  ComboBoxCarg = makeCombo(this, QStringLiteral("ComboBoxCarg"), 8, 24, 194);
  RadioGroupOpc = makeRadioGroup(this, QStringLiteral("RadioGroupOpc"), QStringLiteral("Opções"), 8,
                                 52, 194, 77,
                                 {QStringLiteral("Adicionar às cargas existentes"),
                                  QStringLiteral("Substituir as cargas existentes"),
                                  QStringLiteral("Excluir as cargas existentes")},
                                 RadioGroupOpcItems);
  makeLabel(this, QStringLiteral("Px"), 8, 142);
  EditPx = makeEdit(this, QStringLiteral("EditPx"), 32, 138, 89);
  makeLabel(this, QStringLiteral("Py"), 8, 168);
  EditPy = makeEdit(this, QStringLiteral("EditPy"), 32, 164, 89);
  makeLabel(this, QStringLiteral("Mz"), 8, 194);
  EditMz = makeEdit(this, QStringLiteral("EditMz"), 32, 190, 89);
  BitBtnOk = makeButton(this, QStringLiteral("BitBtnOk"), QStringLiteral("OK"), 128, 188);
  // Toggled fires for the button turned off as well as the one turned on, so a change runs
  // RadioGroupOpcClick twice. Both runs read the checked index and give the same result.
  for (QRadioButton* r : RadioGroupOpcItems)
    connect(r, &QRadioButton::toggled, this, plat::guarded([this] { RadioGroupOpcClick(); }));
  connect(BitBtnOk, &QPushButton::clicked, this, plat::guarded([this] { BitBtnOkClick(); }));
  ResetNodalLoads();
}

int NodalLoadDialog::RadioGroupOpcIndex() const {
  return checkedIndex(RadioGroupOpcItems, 3);
}

void NodalLoadDialog::setRadioGroupOpcIndex(int index) {
  // Index must be 0, 1 or 2; it is not checked.
  RadioGroupOpcItems[index]->setChecked(true);
}

void NodalLoadDialog::ResetNodalLoads() {
  Model& model = FBase->model;
  // The table is sized one past the node and load case counts, so 1-based numbers up to nnos() and
  // ncarg() index it directly.
  model.cargc.resize(model.nnos() + 1, model.ncarg() + 1);
  resetLoadCaseCombo(ComboBoxCarg);
  setRadioGroupOpcIndex(0);
  // Under the separator the boxes are read by: "0.000" is no number where it
  // is a comma.
  const QString zero = plat::FormatFloat(QStringLiteral("0.000"), 0.0);
  for (QLineEdit* e : {EditPx, EditPy, EditMz}) e->setText(zero);
}

void NodalLoadDialog::RefreshNodalLoads() {
  fillLoadCaseCombo(ComboBoxCarg);
}

void NodalLoadDialog::RadioGroupOpcClick() {
  // Delete reads no values, so its boxes are disabled.
  const bool values = RadioGroupOpcIndex() != static_cast<int>(LoadOption::Delete);
  for (QLineEdit* e : {EditPx, EditPy, EditMz}) e->setEnabled(values);
}

void NodalLoadDialog::BitBtnOkClick() {
  Model& model = FBase->model;
  // Combo row 0 is load case 1.
  const int c = ComboBoxCarg->currentIndex() + 1;
  const auto option = static_cast<LoadOption>(RadioGroupOpcIndex());
  // All three values are converted before any load changes, so a text that
  // is not a number leaves every node, load and counter as it was.
  TCargNo value;
  // For Delete, no text is converted and value keeps its default contents, so whatever the boxes
  // hold does not matter.
  if (option != LoadOption::Delete) {
    value.px = plat::StrToFloat(EditPx->text());
    value.py = plat::StrToFloat(EditPy->text());
    value.mz = plat::StrToFloat(EditMz->text());
  }
  assignNodalLoads(model, c, option, value);
  FPropr->ShowNodalLoadsOf(c);
  // Passing true marks this as a load dialog. The node selection is cleared and the canvas redrawn
  // before the dialog closes.
  FBase->EndNodeAssignment(true);
  close();
}

}  // namespace framelab
