#include "trusslab/Program.h"

#include <QApplication>

#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "trusslab/Unit3.h"
#include "trusslab/Unit5.h"
#include "trusslab/untApresentacao.h"
#include "trusslab/untHistorico.h"
#include "trusslab/untSobre.h"

namespace trusslab {

void start() {
  plat::useSystemDecimalSeparator();
  plat::setAppTitle(QStringLiteral("Quenara Software"));
  // A second start (tests) begins again with fresh windows.
  delete frmSobre;
  delete frmh;
  delete frmdesenho;
  delete frmcalcula;
  delete frmApresentacao;
  frmApresentacao = new TfrmApresentacao;
  frmcalcula = new Tfrmcalcula;
  frmdesenho = new Tfrmdesenho;
  frmh = new Tfrmh;
  frmSobre = new TfrmSobre;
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
