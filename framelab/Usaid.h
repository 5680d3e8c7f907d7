#pragma once

#include "framelab/FormBase.h"

class QTabWidget;

namespace plat {
class StringGrid;
}

namespace framelab {

// Result tables: displacements, reactions and bar end forces of one load case.
class TFSaid : public TForm {
  Q_OBJECT
 public:
  TFSaid();

  int icargtab = 1;  // load case shown

  QTabWidget* PageControl1;
  QWidget *TabSheet1, *TabSheet3;
  plat::StringGrid *StringGridDesloc, *StringGridReac, *StringGridEsforc;
  QComboBox* ComboBoxCarg;
  QPushButton* BitBtnExpCsv;

  void FillResultHeaders();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void FormClose() override;
};

extern TFSaid* FSaid;

}  // namespace framelab
