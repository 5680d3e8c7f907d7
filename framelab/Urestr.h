#pragma once

#include "framelab/FormBase.h"

namespace framelab {

// Support dialog: gives the selected nodes a support type and angle.
class TFRestr : public TForm {
  Q_OBJECT
 public:
  TFRestr();

  double angulo = 0;  // support angle of the dialog, degrees

  QGroupBox *RadioGroupVinc, *RadioGroupAng, *GroupBoxRec;
  QRadioButton* RadioGroupVincItems[4];
  QRadioButton* RadioGroupAngItems[4];
  QLineEdit *EditDx, *EditDy, *EditRz;
  QPushButton *BitBtnCanc, *BitBtnOk;
};

extern TFRestr* FRestr;

}  // namespace framelab
