#pragma once

#include <QMainWindow>
#include <optional>

#include "platform/widgets/Controls.h"
#include "trusslab/core/TrussSolver.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QFrame;

namespace trusslab {

struct QnrModel;

// The working window: the three input tables are the truss model, re-read at
// every solve; the window keeps the results of the last solve for the
// drawing, the read-out and the history.
class WorkingWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit WorkingWindow(QWidget* parent = nullptr);

  // Counts and state.
  int numelem = 0;
  int numnos = 0;
  int numapoio = 0;
  int desenhado = 0;  // 1 while the drawing window is open
  bool salvo = true;  // no unsaved edits
  QString nomearq;    // current data file; empty when the model has none

  // Results of the last complete solve.
  TrussResults results;

  // Controls.
  QMenu* mnuArq;
  QAction* mnuAbrir;
  QAction* mnuNovo;
  QAction* mnuSalvar;
  QAction* mnuSalvarComo;
  QAction* mnuSair;
  QMenu* Ajuda1;
  QAction* Sobre1;
  QToolBar* brrFerramentas;
  QToolButton* ToolButton1;
  QToolButton* ToolButton2;
  QToolButton* ToolButton3;
  QLabel* Label21;
  QLineEdit* txtelem;
  QLabel* Label22;
  QLineEdit* txtnos;
  QLabel* lbApoio;
  QLineEdit* txtapoio;
  plat::StringGrid* tabelementos;
  plat::StringGrid* tabnos;
  plat::StringGrid* tabapoio;
  QFrame* Panel1;
  QLabel* imLogo;
  QPushButton* BtDesenha;

  // The tables as they stand, and the counts of the window. The cells are
  // read once, for the solve and the paints that follow it, and again only
  // where they change.
  TrussTables tables() const;
  TrussCounts counts() const { return TrussCounts{numelem, numnos, numapoio}; }

  // Handlers.
  void FormCreate();
  void txtelemKeyPress(QChar key);
  void txtnosKeyPress(QChar key);
  void txtapoioKeyPress(QChar key);
  void tabelementosKeyPress();
  void tabnosKeyPress();
  void tabapoioKeyPress();
  void ArquivoNovo();
  void mnuNovoClick();
  void mnuSairClick();
  void ToolButton1Click();
  void ToolButton2Click();
  void ToolButton3Click();
  void Sobre1Click();
  void BtDesenhaClick();
  void mnuAbrirClick();
  void mnuSalvarClick();
  void mnuSalvarComoClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void writeHeaders();
  // A key typed in, or a cell edited by the user in, one of the tables.
  void tableEdited(const QObject* table);
  // Sizes a table for a count entered with Enter: a count up to its
  // `minimum` rows first empties columns 1..clearedCols of every row; rows
  // 1..n are then numbered in column 1 when `numbered`.
  void sizeTable(plat::StringGrid* g, int n, int minimum, int clearedCols, bool numbered);
  void writeTable(const QString& path);
  void applyRead(const QnrModel& model);
  void showDrawing();
  bool filling_ = false;  // cells written by the program are no user edit
  // The cells as tables() last read them, each cell written since written
  // over too, until the window sizes a table: tens of thousands of rows
  // take longer to read than to draw, and a solve after an edit must not
  // read them all again.
  mutable std::optional<TrussTables> tablesRead_;
  void cellWritten(const plat::StringGrid* g, int col, int row);
};

extern WorkingWindow* frmcalcula;

// The face of the program's windows, `pixels` tall.
QFont windowFont(int pixels = 11);

}  // namespace trusslab
