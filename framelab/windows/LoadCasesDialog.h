#pragma once

#include <vector>

#include "framelab/windows/FormBase.h"

namespace plat {
class StatusPanels;
}

namespace framelab {

// Load-cases dialog ("Carregamentos"): lists the load cases, the ticked one
// carrying the self weight of the bars, and inserts, renames and deletes
// cases at once. Every change reaches the two load tables and the case lists
// of the load dialogs, the node and bar windows and the display options.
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

  void CheckListBoxCargClick();
  // The check box of item `row` toggled by the user.
  void CheckListBoxCargClickCheck(int row);
  void BitBtnInsClick();
  void BitBtnRenClick();
  void BitBtnExclClick();

  // The case lists of the other windows, in the order they are updated.
  static std::vector<QComboBox*> otherCaseLists();

 protected:
  void FormShow() override;
};

extern LoadCasesDialog* FDcarg;

inline const QString kSelfWeightText = QStringLiteral("Peso Próprio incluído neste carregamento");

}  // namespace framelab
