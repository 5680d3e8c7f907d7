#pragma once

#include "framelab/FormBase.h"

namespace framelab {

// Hinge dialog: gives the selected bars a hinge type.
class TFArt : public TForm {
  Q_OBJECT
 public:
  TFArt();

  QCheckBox *CheckBoxArtNoi, *CheckBoxArtNof;
  QPushButton *BitBtnOk, *ButtonCanc;

 protected:
  void FormShow() override;
};

extern TFArt* FArt;

}  // namespace framelab
