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
};

extern BarLoadDialog* FCargd;

}  // namespace framelab
