#pragma once

#include "framelab/FormBase.h"

namespace plat {
class StatusPanels;
}

namespace framelab {

// Sections dialog: lists the sections of the model and shows the current one.
class TFSec : public TForm {
  Q_OBJECT
 public:
  TFSec();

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

extern TFSec* FSec;

}  // namespace framelab
