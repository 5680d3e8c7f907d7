#pragma once

#include "framelab/FormBase.h"

namespace plat {
class StatusPanels;
}

namespace framelab {

// Load-cases dialog: lists the load cases, the ticked one carries the self weight.
class TFDcarg : public TForm {
  Q_OBJECT
 public:
  TFDcarg();

  int cargatual = 1;  // current load case (cargpp lives in the model)

  QLineEdit* EditCarg;
  QListWidget* CheckListBoxCarg;
  QPushButton *BitBtnIns, *BitBtnRen, *BitBtnExcl;
  plat::StatusPanels* StatusBarCarg;

  void ResetLoadCases();
  void RefreshLoadCases();
};

extern TFDcarg* FDcarg;

inline const QString kSelfWeightText = QStringLiteral("Peso Próprio incluído neste carregamento");

}  // namespace framelab
