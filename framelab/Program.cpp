#include "framelab/Program.h"

#include <QApplication>
#include <QMainWindow>

#include "platform/Dialogs.h"
#include "platform/Numbers.h"

namespace framelab {

void start() {
  plat::useSystemDecimalSeparator();
  plat::setAppTitle(QStringLiteral("Kavrune"));
  auto* base = new QMainWindow;
  base->setObjectName(QStringLiteral("FBase"));
  base->setWindowTitle(QStringLiteral("Kavrune 1.0"));
  base->resize(640, 480);
  base->show();
}

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  start();
  return app.exec();
}

}  // namespace framelab
