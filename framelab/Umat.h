#pragma once

#include "framelab/FormBase.h"

namespace plat {
class StatusPanels;
}

namespace framelab {

// Materials dialog: lists the materials of the model and shows the current one.
class TFMat : public TForm {
  Q_OBJECT
 public:
  TFMat();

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

extern TFMat* FMat;

}  // namespace framelab
