#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

namespace trusslab {

// The start-up window: a picture on top of the working window for three
// ticks of its timer.
class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);

  QFrame* moldura;
  QLabel* imgApresentacao;
  QTimer* tempo;
  int Tag = 0;  // ticks so far

  void tempoTimer();
};

extern SplashWindow* frmApresentacao;

}  // namespace trusslab
