#pragma once

#include <QWidget>

#include "platform/widgets/Controls.h"

class QPushButton;

namespace trusslab {

// The history window: the displacements and bar forces of the last solve.
class HistoryWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HistoryWindow(QWidget* parent = nullptr);

  plat::StringGrid* tabh;
  QPushButton* btVoltar;

  void FormActivate();
  void btVoltarClick();

 protected:
  bool event(QEvent* e) override;
};

extern HistoryWindow* frmh;

}  // namespace trusslab
