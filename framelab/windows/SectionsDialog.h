#pragma once

#include "framelab/windows/FormBase.h"

namespace plat {
class StatusPanels;
}

namespace framelab {

// Sections dialog ("Seções"): lists the sections of the model, shows the
// current one with its material and the number of bars that use it, and
// inserts, edits or deletes one in two steps as the materials dialog does.
// Opened from the assignment menu it also gives the current section to the
// selected bars ("Atribuir").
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
  // No operation pending: list usable, buttons by the current section.
  void IdleState();
  // The number of bars that use section k, in the status bar.
  void ShowUseCount(int k);

  void ListBoxSecClick();
  void BitBtnInsClick();
  void BitBtnEdClick();
  void BitBtnExclClick();
  void BitBtnConfClick();
  void BitBtnCanClick();
  void BitBtnAtribClick();

 protected:
  void FormShow() override;
  void FormClose() override;

 private:
  void PendingState(int mode);
};

extern SectionsDialog* FSec;

}  // namespace framelab
