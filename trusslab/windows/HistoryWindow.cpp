#include "trusslab/windows/HistoryWindow.h"

#include <QEvent>
#include <QPushButton>

#include "platform/core/Numbers.h"
#include "platform/widgets/Guard.h"
#include "trusslab/windows/WorkingWindow.h"

namespace trusslab {

HistoryWindow* frmh = nullptr;

HistoryWindow::HistoryWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmh"));
  setWindowTitle(QStringLiteral("Historico"));
  setFont(windowFont());
  tabh = new plat::StringGrid(this);
  tabh->setObjectName(QStringLiteral("tabh"));
  tabh->setGeometry(8, 8, 204, 270);
  tabh->setColCount(4);
  tabh->setRowCount(15);
  tabh->setFixedRows(1);
  tabh->setFixedCols(1);
  tabh->setColWidths({10, 52, 58, 60});
  tabh->setDefaultRowHeight(18);
  tabh->setEditable(false);
  tabh->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  btVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  btVoltar->setObjectName(QStringLiteral("btVoltar"));
  btVoltar->setGeometry(72, 286, 75, 25);
  connect(btVoltar, &QPushButton::clicked, this, plat::guarded([this] { btVoltarClick(); }));
  resize(226, 341);
}

bool HistoryWindow::event(QEvent* e) {
  // Refilled whenever it comes forward; being shown counts too, for a desktop
  // that never activates windows.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
    plat::guard([this] { FormActivate(); });
  return QWidget::event(e);
}

void HistoryWindow::FormActivate() {
  const WorkingWindow& w = *frmcalcula;
  const int n = std::max(w.numnos, 0);
  const int m = std::max(w.numelem, 0);
  // A fresh table each time, tall enough for every node and bar.
  tabh->clearCells();
  tabh->setRowCount(std::max(15, n + m + 4));
  auto fixed6 = [](double v) { return plat::FormatFloat(QStringLiteral("0.000000"), v); };
  tabh->setCell(1, 1, QStringLiteral("    Nó"));
  tabh->setCell(2, 1, QStringLiteral("      Dx"));
  tabh->setCell(3, 1, QStringLiteral("      Dy"));
  for (int k = 1; k <= n; ++k) {
    tabh->setCell(1, k + 1, plat::IntToStr(k));
    tabh->setCell(2, k + 1, fixed6(w.results.desl(k).Dx));
    tabh->setCell(3, k + 1, fixed6(w.results.desl(k).Dy));
  }
  tabh->setCell(1, n + 3, QStringLiteral("Elementos"));
  tabh->setCell(2, n + 3, QStringLiteral("  Tensões"));
  for (int k = 1; k <= m; ++k) {
    tabh->setCell(1, n + 3 + k, plat::IntToStr(k));
    tabh->setCell(2, n + 3 + k, fixed6(w.results.esforco(k)));
  }
  // A force or displacement wider than its column widens it: a cut number
  // reads as another.
  tabh->fitColumnsToContents();
}

void HistoryWindow::btVoltarClick() {
  hide();
}

}  // namespace trusslab
