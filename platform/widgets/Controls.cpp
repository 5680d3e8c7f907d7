#include "platform/widgets/Controls.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <optional>

namespace plat {
namespace {
const QColor kFixedBackground(240, 240, 240);

// Draws a cell as a Windows string grid does: its text 2 pixels in from the
// cell's left and top edges, cut at the cell's edge, never shortened with an
// ellipsis. Background, selection and focus are the style's.
class GridCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (text.isEmpty()) return;
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(opt.font);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QPoint(option.rect.left() + kGridTextInset,
                             option.rect.top() + kGridTextInset + QFontMetrics(opt.font).ascent()),
                      text);
    painter->restore();
  }
};
// The look and behaviour both kinds of string grid share.
void setUpGridView(QTableView* view) {
  view->setFont(gridFont());
  view->setItemDelegate(new GridCellDelegate(view));
  view->setTextElideMode(Qt::ElideNone);
  view->setWordWrap(false);
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->verticalHeader()->setMinimumSectionSize(8);
  view->horizontalHeader()->setMinimumSectionSize(4);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->verticalHeader()->setDefaultSectionSize(24);
}

// A column's set width, the narrowest it becomes when fitted to its texts.
void setGivenWidth(QTableView* view, QVector<int>& setWidths, int col, int width) {
  if (col < 0) return;
  if (setWidths.size() <= col) setWidths.resize(col + 1, -1);
  setWidths[col] = width;
  view->setColumnWidth(col, width);
}

// The widths of the first columns, in order; the others keep theirs.
void setColumnWidths(QTableView* view, QVector<int>& setWidths, std::initializer_list<int> widths) {
  int c = 0;
  for (int w : widths) setGivenWidth(view, setWidths, c++, w);
}

// The pixels a text needs in a grid's column: its inset, its advance (or
// its ink, where the last glyph reaches past its advance) and the grid line
// that takes the column's last pixel. A number's width does not depend on
// its digits when the face has one advance for all ten and kerns them all
// alike, so numbers are measured once per shape ("-0000.000"): a table of
// a hundred thousand values costs a few hundred measurements.
class TextWidths {
 public:
  TextWidths(const QFont& font, bool gridLine)
      : fm_(font), margins_(kGridTextInset + (gridLine ? 1 : 0)), fold_(digitsAlike(font)) {}

  int of(const QString& text) {
    if (text.isEmpty()) return 0;
    key_.resize(text.size());
    bool folded = fold_;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text[i];
      if (c.isDigit() && c.unicode() < 128) {
        key_[i] = QLatin1Char('0');
      } else {
        key_[i] = c;
        if (!kNumberMarks.contains(c)) folded = false;
      }
    }
    const QString& shape = folded ? key_ : text;
    auto known = widths_.constFind(shape);
    int advance;
    if (known != widths_.cend()) {
      advance = *known;
    } else {
      advance = fm_.horizontalAdvance(shape);
      widths_.insert(shape, advance);
    }
    return margins_ + advance + overhang(text.back());
  }

 private:
  // What numbers hold besides digits.
  static inline const QString kNumberMarks = QStringLiteral(".,-+Ee ");

  // How far a glyph's ink reaches past its advance.
  int overhang(QChar c) {
    auto known = overhangs_.constFind(c);
    if (known != overhangs_.cend()) return *known;
    const int past = std::max(0, -fm_.rightBearing(c));
    overhangs_.insert(c, past);
    return past;
  }

  // Whether a text measures as its digits turned into zeros: every digit
  // has the zero's advance, and beside a digit or a mark of a number every
  // digit takes the zero's room. Checked once per face.
  static bool digitsAlike(const QFont& font) {
    static QHash<QString, bool> checked;
    const QString face = font.key();
    auto known = checked.constFind(face);
    if (known != checked.cend()) return *known;
    const QFontMetrics fm(font);
    const QString digits = QStringLiteral("0123456789");
    const QString neighbours = digits + kNumberMarks;
    const QChar zero = QLatin1Char('0');
    bool alike = true;
    for (QChar d : digits) {
      if (fm.horizontalAdvance(d) != fm.horizontalAdvance(zero)) alike = false;
      for (QChar n : neighbours) {
        if (!alike) break;
        alike = fm.horizontalAdvance(QString(n) + d) == fm.horizontalAdvance(QString(n) + zero) &&
                fm.horizontalAdvance(QString(d) + n) == fm.horizontalAdvance(QString(zero) + n);
      }
    }
    checked.insert(face, alike);
    return alike;
  }

  QFontMetrics fm_;
  int margins_;
  bool fold_;
  QString key_;
  QHash<QString, int> widths_;
  QHash<QChar, int> overhangs_;
};

// Widens the columns of `view` to the texts `text` gives for its cells,
// each column no narrower than its set width (or, never set, the width it
// had when first fitted).
void fitColumns(QTableView* view, QVector<int>& setWidths, const std::vector<int>& rows, int cols,
                const std::function<QString(int col, int row)>& text) {
  if (setWidths.size() < cols) setWidths.resize(cols, -1);
  TextWidths widths(view->font(), view->showGrid());
  for (int c = 0; c < cols; ++c) {
    if (setWidths[c] < 0) setWidths[c] = view->columnWidth(c);
    int needed = setWidths[c];
    for (int r : rows) needed = std::max(needed, widths.of(text(c, r)));
    if (view->columnWidth(c) != needed) view->setColumnWidth(c, needed);
  }
}

std::vector<int> allRows(int count) {
  std::vector<int> rows(static_cast<size_t>(std::max(count, 0)));
  for (int r = 0; r < count; ++r) rows[static_cast<size_t>(r)] = r;
  return rows;
}

// Scrolling by whole rows beside fixed rows (and by whole columns beside
// fixed columns): scroll position v shows the scrollable row v + 1 (the
// first row after the fixed ones being row 1) whole, right under the fixed
// rows, and the range ends where the last row shows whole, as the Windows
// grid's top row does. Qt's own per-item scroll puts row v at the top of
// the viewport, under the fixed rows, which hides a row of another height
// only in part, and lines the last row up with the bottom at the end of the
// range, which cut the row under the headers to a strip of digits.
// Scrolled per pixel, a grid scrolls as Qt does.
struct WholeItems {
  QHeaderView* header;
  QScrollBar* bar;
  QAbstractItemView::ScrollMode mode;
  int fixed;  // fixed rows or columns

  bool perItem() const { return mode == QAbstractItemView::ScrollPerItem; }
  int fixedCount() const { return std::clamp(fixed, 0, header->count()); }

  // Whether every row after the fixed ones fits beside them in `port`.
  bool fitsWhole(int port) const {
    const int count = header->count(), f = fixedCount();
    for (int k = 0; k < f; ++k) port -= header->sectionSize(k);
    for (int k = f; k < count; ++k)
      if (header->sectionSize(k) > port) return false;
    return true;
  }

  // The range that ends with the last row whole in `port` pixels.
  void setRange(int port) const {
    if (!perItem()) return;
    const int count = header->count(), f = fixedCount();
    int room = port, fit = 0;
    for (int k = 0; k < f; ++k) room -= header->sectionSize(k);
    for (int k = count - 1; k >= f; --k) {
      room -= header->sectionSize(k);
      if (room < 0) break;
      ++fit;
    }
    const int last = std::max(0, count - f - std::max(fit, 1));
    if (bar->minimum() != 0 || bar->maximum() != last) bar->setRange(0, last);
  }

  // The offset that puts the scroll position's row right after the fixed
  // ones; true when it had to be moved there.
  bool align() const {
    if (!perItem()) return false;
    const int count = header->count(), f = fixedCount();
    const int first = f + bar->value();
    if (first >= count) return false;
    const int at = header->sectionPosition(first) - header->sectionPosition(f);
    if (header->offset() == at) return false;
    header->setOffset(at);
    return true;
  }
};
// A fixed cell is never the current one, as on the Windows desktop: a grid
// that gets the focus with a header current (or none) takes its first cell
// that is not fixed, so no header is drawn focused and typing reaches a
// cell. A grid of fixed cells only has no current cell.
void leaveFixedCells(QTableView* view, int fixedRows, int fixedCols) {
  const QModelIndex current = view->currentIndex();
  if (!current.isValid() || current.row() < fixedRows || current.column() < fixedCols) {
    const QAbstractItemModel* m = view->model();
    const bool free = fixedRows < m->rowCount() && fixedCols < m->columnCount();
    view->selectionModel()->setCurrentIndex(free ? m->index(fixedRows, fixedCols) : QModelIndex(),
                                            QItemSelectionModel::NoUpdate);
  }
}

// One of the views laid over a grid's viewport to draw its fixed cells. It
// shows the grid's own model and selection with the grid's face and
// delegate, so a cell looks exactly as the grid draws it; it takes no input
// (a click falls through to the grid, which maps it to the fixed cell drawn
// there) and counts as focused exactly while the grid is, so the current
// cell is framed alike.
class FixedCellsView : public QTableView {
 public:
  explicit FixedCellsView(QTableView* grid) : QTableView(grid), grid_(grid) {
    setModel(grid->model());
    setSelectionModel(grid->selectionModel());
    setItemDelegate(new GridCellDelegate(this));
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(grid->verticalHeader()->minimumSectionSize());
    horizontalHeader()->setMinimumSectionSize(grid->horizontalHeader()->minimumSectionSize());
    verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    for (int c = 0; c < grid->model()->columnCount(); ++c) setColumnWidth(c, grid->columnWidth(c));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(grid);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  // Scrolled only with the grid: the current cell it shares must not move it.
  void scrollTo(const QModelIndex&, ScrollHint) override {}

  // Which way the view follows the grid's scroll: the fixed rows across,
  // the fixed columns down, the corner neither.
  void setFollows(bool across, bool down) {
    across_ = across;
    down_ = down;
    match();
  }
  // Shows the rows and columns the grid shows beside it: the same offsets,
  // whatever the view's own scroll would make of them.
  void match() {
    bool moved = false;
    const auto take = [&moved](QHeaderView* mine, int offset) {
      if (mine->offset() == offset) return;
      mine->setOffset(offset);
      moved = true;
    };
    take(horizontalHeader(), across_ ? grid_->horizontalHeader()->offset() : 0);
    take(verticalHeader(), down_ ? grid_->verticalHeader()->offset() : 0);
    if (moved) viewport()->update();
  }

 protected:
  void scrollContentsBy(int dx, int dy) override {
    QTableView::scrollContentsBy(dx, dy);
    match();
  }
  void updateGeometries() override {
    QTableView::updateGeometries();
    match();
  }
  void paintEvent(QPaintEvent* event) override {
    // The lines follow the grid's settings, which a program may change at any time.
    if (showGrid() != grid_->showGrid()) setShowGrid(grid_->showGrid());
    if (gridStyle() != grid_->gridStyle()) setGridStyle(grid_->gridStyle());
    QTableView::paintEvent(event);
  }

 private:
  QTableView* grid_;
  bool across_ = false, down_ = false;
};

}  // namespace

// Keeps a grid's fixed rows and columns in view, as a Windows string grid
// does, while they stay ordinary rows and columns of its model: views over
// the grid's viewport draw the fixed rows (scrolled across with the grid),
// the fixed columns (scrolled down with it) and the cells where the two meet
// (never scrolled). Their offsets, column widths and row heights follow
// the grid's, so unscrolled they show the very pixels the grid draws
// under them. A view exists only while the grid has fixed cells of its kind,
// as each one hears of every change of the model.
class FixedCells : public QObject {
 public:
  explicit FixedCells(QTableView* grid) : QObject(grid), grid_(grid) {
    grid->viewport()->installEventFilter(this);
    QAbstractItemModel* m = grid->model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                        &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
      connect(m, signal, this, [this] { place(); });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { place(); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int width) {
              for (QTableView* v : views_)
                if (v && v->columnWidth(col) != width) v->setColumnWidth(col, width);
              if (col < fixedCols_) place();
            });
    connect(grid->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int height) {
              for (QTableView* v : views_)
                if (v && v->rowHeight(row) != height) v->setRowHeight(row, height);
              if (row < fixedRows_) place();
            });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
  }

  void setCounts(int rows, int cols) {
    fixedRows_ = std::max(rows, 0);
    fixedCols_ = std::max(cols, 0);
    place();
  }

  // Rows added from now on take this height in the views as in the grid.
  void setDefaultRowHeight(int pixels) {
    for (QTableView* v : views_)
      if (v) v->verticalHeader()->setDefaultSectionSize(pixels);
  }

  // The fixed cell drawn at `pos` of the grid's viewport, or an invalid
  // index where the fixed rows or columns show no cell; nothing when `pos`
  // lies outside them.
  std::optional<QModelIndex> indexAt(const QPoint& pos) const {
    const bool inRows = pos.y() >= 0 && pos.y() < height();
    const bool inCols = pos.x() >= 0 && pos.x() < width();
    if (!inRows && !inCols) return std::nullopt;
    const int row = inRows ? fixedRowAt(pos.y()) : grid_->rowAt(pos.y());
    const int col = inCols ? fixedColAt(pos.x()) : grid_->columnAt(pos.x());
    if (row < 0 || col < 0) return QModelIndex();
    return grid_->model()->index(row, col);
  }

  // Where a fixed cell is drawn on the grid's viewport; nothing for others.
  std::optional<QRect> visualRect(const QModelIndex& index) const {
    if (!index.isValid() || (index.row() >= fixedRows_ && index.column() >= fixedCols_))
      return std::nullopt;
    const int r = index.row(), c = index.column();
    int x = 0, y = 0;
    if (c < fixedCols_)
      for (int k = 0; k < c; ++k) x += grid_->columnWidth(k);
    else
      x = grid_->columnViewportPosition(c);
    if (r < fixedRows_)
      for (int k = 0; k < r; ++k) y += grid_->rowHeight(k);
    else
      y = grid_->rowViewportPosition(r);
    const int line = grid_->showGrid() ? 1 : 0;
    return QRect(x, y, grid_->columnWidth(c) - line, grid_->rowHeight(r) - line);
  }

  // Scrolls the grid so that a cell that is not fixed shows whole beside
  // the fixed ones rather than under them or past the viewport's edge.
  void uncover(const QModelIndex& index) {
    if (!index.isValid()) return;
    const QRect port = grid_->viewport()->rect();
    const auto show = [](const WholeItems& axis, int k, int position, int size, int fixedSize,
                         int portSize) {
      if (k < axis.fixed) return;
      if (axis.perItem()) {
        if (position < fixedSize) {
          axis.bar->setValue(k - axis.fixed);
        } else if (position + size > portSize) {
          // The first position from which k shows whole.
          int v = k - axis.fixed, room = portSize - fixedSize - axis.header->sectionSize(k);
          while (v > 0 && (room -= axis.header->sectionSize(axis.fixed + v - 1)) >= 0) --v;
          axis.bar->setValue(v);
        }
      } else if (position < fixedSize) {
        axis.bar->setValue(axis.header->sectionPosition(k) - fixedSize);
      }
    };
    const int r = index.row(), c = index.column();
    show(rows(), r, grid_->rowViewportPosition(r), grid_->rowHeight(r), height(), port.height());
    show(cols(), c, grid_->columnViewportPosition(c), grid_->columnWidth(c), width(), port.width());
  }

  // The grid's scroll by whole rows and columns beside the fixed ones: its
  // range (after Qt laid it out) and the offsets of its scroll position,
  // which the views then follow.
  void scrolled(bool laidOut) {
    if (laidOut && !relaying_) {
      // A row or column bigger than the room beside the fixed ones shows
      // whole at no position: the grid then scrolls that way by pixels, as
      // far as its end, until everything fits again.
      relaying_ = true;
      // The room is the viewport's without the scroll bars shown as needed,
      // so that a bar shown in pixel mode does not keep the grid in it.
      const QSize room = grid_->maximumViewportSize();
      const int whole[] = {room.height(), room.width()};
      const WholeItems axes[] = {rows(), cols()};
      for (int a = 0; a < 2; ++a) {
        const WholeItems& axis = axes[a];
        const auto mode = axis.fitsWhole(whole[a]) ? QAbstractItemView::ScrollPerItem
                                                   : QAbstractItemView::ScrollPerPixel;
        if (a == 0 && grid_->verticalScrollMode() != mode) grid_->setVerticalScrollMode(mode);
        if (a == 1 && grid_->horizontalScrollMode() != mode) grid_->setHorizontalScrollMode(mode);
      }
      relaying_ = false;
      // Everything fitting the room without the bars shown as needed, the
      // bars go: their own room must not keep them, as in Qt's own layout.
      QSize port = grid_->viewport()->size();
      if (grid_->verticalHeader()->length() <= room.height() &&
          grid_->horizontalHeader()->length() <= room.width())
        port = room;
      rows().setRange(port.height());
      cols().setRange(port.width());
    }
    const bool moved = rows().align() | cols().align();
    if (moved) grid_->viewport()->update();
    follow();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) place();
    return false;
  }

 private:
  // The views, in the order they are stacked over the viewport.
  enum Kind { kCols, kRows, kCorner };

  WholeItems rows() const {
    return {grid_->verticalHeader(), grid_->verticalScrollBar(), grid_->verticalScrollMode(),
            fixedRows_};
  }
  WholeItems cols() const {
    return {grid_->horizontalHeader(), grid_->horizontalScrollBar(), grid_->horizontalScrollMode(),
            fixedCols_};
  }

  // Height of the fixed rows and width of the fixed columns the grid has.
  int height() const {
    int h = 0;
    for (int r = 0; r < std::min(fixedRows_, grid_->model()->rowCount()); ++r)
      h += grid_->rowHeight(r);
    return h;
  }
  int width() const {
    int w = 0;
    for (int c = 0; c < std::min(fixedCols_, grid_->model()->columnCount()); ++c)
      w += grid_->columnWidth(c);
    return w;
  }
  int fixedRowAt(int y) const {
    for (int r = 0; r < std::min(fixedRows_, grid_->model()->rowCount()); ++r)
      if ((y -= grid_->rowHeight(r)) < 0) return r;
    return -1;
  }
  int fixedColAt(int x) const {
    for (int c = 0; c < std::min(fixedCols_, grid_->model()->columnCount()); ++c)
      if ((x -= grid_->columnWidth(c)) < 0) return c;
    return -1;
  }

  // The view of `kind` made or dropped as the fixed counts ask, and laid
  // over `area` of the grid.
  void cover(Kind kind, bool wanted, const QRect& area) {
    FixedCellsView*& v = views_[kind];
    if (!wanted) {
      delete v;
      v = nullptr;
      return;
    }
    if (!v) {
      v = new FixedCellsView(grid_);
      // A view's range may lag behind the grid's while it lays itself out.
      for (QScrollBar* b : {v->horizontalScrollBar(), v->verticalScrollBar()})
        connect(b, &QScrollBar::rangeChanged, this, [this] { follow(); });
      for (FixedCellsView* above : views_)
        if (above) above->raise();
    }
    v->setGeometry(area);
    v->setVisible(!area.isEmpty());
    v->setHorizontalScrollMode(grid_->horizontalScrollMode());
    v->setVerticalScrollMode(grid_->verticalScrollMode());
    v->setFollows(kind == kRows, kind == kCols);
  }

  void place() {
    scrolled(true);
    const QRect port = grid_->viewport()->geometry();
    const int h = std::min(height(), port.height());
    const int w = std::min(width(), port.width());
    cover(kCols, fixedCols_ > 0, QRect(port.x(), port.y(), w, port.height()));
    cover(kRows, fixedRows_ > 0, QRect(port.x(), port.y(), port.width(), h));
    cover(kCorner, fixedRows_ > 0 && fixedCols_ > 0, QRect(port.x(), port.y(), w, h));
    follow();
  }

  // The fixed rows scroll across with the grid, the fixed columns down.
  void follow() {
    for (FixedCellsView* v : views_)
      if (v) v->match();
  }

  QTableView* grid_;
  FixedCellsView* views_[3] = {};
  bool relaying_ = false;  // changing the grid's scroll mode
  int fixedRows_ = 0;
  int fixedCols_ = 0;
};

QFont gridFont() {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(11);
  // Whole-pixel advances hinted to the pixel grid, drawn without smoothing as
  // the Windows bitmap face was: a text measures the same wherever drawn.
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// The cells of a string grid: their texts row by row in one block, the few
// font colours set, the fixed cells' grey. Rows added are told to the views
// only when anything next looks at the model or the grid (or once the
// program is back in its event loop): a table filled row by row, one row
// added before each, then costs the views one insertion instead of one per
// row.
class StringGrid::Cells : public QAbstractTableModel {
 public:
  explicit Cells(QObject* parent) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    if (parent.isValid()) return 0;
    const_cast<Cells*>(this)->tell();
    return told;
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : cols;
  }
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override {
    const_cast<Cells*>(this)->tell();
    return QAbstractTableModel::index(row, column, parent);
  }
  bool fixed(int col, int row) const { return row < fixedRows || col < fixedCols; }
  qsizetype at(int col, int row) const { return qsizetype(row) * cols + col; }
  bool inside(int col, int row) const { return col >= 0 && row >= 0 && col < cols && row < rows; }

  QVariant data(const QModelIndex& index, int role) const override {
    const int col = index.column(), row = index.row();
    if (!index.isValid() || !inside(col, row)) return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole) return texts[at(col, row)];
    if (role == Qt::BackgroundRole && fixed(col, row)) return QBrush(kFixedBackground);
    if (role == Qt::ForegroundRole) {
      const auto c = colors.constFind(at(col, row));
      if (c != colors.cend()) return QBrush(*c);
    }
    return QVariant();
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (fixed(index.column(), index.row())) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable |
           (editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || role != Qt::EditRole) return false;
    static_cast<StringGrid*>(QObject::parent())
        ->setCell(index.column(), index.row(), value.toString());
    return true;
  }

  // The rows added since the views last heard.
  void tell() {
    if (telling || told >= rows) return;
    telling = true;
    beginInsertRows(QModelIndex(), told, rows - 1);
    told = rows;
    endInsertRows();
    telling = false;
  }
  void setRows(int n) {
    n = std::max(n, 0);
    if (n < told) {
      beginRemoveRows(QModelIndex(), n, told - 1);
      resizeRows(n);
      told = n;
      endRemoveRows();
      return;
    }
    resizeRows(n);
    if (rows > told && !posted) {
      posted = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            posted = false;
            tell();
          },
          Qt::QueuedConnection);
    }
  }
  void setCols(int n) {
    n = std::max(n, 0);
    if (n == cols) return;
    tell();
    QVector<QString> moved(qsizetype(rows) * n);
    QHash<qsizetype, QColor> recoloured;
    const int kept = std::min(n, cols);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < kept; ++c) moved[qsizetype(r) * n + c] = std::move(texts[at(c, r)]);
    for (auto c = colors.cbegin(); c != colors.cend(); ++c)
      if (c.key() % cols < n) recoloured.insert(c.key() / cols * n + c.key() % cols, c.value());
    if (n > cols) {
      beginInsertColumns(QModelIndex(), cols, n - 1);
    } else {
      beginRemoveColumns(QModelIndex(), n, cols - 1);
    }
    const bool adding = n > cols;
    texts = std::move(moved);
    colors = std::move(recoloured);
    cols = n;
    if (adding)
      endInsertColumns();
    else
      endRemoveColumns();
  }
  // The cell as the views know it, without telling them of new rows.
  QModelIndex cellIndex(int col, int row) const { return createIndex(row, col); }
  void changed(int col, int row) {
    const QModelIndex i = cellIndex(col, row);
    emit dataChanged(i, i);
  }
  void changedAll() {
    if (told > 0 && cols > 0) emit dataChanged(cellIndex(0, 0), cellIndex(cols - 1, told - 1));
  }

  int rows = 0, cols = 0;
  int told = 0;  // the rows the views know of
  bool telling = false, posted = false;
  int fixedRows = 1, fixedCols = 1;
  bool editable = false;
  QVector<QString> texts;
  QHash<qsizetype, QColor> colors;

 private:
  void resizeRows(int n) {
    texts.resize(qsizetype(n) * cols);
    if (n < rows)
      for (auto c = colors.begin(); c != colors.end();)
        c = c.key() >= texts.size() ? colors.erase(c) : std::next(c);
    rows = n;
  }
};

StringGrid::StringGrid(QWidget* parent) : QTableView(parent) {
  cells_ = new Cells(this);
  setModel(cells_);
  setUpGridView(this);
  fixed_ = new FixedCells(this);
  fixed_->setCounts(cells_->fixedRows, cells_->fixedCols);
  connect(this, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& i) { emit cellClicked(i.row(), i.column()); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            emit currentCellChanged(now.row(), now.column(), before.row(), before.column());
          });
}

// The fixed cells stop following the grid before its model empties itself on
// the way out.
StringGrid::~StringGrid() {
  delete fixed_;
  fixed_ = nullptr;
}

// Whatever reaches the grid or its viewport first lets the views hear of the
// rows added, so they are drawn, laid out and walked through as they are.
bool StringGrid::event(QEvent* event) {
  if (cells_) cells_->tell();
  return QTableView::event(event);
}

bool StringGrid::viewportEvent(QEvent* event) {
  if (cells_) cells_->tell();
  return QTableView::viewportEvent(event);
}

QModelIndex StringGrid::indexAt(const QPoint& pos) const {
  cells_->tell();
  return fixed_->indexAt(pos).value_or(QTableView::indexAt(pos));
}

QRect StringGrid::visualRect(const QModelIndex& index) const {
  cells_->tell();
  return fixed_->visualRect(index).value_or(QTableView::visualRect(index));
}

void StringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  cells_->tell();
  QTableView::scrollTo(index, hint);
  fixed_->uncover(index);
}

void StringGrid::focusInEvent(QFocusEvent* event) {
  leaveFixedCells(this, cells_->fixedRows, cells_->fixedCols);
  QTableView::focusInEvent(event);
}

void StringGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (fixed_) fixed_->scrolled(false);
}

void StringGrid::updateGeometries() {
  QTableView::updateGeometries();
  if (fixed_) fixed_->scrolled(true);
}

int StringGrid::colCount() const {
  return cells_->cols;
}

void StringGrid::setColCount(int n) {
  cells_->setCols(n);
}

int StringGrid::rowCount() const {
  return cells_->rows;
}

void StringGrid::setRowCount(int n) {
  cells_->setRows(n);
}

int StringGrid::fixedRows() const {
  return cells_->fixedRows;
}

int StringGrid::fixedCols() const {
  return cells_->fixedCols;
}

void StringGrid::setFixedRows(int n) {
  cells_->fixedRows = n;
  cells_->changedAll();
  fixed_->setCounts(cells_->fixedRows, cells_->fixedCols);
}

void StringGrid::setFixedCols(int n) {
  cells_->fixedCols = n;
  cells_->changedAll();
  fixed_->setCounts(cells_->fixedRows, cells_->fixedCols);
}

void StringGrid::setColWidths(std::initializer_list<int> widths) {
  setColumnWidths(this, setWidths_, widths);
}

void StringGrid::setColWidth(int col, int width) {
  setGivenWidth(this, setWidths_, col, width);
}

void StringGrid::fitColumnsToContents() {
  cells_->tell();
  const Cells& cells = *cells_;
  fitColumns(this, setWidths_, allRows(cells.rows), cells.cols,
             [&cells](int col, int row) -> QString { return cells.texts[cells.at(col, row)]; });
}

void StringGrid::setDefaultRowHeight(int pixels) {
  fixed_->setDefaultRowHeight(pixels);
  verticalHeader()->setDefaultSectionSize(pixels);
}

void StringGrid::setEditable(bool editable) {
  cells_->editable = editable;
  setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                           : QAbstractItemView::NoEditTriggers);
  cells_->changedAll();
}

QString StringGrid::cell(int col, int row) const {
  return cells_->inside(col, row) ? cells_->texts[cells_->at(col, row)] : QString();
}

void StringGrid::setCell(int col, int row, const QString& text) {
  if (!cells_->inside(col, row)) return;
  QString& stored = cells_->texts[cells_->at(col, row)];
  if (stored == text) return;
  stored = text;
  written(col, row);
  emit cellChanged(row, col);
}

void StringGrid::written(int col, int row) {
  // Rows the views have not heard of yet are drawn when they do; a hidden
  // grid draws everything when shown; an editor must take a new text.
  if (row >= cells_->told || !isVisible()) return;
  bool shown =
      state() == EditingState || cells_->fixed(col, row) || verticalScrollMode() != ScrollPerItem;
  if (!shown) {
    // Scrolled by whole rows: the rows from the scroll position on, as many
    // as the smallest rows would fill the viewport with.
    const int first = verticalScrollBar()->value();
    const int many = viewport()->height() / std::max(1, verticalHeader()->minimumSectionSize());
    shown = row >= first && row <= first + cells_->fixedRows + many + 1;
  }
  if (shown) cells_->changed(col, row);
}

void StringGrid::setCellFontColor(int col, int row, const QColor& color) {
  if (!cells_->inside(col, row)) return;
  cells_->colors.insert(cells_->at(col, row), color);
  written(col, row);
}

QColor StringGrid::cellFontColor(int col, int row) const {
  if (cells_->inside(col, row)) {
    const auto c = cells_->colors.constFind(cells_->at(col, row));
    if (c != cells_->colors.cend()) return *c;
  }
  return palette().color(QPalette::Text);
}

void StringGrid::clearCells() {
  QVector<QPoint> emptied;
  for (int r = 0; r < cells_->rows; ++r)
    for (int c = 0; c < cells_->cols; ++c) {
      QString& text = cells_->texts[cells_->at(c, r)];
      if (text.isEmpty()) continue;
      text.clear();
      emptied << QPoint(c, r);
    }
  cells_->changedAll();
  for (const QPoint& p : emptied) emit cellChanged(p.y(), p.x());
}

void StringGrid::setCurrentCell(int row, int col) {
  setCurrentIndex(cells_->index(row, col));
}

int StringGrid::currentRow() const {
  return currentIndex().row();
}

int StringGrid::currentColumn() const {
  return currentIndex().column();
}

// The cells of a computed grid: counts, the fixed rows and columns with their
// grey background, and the texts of the source, asked for when wanted.
class ComputedGrid::Model : public QAbstractTableModel {
 public:
  explicit Model(QObject* parent) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : rows;
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : cols;
  }
  bool fixed(int col, int row) const { return row < fixedRows || col < fixedCols; }
  QString text(int col, int row) const {
    if (!source || col < 0 || row < 0 || col >= cols || row >= rows) return QString();
    return source(col, row);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.column(), index.row());
    if (role == Qt::BackgroundRole && fixed(index.column(), index.row()))
      return QBrush(kFixedBackground);
    return QVariant();
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    return fixed(index.column(), index.row()) ? Qt::ItemIsEnabled
                                              : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  }

  void setRows(int n) {
    n = std::max(n, 0);
    if (n > rows) {
      beginInsertRows(QModelIndex(), rows, n - 1);
      rows = n;
      endInsertRows();
    } else if (n < rows) {
      beginRemoveRows(QModelIndex(), n, rows - 1);
      rows = n;
      endRemoveRows();
    }
  }
  void setCols(int n) {
    n = std::max(n, 0);
    if (n > cols) {
      beginInsertColumns(QModelIndex(), cols, n - 1);
      cols = n;
      endInsertColumns();
    } else if (n < cols) {
      beginRemoveColumns(QModelIndex(), n, cols - 1);
      cols = n;
      endRemoveColumns();
    }
  }
  // Every cell may look different now: one change over the whole table.
  void changedAll() {
    if (rows > 0 && cols > 0) emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
  }

  int rows = 0, cols = 0;
  int fixedRows = 1, fixedCols = 1;
  Source source;
};

ComputedGrid::ComputedGrid(QWidget* parent) : QTableView(parent), model_(new Model(this)) {
  setModel(model_);
  setUpGridView(this);
  fixed_ = new FixedCells(this);
  fixed_->setCounts(model_->fixedRows, model_->fixedCols);
}

ComputedGrid::~ComputedGrid() {
  delete fixed_;
  fixed_ = nullptr;
}

QModelIndex ComputedGrid::indexAt(const QPoint& pos) const {
  return fixed_->indexAt(pos).value_or(QTableView::indexAt(pos));
}

QRect ComputedGrid::visualRect(const QModelIndex& index) const {
  return fixed_->visualRect(index).value_or(QTableView::visualRect(index));
}

void ComputedGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  fixed_->uncover(index);
}

int ComputedGrid::colCount() const {
  return model_->cols;
}

void ComputedGrid::setColCount(int n) {
  model_->setCols(n);
}

int ComputedGrid::rowCount() const {
  return model_->rows;
}

void ComputedGrid::setRowCount(int n) {
  model_->setRows(n);
}

int ComputedGrid::fixedRows() const {
  return model_->fixedRows;
}

int ComputedGrid::fixedCols() const {
  return model_->fixedCols;
}

void ComputedGrid::setFixedRows(int n) {
  model_->fixedRows = n;
  model_->changedAll();
  fixed_->setCounts(model_->fixedRows, model_->fixedCols);
}

void ComputedGrid::setFixedCols(int n) {
  model_->fixedCols = n;
  model_->changedAll();
  fixed_->setCounts(model_->fixedRows, model_->fixedCols);
}

void ComputedGrid::setColWidths(std::initializer_list<int> widths) {
  setColumnWidths(this, setWidths_, widths);
}

void ComputedGrid::setColWidth(int col, int width) {
  setGivenWidth(this, setWidths_, col, width);
}

void ComputedGrid::fitColumnsToContents() {
  const Model& m = *model_;
  fitColumns(this, setWidths_, allRows(m.rows), m.cols,
             [&m](int col, int row) { return m.text(col, row); });
}

void ComputedGrid::fitColumnsToRows(const std::vector<int>& rows) {
  const Model& m = *model_;
  std::vector<int> measured = allRows(std::min(m.fixedRows, m.rows));
  for (int r : rows)
    if (r >= m.fixedRows && r < m.rows) measured.push_back(r);
  fitColumns(this, setWidths_, measured, m.cols,
             [&m](int col, int row) { return m.text(col, row); });
}

void ComputedGrid::setDefaultRowHeight(int pixels) {
  fixed_->setDefaultRowHeight(pixels);
  verticalHeader()->setDefaultSectionSize(pixels);
}

QString ComputedGrid::cell(int col, int row) const {
  return model_->text(col, row);
}

void ComputedGrid::setSource(Source source) {
  model_->source = std::move(source);
  textsChanged();
}

void ComputedGrid::textsChanged() {
  model_->changedAll();
}

void ComputedGrid::focusInEvent(QFocusEvent* event) {
  leaveFixedCells(this, model_->fixedRows, model_->fixedCols);
  QTableView::focusInEvent(event);
}

void ComputedGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (fixed_) fixed_->scrolled(false);
}

void ComputedGrid::updateGeometries() {
  QTableView::updateGeometries();
  if (fixed_) fixed_->scrolled(true);
}

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
}

void StatusPanels::setPanels(std::initializer_list<int> widths) {
  for (QLabel* l : panels_) delete l;
  panels_.clear();
  int i = 0;
  const int n = static_cast<int>(widths.size());
  for (int w : widths) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Panel%1").arg(i));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (i + 1 < n) {
      label->setFixedWidth(w);
      addWidget(label);
    } else {
      label->setMinimumWidth(w);
      addWidget(label, 1);
    }
    panels_.push_back(label);
    ++i;
  }
}

QString StatusPanels::panelText(int i) const {
  return i >= 0 && i < panels_.size() ? panels_[i]->text() : QString();
}

void StatusPanels::setPanelText(int i, const QString& text) {
  if (i >= 0 && i < panels_.size()) panels_[i]->setText(text);
}

namespace {

// Lets a menu hear of a change of its enabled state only when the new state
// is its item's: a menu disabled or enabled through its window or parent
// menu would otherwise copy that state into its item.
class MenuItemTie : public QObject {
 public:
  explicit MenuItemTie(QMenu* menu) : QObject(menu) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::EnabledChange) return false;
    auto* menu = static_cast<QMenu*>(watched);
    return menu->isEnabled() != menu->menuAction()->isEnabled();
  }
};

}  // namespace

void tieMenuToItem(QMenu* menu) {
  menu->installEventFilter(new MenuItemTie(menu));
  QObject::connect(menu->menuAction(), &QAction::changed, menu,
                   [menu] { menu->setEnabled(menu->menuAction()->isEnabled()); });
  menu->setEnabled(menu->menuAction()->isEnabled());
}

void clickAction(QAction* action) {
  if (action && action->isEnabled()) action->trigger();
}

bool ownEnabled(const QWidget* widget) {
  return widget && !widget->testAttribute(Qt::WA_ForceDisabled);
}

void clickButton(QAbstractButton* button) {
  if (!ownEnabled(button)) return;
  if (button->isCheckable()) {
    const QButtonGroup* group = button->group();
    if (group && group->exclusive())
      button->setChecked(true);
    else
      button->setChecked(!button->isChecked());
  }
  emit button->clicked(button->isChecked());
}

void setFixedClientSize(QWidget* window, int width, int height) {
  window->setFixedSize(width, height);
}

QString shownText(const QString& text, qsizetype limit) {
  if (text.size() <= limit) return text;
  const qsizetype cut = limit > 0 && text[limit - 1].isHighSurrogate() ? limit - 1 : limit;
  return text.left(cut) + QChar(0x2026);
}

}  // namespace plat
