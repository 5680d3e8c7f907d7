#include "framelab/windows/GroupsDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "framelab/windows/MainWindow.h"

namespace framelab {

GroupsDialog* FGrup = nullptr;

GroupsDialog::GroupsDialog()
    : FormBase(QStringLiteral("FGrup"), QStringLiteral("Grupos"), 241, 201) {
  FGrup = this;
  makeLabel(this, QStringLiteral("Nome"), 8, 8);
  EditNome = makeEdit(this, QStringLiteral("EditNome"), 8, 24, 225);
  setEditLook(EditNome, true);
  ListBoxGrp = makeList(this, QStringLiteral("ListBoxGrp"), 8, 52, 137, 89);
  BitBtnIns = makeButton(this, QStringLiteral("BitBtnIns"), QStringLiteral("Inserir"), 156, 52);
  BitBtnRen = makeButton(this, QStringLiteral("BitBtnRen"), QStringLiteral("Renomear"), 156, 84);
  BitBtnExcl = makeButton(this, QStringLiteral("BitBtnExcl"), QStringLiteral("Excluir"), 156, 116);
  BitBtnExcl->setEnabled(false);
  BitBtnAtrib = makeButton(this, QStringLiteral("BitBtnAtrib"), QStringLiteral("Atribuir"), 8, 150);
  BitBtnSel = makeButton(this, QStringLiteral("BitBtnSel"), QStringLiteral("Selecionar"), 88, 150);
  StatusBarGrp = makeStatusBar(this, QStringLiteral("StatusBarGrp"), {241}, 182, 241);
  ResetGroups();
}

void GroupsDialog::ResetGroups() {
  Model& model = FBase->model;
  model.grupos.clear();
  model.grupos.append(Model::defaultGroup());
  grpatual = 1;
  modogrp = 0;
  RefreshGroups();
}

void GroupsDialog::RefreshGroups() {
  const Model& model = FBase->model;
  EditNome->setText(model.grupos[grpatual].nome);
  ListBoxGrp->clear();
  for (int k = 1; k <= model.ngrp(); ++k) ListBoxGrp->addItem(model.grupos[k].nome);
  ListBoxGrp->setCurrentRow(grpatual - 1);
}

}  // namespace framelab
