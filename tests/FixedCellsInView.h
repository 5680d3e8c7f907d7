// Checks that a grid's fixed rows and columns stay in view, drawn as they
// were, however far the grid is scrolled, that the rows and columns beside
// them show whole at the end of the scroll, and that a point on them is the
// fixed cell drawn there.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTableView>

namespace fixedcells {

// A grab's pixels, whatever its format.
inline QImage pixels(const QPixmap& grab) {
  return grab.toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of `part` of the grid's viewport, `part` in viewport coordinates.
inline QImage shot(QTableView* grid, const QRect& part) {
  return pixels(grid->grab(part.translated(grid->viewport()->geometry().topLeft())));
}

inline void scrollTo(QTableView* grid, bool right, bool down) {
  grid->horizontalScrollBar()->setValue(right ? grid->horizontalScrollBar()->maximum() : 0);
  grid->verticalScrollBar()->setValue(down ? grid->verticalScrollBar()->maximum() : 0);
}

// Scrolled to its end, the first row under the fixed rows (of height `h`)
// and the first column beside the fixed columns (of width `w`) start where
// those end, and the last row and column show whole: no strip of a cut row
// shows under the headers. Before, the end of a scroll lined the last row
// up with the bottom and cut the row under the headers.
inline void expectWholeBesideFixed(QTableView* grid, int h, int w) {
  const QRect port = grid->viewport()->rect();
  const int lastRow = grid->model()->rowCount() - 1;
  const int lastCol = grid->model()->columnCount() - 1;
  if (h < port.height() && grid->rowAt(h) >= 0) {
    EXPECT_EQ(grid->rowViewportPosition(grid->rowAt(h)), h)
        << "row " << grid->rowAt(h) << " cut under the fixed rows";
    EXPECT_GE(grid->rowViewportPosition(lastRow), h);
    EXPECT_LE(grid->rowViewportPosition(lastRow) + grid->rowHeight(lastRow), port.height());
  }
  if (w < port.width() && grid->columnAt(w) >= 0) {
    EXPECT_EQ(grid->columnViewportPosition(grid->columnAt(w)), w)
        << "column " << grid->columnAt(w) << " cut beside the fixed columns";
    EXPECT_GE(grid->columnViewportPosition(lastCol), w);
    EXPECT_LE(grid->columnViewportPosition(lastCol) + grid->columnWidth(lastCol), port.width());
  }
}

// `grid` is shown and holds more rows than it shows; it is left scrolled to
// its last row and column.
inline void expectStayInView(QTableView* grid, int fixedRows, int fixedCols) {
  ASSERT_NE(grid, nullptr);
  SCOPED_TRACE(grid->objectName().toStdString());
  ASSERT_TRUE(grid->isVisible());
  int h = 0, w = 0;
  for (int r = 0; r < fixedRows; ++r) h += grid->rowHeight(r);
  for (int c = 0; c < fixedCols; ++c) w += grid->columnWidth(c);
  const QRect port = grid->viewport()->rect();
  const QRect rows(0, 0, port.width(), h), cols(0, 0, w, port.height()), corner(0, 0, w, h);

  // Unscrolled, the grid shows what it draws itself: the viewport's own drawing.
  scrollTo(grid, false, false);
  const QImage home = shot(grid, port);
  EXPECT_EQ(home, pixels(grid->viewport()->grab()));
  // Scrolled one way only, the fixed cells that do not scroll that way are
  // the grid's own drawing too.
  scrollTo(grid, true, false);
  const QImage across = shot(grid, port);
  scrollTo(grid, false, true);
  EXPECT_GT(grid->verticalScrollBar()->value(), 0);
  const QImage down = shot(grid, port);
  // The fixed columns below the fixed rows show the rows the grid draws
  // beside them, at the end of the scroll too.
  const QRect colsBelow(0, h, w, port.height() - h);
  if (w > 0) {
    EXPECT_EQ(down.copy(colsBelow), pixels(grid->viewport()->grab(colsBelow)));
  }
  // What the grid itself draws there now, the fixed rows being scrolled away.
  const QImage under = pixels(grid->viewport()->grab(rows));
  scrollTo(grid, true, true);
  const QImage end = shot(grid, port);
  expectWholeBesideFixed(grid, h, w);
  if (h > 0) {
    EXPECT_EQ(end.copy(rows), across.copy(rows));
    EXPECT_NE(down.copy(rows), under);
  }
  if (w > 0) {
    EXPECT_EQ(end.copy(cols), down.copy(cols));
  }
  if (h > 0 && w > 0) {
    EXPECT_EQ(end.copy(corner), home.copy(corner));
  }

  // A point on a fixed cell is that cell, drawn at its place; past them,
  // the cells scrolled into view.
  const int firstRow = grid->rowAt(h + 2), firstCol = grid->columnAt(w + 2);
  for (int r = 0, y = 0; r < fixedRows; y += grid->rowHeight(r++)) {
    const QModelIndex cell = grid->indexAt(QPoint(w + 2, y + 2));
    EXPECT_EQ(cell.row(), r);
    EXPECT_EQ(cell.column(), firstCol);
    const QRect drawn = grid->visualRect(cell);
    EXPECT_EQ(drawn.top(), y);
    EXPECT_EQ(grid->indexAt(drawn.bottomRight()), cell);
  }
  for (int c = 0, x = 0; c < fixedCols; x += grid->columnWidth(c++)) {
    const QModelIndex cell = grid->indexAt(QPoint(x + 2, h + 2));
    EXPECT_EQ(cell.row(), firstRow);
    EXPECT_EQ(cell.column(), c);
    const QRect drawn = grid->visualRect(cell);
    EXPECT_EQ(drawn.left(), x);
    EXPECT_EQ(grid->indexAt(drawn.bottomRight()), cell);
  }
  const QModelIndex first = grid->indexAt(QPoint(w + 2, h + 2));
  EXPECT_EQ(first.row(), firstRow);
  EXPECT_EQ(first.column(), firstCol);
  EXPECT_GT(firstRow, fixedRows);
}

}  // namespace fixedcells
