#pragma once

#include "framelab/windows/FormBase.h"

namespace framelab {

// Bar-load dialog: gives the selected bars a uniform load of one load case.
// The table cargd lives in the model.
class BarLoadDialog : public FormBase {
  Q_OBJECT
 public:
  BarLoadDialog();

  QComboBox* ComboBoxCarg;
  QGroupBox* RadioGroupOpc;
  QRadioButton* RadioGroupOpcItems[3];
  QLineEdit* EditQy;
  QPushButton* BitBtnOk;

  int RadioGroupOpcIndex() const;
  void setRadioGroupOpcIndex(int index);

  void ResetBarLoads();
  void RefreshBarLoads();

  // The delete option reads no value, so its edit is disabled.
  void RadioGroupOpcClick();
  // The load of every selected bar in the chosen case, then the epilogue.
  void BitBtnOkClick();
};

extern BarLoadDialog* FCargd;

}  // namespace framelab
