/*
 * Writes the main window's node and bar tables row by row from the model, along with the captions
 * that give their totals and the sections dialog's use count. Most cells go through setCellText,
 * which leaves a cell alone when it already shows the text.
 */
#include "framelab/windows/InputTableRows.h"

#include <QGroupBox>

#include "framelab/windows/MainWindow.h"
#include "framelab/windows/SectionsDialog.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"

namespace framelab {

namespace {

const QString kCoordMask = QStringLiteral("0.000");

// Rewriting a cell with the text it already shows still costs the table a
// repaint of it; a deletion rewrites whole tables, most of them unchanged.
void setCellText(plat::StringGrid* g, int col, int row, const QString& text) {
  if (g->cell(col, row) != text) g->setCell(col, row, text);
}

}  // namespace

void WriteNodeRow(MainWindow& w, int k) {
  plat::StringGrid* g = w.StringGridNo;
  // The table only grows here, to hold row k: with 3 rows, k = 5 makes it 6 rows.
  if (g->rowCount() < k + 1) g->setRowCount(k + 1);
  const TNo& n = w.model.nos[k];
  setCellText(g, 0, k, plat::IntToStr(k));
  // Coordinates are written with three decimals, so an x of 2.5 is written as 2.500.
  setCellText(g, 1, k, plat::FormatFloat(kCoordMask, n.x));
  setCellText(g, 2, k, plat::FormatFloat(kCoordMask, n.y));
}

void WriteBarRow(MainWindow& w, int k) {
  plat::StringGrid* g = w.StringGridBar;
  if (g->rowCount() < k + 1) g->setRowCount(k + 1);
  const TBar& b = w.model.barras[k];
  setCellText(g, 0, k, plat::IntToStr(k));
  setCellText(g, 1, k, plat::IntToStr(b.noi));
  setCellText(g, 2, k, plat::IntToStr(b.nof));
}

void ClearRowsAfter(plat::StringGrid* grid, int last) {
  // Rows from last + 1 onward are emptied: with last = 4 and 10 rows, rows 5 to 9 are emptied.
  for (int r = last + 1; r < grid->rowCount(); ++r)
    for (int c = 0; c < grid->colCount(); ++c) setCellText(grid, c, r, QString());
}

void ClearNodeRow(MainWindow& w, int k) {
  // These cells are written directly, even when they are already empty.
  w.StringGridNo->setCell(0, k, QString());
  w.StringGridNo->setCell(1, k, QString());
  w.StringGridNo->setCell(2, k, QString());
}

void WriteNodeCount(MainWindow& w) {
  w.GroupBoxNo->setTitle(QStringLiteral("No. total de nós: %1 ").arg(w.model.nnos()));
}

void WriteBarCount(MainWindow& w) {
  w.GroupBoxBar->setTitle(QStringLiteral("No. total de barras: %1 ").arg(w.model.nbarras()));
}

void WriteSectionUsage(MainWindow& w, int s) {
  // The status bar changes only when s is the section the dialog is showing.
  if (s != FSec->secatual) return;
  FSec->StatusBarSec->setPanelText(0, QStringLiteral("No. de barras que utilizam esta seção = ") +
                                          plat::IntToStr(w.model.secoes[s].nuti));
}

}  // namespace framelab
