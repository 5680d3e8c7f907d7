#include "framelab/windows/Program.h"

#include <QApplication>
#include <QFont>
#include <QScreen>

#include "framelab/windows/AboutBox.h"
#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/BarWindow.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/DxfImportDialog.h"
#include "framelab/windows/GridDialog.h"
#include "framelab/windows/GroupsDialog.h"
#include "framelab/windows/HingeDialog.h"
#include "framelab/windows/LoadCasesDialog.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/NodalLoadDialog.h"
#include "framelab/windows/NodeWindow.h"
#include "framelab/windows/ResultTablesWindow.h"
#include "framelab/windows/SectionsDialog.h"
#include "framelab/windows/SupportDialog.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Dialogs.h"

namespace framelab {

namespace {

template <class T>
void destroy(T*& window) {
  delete window;
  window = nullptr;
}

}  // namespace

void shutdown() {
  // The reverse of the creation order: later windows read earlier ones.
  destroy(FSobre);
  destroy(FGrid);
  destroy(FSaid);
  destroy(Fcalc);
  destroy(FPropr);
  destroy(FArt);
  destroy(FCargd);
  destroy(FCargc);
  destroy(FBar);
  destroy(FNo);
  destroy(FRestr);
  destroy(FDcarg);
  destroy(FGrup);
  destroy(FSec);
  destroy(FMat);
  destroy(FDxf);
  destroy(FBase);
}

void start() {
  shutdown();
  plat::prepareQt();
  plat::setAppTitle(QStringLiteral("Kavrune"));
  // The windows' stored layouts place their captions for the Windows
  // desktop's small dialog face; in the wider default face radio items, group
  // and tab captions ran past their controls and showed cut.
  QFont face(QStringLiteral("Liberation Sans"));
  face.setPixelSize(11);
  QApplication::setFont(face);
  // The order matters: each window's creation reads the windows before it
  // (materials before sections, load cases before the load, display, node
  // and bar windows, the main window before all).
  new MainWindow;
  new DxfImportDialog;
  new MaterialsDialog;
  new SectionsDialog;
  new GroupsDialog;
  new LoadCasesDialog;
  new SupportDialog;
  new NodeWindow;
  new BarWindow;
  new NodalLoadDialog;
  new BarLoadDialog;
  new HingeDialog;
  new DisplayOptionsDialog;
  new AnalysisOwner;
  new ResultTablesWindow;
  new GridDialog;
  new AboutBox;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = FBase->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    FBase->move(frame.topLeft());
  }
  FBase->show();
}

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  // Before the windows are made: they show numbers under it.
  plat::useSystemDecimalSeparator();
  start();
  const int code = app.exec();
  shutdown();
  return code;
}

}  // namespace framelab
