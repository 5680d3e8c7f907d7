#include "framelab/windows/MaterialsDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "framelab/windows/MainWindow.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"

namespace framelab {

MaterialsDialog* FMat = nullptr;

MaterialsDialog::MaterialsDialog()
    : FormBase(QStringLiteral("FMat"), QStringLiteral("Materiais"), 441, 165) {
  FMat = this;
  ListBoxMat = makeList(this, QStringLiteral("ListBoxMat"), 8, 8, 137, 129);
  BitBtnIns = makeButton(this, QStringLiteral("BitBtnIns"), QStringLiteral("Inserir"), 152, 8);
  BitBtnEd = makeButton(this, QStringLiteral("BitBtnEd"), QStringLiteral("Editar"), 152, 36);
  BitBtnExcl = makeButton(this, QStringLiteral("BitBtnExcl"), QStringLiteral("Excluir"), 152, 64);
  BitBtnConf =
      makeButton(this, QStringLiteral("BitBtnConf"), QStringLiteral("Confirmar"), 152, 100);
  BitBtnCan = makeButton(this, QStringLiteral("BitBtnCan"), QStringLiteral("Cancelar"), 152, 128);
  makeLabel(this, QStringLiteral("Nome"), 240, 8);
  EditNom = makeEdit(this, QStringLiteral("EditNom"), 240, 24, 193);
  makeLabel(this, QStringLiteral("Módulo de Elasticidade"), 240, 50);
  EditEls = makeEdit(this, QStringLiteral("EditEls"), 240, 66, 193);
  makeLabel(this, QStringLiteral("Peso específico"), 240, 92);
  EditPesp = makeEdit(this, QStringLiteral("EditPesp"), 240, 108, 193);
  for (QLineEdit* e : {EditNom, EditEls, EditPesp}) setEditLook(e, false);
  StatusBarMat = makeStatusBar(this, QStringLiteral("StatusBarMat"), {441}, 146, 441);
  ResetMaterials();
}

void MaterialsDialog::ShowMaterial(int k) {
  const TMat& m = FBase->model.materiais[k];
  EditNom->setText(m.nome);
  EditEls->setText(plat::FloatToStr(m.els));
  EditPesp->setText(plat::FloatToStr(m.pesp));
}

void MaterialsDialog::IdleState() {
  const TMat& m = FBase->model.materiais[matatual];
  ListBoxMat->setEnabled(true);
  BitBtnIns->setEnabled(true);
  BitBtnEd->setEnabled(matatual >= 2);
  BitBtnExcl->setEnabled(matatual >= 2 && m.nuti == 0);
  BitBtnConf->setEnabled(false);
  BitBtnCan->setEnabled(false);
  for (QLineEdit* e : {EditNom, EditEls, EditPesp}) setEditLook(e, false);
  StatusBarMat->setPanelText(
      0, QStringLiteral("No. de seções que utilizam este material = ") + plat::IntToStr(m.nuti));
}

void MaterialsDialog::ResetMaterials() {
  Model& model = FBase->model;
  model.materiais.clear();
  model.materiais.append(Model::defaultMaterial());
  matatual = 1;
  modomat = 0;
  RefreshMaterials();
}

void MaterialsDialog::RefreshMaterials() {
  const Model& model = FBase->model;
  ListBoxMat->clear();
  for (int k = 1; k <= model.nmat(); ++k) ListBoxMat->addItem(model.materiais[k].nome);
  ListBoxMat->setCurrentRow(matatual - 1);
  ShowMaterial(matatual);
  IdleState();
}

}  // namespace framelab
