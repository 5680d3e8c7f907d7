/*
 * Builds the nodal-load dialog and supplies the load-case combo and radio-group helpers shared by
 * other windows. ResetNodalLoads sizes the model's cargc table to the current node and load-case
 * counts, puts the last load case in the combo and clears the inputs. RefreshNodalLoads lists
 * every load case again. Closing the dialog enables the main window again.
 */
#include "framelab/Ucargc.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "framelab/UBase.h"

namespace framelab {

TFCargc* FCargc = nullptr;

void fillLoadCaseCombo(QComboBox* combo) {
  const Model& model = FBase->model;
  combo->clear();
  // Load cases count from 1, so combo row i is load case i + 1, the mapping ComboBoxCargChange
  // uses.
  for (int k = 1; k <= model.ncarg(); ++k) combo->addItem(model.carregamentos[k].nome);
  combo->setCurrentIndex(0);
}

void resetLoadCaseCombo(QComboBox* combo) {
  const Model& model = FBase->model;
  combo->clear();
  // Only the name at index ncarg(), the last load case, goes into the list.
  combo->addItem(model.carregamentos[model.ncarg()].nome);
  combo->setCurrentIndex(0);
}

QGroupBox* makeRadioGroup(QWidget* parent, const QString& name, const QString& caption, int x,
                          int y, int w, int h, const QStringList& items, QRadioButton** buttons) {
  QGroupBox* group = makeGroup(parent, name, caption, x, y, w, h);
  // The height minus 20 is split evenly between the buttons: h 77 with three items gives (77 - 20)
  // / 3 = 19, so the buttons sit at y 16, 35 and 54. An empty list gives a step of 0 and avoids a
  // division by zero.
  const int step = items.isEmpty() ? 0 : (h - 20) / static_cast<int>(items.size());
  for (int i = 0; i < items.size(); ++i) {
    buttons[i] = new QRadioButton(items[i], group);
    buttons[i]->setGeometry(8, 16 + i * step, w - 16, 17);
  }
  // The first button starts checked, so the group has a choice from the start.
  if (!items.isEmpty()) buttons[0]->setChecked(true);
  return group;
}

TFCargc::TFCargc()
    : TForm(QStringLiteral("FCargc"), QStringLiteral("Cargas concentradas"), 210, 230) {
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
  // The reset reads FBase->model, so the main window must exist before this dialog is built.
  ResetNodalLoads();
}

int TFCargc::RadioGroupOpcIndex() const {
  // Returns -1 when no button of the three is checked.
  for (int i = 0; i < 3; ++i)
    if (RadioGroupOpcItems[i]->isChecked()) return i;
  return -1;
}

void TFCargc::setRadioGroupOpcIndex(int index) {
  // The index must be 0 to 2; it is not range-checked.
  RadioGroupOpcItems[index]->setChecked(true);
}

void TFCargc::ResetNodalLoads() {
  Model& model = FBase->model;
  // The extra row and column leave room for 1-based node and load-case indices.
  model.cargc.resize(model.nnos() + 1, model.ncarg() + 1);
  resetLoadCaseCombo(ComboBoxCarg);
  setRadioGroupOpcIndex(0);
  for (QLineEdit* e : {EditPx, EditPy, EditMz}) e->setText(QStringLiteral("0.000"));
}

void TFCargc::RefreshNodalLoads() {
  fillLoadCaseCombo(ComboBoxCarg);
}

void TFCargc::FormClose() {
  FBase->setEnabled(true);
}

}  // namespace framelab
