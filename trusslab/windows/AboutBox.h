#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace trusslab {

// The about box: the program's name, version, credits and picture.
class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);

  QLabel* lbSobre;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QFrame* Bevel1;
  QFrame* Bevel2;
  QFrame* Panel1;
  QLabel* Image1;
  QPushButton* btOk;

  void btOkClick();
};

extern AboutBox* frmSobre;

}  // namespace trusslab
