#pragma once

#include "framelab/windows/FormBase.h"

class QTabWidget;

namespace plat {
class StringGrid;
}

namespace framelab {

// Result tables: displacements, reactions and bar end forces of one load case.
class ResultTablesWindow : public FormBase {
  Q_OBJECT
 public:
  ResultTablesWindow();

  int icargtab = 1;  // load case shown

  QTabWidget* PageControl1;
  QWidget *TabSheet1, *TabSheet3;
  plat::StringGrid *StringGridDesloc, *StringGridReac, *StringGridEsforc;
  QComboBox* ComboBoxCarg;
  QPushButton* BitBtnExpCsv;

  void FillResultHeaders();
  // The grids of load case icargtab from the results of Fcalc: one row per
  // node (every node, supported or not) and per bar.
  void FillDisplacements();
  void FillReactions();
  void FillEndForces();
  // All three.
  void FillResults();

  void ComboBoxCargChange();
  // Writes the results of every load case to a ";"-separated file.
  void BitBtnExpCsvClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FormShow() override;
};

extern ResultTablesWindow* FSaid;

}  // namespace framelab
