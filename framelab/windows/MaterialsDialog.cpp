#include "framelab/windows/MaterialsDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "framelab/core/DefinitionEdits.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/SectionsDialog.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"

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
  StatusBarMat = makeStatusBar(this, QStringLiteral("StatusBarMat"), {441}, 146, 441);
  connect(ListBoxMat, &QListWidget::currentRowChanged, this,
          plat::guarded([this] { ListBoxMatClick(); }));
  connect(BitBtnIns, &QPushButton::clicked, this, plat::guarded([this] { BitBtnInsClick(); }));
  connect(BitBtnEd, &QPushButton::clicked, this, plat::guarded([this] { BitBtnEdClick(); }));
  connect(BitBtnExcl, &QPushButton::clicked, this, plat::guarded([this] { BitBtnExclClick(); }));
  connect(BitBtnConf, &QPushButton::clicked, this, plat::guarded([this] { BitBtnConfClick(); }));
  connect(BitBtnCan, &QPushButton::clicked, this, plat::guarded([this] { BitBtnCanClick(); }));
  ResetMaterials();
}

namespace {
const QString kNameTaken = QStringLiteral("Nome de material já existente!");
}

void MaterialsDialog::ShowMaterial(int k) {
  const TMat& m = FBase->model.materiais[k];
  EditNom->setText(m.nome);
  EditEls->setText(plat::FloatToStr(m.els));
  EditPesp->setText(plat::FloatToStr(m.pesp));
}

void MaterialsDialog::IdleState() {
  const Model& model = FBase->model;
  const TMat& m = model.materiais[matatual];
  ListBoxMat->setEnabled(true);
  BitBtnIns->setEnabled(true);
  BitBtnEd->setEnabled(canEditMaterial(model, matatual));
  BitBtnExcl->setEnabled(canDeleteMaterial(model, matatual));
  BitBtnConf->setEnabled(false);
  BitBtnCan->setEnabled(false);
  for (QLineEdit* e : {EditNom, EditEls, EditPesp}) setEditLook(e, false);
  StatusBarMat->setPanelText(
      0, QStringLiteral("No. de seções que utilizam este material = ") + plat::IntToStr(m.nuti));
}

void MaterialsDialog::PendingState(int mode) {
  modomat = mode;
  for (QWidget* w : std::initializer_list<QWidget*>{ListBoxMat, BitBtnIns, BitBtnEd, BitBtnExcl})
    w->setEnabled(false);
  BitBtnConf->setEnabled(true);
  BitBtnCan->setEnabled(true);
  if (mode == 3) {
    StatusBarMat->setPanelText(0, QStringLiteral("Excluindo material..."));
    return;
  }
  for (QLineEdit* e : {EditNom, EditEls, EditPesp}) setEditLook(e, true);
  if (mode == 1) {
    StatusBarMat->setPanelText(0, QStringLiteral("Inserindo novo material..."));
    EditNom->setText(QStringLiteral("Material ") + plat::IntToStr(FBase->model.nmat() + 1));
  } else {
    StatusBarMat->setPanelText(0, QStringLiteral("Editando material..."));
  }
  EditNom->setFocus();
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
  {
    const QSignalBlocker block(ListBoxMat);
    ListBoxMat->clear();
    for (int k = 1; k <= model.nmat(); ++k) ListBoxMat->addItem(model.materiais[k].nome);
  }
  setRowQuietly(ListBoxMat, matatual - 1);
  ShowMaterial(matatual);
  IdleState();
}

void MaterialsDialog::ListBoxMatClick() {
  const int row = ListBoxMat->currentRow();
  if (row < 0 || row >= FBase->model.nmat()) return;
  matatual = row + 1;
  ShowMaterial(matatual);
  IdleState();
}

void MaterialsDialog::BitBtnInsClick() {
  PendingState(1);
}

void MaterialsDialog::BitBtnEdClick() {
  PendingState(2);
}

void MaterialsDialog::BitBtnExclClick() {
  PendingState(3);
}

// Every box is read and converted before the table changes: a name the data
// file cannot hold or a text that is not a number stops the confirmation
// with nothing stored, the operation still pending.
void MaterialsDialog::BitBtnConfClick() {
  Model& model = FBase->model;
  if (modomat == 3) {
    if (!deleteMaterial(model, matatual)) {
      BitBtnCanClick();
      return;
    }
    {
      const QSignalBlocker block(FSec->ComboBoxMat);
      FSec->ComboBoxMat->removeItem(matatual - 1);
    }
    matatual = 1;
    RefreshMaterials();
    return;
  }
  if (modomat != 1 && modomat != 2) return;
  const bool inserting = modomat == 1;
  const QString nome = EditNom->text();
  if (refuseUnwritableName(EditNom)) return;
  if (findName(model.materiais, nome, inserting ? 0 : matatual) != 0) {
    plat::messageBox(kNameTaken);
    ShowMaterial(matatual);
    PendingState(modomat);
    return;
  }
  const double els = plat::StrToFloat(EditEls->text());
  const double pesp = plat::StrToFloat(EditPesp->text());
  if (inserting) {
    matatual = insertMaterial(model, nome, els, pesp);
    ListBoxMat->addItem(nome);
    setRowQuietly(ListBoxMat, matatual - 1);
    const QSignalBlocker block(FSec->ComboBoxMat);
    FSec->ComboBoxMat->addItem(nome);
  } else {
    if (!canEditMaterial(model, matatual)) {
      BitBtnCanClick();
      return;
    }
    editMaterial(model, matatual, nome, els, pesp);
    ListBoxMat->item(matatual - 1)->setText(nome);
    FSec->ComboBoxMat->setItemText(matatual - 1, nome);
  }
  ShowMaterial(matatual);
  IdleState();
}

void MaterialsDialog::BitBtnCanClick() {
  ShowMaterial(matatual);
  IdleState();
  ListBoxMat->setFocus();
}

// The counters may have changed while the dialog was closed (a section
// inserted or given another material), so the deletion is offered anew.
void MaterialsDialog::FormShow() {
  if (!BitBtnCan->isEnabled()) BitBtnExcl->setEnabled(canDeleteMaterial(FBase->model, matatual));
}

void MaterialsDialog::FormClose() {
  if (BitBtnCan->isEnabled()) BitBtnCanClick();
}

}  // namespace framelab
