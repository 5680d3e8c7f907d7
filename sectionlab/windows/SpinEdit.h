#pragma once

#include <QAbstractSpinBox>
#include <QLineEdit>

#include "platform/core/Numbers.h"

namespace sectionlab {

// An unbounded spin edit: the arrows step the number, any text may be typed,
// and a text that is not an integer reads as 0.
class SpinEdit : public QAbstractSpinBox {
 public:
  explicit SpinEdit(QWidget* parent = nullptr) : QAbstractSpinBox(parent) { setValue(0); }

  int value() const {
    int v = 0;
    return plat::TryStrToInt(text(), v) ? v : 0;
  }
  void setValue(int v) { lineEdit()->setText(QString::number(v)); }
  void setText(const QString& text) { lineEdit()->setText(text); }
  void stepBy(int steps) override { setValue(value() + steps); }

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
  QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
};

}  // namespace sectionlab
