#pragma once

#include "framelab/FormBase.h"

namespace framelab {

// Nodal-load dialog: gives the selected nodes a load of one load case. The
// table cargc lives in the model.
class TFCargc : public TForm {
  Q_OBJECT
 public:
  TFCargc();

  QComboBox* ComboBoxCarg;
  QGroupBox* RadioGroupOpc;
  QRadioButton* RadioGroupOpcItems[3];
  QLineEdit *EditPx, *EditPy, *EditMz;
  QPushButton* BitBtnOk;

  int RadioGroupOpcIndex() const;
  void setRadioGroupOpcIndex(int index);

  void ResetNodalLoads();
  void RefreshNodalLoads();

 protected:
  void FormClose() override;
};

extern TFCargc* FCargc;

// The load-case names of the model into a drop-down list, item 0 chosen.
void fillLoadCaseCombo(QComboBox* combo);
// The single item of a reset: the name of the last load case, chosen.
void resetLoadCaseCombo(QComboBox* combo);
// A radio group of the original: a group box holding one button per item.
QGroupBox* makeRadioGroup(QWidget* parent, const QString& name, const QString& caption, int x,
                          int y, int w, int h, const QStringList& items, QRadioButton** buttons);

}  // namespace framelab
