// The states of the main window: what a fresh start shows and allows, what
// a model enables, what a reset brings back (also from the analysis view),
// the close of the program with and without a model, and that every window
// of the program exists under its name. A state item left on or off by
// mistake is a command the user can run at the wrong time, so the enabled
// items are checked as whole tables.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include "AnalysisTestModels.h"
#include "ProgramFixture.h"
#include "framelab/windows/AnalysisOwner.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/PaintBox.h"

namespace framelab {
namespace {

using StateTest = ProgramTest;

// Finds a menu action anywhere among the main window's descendants by its object name. A name that
// is not found fails the test with the name itself as the message, so a renamed item shows which
// entry of the tables below needs changing.
QAction* item(const char* name) {
  auto* a = FBase->findChild<QAction*>(QString::fromLatin1(name));
  EXPECT_NE(a, nullptr) << name;
  return a;
}

// The same lookup for buttons, check boxes, edit boxes and other widgets. findChild searches
// recursively, so controls that sit inside panels are found too.
QWidget* control(const char* name) {
  auto* w = FBase->findChild<QWidget*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// A new model on an 8 x 4 grid of unit spaces, fitted to the canvas.
void openEightByFourGrid() {
  // Builds 8 x 4 units of unit spacing, which gives 9 x 5 = 45 points. pgrid[1] is the corner at
  // (0, 0) and pgrid[45] the corner at (8, 4); the tests below trace those two points.
  testmodels::addDrawingGrid(FBase->model, 8, 4, 1, 1);
  // The model state is entered before the fit. The fit keeps a 30-pixel margin on each side, so a
  // 500-pixel canvas gives a scale of (500 - 60) / 8 = 55 px a unit.
  FBase->EnterModelState();
  FBase->MMEnqTrabClick();
}

// Items that need a model. They are off at a fresh start and after a reset, and on once the model
// state is entered.
const char* const kModelItems[] = {"MMSalvar", "MMSalvarComo", "MMSalvarTela", "MMDef",
                                   "MMSel",    "MMAtrib",      "MMVis",        "MMAna"};
// Items that act on a selection or on analysis results. They stay off both at a fresh start and
// right after the model state is entered, because nothing is selected or analysed yet.
const char* const kSelectionItems[] = {"MMExclEnt",  "MMDesfSel",     "MMAtribRestr", "MMAtribCarg",
                                       "MMAtribSec", "MMAtribCarreg", "MMAtribArt",   "MMAtribGrup",
                                       "MMTabSaid",  "MMDescAna"};
// Items that are on whether or not a model exists; only the fresh-start test checks them.
const char* const kAlwaysItems[] = {"MMArquivo", "MMNovoMod",  "MMDesenho", "MMImportarDXF",
                                    "MMAbrir",   "MMSair",     "MMAjuda",   "MMAjudaKV1",
                                    "MMSobre",   "MMDesBarra", "MMSeqBar",  "MMAnaMod"};
// Tool buttons that follow the model state in the same way as kModelItems.
const char* const kModelButtons[] = {
    "SpeedButtonSel1",    "SpeedButtonBar",    "SpeedButtonSeqBar",   "SpeedButtonSelRet",
    "SpeedButtonSelGrup", "SpeedButtonSelTot", "SpeedButtonZoom",     "SpeedButtonPan",
    "SpeedButtonZmais",   "SpeedButtonZmenos", "SpeedButtonEnqATrab", "SpeedButtonPropr"};
// The deselect and delete buttons, which stay off until something is selected.
const char* const kSelectionButtons[] = {"SpeedButtonDsel", "SpeedButtonExcl"};

TEST_F(StateTest, aFreshStartShowsTheNoModelState) {
  EXPECT_EQ(FBase->windowTitle(), QStringLiteral("Kavrune 1.0"));
  EXPECT_EQ(plat::appTitle(), QStringLiteral("Kavrune"));
  EXPECT_FALSE(FBase->modelo);
  EXPECT_FALSE(FBase->analise);
  EXPECT_TRUE(FBase->arqatual.isEmpty());
  for (const char* n : kModelItems) EXPECT_FALSE(item(n)->isEnabled()) << n;
  for (const char* n : kSelectionItems) EXPECT_FALSE(item(n)->isEnabled()) << n;
  for (const char* n : kAlwaysItems) EXPECT_TRUE(item(n)->isEnabled()) << n;
  for (const char* n : kModelButtons) EXPECT_FALSE(control(n)->isEnabled()) << n;
  for (const char* n : kSelectionButtons) EXPECT_FALSE(control(n)->isEnabled()) << n;
  EXPECT_FALSE(FBase->CheckBoxDesGrid->isEnabled());
  EXPECT_FALSE(FBase->CheckBoxSnpGrid->isEnabled());
  EXPECT_FALSE(FBase->EditCoord->isEnabled());
  // The canvas panel is grey without a model; the model state turns it white.
  EXPECT_EQ(FBase->PanelTela->palette().color(QPalette::Window), QColor(128, 128, 128));
  EXPECT_FALSE(FBase->StringGridNo->isEnabled());
  // Row 0 is the header (cell takes column, then row), so 21 rows are one header row and 20 blank
  // rows, even with no nodes or bars.
  EXPECT_EQ(FBase->StringGridNo->rowCount(), 21);
  EXPECT_EQ(FBase->StringGridBar->rowCount(), 21);
  EXPECT_EQ(FBase->StringGridNo->cell(0, 0), QStringLiteral("Nó"));
  EXPECT_EQ(FBase->StringGridBar->cell(2, 0), QStringLiteral("Nó(f)"));
  EXPECT_EQ(FBase->GroupBoxNo->title(), QStringLiteral("No. total de nós: 0 "));
  EXPECT_EQ(FBase->GroupBoxBar->title(), QStringLiteral("No. total de barras: 0 "));
  // isVisibleTo(FBase) judges visibility relative to the main window, so the check holds whether
  // or not the test has shown that window on screen.
  EXPECT_TRUE(FBase->PanelTabEntr->isVisibleTo(FBase));
  EXPECT_FALSE(FBase->PanelAna->isVisibleTo(FBase));
}

TEST_F(StateTest, theCanvasHasTheSizeOfTheStoredLayout) {
  // Lets pending layout and resize events run, so the canvas reaches its stored size before it is
  // measured.
  QApplication::processEvents();
  EXPECT_EQ(FBase->PaintBoxTela->size(), QSize(500, 392));
  EXPECT_EQ(FBase->bmptela.size(), QSize(500, 392));
  // The view centre is half the canvas: 500 / 2 = 250 and 392 / 2 = 196.
  EXPECT_EQ(FBase->view.xcentro, 250);
  EXPECT_EQ(FBase->view.ycentro, 196);
  EXPECT_EQ(FBase->view.margem, 30);
  EXPECT_DOUBLE_EQ(FBase->view.passozoom, 1.2);
}

TEST_F(StateTest, everyWindowExistsUnderItsName) {
  QStringList names;
  // Collects the object names of every top-level widget; the checks below go by these names, not
  // by widget types.
  for (QWidget* w : QApplication::topLevelWidgets()) names << w->objectName();
  // The analysis holder is never shown, so it is an object, not a window.
  names << Fcalc->objectName();
  for (const char* n : {"FBase", "FDxf", "FMat", "FSec", "FGrup", "FDcarg", "FRestr", "FNo", "FBar",
                        "FCargc", "FCargd", "FArt", "FPropr", "Fcalc", "FSaid", "FGrid", "FSobre"})
    EXPECT_TRUE(names.contains(QString::fromLatin1(n))) << n;
  // Only the main window shows; the about box comes later.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Only names that start with F are held to the hidden rule, so other top-level widgets of Qt
    // or of the test platform are left out.
    if (w->objectName().startsWith(QLatin1Char('F')) && w != FBase) {
      EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
  }
}

TEST_F(StateTest, enteringTheModelStateEnablesTheModelCommandsOnly) {
  FBase->EnterModelState();
  EXPECT_TRUE(FBase->modelo);
  EXPECT_EQ(FBase->windowTitle(), QStringLiteral("Kavrune 1.0 - Sem Título"));
  for (const char* n : kModelItems) EXPECT_TRUE(item(n)->isEnabled()) << n;
  for (const char* n : kSelectionItems) EXPECT_FALSE(item(n)->isEnabled()) << n;
  for (const char* n : kModelButtons) EXPECT_TRUE(control(n)->isEnabled()) << n;
  for (const char* n : kSelectionButtons) EXPECT_FALSE(control(n)->isEnabled()) << n;
  EXPECT_TRUE(FBase->SpeedButtonSel1->isChecked());
  EXPECT_TRUE(FBase->StringGridNo->isEnabled());
  EXPECT_FALSE(FBase->CheckBoxDesGrid->isEnabled());  // enabled only by grid points
  EXPECT_FALSE(FBase->EditCoord->isEnabled());
  // The white canvas is the model-state counterpart of the grey panel of a fresh start.
  EXPECT_EQ(FBase->PanelTela->palette().color(QPalette::Window), QColor(255, 255, 255));
}

TEST_F(StateTest, aResetFromTheAnalysisViewBringsBackTheInputTablesAndTheDeformedChoice) {
  FBase->EnterModelState();
  FBase->analise = true;
  FBase->PanelTabEntr->hide();
  FBase->PanelAna->show();
  // Every value set here differs from the one the reset writes: index 3 against 0, scroll 55
  // against 10, Pan against Select, one node against none. Each expectation below therefore proves
  // that the reset wrote that value.
  FBase->setRadioGroupVisIndex(3);
  FBase->ScrollBarEsc->setValue(55);
  FBase->MMTabSaid->setEnabled(true);
  FBase->editor.modo = ToolMode::Pan;
  FBase->model.nos.append({});
  FBase->model.nnosel = 1;
  FBase->arqatual = QStringLiteral("/tmp/x.kvx");

  FBase->ResetMainWindow();

  EXPECT_FALSE(FBase->modelo);
  EXPECT_FALSE(FBase->analise);
  EXPECT_TRUE(FBase->PanelTabEntr->isVisibleTo(FBase));
  EXPECT_FALSE(FBase->PanelAna->isVisibleTo(FBase));
  EXPECT_EQ(FBase->RadioGroupVisIndex(), 0);
  EXPECT_EQ(FBase->ScrollBarEsc->value(), 10);
  EXPECT_FALSE(FBase->MMTabSaid->isEnabled());
  EXPECT_EQ(FBase->editor.modo, ToolMode::Select);
  EXPECT_EQ(FBase->model.nnos(), 0);
  EXPECT_EQ(FBase->model.nnosel, 0);
  EXPECT_TRUE(FBase->arqatual.isEmpty());
  EXPECT_EQ(FBase->windowTitle(), QStringLiteral("Kavrune 1.0"));
}

TEST_F(StateTest, theNewModelResetLeavesTheDialogTablesOfANewModel) {
  Model& m = FBase->model;
  m.materiais.append({QStringLiteral("Concreto"), 3e10, 2500, 0});
  m.carregamentos.append({QStringLiteral("Vento"), 0, 0});
  // cargpp is moved away from its default of 1 so that the reset of it can be seen.
  m.cargpp = 2;
  FBase->EnterModelState();

  FBase->ResetAllWindows();

  EXPECT_EQ(m.nmat(), 1);
  EXPECT_EQ(m.materiais[1].nome, QStringLiteral("Aço"));
  EXPECT_EQ(m.materiais[1].nuti, 1);
  EXPECT_EQ(m.nsec(), 1);
  EXPECT_EQ(m.secoes[1].nome, QStringLiteral("Seção 1"));
  EXPECT_EQ(m.ngrp(), 1);
  EXPECT_EQ(m.ncarg(), 1);
  EXPECT_EQ(m.carregamentos[1].nome, QStringLiteral("Carregamento 1"));
  EXPECT_EQ(m.cargpp, 1);
  // The load tables shrink back to a new model's size, dropping what the added "Vento" case had
  // grown.
  EXPECT_EQ(m.cargc.rowCount(), 1);
  EXPECT_EQ(m.cargc.colCount(), 2);
  EXPECT_EQ(m.cargd.rowCount(), 1);
  EXPECT_EQ(m.cargd.colCount(), 2);
}

TEST_F(StateTest, closingWithoutAModelAsksNothing) {
  // With no model there is nothing to save, so no message box is queued or shown.
  EXPECT_TRUE(FBase->close());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StateTest, closingAModelWithCancelAsksOnceAndWritesNothing) {
  FBase->EnterModelState();
  // answers queues the replies of the test's message boxes. After Cancel the close still succeeds
  // and no file dialog opens.
  answers = {plat::MsgResult::Cancel};
  EXPECT_TRUE(FBase->close());
  EXPECT_EQ(messages, QStringList{QStringLiteral("Deseja salvar o arquivo de dados atual?")});
  EXPECT_TRUE(fileDialogs.empty());
}

TEST_F(StateTest, closingAnUntitledModelWithOkOffersTheSaveDialogAndClosesWhenItIsCancelled) {
  FBase->EnterModelState();
  // Ok on an untitled model opens Save As under a default name. The dialog returns no file, yet
  // close() still returns true.
  answers = {plat::MsgResult::Ok};
  EXPECT_TRUE(FBase->close());
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_TRUE(fileDialogs[0].save);
  EXPECT_EQ(fileDialogs[0].fileName, QStringLiteral("Sem título.kvx"));
}

TEST_F(StateTest, closingLeavesTheToolModeFirst) {
  FBase->EnterModelState();
  FBase->MMPanClick();
  ASSERT_EQ(FBase->editor.modo, ToolMode::Pan);
  // Closing passes through the same leave-the-tool-mode step as the select button, which resets
  // the mode and checks SpeedButtonSel1.
  FBase->close();
  EXPECT_EQ(FBase->editor.modo, ToolMode::Select);
  EXPECT_TRUE(FBase->SpeedButtonSel1->isChecked());
}

TEST_F(StateTest, leavingTheToolModeDisablesTheCoordinateBoxAndEndsCapture) {
  FBase->EnterModelState();
  FBase->editor.modo = ToolMode::BarDrawing;
  FBase->EditCoord->setEnabled(true);
  FBase->EditCoord->setText(QStringLiteral("@1,2"));
  FBase->editor.nocapt = 3;
  FBase->editor.capturano = true;
  // snapgrid belongs to the model, not the editor, yet leaving the tool mode turns it off as well.
  FBase->model.snapgrid = true;
  FBase->editor.retzoom = true;

  // Leaving a tool mode clears everything the mode used: the coordinate box, the captured node,
  // the capture flag, snapping and the zoom-rectangle flag.
  FBase->SpeedButtonSel1Click();

  EXPECT_EQ(FBase->editor.modo, ToolMode::Select);
  EXPECT_FALSE(FBase->EditCoord->isEnabled());
  EXPECT_TRUE(FBase->EditCoord->text().isEmpty());
  EXPECT_EQ(FBase->editor.nocapt, 0);
  EXPECT_FALSE(FBase->editor.capturano);
  EXPECT_FALSE(FBase->model.snapgrid);
  EXPECT_FALSE(FBase->editor.retzoom);
}

TEST_F(StateTest, zoomWindowAndPanCommandsEnterTheirModes) {
  FBase->EnterModelState();
  FBase->MMZoomRetClick();
  EXPECT_EQ(FBase->editor.modo, ToolMode::Rectangle);
  EXPECT_TRUE(FBase->editor.retzoom);
  EXPECT_TRUE(FBase->SpeedButtonZoom->isChecked());
  FBase->MMPanClick();  // leaves the rectangle mode first
  EXPECT_EQ(FBase->editor.modo, ToolMode::Pan);
  EXPECT_FALSE(FBase->editor.retzoom);
  EXPECT_TRUE(FBase->SpeedButtonPan->isChecked());
  // Pan's button takes the check away from the zoom button, so only one tool button shows as
  // active.
  EXPECT_FALSE(FBase->SpeedButtonZoom->isChecked());
}

TEST_F(StateTest, toolButtonsRunTheirMenuItemsOnlyWhileTheItemIsEnabled) {
  FBase->EnterModelState();
  FBase->MMPan->setEnabled(false);
  // The button is enabled, but it runs its menu item's handler only while that item is enabled, so
  // the mode stays Select here.
  plat::clickButton(FBase->SpeedButtonPan);
  EXPECT_EQ(FBase->editor.modo, ToolMode::Select);
  FBase->MMPan->setEnabled(true);
  plat::clickButton(FBase->SpeedButtonPan);
  EXPECT_EQ(FBase->editor.modo, ToolMode::Pan);
}

TEST_F(StateTest, aLargerWindowRefitsTheModelToTheNewCanvas) {
  Model& m = FBase->model;
  openEightByFourGrid();
  // The canvas grows from 500 x 392 by 300 x 200 to 800 x 592, and the centre becomes (400, 296).
  FBase->resize(FBase->width() + 300, FBase->height() + 200);
  QApplication::processEvents();
  const QSize canvas = FBase->PaintBoxTela->size();
  EXPECT_EQ(canvas, QSize(800, 592));
  EXPECT_EQ(FBase->bmptela.size(), canvas);
  EXPECT_EQ(FBase->view.xcentro, 400);
  EXPECT_EQ(FBase->view.ycentro, 296);
  EXPECT_DOUBLE_EQ(FBase->view.asptela, 800.0 / 592.0);
  // The refit uses the new width: (800 - 60) / 8 = 92.5 px a unit.
  EXPECT_DOUBLE_EQ(FBase->view.esctela, (800 - 60) / 8.0);
  // The grid is 4 units tall and centred on ycentro, so its bottom row sits 2 * 92.5 = 185 px
  // below 296. x keeps the 30-pixel margin.
  EXPECT_EQ(QPoint(m.pgrid[1].xtela, m.pgrid[1].ytela), QPoint(30, 296 + 185));
  // The input tables stay at the right edge with their width.
  EXPECT_EQ(FBase->PanelTabEntr->geometry().right(), FBase->centralWidget()->width() - 1);
  // The input tables keep their width and stay against the right edge of the central widget.
  EXPECT_EQ(FBase->PanelTabEntr->width(), 169);
}

TEST_F(StateTest, aResizeWithoutAModelOnlyTakesTheNewCanvasSize) {
  FBase->resize(FBase->width() + 100, FBase->height());
  QApplication::processEvents();
  EXPECT_EQ(FBase->PaintBoxTela->width(), 600);
  EXPECT_EQ(FBase->view.xcentro, 300);
  EXPECT_FALSE(FBase->modelo);
  // Without a model no fit runs, so the scale stays 0. Only the canvas size and the centre, 600 /
  // 2 = 300, change.
  EXPECT_EQ(FBase->view.esctela, 0);
}

TEST_F(StateTest, zoomAndFitButtonsMoveTheViewAndTheFitLeavesTheToolMode) {
  Model& m = FBase->model;
  openEightByFourGrid();
  plat::clickButton(FBase->SpeedButtonZmais);
  EXPECT_DOUBLE_EQ(FBase->view.fzoom, 1.2);
  EXPECT_EQ(m.pgrid[1].xtela, 250 - 264);  // 4 units left of the centre at 66 px a unit
  plat::clickButton(FBase->SpeedButtonZmenos);
  EXPECT_DOUBLE_EQ(FBase->view.fzoom, 1.0);
  EXPECT_EQ(m.pgrid[1].xtela, 30);
  FBase->MMPanClick();
  // Moves the origin away from the centre so the fit below has something to undo.
  FBase->view.xorig += 40;
  plat::clickButton(FBase->SpeedButtonEnqATrab);
  EXPECT_EQ(FBase->editor.modo, ToolMode::Select);
  EXPECT_EQ(FBase->view.xorig, 250);
  // After the fit, (8, 4) lands at 30 + 8 * 55 = 470 across and 196 - 2 * 55 = 86 down.
  EXPECT_EQ(QPoint(m.pgrid[45].xtela, m.pgrid[45].ytela), QPoint(470, 86));
}

}  // namespace
}  // namespace framelab
