#pragma once

#include "framelab/windows/FormBase.h"

class QTabWidget;
class QFrame;

namespace framelab {

// Bar window: the bar picked on the canvas, its data and internal forces.
class BarWindow : public FormBase {
  Q_OBJECT
 public:
  BarWindow();

  QTabWidget* PageControlBar;
  QWidget *TabSheetEntr, *TabSheetResp;
  QLineEdit *EditNoi, *EditArtNoi, *EditNof, *EditArtNof, *EditCompr, *EditAng, *EditSec, *EditGrp,
      *EditQ;
  QComboBox* ComboBoxCargd;
  QFrame *PanelResp, *Panel2;
  QLabel *LabelEsfi, *LabelEsff, *LabelEsfExtr, *LabelEsfNul, *LabelEsfX;
  QLineEdit *EditEsfI, *EditXi, *EditEsfF, *EditXf, *EditEsfExtr, *EditXextr, *EditX01, *EditX02,
      *EditX, *EditEsfX;
  QPushButton* BitBtnCalc;

  bool resultsPageVisible() const;

  void ResetBarDialog();
  void RefreshBarDialog();
};

extern BarWindow* FBar;

}  // namespace framelab
