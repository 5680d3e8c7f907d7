/*
 * Builds the groups dialog. ResetGroups puts the model's group list back to a single group, "Grupo
 * 1", and makes it current. RefreshGroups lists the model's groups again and selects group
 * grpatual. Closing the dialog enables the main window again.
 */
#include "framelab/Ugrup.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "framelab/UBase.h"
#include "platform/Controls.h"

namespace framelab {

TFGrup* FGrup = nullptr;

TFGrup::TFGrup() : TForm(QStringLiteral("FGrup"), QStringLiteral("Grupos"), 241, 201) {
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
  StatusBarGrp = new plat::StatusPanels(this);
  StatusBarGrp->setObjectName(QStringLiteral("StatusBarGrp"));
  // A single panel covers the whole 241-pixel width of the window.
  StatusBarGrp->setPanels({241});
  StatusBarGrp->setSizeGripEnabled(false);
  StatusBarGrp->setGeometry(0, 182, 241, 19);
  // The reset writes FBase->model, so the main window must exist before this dialog is built.
  ResetGroups();
}

void TFGrup::ResetGroups() {
  Model& model = FBase->model;
  model.grupos.clear();
  model.grupos.append({QStringLiteral("Grupo 1"), 0, 0});
  // grpatual counts from 1 while list rows count from 0, which is why RefreshGroups selects row
  // grpatual - 1.
  grpatual = 1;
  modogrp = 0;
  EditNome->setText(QStringLiteral("Grupo 1"));
  ListBoxGrp->clear();
  ListBoxGrp->addItem(QStringLiteral("Grupo 1"));
  ListBoxGrp->setCurrentRow(0);
}

void TFGrup::RefreshGroups() {
  const Model& model = FBase->model;
  EditNome->setText(model.grupos[grpatual].nome);
  ListBoxGrp->clear();
  for (int k = 1; k <= model.ngrp(); ++k) ListBoxGrp->addItem(model.grupos[k].nome);
  // For example, grpatual 3 selects row 2, the third name in the list.
  ListBoxGrp->setCurrentRow(grpatual - 1);
}

void TFGrup::FormClose() {
  FBase->setEnabled(true);
}

}  // namespace framelab
