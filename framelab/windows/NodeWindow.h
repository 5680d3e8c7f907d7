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

  // Shows the window for node n over the main window, the node marked on
  // the canvas: what a right click on a node opens. Raises std::out_of_range
  // for a node that does not exist.
  void ShowNode(int n);

  void ComboBoxCargcChange();
  // Ticked: the coordinates become editable. Unticked: the node moves to
  // the typed coordinates, with every bar at it.
  void CheckBoxEditClick();

 protected:
  void FormShow() override;
  void FormClose() override;

 private:
  // The results page for node n in the case the main window shows, or no
  // page (and "Editar" usable) while there are no results for it.
  void ShowResults(int n);
};

extern NodeWindow* FNo;

}  // namespace framelab
