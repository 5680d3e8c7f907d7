/*
 * Materials dialog built on the shared two-step list dialog: this class supplies the overrides
 * that show, store, remove and refresh the current material, while the base drives the steps.
 * Materials are held in FBase->model.materiais, and material k appears as row k - 1 of the
 * sections dialog's ComboBoxMat. Every insert, edit and delete here keeps that combo in step with
 * the model. Construction registers the dialog as FMat and then resets the model to one default
 * material.
 */
#include "framelab/windows/MaterialsDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "framelab/core/DefinitionEdits.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/SectionsDialog.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Guard.h"

namespace framelab {

MaterialsDialog* FMat = nullptr;

MaterialsDialog::MaterialsDialog()
    : TwoStepDialog(
          QStringLiteral("FMat"), QStringLiteral("Materiais"), 441, 165,
          QStringLiteral("ListBoxMat"), kMaterialsTable,
          {QStringLiteral("Nome de material já existente!"),
           QStringLiteral("Inserindo novo material..."), QStringLiteral("Editando material..."),
           QStringLiteral("Excluindo material..."),
           QStringLiteral("No. de seções que utilizam este material = ")}) {
  FMat = this;
  // ListBoxMat and StatusBarMat are aliases of the base's list and statusBar, not new widgets.
  ListBoxMat = list;
  makeLabel(this, QStringLiteral("Módulo de Elasticidade"), 240, 50);
  EditEls = makeEdit(this, QStringLiteral("EditEls"), 240, 66, 193);
  makeLabel(this, QStringLiteral("Peso específico"), 240, 92);
  EditPesp = makeEdit(this, QStringLiteral("EditPesp"), 240, 108, 193);
  StatusBarMat = statusBar = makeStatusBar(this, QStringLiteral("StatusBarMat"), {441}, 146, 441);
  // A row change is handled by the base's ListClick, inside the handler guard.
  connect(ListBoxMat, &QListWidget::currentRowChanged, this,
          plat::guarded([this] { ListBoxMatClick(); }));
  ResetMaterials();
}

void MaterialsDialog::ShowMaterial(int k) {
  const TMat& m = FBase->model.materiais[k];
  EditNom->setText(m.nome);
  EditEls->setText(plat::FloatToStr(m.els));
  EditPesp->setText(plat::FloatToStr(m.pesp));
}

void MaterialsDialog::SetEditable(bool editable) {
  for (QLineEdit* e : {EditNom, EditEls, EditPesp}) setEditLook(e, editable);
}

void MaterialsDialog::ResetMaterials() {
  Model& model = FBase->model;
  model.materiais.clear();
  model.materiais.append(Model::defaultMaterial());
  matatual = 1;
  // Any half-done operation is dropped before the list and the boxes are filled again for the
  // default material.
  steps.reset();
  RefreshMaterials();
}

void MaterialsDialog::RefreshMaterials() {
  FillList();
  ShowMaterial(matatual);
  IdleState();
}

void MaterialsDialog::ListBoxMatClick() {
  ListClick();
}

// The sections dialog lists the materials in table order.
int MaterialsDialog::StoreEntry(bool inserting, const QString& nome) {
  Model& model = FBase->model;
  // Both values are converted before the model is touched, so a failing conversion changes neither
  // the model nor the sections combo.
  const double els = plat::StrToFloat(EditEls->text());
  const double pesp = plat::StrToFloat(EditPesp->text());
  if (inserting) {
    const int k = insertMaterial(model, nome, els, pesp);
    // The blocker keeps the combo's own handlers from reacting while the new row is added. The
    // index insertMaterial returns is passed back to the base.
    const QSignalBlocker block(FSec->ComboBoxMat);
    FSec->ComboBoxMat->addItem(shownName(nome));
    return k;
  }
  editMaterial(model, matatual, nome, els, pesp);
  // An edit only renames the current material's combo row, and it does so with the combo's signals
  // left on.
  FSec->ComboBoxMat->setItemText(matatual - 1, shownName(nome));
  return matatual;
}

bool MaterialsDialog::RemoveEntry() {
  // When deleteMaterial refuses, the combo keeps its row and the base learns of the refusal
  // through the false result.
  if (!deleteMaterial(FBase->model, matatual)) return false;
  const QSignalBlocker block(FSec->ComboBoxMat);
  FSec->ComboBoxMat->removeItem(matatual - 1);
  return true;
}

}  // namespace framelab
