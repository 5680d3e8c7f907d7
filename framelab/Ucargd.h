#pragma once

#include "framelab/FormBase.h"

namespace framelab {

// Bar-load dialog: gives the selected bars a uniform load of one load case.
// The table cargd lives in the model.
class TFCargd : public TForm {
  Q_OBJECT
 public:
  TFCargd();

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

extern TFCargd* FCargd;

}  // namespace framelab
