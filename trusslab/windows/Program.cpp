#include "trusslab/windows/Program.h"

#include <QApplication>

#include "platform/core/Numbers.h"
#include "platform/widgets/Dialogs.h"
#include "trusslab/windows/AboutBox.h"
#include "trusslab/windows/DrawingWindow.h"
#include "trusslab/windows/HistoryWindow.h"
#include "trusslab/windows/SplashWindow.h"
#include "trusslab/windows/WorkingWindow.h"

namespace trusslab {

void start() {
  plat::prepareQt();
  plat::useSystemDecimalSeparator();
  plat::setAppTitle(QStringLiteral("Quenara Software"));
  // A second start (tests) begins again with fresh windows.
  delete frmSobre;
  delete frmh;
  delete frmdesenho;
  delete frmcalcula;
  delete frmApresentacao;
  frmApresentacao = new SplashWindow;
  frmcalcula = new WorkingWindow;
  frmdesenho = new DrawingWindow;
  frmh = new HistoryWindow;
  frmSobre = new AboutBox;
  // The working window is there from the start, under the start-up picture.
  frmcalcula->show();
  frmApresentacao->show();
  frmApresentacao->raise();
}

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  start();
  return app.exec();
}

}  // namespace trusslab
