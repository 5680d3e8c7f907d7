#include "sectionlab/Program.h"

#include <QApplication>
#include <QWidget>

#include "platform/Numbers.h"

namespace sectionlab {

void start() {
  plat::useSystemDecimalSeparator();
  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("Form1"));
  form->resize(640, 480);
  form->show();
}

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  start();
  return app.exec();
}

}  // namespace sectionlab
