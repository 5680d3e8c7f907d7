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
class MaterialsDialog : public FormBase {
  Q_OBJECT
 public:
  MaterialsDialog();

  int matatual = 1;  // current material
  int modomat = 0;   // pending operation: 1 insert, 2 edit, 3 delete

  QListWidget* ListBoxMat;
  QPushButton *BitBtnIns, *BitBtnEd, *BitBtnExcl, *BitBtnConf, *BitBtnCan;
  QLineEdit *EditNom, *EditEls, *EditPesp;
  plat::StatusPanels* StatusBarMat;

  void ResetMaterials();
  void RefreshMaterials();
  void ShowMaterial(int k);
  // No operation pending: list usable, buttons by the current material.
  void IdleState();

  void ListBoxMatClick();
  void BitBtnInsClick();
  void BitBtnEdClick();
  void BitBtnExclClick();
  void BitBtnConfClick();
  void BitBtnCanClick();

 protected:
  void FormShow() override;
  void FormClose() override;

 private:
  // Operation `mode` pending: list and choices locked, confirm and cancel
  // usable.
  void PendingState(int mode);
};

extern MaterialsDialog* FMat;

}  // namespace framelab
