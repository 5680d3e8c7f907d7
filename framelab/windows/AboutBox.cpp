#include "framelab/windows/AboutBox.h"

#include "framelab/windows/MainWindow.h"

namespace framelab {

AboutBox* FSobre = nullptr;

AboutBox::AboutBox() : FormBase(QStringLiteral("FSobre"), QStringLiteral("Kavrune 1.0"), 289, 188) {
  FSobre = this;
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void AboutBox::FormClose() {
  FBase->show();
}

}  // namespace framelab
