#pragma once

#include "framelab/windows/FormBase.h"

namespace plat {
class StatusPanels;
}

namespace framelab {

// Materials dialog ("Materiais"): lists the materials of the model, shows the
// current one with the number of sections that use it, and inserts, edits
// or deletes one in two steps: the operation is chosen, then confirmed or
// cancelled.
class MaterialsDialog : public TwoStepDialog {
  Q_OBJECT
 public:
  MaterialsDialog();

  int matatual = 1;  // current material
  // The operation requested last.
  TwoStepMode modomat() const { return steps.mode(); }

  QListWidget* ListBoxMat;
  QLineEdit *EditEls, *EditPesp;
  plat::StatusPanels* StatusBarMat;

  void ResetMaterials();
  void RefreshMaterials();
  void ShowMaterial(int k);

  void ListBoxMatClick();

 protected:
  int& Current() override { return matatual; }
  void ShowEntry(int k) override { ShowMaterial(k); }
  void SetEditable(bool editable) override;
  int StoreEntry(bool inserting, const QString& nome) override;
  bool RemoveEntry() override;
  void Refresh() override { RefreshMaterials(); }
};

extern MaterialsDialog* FMat;

}  // namespace framelab
