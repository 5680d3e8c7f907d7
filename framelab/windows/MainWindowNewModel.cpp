// The two "Novo modelo" commands of the main window: a drawing grid or a
// DXF drawing, both started by one sequence that "Abrir..." shares.
#include <QAction>

#include "framelab/windows/DxfImportDialog.h"
#include "framelab/windows/GridDialog.h"
#include "framelab/windows/MainWindow.h"

namespace framelab {

void MainWindow::connectNewModelCommands() {
  connectItem(MMDesenho, &MainWindow::MMDesenhoClick);
  connectItem(MMImportarDXF, &MainWindow::MMImportarDXFClick);
}

void MainWindow::PrepareNewModel() {
  LeaveToolMode();
  if (!modelo) return;  // already the no-model state
  AskToSave();
  ResetAllWindows();
}

void MainWindow::StartNewModel(FormBase* dialog) {
  PrepareNewModel();
  dialog->ShowOverMainWindow();
}

void MainWindow::MMDesenhoClick() {
  StartNewModel(FGrid);
}

void MainWindow::MMImportarDXFClick() {
  StartNewModel(FDxf);
}

}  // namespace framelab
