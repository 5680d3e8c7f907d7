#pragma once

#include <optional>

#include "framelab/core/BarForces.h"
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

  // Shows the window for bar b over the main window, the bar marked on the
  // canvas: what a right click on a bar opens. Raises std::out_of_range for
  // a bar that does not exist.
  void ShowBar(int b);

  // The results page for one force of bar barcapt in the main window's case.
  void ShowDiagramN();
  void ShowDiagramV();
  void ShowDiagramM();
  // The force shown at the x typed in EditX.
  void BitBtnCalcClick();
  void ComboBoxCargdChange();

 protected:
  void FormShow() override;
  void FormClose() override;

 private:
  void ShowDiagram(ForceKind kind);
  // The results page while the results hold the bar, else no page.
  void ShowResults(int b);
  // The force of the last filling of the page, for the read-out; none while
  // no page is filled.
  std::optional<ForceDiagram> shown_;
};

extern BarWindow* FBar;

}  // namespace framelab
