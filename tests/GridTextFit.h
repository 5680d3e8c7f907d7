// Checks that the texts a grid shows fit their columns whole, measured with
// the grid's own face and metrics, text starting plat::kGridTextInset pixels
// into the cell, as the cells draw it: at the stored widths for the texts
// listed, and, for every text a filled grid holds, at the widths the grid
// took for them, down to the pixels of the widest text of each column.
#pragma once

#include <gtest/gtest.h>

#include <QBrush>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStringList>
#include <QTableView>
#include <vector>

#include "platform/widgets/Controls.h"

namespace gridfit {

struct Column {
  int col;
  QStringList widest;  // the widest texts the column shows
};

inline void expectFits(const QTableView* grid, const std::vector<Column>& columns) {
  ASSERT_NE(grid, nullptr);
  const QFontMetrics fm(grid->font());
  EXPECT_EQ(QFontInfo(grid->font()).family(), QStringLiteral("Liberation Sans"));
  for (const Column& c : columns)
    for (const QString& text : c.widest)
      EXPECT_LE(plat::kGridTextInset + fm.horizontalAdvance(text), grid->columnWidth(c.col))
          << grid->objectName().toStdString() << " column " << c.col << " \"" << text.toStdString()
          << "\"";
}

// The pixels a text takes in a cell: its inset, its advance or its ink,
// whichever reaches farther, and the grid line at the column's last pixel.
inline int neededWidth(const QTableView* grid, const QString& text) {
  const QFontMetrics fm(grid->font());
  const int ink = text.isEmpty() ? 0 : fm.boundingRect(text).right() + 1;
  return plat::kGridTextInset + std::max(fm.horizontalAdvance(text), ink) +
         (grid->showGrid() ? 1 : 0);
}

// The cell at (col, row) scrolled into view and grabbed, and the same text
// drawn alone on the cell's background with room to spare: the same pixels,
// and the text's ink ends inside the cell.
inline void expectDrawnWhole(QTableView* grid, int col, int row) {
  const QModelIndex index = grid->model()->index(row, col);
  const QString text = index.data().toString();
  SCOPED_TRACE(testing::Message() << grid->objectName().toStdString() << " (" << col << ", " << row
                                  << ") \"" << text.toStdString() << "\"");
  QCoreApplication::processEvents();  // the grid laid out for its new widths
  // Drawn as any cell is, not as the current or a selected one.
  grid->selectionModel()->clear();
  grid->scrollTo(index);
  const QRect cell = grid->visualRect(index);
  ASSERT_TRUE(grid->viewport()->rect().contains(cell))
      << cell.x() << "," << cell.y() << " " << cell.width() << "x" << cell.height() << " in "
      << grid->viewport()->width() << "x" << grid->viewport()->height();
  const QImage shown = grid->grab(cell.translated(grid->viewport()->geometry().topLeft()))
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  QImage alone(cell.width() + 200, cell.height(), QImage::Format_RGB32);
  alone.fill(shown.pixel(0, 0));
  {
    QPainter p(&alone);
    p.setFont(grid->font());
    const QVariant colour = index.data(Qt::ForegroundRole);
    p.setPen(colour.isValid() ? colour.value<QBrush>().color()
                              : grid->palette().color(QPalette::Text));
    p.drawText(
        QPoint(plat::kGridTextInset, plat::kGridTextInset + QFontMetrics(grid->font()).ascent()),
        text);
  }
  int inkRight = -1;
  for (int y = 0; y < alone.height(); ++y)
    for (int x = 0; x < alone.width(); ++x)
      if (alone.pixel(x, y) != alone.pixel(0, 0)) inkRight = std::max(inkRight, x);
  EXPECT_LT(inkRight, cell.width()) << "the last glyph runs past the cell";
  EXPECT_EQ(shown, alone.copy(0, 0, cell.width(), cell.height()));
}

// Every text of a filled grid fits its column as it now is, and the widest
// text of each column is drawn whole (when `drawn`: a column wider than the
// room beside the fixed ones shows whole only scrolled across in parts).
inline void expectEveryTextWhole(QTableView* grid, bool drawn = true) {
  ASSERT_NE(grid, nullptr);
  const QAbstractItemModel* m = grid->model();
  for (int c = 0; c < m->columnCount(); ++c) {
    int widestRow = -1, widest = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
      const QString text = m->index(r, c).data().toString();
      const int needed = neededWidth(grid, text);
      EXPECT_LE(needed, grid->columnWidth(c)) << grid->objectName().toStdString() << " (" << c
                                              << ", " << r << ") \"" << text.toStdString() << "\"";
      if (!text.isEmpty() && needed > widest) {
        widest = needed;
        widestRow = r;
      }
    }
    if (drawn && widestRow >= 0) expectDrawnWhole(grid, c, widestRow);
  }
}

}  // namespace gridfit
