#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
class QAbstractButton;
class QMenu;

namespace plat {

class FixedCells;

// The face of the grids: Liberation Sans, 11 pixels (8 points), made to the
// widths of the common Windows sans-serif face, so that a text fits a column
// of the stored width as it did on the Windows desktop.
QFont gridFont();
// A cell's text starts this many pixels in from the cell's left and top edges.
constexpr int kGridTextInset = 2;

// A string grid as Windows programs use it: the row and column counts
// include the fixed (header) rows and columns, cells are addressed
// (column, row) and hold text. Fixed cells are grey and not editable; no Qt
// headers are shown, the fixed rows are the headers, and they stay in view
// (the fixed rows at the top, the fixed columns at the left) however far the
// other cells are scrolled. Text is drawn kGridTextInset pixels into its cell
// in gridFont(), cut at the cell's edge, never elided. It scrolls by whole
// rows and columns, to its very end too, so the cells beside the fixed ones
// always show whole. The texts live in a light model of the grid's own, so
// a table of tens of thousands of rows fills, row by row, without a signal
// or an item per cell.
class StringGrid : public QTableView {
  Q_OBJECT
 public:
  explicit StringGrid(QWidget* parent = nullptr);
  ~StringGrid() override;

  int colCount() const;
  void setColCount(int n);
  int rowCount() const;
  void setRowCount(int n);
  int fixedRows() const;
  int fixedCols() const;
  void setFixedRows(int n);
  void setFixedCols(int n);
  // The widths of the first columns, in order; each is also the narrowest
  // its column becomes when fitted to its texts.
  void setColWidths(std::initializer_list<int> widths);
  void setColWidth(int col, int width);
  void setDefaultRowHeight(int pixels);
  void setEditable(bool editable);
  // Widens each column to its widest text (header cells included) so that
  // no pixel of a text is cut; a column never becomes narrower than its set
  // width, and one whose texts fit that width keeps it.
  void fitColumnsToContents();

  QString cell(int col, int row) const;
  void setCell(int col, int row, const QString& text);
  // Per-cell font colour, as the grid pack's cell fonts allow.
  void setCellFontColor(int col, int row, const QColor& color);
  QColor cellFontColor(int col, int row) const;
  // Empties every cell's text; the counts stay.
  void clearCells();

  // The current cell, row first as Qt's table widget has it; -1 for none.
  void setCurrentCell(int row, int col);
  int currentRow() const;
  int currentColumn() const;

  // A point on the fixed rows or columns is the fixed cell drawn there.
  QModelIndex indexAt(const QPoint& pos) const override;
  QRect visualRect(const QModelIndex& index) const override;
  // Also scrolls a cell out from under the fixed rows and columns.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 signals:
  // A cell's text changed, written by the program or by an edit.
  void cellChanged(int row, int column);
  void cellClicked(int row, int column);
  void currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;

 private:
  class Cells;
  // Tells the views of a written cell when they may be showing it.
  void written(int col, int row);
  Cells* cells_ = nullptr;
  FixedCells* fixed_ = nullptr;
  QVector<int> setWidths_;
};

// A read-only string grid whose texts are not stored: a function gives the
// text of a cell whenever the grid draws it or is asked for it, so a table
// of tens of thousands of rows fills at once and formats only the rows in
// view. Counts, addressing (column, row), fixed cells, face and drawing are
// those of a StringGrid holding the same texts; cells are never editable.
class ComputedGrid : public QTableView {
  Q_OBJECT
 public:
  using Source = std::function<QString(int col, int row)>;

  explicit ComputedGrid(QWidget* parent = nullptr);
  ~ComputedGrid() override;

  int colCount() const;
  void setColCount(int n);
  int rowCount() const;
  void setRowCount(int n);
  int fixedRows() const;
  int fixedCols() const;
  void setFixedRows(int n);
  void setFixedCols(int n);
  void setColWidths(std::initializer_list<int> widths);
  void setColWidth(int col, int width);
  void setDefaultRowHeight(int pixels);
  // As StringGrid's: every cell's text is asked for once.
  void fitColumnsToContents();
  // The same from the fixed rows and `rows` alone, for a table too long to
  // format every cell, whose source knows the rows that hold the widest
  // text of each column. Rows outside the counts are passed over.
  void fitColumnsToRows(const std::vector<int>& rows);

  // The text the source gives for a cell inside the counts; "" elsewhere.
  QString cell(int col, int row) const;
  // The texts come from `source` from now on (none: every cell empty).
  void setSource(Source source);
  // What the source reads has changed: the cells in view are drawn again.
  void textsChanged();

  QModelIndex indexAt(const QPoint& pos) const override;
  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;

 private:
  class Model;
  Model* model_;
  FixedCells* fixed_ = nullptr;
  QVector<int> setWidths_;
};

// A status bar of fixed-width text panels (the last one takes the rest).
class StatusPanels : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusPanels(QWidget* parent = nullptr);
  void setPanels(std::initializer_list<int> widths);
  int panelCount() const { return panels_.size(); }
  QString panelText(int i) const;
  void setPanelText(int i, const QString& text);

 private:
  QVector<QLabel*> panels_;
};

// Makes a menu follow its item (its menuAction) and only its item. Qt writes
// a menu's enabled state into its item whenever the menu is enabled or
// disabled with its window or its parent menu, so disabling a window around
// a dialog, or a menu holding submenus, switched items off for good. Tied,
// the item keeps what the program gave it, and the menu is usable exactly
// while its item is on and its window and parent menu take input.
void tieMenuToItem(QMenu* menu);

// Runs a menu item's command as a click would: only while the item itself is
// enabled, whatever its parent menu's state.
void clickAction(QAction* action);

// Runs a button's click handler while the button itself is enabled, even when
// its window is disabled (QAbstractButton::click would then do nothing).
// A checkable button in an exclusive group becomes checked; another toggles.
void clickButton(QAbstractButton* button);

// Whether the widget itself was left enabled, whatever its parents are.
bool ownEnabled(const QWidget* widget);

// Fixes the client area of a window to the layout's size.
void setFixedClientSize(QWidget* window, int width, int height);

// A text as a list, combo, grid or caption shows it: its first `limit`
// characters, then "…", when it is longer (a surrogate pair is never split,
// so a cut may keep one character less). A control lays out and measures the
// whole of each item's text, which for a text of megabytes takes seconds,
// again on every fill.
QString shownText(const QString& text, qsizetype limit);

}  // namespace plat
