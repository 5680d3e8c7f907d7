/*
 * Creates the main form, clears the global Form1 when the closed form is destroyed, and runs Qt's
 * event loop until the application quits.
 */
#include "sectionlab/Program.h"

#include <QApplication>

#include "platform/Numbers.h"
#include "sectionlab/geom1.h"

namespace sectionlab {

void start() {
  plat::useSystemDecimalSeparator();
  Form1 = new TForm1;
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
