#pragma once

#include "framelab/windows/FormBase.h"

namespace plat {
class StatusPanels;
}

namespace framelab {

// Groups dialog ("Grupos"): defines the named sets of bars (insert, rename,
// delete at once), gives the current group to the selected bars, or selects
// the bars of the current group, by the purpose the main window sets.
class GroupsDialog : public FormBase {
  Q_OBJECT
 public:
  GroupsDialog();

  int grpatual = 1;  // current group
  GroupPurpose modogrp = GroupPurpose::Define;

  QLineEdit* EditNome;
  QListWidget* ListBoxGrp;
  QPushButton *BitBtnIns, *BitBtnRen, *BitBtnExcl, *BitBtnAtrib, *BitBtnSel;
  plat::StatusPanels* StatusBarGrp;

  void ResetGroups();
  void RefreshGroups();

  void ListBoxGrpClick();
  void BitBtnInsClick();
  void BitBtnRenClick();
  void BitBtnExclClick();
  void BitBtnAtribClick();
  void BitBtnSelClick();

 protected:
  void FormShow() override;

 private:
  // "Inserir", "Renomear" and "Excluir" as the look offers them.
  void OfferEdits(const GroupsLook& look);
};

extern GroupsDialog* FGrup;

}  // namespace framelab
