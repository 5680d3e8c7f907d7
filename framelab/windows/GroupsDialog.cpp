/*
 * Holds the groups dialog: a name box, a list of the model's groups, buttons to insert, rename and
 * delete a group, and buttons that give the current group to the selected bars or select that
 * group's bars. List rows count from 0 while grpatual counts from 1, so row r shows group r+1. The
 * purpose in modogrp is set from outside, and through groupsLook it decides which buttons FormShow
 * enables and whether the name box is editable. The assign and select buttons both end by closing
 * the dialog, and the list is refilled only by RefreshGroups.
 */
#include "framelab/windows/GroupsDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "framelab/core/DefinitionEdits.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/SelectionCommands.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Guard.h"

namespace framelab {

// The single instance, set by the constructor, through which the main window sets the purpose and
// shows the dialog.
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
  connect(ListBoxGrp, &QListWidget::currentRowChanged, this,
          plat::guarded([this] { ListBoxGrpClick(); }));
  connect(BitBtnIns, &QPushButton::clicked, this, plat::guarded([this] { BitBtnInsClick(); }));
  connect(BitBtnRen, &QPushButton::clicked, this, plat::guarded([this] { BitBtnRenClick(); }));
  connect(BitBtnExcl, &QPushButton::clicked, this, plat::guarded([this] { BitBtnExclClick(); }));
  connect(BitBtnAtrib, &QPushButton::clicked, this, plat::guarded([this] { BitBtnAtribClick(); }));
  connect(BitBtnSel, &QPushButton::clicked, this, plat::guarded([this] { BitBtnSelClick(); }));
  // Resetting at construction leaves the model with the default group alone before the dialog is
  // ever shown.
  ResetGroups();
}

namespace {
const QString kNameTaken = QStringLiteral("Nome de grupo já existente!");
}

void GroupsDialog::ResetGroups() {
  Model& model = FBase->model;
  // The model is left with the default group alone, that group is made current and the purpose
  // goes back to Define.
  model.grupos.clear();
  model.grupos.append(Model::defaultGroup());
  grpatual = 1;
  modogrp = GroupPurpose::Define;
  RefreshGroups();
}

void GroupsDialog::RefreshGroups() {
  const Model& model = FBase->model;
  EditNome->setText(model.grupos[grpatual].nome);
  {
    // The blocker keeps clearing and refilling from emitting currentRowChanged, which would run
    // ListBoxGrpClick on rows that are passing through.
    const QSignalBlocker block(ListBoxGrp);
    ListBoxGrp->clear();
    // Names go through shownName, so an overlong name from a data file is cut before it fills the
    // list.
    for (int k = 1; k <= model.ngrp(); ++k) ListBoxGrp->addItem(shownName(model.grupos[k].nome));
  }
  // The group number becomes a row: group 3 is chosen at row 2.
  setRowQuietly(ListBoxGrp, grpatual - 1);
}

void GroupsDialog::OfferEdits(const GroupsLook& look) {
  BitBtnIns->setEnabled(look.insRen);
  BitBtnRen->setEnabled(look.insRen);
  BitBtnExcl->setEnabled(look.excl);
}

void GroupsDialog::FormShow() {
  // Whether the current group may be deleted is combined with the purpose into the look of the box
  // and the buttons.
  const GroupsLook look = groupsLook(modogrp, canDeleteGroup(FBase->model, grpatual));
  setEditLook(EditNome, look.editable);
  OfferEdits(look);
  BitBtnAtrib->setEnabled(look.atrib);
  BitBtnSel->setEnabled(look.sel);
}

void GroupsDialog::ListBoxGrpClick() {
  const Model& model = FBase->model;
  const int row = ListBoxGrp->currentRow();
  // The row is -1 while the list is empty or has just been cleared; such a row changes nothing.
  if (row < 0 || row >= model.ngrp()) return;
  grpatual = row + 1;
  EditNome->setText(model.grupos[grpatual].nome);
  // Outside the define purpose the buttons stay as the showing set them.
  if (modogrp == GroupPurpose::Define)
    OfferEdits(groupsLook(modogrp, canDeleteGroup(model, grpatual)));
}

void GroupsDialog::BitBtnInsClick() {
  Model& model = FBase->model;
  const QString nome = EditNome->text();
  // On a refusal nameAccepted has already shown the reason and put the focus back in the box.
  if (!nameAccepted(EditNome, checkName(model.grupos, nome), kNameTaken)) return;
  // insertGroup returns the new group's number, and the new row is chosen quietly so
  // ListBoxGrpClick does not run.
  grpatual = insertGroup(model, nome);
  ListBoxGrp->addItem(shownName(nome));
  setRowQuietly(ListBoxGrp, grpatual - 1);
  // Delete is offered according to whether the newly inserted group may be deleted.
  BitBtnExcl->setEnabled(canDeleteGroup(model, grpatual));
  EditNome->setFocus();
}

void GroupsDialog::BitBtnRenClick() {
  Model& model = FBase->model;
  const QString nome = EditNome->text();
  if (!nameAccepted(EditNome, checkName(model.grupos, nome, grpatual), kNameTaken)) return;
  renameGroup(model, grpatual, nome);
  // Only the renamed row's text changes, so the list keeps its rows and its current row.
  ListBoxGrp->item(grpatual - 1)->setText(shownName(nome));
  EditNome->setFocus();
}

void GroupsDialog::BitBtnExclClick() {
  Model& model = FBase->model;
  // When deleteGroup refuses, the dialog and the list stay as they were.
  if (!deleteGroup(model, grpatual)) return;
  // After a deletion group 1 becomes current and the list is rebuilt; deleting stays disabled
  // until another group is clicked.
  grpatual = 1;
  RefreshGroups();
  OfferEdits(groupsLook(GroupPurpose::Define, false));
}

void GroupsDialog::BitBtnAtribClick() {
  // The current group goes to the selected bars, and the main window ends the bar assignment
  // before the dialog closes.
  assignGroupToSelectedBars(FBase->model, grpatual);
  FBase->EndBarAssignment();
  close();
}

// The bars of the group join the selection, and the main window offers the
// commands for selected bars.
void GroupsDialog::BitBtnSelClick() {
  MainWindow& w = *FBase;
  selectGroupBars(w.model, grpatual);
  // The indicators are refreshed and the screen redrawn only when at least one bar is selected.
  if (w.model.nbarsel >= 1) {
    w.selection->RefreshBarIndicators();
    w.RedrawScreen();
  }
  close();
}

}  // namespace framelab
