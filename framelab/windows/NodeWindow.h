#pragma once

#include "framelab/windows/FormBase.h"

class QTabWidget;

namespace framelab {

// Node window: the node picked on the canvas, its data and results.
class NodeWindow : public FormBase {
  Q_OBJECT
 public:
  NodeWindow();

  QTabWidget* PageControlNo;
  QWidget *TabSheetEntr, *TabSheetRes;
  QGroupBox *GroupBoxCoord, *GroupBoxRestr, *GroupBoxCargc, *GroupBoxDesloc, *GroupBoxReac;
  QLineEdit *EditX, *EditY, *EditDx, *EditDy, *EditRz, *EditPx, *EditPy, *EditMz;
  QLineEdit *EditDx2, *EditDy2, *EditRz2, *EditFrx, *EditFry, *EditMrz;
  QComboBox* ComboBoxCargc;
  QCheckBox* CheckBoxEdit;

  bool resultsPageVisible() const;

  void ResetNodeDialog();
  void RefreshNodeDialog();
};

extern NodeWindow* FNo;

}  // namespace framelab
