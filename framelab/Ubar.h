#pragma once

#include "framelab/FormBase.h"

class QTabWidget;
class QFrame;

namespace framelab {

// Bar window: the bar picked on the canvas, its data and internal forces.
class TFBar : public TForm {
  Q_OBJECT
 public:
  TFBar();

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

extern TFBar* FBar;

}  // namespace framelab
