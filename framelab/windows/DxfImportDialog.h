#pragma once

#include <QStringList>

#include "framelab/windows/FormBase.h"

class QFrame;
class QToolButton;

namespace plat {
class StatusPanels;
}

namespace framelab {

// DXF import dialog: a DXF file and the layers whose lines become the model.
class DxfImportDialog : public FormBase {
  Q_OBJECT
 public:
  DxfImportDialog();

  int nlay = 0;         // layer names read
  QStringList nomelay;  // their names, in the order of the layer table
  int nlaysel = 0;      // layers chosen
  QStringList laysel;   // their names, in list order

  QFrame* PanelArq;
  QLineEdit* EditArq;
  QToolButton* SpeedButtonArq;
  QGroupBox* GroupBoxLay;
  QListWidget* ListBoxLay;
  QPushButton *BitBtnCancel, *BitBtnOk;
  plat::StatusPanels* StatusBar1;
};

extern DxfImportDialog* FDxf;

}  // namespace framelab
