#pragma once

#include <QStringList>

#include "framelab/FormBase.h"

class QFrame;
class QToolButton;

namespace plat {
class StatusPanels;
}

namespace framelab {

// DXF import dialog: a DXF file and the layers whose lines become the model.
class TFDxf : public TForm {
  Q_OBJECT
 public:
  TFDxf();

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

extern TFDxf* FDxf;

}  // namespace framelab
