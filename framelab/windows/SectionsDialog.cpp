#include "framelab/windows/SectionsDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "framelab/windows/MainWindow.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"

namespace framelab {

SectionsDialog* FSec = nullptr;

SectionsDialog::SectionsDialog()
    : FormBase(QStringLiteral("FSec"), QStringLiteral("Seções"), 441, 201) {
  FSec = this;
  ListBoxSec = makeList(this, QStringLiteral("ListBoxSec"), 8, 8, 137, 129);
  BitBtnIns = makeButton(this, QStringLiteral("BitBtnIns"), QStringLiteral("Inserir"), 152, 8);
  BitBtnEd = makeButton(this, QStringLiteral("BitBtnEd"), QStringLiteral("Editar"), 152, 36);
  BitBtnExcl = makeButton(this, QStringLiteral("BitBtnExcl"), QStringLiteral("Excluir"), 152, 64);
  BitBtnConf =
      makeButton(this, QStringLiteral("BitBtnConf"), QStringLiteral("Confirmar"), 152, 100);
  BitBtnCan = makeButton(this, QStringLiteral("BitBtnCan"), QStringLiteral("Cancelar"), 152, 128);
  makeLabel(this, QStringLiteral("Nome"), 240, 8);
  EditNom = makeEdit(this, QStringLiteral("EditNom"), 240, 24, 193);
  makeLabel(this, QStringLiteral("Material"), 240, 50);
  ComboBoxMat = makeCombo(this, QStringLiteral("ComboBoxMat"), 240, 66, 193);
  ComboBoxMat->setEnabled(false);
  makeLabel(this, QStringLiteral("Área"), 240, 92);
  EditAre = makeEdit(this, QStringLiteral("EditAre"), 240, 108, 193);
  makeLabel(this, QStringLiteral("Momento de inércia"), 240, 134);
  EditIne = makeEdit(this, QStringLiteral("EditIne"), 240, 150, 193);
  for (QLineEdit* e : {EditNom, EditAre, EditIne}) setEditLook(e, false);
  BitBtnAtrib = makeButton(this, QStringLiteral("BitBtnAtrib"), QStringLiteral("Atribuir"), 8, 150);
  StatusBarSec = makeStatusBar(this, QStringLiteral("StatusBarSec"), {441}, 182, 441);
  ResetSections();
}

void SectionsDialog::ShowSection(int k) {
  const TSec& s = FBase->model.secoes[k];
  EditNom->setText(s.nome);
  ComboBoxMat->setCurrentIndex(s.imat - 1);
  EditAre->setText(plat::FloatToStr(s.are));
  EditIne->setText(plat::FloatToStr(s.ine));
}

void SectionsDialog::IdleState() {
  const TSec& s = FBase->model.secoes[secatual];
  ListBoxSec->setEnabled(true);
  BitBtnIns->setEnabled(true);
  BitBtnEd->setEnabled(secatual >= 2);
  BitBtnExcl->setEnabled(secatual >= 2 && s.nuti == 0);
  BitBtnConf->setEnabled(false);
  BitBtnCan->setEnabled(false);
  for (QLineEdit* e : {EditNom, EditAre, EditIne}) setEditLook(e, false);
  ComboBoxMat->setEnabled(false);
  StatusBarSec->setPanelText(
      0, QStringLiteral("No. de barras que utilizam esta seção = ") + plat::IntToStr(s.nuti));
}

void SectionsDialog::ResetSections() {
  Model& model = FBase->model;
  model.secoes.clear();
  model.secoes.append(Model::defaultSection());
  secatual = 1;
  modosec = 0;
  // The materials are reset before the sections: the list holds the one
  // material of the new section.
  RefreshSections();
}

void SectionsDialog::RefreshSections() {
  const Model& model = FBase->model;
  ListBoxSec->clear();
  for (int k = 1; k <= model.nsec(); ++k) ListBoxSec->addItem(model.secoes[k].nome);
  ListBoxSec->setCurrentRow(secatual - 1);
  ComboBoxMat->clear();
  for (int k = 1; k <= model.nmat(); ++k) ComboBoxMat->addItem(model.materiais[k].nome);
  ComboBoxMat->setEnabled(false);
  ShowSection(secatual);
  IdleState();
}

}  // namespace framelab
