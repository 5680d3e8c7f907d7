#pragma once

#include "framelab/windows/FormBase.h"

namespace plat {
class StatusPanels;
}

namespace framelab {

// Load-cases dialog: lists the load cases, the ticked one carries the self weight.
class LoadCasesDialog : public FormBase {
  Q_OBJECT
 public:
  LoadCasesDialog();

  int cargatual = 1;  // current load case (cargpp lives in the model)

  QLineEdit* EditCarg;
  QListWidget* CheckListBoxCarg;
  QPushButton *BitBtnIns, *BitBtnRen, *BitBtnExcl;
  plat::StatusPanels* StatusBarCarg;

  void ResetLoadCases();
  void RefreshLoadCases();
};

extern LoadCasesDialog* FDcarg;

inline const QString kSelfWeightText = QStringLiteral("Peso Próprio incluído neste carregamento");

}  // namespace framelab
