#include "platform/widgets/Controls.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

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

// The widths of the first columns, in order; the others keep theirs.
void setColumnWidths(QTableView* view, std::initializer_list<int> widths) {
  int c = 0;
  for (int w : widths) view->setColumnWidth(c++, w);
}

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

}  // namespace

QFont gridFont() {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(11);
  // Whole-pixel advances hinted to the pixel grid, drawn without smoothing as
  // the Windows bitmap face was: a text measures the same wherever drawn.
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
  setUpGridView(this);
}

void StringGrid::focusInEvent(QFocusEvent* event) {
  leaveFixedCells(this, fixedRows_, fixedCols_);
  QTableWidget::focusInEvent(event);
}

void StringGrid::setColCount(int n) {
  setColumnCount(std::max(n, 0));
  restyle();
}

void StringGrid::setRowCount(int n) {
  const int old = rowCount();
  QTableWidget::setRowCount(std::max(n, 0));
  restyle(old);
}

void StringGrid::setFixedRows(int n) {
  fixedRows_ = n;
  restyle();
}

void StringGrid::setFixedCols(int n) {
  fixedCols_ = n;
  restyle();
}

void StringGrid::setColWidths(std::initializer_list<int> widths) {
  setColumnWidths(this, widths);
}

void StringGrid::setDefaultRowHeight(int pixels) {
  verticalHeader()->setDefaultSectionSize(pixels);
}

void StringGrid::setEditable(bool editable) {
  editable_ = editable;
  setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                           : QAbstractItemView::NoEditTriggers);
  restyle();
}

QTableWidgetItem* StringGrid::itemAt(int col, int row) {
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    setItem(row, col, it);
    styleCell(col, row);
  }
  return it;
}

void StringGrid::styleCell(int col, int row) {
  const bool fixed = row < fixedRows_ || col < fixedCols_;
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    if (!fixed) return;
    it = new QTableWidgetItem;
    setItem(row, col, it);
  }
  if (fixed) {
    it->setBackground(kFixedBackground);
    it->setFlags(Qt::ItemIsEnabled);
  } else {
    it->setBackground(QBrush());
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                 (editable_ ? Qt::ItemIsEditable : Qt::NoItemFlags));
  }
}

void StringGrid::restyle(int fromRow) {
  for (int r = fromRow; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c) styleCell(c, r);
}

QString StringGrid::cell(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->text() : QString();
}

void StringGrid::setCell(int col, int row, const QString& text) {
  if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
  itemAt(col, row)->setText(text);
}

void StringGrid::setCellFontColor(int col, int row, const QColor& color) {
  if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
  itemAt(col, row)->setForeground(color);
}

QColor StringGrid::cellFontColor(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  if (!it || it->foreground().style() == Qt::NoBrush) return palette().color(QPalette::Text);
  return it->foreground().color();
}

void StringGrid::clearCells() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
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
}

void ComputedGrid::setFixedCols(int n) {
  model_->fixedCols = n;
  model_->changedAll();
}

void ComputedGrid::setColWidths(std::initializer_list<int> widths) {
  setColumnWidths(this, widths);
}

void ComputedGrid::setDefaultRowHeight(int pixels) {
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

}  // namespace plat
