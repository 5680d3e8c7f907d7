#pragma once

#include "framelab/windows/FormBase.h"

namespace framelab {

// Hinge dialog: gives the selected bars a hinge type.
class HingeDialog : public FormBase {
  Q_OBJECT
 public:
  HingeDialog();

  QCheckBox *CheckBoxArtNoi, *CheckBoxArtNof;
  QPushButton *BitBtnOk, *ButtonCanc;

  // The hinge type of the two boxes to every selected bar, then the epilogue.
  void BitBtnOkClick();
  void ButtonCancClick();

 protected:
  void FormShow() override;
};

extern HingeDialog* FArt;

}  // namespace framelab
