#pragma once

// The calculator's only window: input tables of the section and its loads,
// the result fields, the drawing area and the commands.

#include <QWidget>
#include <array>

#include "sectionlab/core/CentralCore.h"
#include "sectionlab/core/SectionCalc.h"
#include "sectionlab/drawing/SectionDraw.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace plat {
class PaintBox;
class StringGrid;
}  // namespace plat

namespace sectionlab {

class SpinEdit;

// The section window, the program's only one: the point table and loads of
// the section, and the drawing with its stresses, neutral line and core.
class SectionWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SectionWindow(QWidget* parent = nullptr);

  // Controls, named as the window's layout names them.
  QFrame* Panel1;
  QFrame* Panel2;
  QFrame* Panel3;
  QFrame* Panel4;
  QFrame* Panel5;
  plat::PaintBox* PaintBox1;
  QLabel* Image1;
  QLabel* Image2;
  QGroupBox* GroupBox2;
  SpinEdit* SpinEdit1;
  SpinEdit* SpinEdit2;
  SpinEdit* SpinEdit3;
  plat::StringGrid* StringGrid1;  // points
  plat::StringGrid* StringGrid2;  // moments
  plat::StringGrid* StringGrid3;  // normal forces
  plat::StringGrid* StringGrid4;  // largest stress
  plat::StringGrid* StringGrid5;  // smallest stress
  plat::StringGrid* StringGrid6;  // neutral line
  plat::StringGrid* StringGrid7;  // central core
  plat::StringGrid* StringGrid8;  // stress of every point
  QLineEdit* Edit1;               // A
  QLineEdit* Edit2;               // Mz
  QLineEdit* Edit3;               // My
  QLineEdit* Edit4;               // N
  QLineEdit* Edit7;               // Iy
  QLineEdit* Edit8;               // Iz
  QLineEdit* Edit9;               // Iyz
  QPushButton* Button1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QTimer* Timer1;

  // Handlers.
  void FormCreate();
  void FormActivate();
  void StringGrid1Click();
  void StringGrid2Click();
  void StringGrid3Click();
  void Button1Click();
  void BitBtn1Click();
  void BitBtn2Click();
  void CheckBox1Click();
  void CheckBox2Click();
  void PaintBox1Paint();
  void Timer1Timer();

  void CarregaExemplo();

  // The model, kept until the next calculation or drawing.
  Secao secao;
  Propriedades propriedades;
  bool calculado = false;  // section properties exist
  Mapa mapa;
  Esforcos esforcos;
  int pontomax = 0, pontomin = 0;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void buildControls();
  // The grids of results: the extremes, the stresses, the neutral line and
  // the core.
  std::array<plat::StringGrid*, 5> resultados() const;
  // A result grid made as wide as the numbers it was given.
  void ajustaResultado(plat::StringGrid* g);
  void SomaMomentos();
  void CalculaTensoes();
  void CalculaNucleo();
};

// The window object of the running program (null before start-up).
extern SectionWindow* Form1;

}  // namespace sectionlab
