#pragma once

#include "framelab/windows/FormBase.h"

namespace framelab {

// Drawing-grid dialog: spacing and number of spaces of a new model's grid.
// Its edit boxes keep what was typed from one opening to the next.
class GridDialog : public FormBase {
  Q_OBJECT
 public:
  GridDialog();

  QGroupBox *GroupBoxEspGrid, *GroupBoxNGrid;
  QLineEdit *EditDx, *EditDy, *EditNgx, *EditNgy;
  QPushButton *BitBtnCanc, *BitBtnOk;

  // Builds the grid from the four boxes, enters the model state, fits the
  // view and closes.
  void BitBtnOkClick();
  void BitBtnCancClick();

 protected:
  void FormShow() override;
};

extern GridDialog* FGrid;

}  // namespace framelab
