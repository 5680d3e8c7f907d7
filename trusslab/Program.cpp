#include "trusslab/Program.h"

#include <QApplication>
#include <QWidget>

#include "platform/Dialogs.h"
#include "platform/Numbers.h"

namespace trusslab {

void start() {
  plat::useSystemDecimalSeparator();
  plat::setAppTitle(QStringLiteral("Quenara Software"));
  auto* start = new QWidget;
  start->setObjectName(QStringLiteral("frmApresentacao"));
  start->resize(400, 300);
  start->show();
}

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  start();
  return app.exec();
}

}  // namespace trusslab
