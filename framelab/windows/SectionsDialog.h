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
class SectionsDialog : public TwoStepDialog {
  Q_OBJECT
 public:
  SectionsDialog();

  int secatual = 1;  // current section
  // The operation requested last.
  TwoStepMode modosec() const { return steps.mode(); }

  QListWidget* ListBoxSec;
  QPushButton* BitBtnAtrib;
  QLineEdit *EditAre, *EditIne;
  QComboBox* ComboBoxMat;
  plat::StatusPanels* StatusBarSec;

  void ResetSections();
  void RefreshSections();
  void ShowSection(int k);

  void ListBoxSecClick();
  void BitBtnAtribClick();

 protected:
  int& Current() override { return secatual; }
  void ShowEntry(int k) override { ShowSection(k); }
  void SetEditable(bool editable) override;
  int StoreEntry(bool inserting, const QString& nome) override;
  bool RemoveEntry() override;
  void Refresh() override { RefreshSections(); }
};

extern SectionsDialog* FSec;

}  // namespace framelab
