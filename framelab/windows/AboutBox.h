#pragma once

#include "framelab/windows/FormBase.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QTimer;

namespace framelab {

// The about box, also the program's notice at start-up: in front of the
// disabled main window until it is closed. "Importante >>" lengthens it to
// show the notice below the contact address; "<< Voltar" shortens it again.
class AboutBox : public FormBase {
  Q_OBJECT
 public:
  AboutBox();

  // The two outer heights, frame and caption included.
  static constexpr int kShortHeight = 215;
  static constexpr int kTallHeight = 318;
  // The frame and caption of the window the layout was made for: the
  // outer height less the client height.
  static constexpr int kFrameHeight = 27;

  int outerHeight() const;
  void setOuterHeight(int height);

  QFrame* Panel1;
  QWidget* Image1;  // the program's icon
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
  QFrame* Bevel1;
  QLineEdit* Edit1;
  QPushButton *BitBtnFechar, *BitBtnImportante;
  QPlainTextEdit* Memo1;
  QTimer* Timer1;

  void Timer1Timer();
  void BitBtnImportanteClick();
  void BitBtnFecharClick();

 protected:
  void FormClose() override;
};

extern AboutBox* FSobre;

}  // namespace framelab
