#pragma once

#include "framelab/windows/FormBase.h"

namespace framelab {

// Support dialog: gives the selected nodes a support type and angle.
class SupportDialog : public FormBase {
  Q_OBJECT
 public:
  SupportDialog();

  double angulo = 0;  // support angle of the dialog, degrees

  QGroupBox *RadioGroupVinc, *RadioGroupAng, *GroupBoxRec;
  QRadioButton* RadioGroupVincItems[4];
  QRadioButton* RadioGroupAngItems[4];
  QLineEdit *EditDx, *EditDy, *EditRz;
  QPushButton *BitBtnCanc, *BitBtnOk;
};

extern SupportDialog* FRestr;

}  // namespace framelab
