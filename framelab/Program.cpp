#include "framelab/Program.h"

#include <QApplication>
#include <QScreen>

#include "framelab/UBase.h"
#include "framelab/USobre.h"
#include "framelab/Uart.h"
#include "framelab/Ubar.h"
#include "framelab/Ucalc.h"
#include "framelab/Ucargc.h"
#include "framelab/Ucargd.h"
#include "framelab/Udcarg.h"
#include "framelab/Udxf.h"
#include "framelab/Ugrid.h"
#include "framelab/Ugrup.h"
#include "framelab/Umat.h"
#include "framelab/Uno.h"
#include "framelab/Upropr.h"
#include "framelab/Urestr.h"
#include "framelab/Usaid.h"
#include "framelab/Usec.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"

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
  plat::useSystemDecimalSeparator();
  plat::setAppTitle(QStringLiteral("Kavrune"));
  // The order matters: each window's creation reads the windows before it
  // (materials before sections, load cases before the load, display, node
  // and bar windows, the main window before all).
  new TFBase;
  new TFDxf;
  new TFMat;
  new TFSec;
  new TFGrup;
  new TFDcarg;
  new TFRestr;
  new TFNo;
  new TFBar;
  new TFCargc;
  new TFCargd;
  new TFArt;
  new TFPropr;
  new TFcalc;
  new TFSaid;
  new TFGrid;
  new TFSobre;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = FBase->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    FBase->move(frame.topLeft());
  }
  FBase->show();
}

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  start();
  const int code = app.exec();
  shutdown();
  return code;
}

}  // namespace framelab
