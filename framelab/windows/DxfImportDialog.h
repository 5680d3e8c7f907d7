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

  QString arqdxf;  // the file last chosen

  // Chooses a file and lists the names of its layer table. A file chosen
  // clears the choice of layers, whether it reads or not.
  void SpeedButtonArqClick();
  void ScanLayers();
  // Every change of the chosen layers.
  void ListBoxLayClick();
  // Starts the model from the lines of the chosen layers. A drawing that
  // cannot be read, or a chosen layer whose name the data file cannot hold,
  // changes nothing and leaves the dialog open.
  void BitBtnOkClick();
  void BitBtnCancelClick();
  // The node and bar tables of the main window from the imported model.
  void FillInputTables();

 protected:
  void FormShow() override;
};

extern DxfImportDialog* FDxf;

}  // namespace framelab
