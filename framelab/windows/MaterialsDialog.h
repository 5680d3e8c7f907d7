#pragma once

#include "framelab/windows/FormBase.h"

namespace plat {
class StatusPanels;
}

namespace framelab {

// Materials dialog: lists the materials of the model and shows the current one.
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
};

extern MaterialsDialog* FMat;

}  // namespace framelab
