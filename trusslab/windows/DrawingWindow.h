#pragma once

#include <QWidget>
#include <memory>

#include "platform/widgets/PaintBox.h"
#include "trusslab/drawing/TrussDrawing.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace trusslab {

// The drawing window: draws the solved truss anew from the working window's
// tables and results at every paint, and reads out a clicked node.
class DrawingWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DrawingWindow(QWidget* parent = nullptr);
  ~DrawingWindow() override;

  // Zoom, scale factor and origin pixel of the drawing.
  View view;
  int zoomant = 50;
  // Reactions by support row, as the last computation left them.
  Reactions reacoes;

  QFrame* ScrollBox1;
  plat::PaintBox* PB;  // the visible part of the drawing
  QScrollBar* ScrollH;
  QScrollBar* ScrollV;
  QLabel* Label1;
  QScrollBar* Zoom;
  QPushButton* BtDeform;
  QScrollBar* ZDeform;
  QGroupBox* GB2;
  QLabel* lbdesloc;
  QLabel* lbDx;
  QLabel* lbDy;
  QLabel* lbreacoes;
  QLabel* lbRx;
  QLabel* lbRy;
  QGroupBox* GB1;
  QCheckBox* CBTextoNos;
  QCheckBox* CBReacoes;
  QCheckBox* CBForcas;
  QCheckBox* CBTensoes;
  QPushButton* btH;
  QPushButton* BtVoltar;

  // The drawing's canvas in paint-box coordinates (the visible part of the
  // 9999 x 5000 box, scrolled).
  plat::Canvas& canvas();
  // Paint-box coordinates of the visible top-left pixel.
  QPoint scrollOffset() const;
  void setHeight(int h);
  void clearReadOut();

  void FormCreate();
  void PBPaint();
  void BtDeformClick();
  void ZDeformChange();
  void ZoomScroll();
  void ZoomChange();
  void CBTextoNosClick();
  void CBTensoesClick();
  void CBReacoesClick();
  void CBForcasClick();
  void BtVoltarClick();
  void btHClick();
  // Position in paint-box coordinates.
  void PBMouseDown(int X, int Y);
  void PBMouseMove() {}
  void CalculaReacoes(double X, double Y);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  DrawInput input();
  void scrollBoxChanged();
  std::unique_ptr<plat::Canvas> canvas_;
  TrussTables tables_;  // the tables as read for the current drawing step
  // What was read of tables_, kept while its cells and the node count stay.
  std::shared_ptr<TableReadings> readings_;
  int readingsNumnos_ = 0;
};

extern DrawingWindow* frmdesenho;

}  // namespace trusslab
