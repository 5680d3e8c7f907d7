#pragma once

#include "framelab/windows/FormBase.h"

namespace framelab {

// Nodal-load dialog: gives the selected nodes a load of one load case. The
// table cargc lives in the model.
class NodalLoadDialog : public FormBase {
  Q_OBJECT
 public:
  NodalLoadDialog();

  QComboBox* ComboBoxCarg;
  QGroupBox* RadioGroupOpc;
  QRadioButton* RadioGroupOpcItems[3];
  QLineEdit *EditPx, *EditPy, *EditMz;
  QPushButton* BitBtnOk;

  int RadioGroupOpcIndex() const;
  void setRadioGroupOpcIndex(int index);

  void ResetNodalLoads();
  void RefreshNodalLoads();

  // The delete option reads no value, so its edits are disabled.
  void RadioGroupOpcClick();
  // The load of every selected node in the chosen case, then the epilogue.
  void BitBtnOkClick();
};

extern NodalLoadDialog* FCargc;

}  // namespace framelab
