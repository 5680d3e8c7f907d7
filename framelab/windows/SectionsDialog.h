#pragma once

#include "framelab/windows/FormBase.h"

namespace plat {
class StatusPanels;
}

namespace framelab {

// Sections dialog: lists the sections of the model and shows the current one.
class SectionsDialog : public FormBase {
  Q_OBJECT
 public:
  SectionsDialog();

  int secatual = 1;  // current section
  int modosec = 0;   // pending operation: 1 insert, 2 edit, 3 delete

  QListWidget* ListBoxSec;
  QPushButton *BitBtnIns, *BitBtnEd, *BitBtnExcl, *BitBtnConf, *BitBtnCan, *BitBtnAtrib;
  QLineEdit *EditNom, *EditAre, *EditIne;
  QComboBox* ComboBoxMat;
  plat::StatusPanels* StatusBarSec;

  void ResetSections();
  void RefreshSections();
  void ShowSection(int k);
  void IdleState();
};

extern SectionsDialog* FSec;

}  // namespace framelab
