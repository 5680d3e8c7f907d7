#pragma once

#include <QWidget>

#include "platform/Controls.h"

class QPushButton;

namespace trusslab {

// The history window: the displacements and bar forces of the last solve.
class Tfrmh : public QWidget {
  Q_OBJECT
 public:
  explicit Tfrmh(QWidget* parent = nullptr);

  plat::StringGrid* tabh;
  QPushButton* btVoltar;

  void FormActivate();
  void btVoltarClick();

 protected:
  bool event(QEvent* e) override;
};

extern Tfrmh* frmh;

}  // namespace trusslab
