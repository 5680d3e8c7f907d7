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

 protected:
  void FormShow() override;
};

extern HingeDialog* FArt;

}  // namespace framelab
