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

  // The angles of the items of RadioGroupAng, in degrees.
  static constexpr double kAngles[4] = {0, 90, -90, 180};

  int RadioGroupVincIndex() const;
  int RadioGroupAngIndex() const;

  // The angle group is usable for a support; the settlement edits of the
  // components it restrains are (a roller by the angle item chosen now).
  void RadioGroupVincClick();
  void RadioGroupAngClick();
  // The support of every selected node, then the epilogue.
  void BitBtnOkClick();
  void BitBtnCancClick();
};

extern SupportDialog* FRestr;

}  // namespace framelab
