/*
 * Holds the load-cases dialog: a name box, a checkable list of the model's load cases and buttons
 * to insert, rename and delete one. The ticked item marks model.cargpp, the self-weight case, and
 * the program keeps at most one item ticked. Each insert, rename and delete is repeated in the
 * load-case combos of the five windows from otherCaseLists. Their items are in the same order as
 * the list, so index k-1 is case k in every one of them. Changes the program makes to the list and
 * the combos happen under a QSignalBlocker, so they do not run the click handlers again.
 */
#include "framelab/windows/LoadCasesDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "framelab/core/DefinitionEdits.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/BarWindow.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/NodalLoadDialog.h"
#include "framelab/windows/NodeWindow.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Guard.h"

namespace framelab {

// The single instance, set by the constructor, through which other windows reach the dialog.
LoadCasesDialog* FDcarg = nullptr;

LoadCasesDialog::LoadCasesDialog()
    : FormBase(QStringLiteral("FDcarg"), QStringLiteral("Carregamentos"), 249, 165) {
  FDcarg = this;
  makeLabel(this, QStringLiteral("Nome"), 8, 8);
  EditCarg = makeEdit(this, QStringLiteral("EditCarg"), 8, 24, 233);
  setEditLook(EditCarg, true);
  CheckListBoxCarg = makeList(this, QStringLiteral("CheckListBoxCarg"), 8, 52, 145, 89);
  BitBtnIns = makeButton(this, QStringLiteral("BitBtnIns"), QStringLiteral("Inserir"), 164, 52);
  BitBtnRen = makeButton(this, QStringLiteral("BitBtnRen"), QStringLiteral("Renomear"), 164, 84);
  BitBtnExcl = makeButton(this, QStringLiteral("BitBtnExcl"), QStringLiteral("Excluir"), 164, 116);
  StatusBarCarg = makeStatusBar(this, QStringLiteral("StatusBarCarg"), {249}, 146, 249);
  connect(CheckListBoxCarg, &QListWidget::currentRowChanged, this,
          plat::guarded([this] { CheckListBoxCargClick(); }));
  // The row is taken from the changed item before the guard, and the tick handler then runs inside
  // the guard like the other handlers.
  connect(CheckListBoxCarg, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    const int row = CheckListBoxCarg->row(item);
    plat::guard([this, row] { CheckListBoxCargClickCheck(row); });
  });
  connect(BitBtnIns, &QPushButton::clicked, this, plat::guarded([this] { BitBtnInsClick(); }));
  connect(BitBtnRen, &QPushButton::clicked, this, plat::guarded([this] { BitBtnRenClick(); }));
  connect(BitBtnExcl, &QPushButton::clicked, this, plat::guarded([this] { BitBtnExclClick(); }));
  // Resetting at construction leaves the model with the default case alone, and that case also
  // carries the self weight.
  ResetLoadCases();
}

namespace {

const QString kNameTaken = QStringLiteral("Nome de carregamento já existente!");

void addCaseItem(QListWidget* list, const QString& nome, bool ticked) {
  auto* item = new QListWidgetItem(shownName(nome), list);
  // The checkable flag lets the user tick an item to make that case the self-weight case.
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

std::vector<QComboBox*> LoadCasesDialog::otherCaseLists() {
  // All five window pointers are dereferenced, so those windows must be built before any insert,
  // rename or delete.
  return {FCargc->ComboBoxCarg, FNo->ComboBoxCargc, FCargd->ComboBoxCarg, FBar->ComboBoxCargd,
          FPropr->ComboBoxCarg};
}

void LoadCasesDialog::ResetLoadCases() {
  Model& model = FBase->model;
  // The model is left with the default case alone, current and holding the self weight.
  model.carregamentos.clear();
  model.carregamentos.append(Model::defaultLoadCase());
  cargatual = 1;
  model.cargpp = 1;
  RefreshLoadCases();
}

void LoadCasesDialog::RefreshLoadCases() {
  const Model& model = FBase->model;
  EditCarg->setText(model.carregamentos[cargatual].nome);
  {
    const QSignalBlocker block(CheckListBoxCarg);
    CheckListBoxCarg->clear();
    for (int k = 1; k <= model.ncarg(); ++k)
      addCaseItem(CheckListBoxCarg, model.carregamentos[k].nome, k == model.cargpp);
    // The current row is set inside the blocker, so CheckListBoxCargClick does not run during the
    // refill.
    CheckListBoxCarg->setCurrentRow(cargatual - 1);
  }
  // Delete starts disabled after a refresh; FormShow and a list click decide it again.
  BitBtnExcl->setEnabled(false);
  // The status shows kSelfWeightText only when the current case carries the self weight.
  StatusBarCarg->setPanelText(0, cargatual == model.cargpp ? kSelfWeightText : QString());
}

void LoadCasesDialog::CheckListBoxCargClick() {
  const Model& model = FBase->model;
  const int row = CheckListBoxCarg->currentRow();
  // The row is -1 while the list is empty or being cleared; such a row changes nothing.
  if (row < 0 || row >= model.ncarg()) return;
  cargatual = row + 1;
  EditCarg->setText(model.carregamentos[cargatual].nome);
  StatusBarCarg->setPanelText(0, cargatual == model.cargpp ? kSelfWeightText : QString());
  BitBtnIns->setEnabled(true);
  BitBtnRen->setEnabled(true);
  BitBtnExcl->setEnabled(canDeleteLoadCase(model, cargatual));
}

// At most one item is ticked: ticking another case moves the self weight
// there, unticking the ticked one leaves the model without self weight.
void LoadCasesDialog::CheckListBoxCargClickCheck(int row) {
  Model& model = FBase->model;
  if (row < 0 || row >= model.ncarg()) return;
  // The click that toggles an item selects it first.
  if (CheckListBoxCarg->currentRow() != row) CheckListBoxCarg->setCurrentRow(row);
  const int k = row + 1;
  const bool ticked = CheckListBoxCarg->item(row)->checkState() == Qt::Checked;
  // The earlier self-weight case is kept so its tick can be cleared; -1 means no case had it.
  const int before = model.cargpp;
  setSelfWeightCase(model, k, ticked);
  // For example, with cargpp at 2, ticking row 3 moves the self weight to case 4 and unticks row
  // 1; the blocker keeps that untick from coming back here.
  if (ticked && before != -1 && before != k && before <= model.ncarg()) {
    const QSignalBlocker block(CheckListBoxCarg);
    CheckListBoxCarg->item(before - 1)->setCheckState(Qt::Unchecked);
  }
  StatusBarCarg->setPanelText(0, ticked ? kSelfWeightText : QString());
}

void LoadCasesDialog::BitBtnInsClick() {
  Model& model = FBase->model;
  const QString nome = EditCarg->text();
  if (!nameAccepted(EditCarg, checkName(model.carregamentos, nome), kNameTaken)) return;
  // insertLoadCase returns the new case's number, and the case joins the list unticked.
  cargatual = insertLoadCase(model, nome);
  {
    const QSignalBlocker block(CheckListBoxCarg);
    addCaseItem(CheckListBoxCarg, nome, false);
    CheckListBoxCarg->setCurrentRow(cargatual - 1);
  }
  BitBtnExcl->setEnabled(canDeleteLoadCase(model, cargatual));
  // The status is cleared because the new case is added without the self weight.
  StatusBarCarg->setPanelText(0, QString());
  for (QComboBox* c : otherCaseLists()) {
    const QSignalBlocker block(c);
    // Each combo gets the new name at its end, in step with the list.
    c->addItem(shownName(nome));
  }
  EditCarg->setFocus();
}

void LoadCasesDialog::BitBtnRenClick() {
  Model& model = FBase->model;
  const QString nome = EditCarg->text();
  if (!nameAccepted(EditCarg, checkName(model.carregamentos, nome, cargatual), kNameTaken)) return;
  renameLoadCase(model, cargatual, nome);
  {
    const QSignalBlocker block(CheckListBoxCarg);
    CheckListBoxCarg->item(cargatual - 1)->setText(shownName(nome));
  }
  for (QComboBox* c : otherCaseLists()) {
    const QSignalBlocker block(c);
    // In every combo the item at the renamed case's index gets the new name.
    c->setItemText(cargatual - 1, shownName(nome));
  }
  EditCarg->setFocus();
}

void LoadCasesDialog::BitBtnExclClick() {
  Model& model = FBase->model;
  // The number and whether it carried the self weight are taken before deleteLoadCase changes the
  // model.
  const int d = cargatual;
  const bool selfWeight = model.cargpp == d;
  if (!deleteLoadCase(model, d)) return;
  {
    const QSignalBlocker block(CheckListBoxCarg);
    // takeItem gives the item back to the caller, so it is deleted here; deleting case 3 removes
    // row 2.
    delete CheckListBoxCarg->takeItem(d - 1);
    CheckListBoxCarg->setCurrentRow(0);
  }
  cargatual = 1;
  // After a deletion case 1 becomes current, and deleting stays disabled until another case is
  // clicked.
  EditCarg->setText(model.carregamentos[1].nome);
  BitBtnIns->setEnabled(true);
  BitBtnRen->setEnabled(true);
  BitBtnExcl->setEnabled(false);
  // The status is cleared only when the deleted case carried the self weight.
  if (selfWeight) StatusBarCarg->setPanelText(0, QString());
  for (QComboBox* c : otherCaseLists()) {
    const QSignalBlocker block(c);
    // The same index is removed from every combo, and each one goes back to its first item.
    c->removeItem(d - 1);
    c->setCurrentIndex(0);
  }
}

// Loads may have been given to or taken from the current case while the
// dialog was closed, so the deletion is offered anew.
void LoadCasesDialog::FormShow() {
  BitBtnExcl->setEnabled(canDeleteLoadCase(FBase->model, cargatual));
}

}  // namespace framelab
