#pragma once

#include "framelab/windows/FormBase.h"

namespace framelab {

// Drawing-grid dialog: spacing and number of spaces of a new model's grid.
class GridDialog : public FormBase {
  Q_OBJECT
 public:
  GridDialog();

  QGroupBox *GroupBoxEspGrid, *GroupBoxNGrid;
  QLineEdit *EditDx, *EditDy, *EditNgx, *EditNgy;
  QPushButton *BitBtnCanc, *BitBtnOk;
};

extern GridDialog* FGrid;

}  // namespace framelab
