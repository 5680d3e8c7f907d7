#pragma once

#include <vector>

#include "framelab/windows/FormBase.h"

class QTabWidget;

namespace plat {
class ComputedGrid;
}

namespace framelab {

// The texts of one result grid: its header row, the row numbers and the
// values of the load case shown. The values are kept as numbers and turned
// into text with the mask only for the cells the grid draws or is asked for,
// so tens of thousands of rows fill at once; they are a copy, so the grid
// shows what it was filled with whatever happens to the results after.
struct ResultTableTexts {
  QStringList headers;
  QString mask;
  int perRow = 0;              // values per row
  std::vector<double> values;  // value k (from 1) of row r (from 1) at (r-1)*perRow + k-1

  QString text(int col, int row) const;
  // The rows whose values may show the widest text of their column: a
  // text of one mask only grows with the value's size (more whole digits,
  // or a longer exponent for a large or a tiny value) and with its sign,
  // and every digit is as wide as another in the grid's face; so per
  // column the largest and smallest positive values and the negative ones
  // farthest from and nearest to zero; and the last row, whose number is
  // the longest.
  std::vector<int> widestRows() const;
};

// Result tables: displacements, reactions and bar end forces of one load case.
class ResultTablesWindow : public FormBase {
  Q_OBJECT
 public:
  ResultTablesWindow();

  int icargtab = 1;  // load case shown

  QTabWidget* PageControl1;
  QWidget *TabSheet1, *TabSheet3;
  plat::ComputedGrid *StringGridDesloc, *StringGridReac, *StringGridEsforc;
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

 private:
  ResultTableTexts desloc_, reac_, esforc_;
};

extern ResultTablesWindow* FSaid;

}  // namespace framelab
