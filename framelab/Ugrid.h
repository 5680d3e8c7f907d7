#pragma once

#include "framelab/FormBase.h"

namespace framelab {

// Drawing-grid dialog: spacing and number of spaces of a new model's grid.
class TFGrid : public TForm {
  Q_OBJECT
 public:
  TFGrid();

  QGroupBox *GroupBoxEspGrid, *GroupBoxNGrid;
  QLineEdit *EditDx, *EditDy, *EditNgx, *EditNgy;
  QPushButton *BitBtnCanc, *BitBtnOk;
};

extern TFGrid* FGrid;

}  // namespace framelab
