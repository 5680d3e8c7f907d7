#pragma once

#include "framelab/windows/FormBase.h"

namespace plat {
class StatusPanels;
}

namespace framelab {

// Groups dialog: lists the groups of the model.
class GroupsDialog : public FormBase {
  Q_OBJECT
 public:
  GroupsDialog();

  int grpatual = 1;  // current group
  int modogrp = 0;   // 0 define, 1 assign to the selected bars, 2 select the group's bars

  QLineEdit* EditNome;
  QListWidget* ListBoxGrp;
  QPushButton *BitBtnIns, *BitBtnRen, *BitBtnExcl, *BitBtnAtrib, *BitBtnSel;
  plat::StatusPanels* StatusBarGrp;

  void ResetGroups();
  void RefreshGroups();
};

extern GroupsDialog* FGrup;

}  // namespace framelab
