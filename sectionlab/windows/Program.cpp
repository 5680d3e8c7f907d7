#include "sectionlab/windows/Program.h"

#include <QApplication>

#include "platform/core/Numbers.h"
#include "platform/widgets/Dialogs.h"
#include "sectionlab/windows/SectionWindow.h"

namespace sectionlab {

void start() {
  plat::prepareQt();
  plat::useSystemDecimalSeparator();
  // Captions the error box. The program has no title of its own, so it goes
  // by the name of its executable.
  plat::setAppTitle(QStringLiteral("sectionlab"));
  Form1 = new SectionWindow;
  Form1->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(Form1, &QObject::destroyed, [] { Form1 = nullptr; });
  Form1->show();
  Form1->activateWindow();
}

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  start();
  return app.exec();
}

}  // namespace sectionlab
