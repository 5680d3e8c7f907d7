#pragma once

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <optional>

#include "framelab/core/Editor.h"
#include "framelab/core/Model.h"
#include "framelab/core/View.h"
#include "framelab/drawing/ModelDrawing.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;
class QButtonGroup;
class QFrame;

namespace plat {
class Canvas;
class PaintBox;
class StatusPanels;
class StringGrid;
}  // namespace plat

namespace framelab {

class FormBase;
struct MetafilePicture;
class SelectionCommands;
class ToolModes;

// The main window: menus, tool bars, canvas, input tables and status bar.
// It holds the one frame model of the program (`model`); every other window
// reaches it through the global `FBase`. The view fields live in `view`.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow();
  ~MainWindow() override;

  // ---- model and states
  Model model;
  View view;
  bool modelo = false;   // a model exists
  bool analise = false;  // analysis results are valid
  QString arqatual;      // data file of the model; empty while untitled
  QString arqajuda;      // help file
  QImage bmptela;        // off-screen drawing, the size of the canvas

  // ---- the editor of the canvas: tool mode, rubber band and line,
  // captures, the bar being drawn
  Editor editor{model, view, modelo, analise};

  // The tool modes of the canvas and the selection commands.
  ToolModes* tools = nullptr;
  SelectionCommands* selection = nullptr;

  // ---- analysis view
  int nseg = 0, icarg = 0;
  double dmax = 0, fesc = 0;
  // The moment scale of the diagrams: mmaxabs of the results, raised by the
  // moments along the bars. The window keeps it, so the results stay as the
  // analysis left them.
  double mmaxdiag = 0;

  // ---- menus
  QMenu *MMArquivo, *MMNovoMod, *MMDef, *MMSel, *MMRetSel, *MMAtrib, *MMAtribNos, *MMAtribBar,
      *MMVis, *MMAna, *MMAjuda;
  QAction *MMDesenho, *MMImportarDXF, *MMAbrir, *MMSalvar, *MMSalvarComo, *MMSalvarTela, *MMSair;
  QAction *MMDesBarra, *MMSeqBar, *MMMateriais, *MMSecoes, *MMGrupos, *MMCarregamentos, *MMExclEnt;
  QAction *MMRetSelNoBar, *MMRetSelNo, *MMRetSelBar, *MMSelGrupos, *MMSelTudo, *MMDesfSel;
  QAction *MMAtribRestr, *MMAtribCarg, *MMAtribSec, *MMAtribCarreg, *MMAtribArt, *MMAtribGrup;
  QAction *MMZoomRet, *MMZoomMais, *MMZoomMenos, *MMEnqTrab, *MMPan, *MMPropr;
  QAction *MMAnaMod, *MMTabSaid, *MMDescAna;
  QAction *MMAjudaKV1, *MMSobre;

  // ---- tool bars
  QFrame *PanelBarFer, *PanelBarFer2;
  QButtonGroup* toolGroup;  // the six mode buttons: at most one is down
  QToolButton *SpeedButtonSel1, *SpeedButtonBar, *SpeedButtonSeqBar, *SpeedButtonSelRet,
      *SpeedButtonSelGrup, *SpeedButtonSelTot, *SpeedButtonDsel, *SpeedButtonZoom, *SpeedButtonPan,
      *SpeedButtonZmais, *SpeedButtonZmenos, *SpeedButtonEnqATrab, *SpeedButtonPropr,
      *SpeedButtonExcl;
  QCheckBox *CheckBoxDesGrid, *CheckBoxSnpGrid;
  QLabel *LabelX, *LabelY, *LabelNoCapt, *LabelCoord;
  QLineEdit* EditCoord;

  // ---- canvas and side panels
  QFrame* PanelTela;
  plat::PaintBox* PaintBoxTela;
  QFrame* PanelTabEntr;
  QGroupBox *GroupBoxNo, *GroupBoxBar;
  plat::StringGrid *StringGridNo, *StringGridBar;
  QFrame* PanelAna;
  QGroupBox* RadioGroupVis;
  QRadioButton* RadioGroupVisItems[4];
  QScrollBar* ScrollBarEsc;
  QLabel *Label3, *Label4, *Label5;
  QLineEdit *EditEsc, *EditNSeg;
  QComboBox* ComboBoxCarg;
  QPushButton* BitBtnAplic;
  plat::StatusPanels* StatusBar1;

  // ---- states
  void ResetMainWindow();
  void EnterModelState();
  // The reset of every window for a new model, in its fixed order.
  void ResetAllWindows();
  // Every definition dialog and the node and bar windows filled again from
  // the model, as a model read from a file wants them.
  void RefreshAllDialogs();
  // The save prompt a model gets before it is replaced or closed.
  void AskToSave();

  // ---- new model
  // Before a model is replaced: leave the tool mode and, when a model
  // exists, offer to save it and reset every window (neither answer of the
  // prompt stops this).
  void PrepareNewModel();
  // The sequence of both "Novo modelo" commands: the above, then the
  // command's dialog shown over the disabled main window.
  void StartNewModel(FormBase* dialog);
  void MMDesenhoClick();
  void MMImportarDXFClick();

  // ---- help, about box and screen picture
  void MMAjudaKV1Click();
  void MMSobreClick();
  void MMSalvarTelaClick();
  // The last drawing of bmptela with the caption, as the metafile holds it.
  MetafilePicture ScreenPicture() const;

  // ---- view
  void ComputeGridExtents() { view.computeGridExtents(model); }
  void ComputeNodeExtents() { view.computeNodeExtents(model); }
  void FitView();
  void UpdateScreenCoords() { view.updateScreenCoords(model); }
  int RadioGroupVisIndex() const;
  void setRadioGroupVisIndex(int index);

  // ---- drawing
  // Draws the whole picture into bmptela and copies it onto the canvas.
  void RedrawScreen();
  // After a change that shows only within `area` (a selection flipped):
  // draws that part of the picture again in bmptela and copies only it onto
  // the canvas. Runs the whole RedrawScreen instead when the canvas may not
  // show the picture of the last redraw (something drawn over it, the model,
  // view, options or mode changed since).
  void RedrawArea(const QRect& area);
  // The layers of the picture, in order, over any canvas of the canvas size;
  // given `only`, the items that cannot touch it are left out (the canvas
  // is clipped to it).
  void DrawLayers(plat::Canvas& canvas, const QRect& only = QRect());
  PickState pickState() const { return {editor.nocapt, editor.barcapt, editor.modo}; }

  // ---- analysis command and results view
  void MMAnaModClick();
  void MMTabSaidClick();
  void MMDescAnaClick();
  void ScrollBarEscScroll();
  void ComboBoxCargChange();
  void RadioGroupVisClick();
  void BitBtnAplicClick();
  // dmax and mmaxdiag from the results, raised with the curves sampled along
  // the bars (one sampling for both).
  void ComputeDiagramMaxima();
  // fesc and EditEsc from the maximum of the view chosen in RadioGroupVis and
  // the position of ScrollBarEsc; every drawing of a view runs it first.
  void UpdateDiagramScale();
  // The commands that change the model: off while results are shown, back
  // on (as the selection allows) when they are discarded.
  void SetModelEditing(bool enabled);
  // The switch to the results view after a run (steps after the run itself)
  // and back to editing, as the discard and a failed switch leave it.
  void EnterResultsView(int segments);
  void LeaveResultsView();

  // ---- dialog commands: each shows its dialog over the disabled main
  // window; those of the "Definição" menu and "Seleção" > "Grupos..." leave
  // the tool mode first, the assignment commands do not.
  void MMMateriaisClick();
  void MMSecoesClick();
  void MMGruposClick();
  void MMCarregamentosClick();
  void MMSelGruposClick();
  void MMAtribRestrClick();
  void MMAtribCargClick();
  void MMAtribSecClick();
  void MMAtribCarregClick();
  void MMAtribArtClick();
  void MMAtribGrupClick();
  // The end of an assignment to the selected bars (nodes): their selection
  // and count cleared, their assignment items off, their status panel
  // emptied, the deselection controls off when nothing of the other kind
  // stays selected, and a redraw. After a load dialog the deselection
  // controls and "Excluir barra(s)" go off whatever stays selected.
  void EndBarAssignment(bool loadDialog = false);
  void EndNodeAssignment(bool loadDialog = false);

  // ---- data file
  void SaveModel();
  void OpenModel();

  // ---- handlers
  void SpeedButtonSel1Click();
  void MMSairClick();
  void MMAbrirClick();
  void MMSalvarClick();
  void MMSalvarComoClick();
  void MMEnqTrabClick();
  void MMZoomMaisClick();
  void MMZoomMenosClick();
  void MMZoomRetClick();
  void MMPanClick();
  void MMProprClick();
  void PanelTelaResize();
  void PaintBoxTelaPaint();
  void FormClose();

  // Leaves the current tool mode as a command does: by clicking
  // SpeedButtonSel1, only when the mode is not 0.
  void LeaveToolMode();
  // Runs a menu item's command as a click from another command: only while
  // the item itself is enabled, and a fault inside it (a failed save) stops
  // the command that clicked it too.
  void RunItem(QAction* item, void (MainWindow::*handler)());

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  // A menu item's command, run inside the handler guard when it is triggered.
  void connectItem(QAction* item, void (MainWindow::*handler)());
  void tieMenusToTheirItems();
  void buildToolBars(QWidget* client);
  void buildPanels(QWidget* client);
  void connectAnalysisCommands();
  void connectNewModelCommands();
  void connectServiceCommands();
  void connectDialogCommands();
  // The deselection and deletion commands at the end of an assignment.
  void EndSelectionCommands(bool loadDialog, bool otherKindSelected);
  void layoutClient();
  void setPanelTelaColor(const QColor& color);
  // A white bmptela of the canvas size.
  void NewScreenImage();
  QWidget* client_ = nullptr;
  int lastCanvasWidth_ = -1, lastCanvasHeight_ = -1;
  // What the picture on the canvas was drawn from, besides the selection
  // flags and the tables' contents, which change only with a redraw.
  struct DrawnFrom {
    QSize size;
    int nnos = 0, nbarras = 0, npgrid = 0;
    bool gridvis = false, analise = false, retvis = false, linvis = false;
    DisplayOptions options;
    PickState pick;
    int xorig = 0, yorig = 0;
    double fzoom = 0;
    bool operator==(const DrawnFrom&) const = default;
  };
  DrawnFrom drawnFrom() const;
  // Records that the canvas shows the picture of bmptela as drawn now.
  void NoteDrawn();
  std::optional<DrawnFrom> drawn_;
  quint64 drawnChanges_ = 0;  // the canvas's change count then
};

extern MainWindow* FBase;

}  // namespace framelab
