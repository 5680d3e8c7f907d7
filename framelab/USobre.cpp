/*
 * Builds the about box, stores it in FSobre and keeps it on top; closing it shows the main window
 * again.
 */
#include "framelab/USobre.h"

#include "framelab/UBase.h"

namespace framelab {

TFSobre* FSobre = nullptr;

TFSobre::TFSobre() : TForm(QStringLiteral("FSobre"), QStringLiteral("Kavrune 1.0"), 289, 188) {
  FSobre = this;
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void TFSobre::FormClose() {
  FBase->show();
}

}  // namespace framelab
