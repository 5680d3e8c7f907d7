/*
 * Builds the bar-load dialog and gives the selected bars a uniform local load in one case. On OK,
 * the case comes from the combo, the option from the radio group and the value from the edit.
 * assignBarLoads then changes the model, the display options show that case's bar loads, the main
 * window ends the bar assignment under the load-dialog rules, and the dialog closes. ResetBarLoads
 * sizes the model's cargd table and resets the controls. RefreshBarLoads only refills the case
 * list.
 */
#include "framelab/windows/BarLoadDialog.h"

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

BarLoadDialog* FCargd = nullptr;

BarLoadDialog::BarLoadDialog()
    : FormBase(QStringLiteral("FCargd"), QStringLiteral("Carregamentos nas barras"), 249, 207) {
  FCargd = this;
  // Eight pixels wider than the stored layout: the first option's text ran
  // into the frame of its group.
  makeLabel(this, QStringLiteral("Carregamento"), 8, 8);
  ComboBoxCarg = makeCombo(this, QStringLiteral("ComboBoxCarg"), 8, 24, 233);
  RadioGroupOpc = makeRadioGroup(this, QStringLiteral("RadioGroupOpc"), QStringLiteral("Opções"), 8,
                                 52, 233, 77,
                                 {QStringLiteral("Adicionar aos carregamentos existentes"),
                                  QStringLiteral("Substituir os carregamentos existentes"),
                                  QStringLiteral("Excluir os carregamentos existentes")},
                                 RadioGroupOpcItems);
  makeLabel(this, QStringLiteral("qy (local)"), 8, 146);
  EditQy = makeEdit(this, QStringLiteral("EditQy"), 72, 142, 89);
  BitBtnOk = makeButton(this, QStringLiteral("BitBtnOk"), QStringLiteral("OK"), 166, 174);
  for (QRadioButton* r : RadioGroupOpcItems)
    connect(r, &QRadioButton::toggled, this, plat::guarded([this] { RadioGroupOpcClick(); }));
  connect(BitBtnOk, &QPushButton::clicked, this, plat::guarded([this] { BitBtnOkClick(); }));
  // Runs after the connections, so if item 0 was not yet checked, its toggle passes through
  // RadioGroupOpcClick and sets EditQy's state.
  ResetBarLoads();
}

int BarLoadDialog::RadioGroupOpcIndex() const {
  return checkedIndex(RadioGroupOpcItems, 3);
}

void BarLoadDialog::setRadioGroupOpcIndex(int index) {
  // index must be 0, 1 or 2, one of the three items.
  RadioGroupOpcItems[index]->setChecked(true);
}

void BarLoadDialog::ResetBarLoads() {
  Model& model = FBase->model;
  // One row and one column past the counts, so bar k and case c index the table directly from 1.
  model.cargd.resize(model.nbarras() + 1, model.ncarg() + 1);
  resetLoadCaseCombo(ComboBoxCarg);
  setRadioGroupOpcIndex(0);
  EditQy->setText(plat::FormatFloat(QStringLiteral("0.000"), 0.0));  // read under it too
}

void BarLoadDialog::RefreshBarLoads() {
  fillLoadCaseCombo(ComboBoxCarg);
}

void BarLoadDialog::RadioGroupOpcClick() {
  // The edit is disabled only for the option matching LoadOption::Delete; add and replace enable
  // it.
  EditQy->setEnabled(RadioGroupOpcIndex() != static_cast<int>(LoadOption::Delete));
}

void BarLoadDialog::BitBtnOkClick() {
  Model& model = FBase->model;
  // Combo item 0 is case 1.
  const int c = ComboBoxCarg->currentIndex() + 1;
  const auto option = static_cast<LoadOption>(RadioGroupOpcIndex());
  // Converted before any load changes: a text that is not a number leaves
  // every bar, load and counter as it was.
  const double qy = option == LoadOption::Delete ? 0.0 : plat::StrToFloat(EditQy->text());
  assignBarLoads(model, c, option, qy);
  // The model changes first, so the case's loaded-bar count is already updated when the display
  // options tick or untick the box. The selection is ended after that, and the dialog closes last.
  FPropr->ShowBarLoadsOf(c);
  FBase->EndBarAssignment(true);
  close();
}

}  // namespace framelab
