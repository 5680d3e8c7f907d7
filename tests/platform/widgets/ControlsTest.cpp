// Stand-ins for the Windows controls: string grids, status panels, clicks
// that honour only the item's own enabled state, the handler guard with its
// error box, and the paint box whose direct drawing survives repaints.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "FixedCellsInView.h"
#include "GridTextFit.h"
#include "platform/core/Errors.h"
#include "platform/core/FloatChecks.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/PaintBox.h"

namespace {

struct MessageLog {
  QList<plat::MessageRequest> shown;
  plat::MsgResult answer = plat::MsgResult::Ok;
  MessageLog() {
    plat::setMessageHook([this](const plat::MessageRequest& r) {
      shown << r;
      return answer;
    });
  }
  ~MessageLog() { plat::setMessageHook(nullptr); }
};

}  // namespace

TEST(StringGrid, CountsIncludeFixedRowsAndCellsAreColumnRow) {
  plat::StringGrid g;
  g.setColCount(3);
  g.setRowCount(4);
  g.setCell(2, 1, "x");
  EXPECT_EQ(g.cell(2, 1), "x");
  EXPECT_EQ(g.cell(1, 2), "");
  EXPECT_EQ(g.rowCount(), 4);
  g.setCell(9, 9, "ignored");  // outside: nothing happens
  g.setRowCount(6);
  EXPECT_EQ(g.cell(2, 1), "x");
  g.setEditable(true);
  const QAbstractItemModel* m = g.model();
  EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);  // fixed row
  EXPECT_FALSE(m->flags(m->index(1, 0)) & Qt::ItemIsEditable);  // fixed column
  EXPECT_TRUE(m->flags(m->index(1, 2)) & Qt::ItemIsEditable);
  g.setCellFontColor(1, 1, Qt::blue);
  EXPECT_EQ(g.cellFontColor(1, 1), QColor(Qt::blue));
  g.clearCells();
  EXPECT_EQ(g.cell(2, 1), "");
  EXPECT_EQ(g.rowCount(), 6);
}

// A grid cell as a Windows string grid draws it. Before, Qt's view shortened a text
// that did not fit with an ellipsis ("-143.7…", "Núm…") and placed it by its
// own margins.
QImage cellImage(int colWidth, const QString& text) {
  plat::StringGrid g;
  g.setColCount(1);
  g.setRowCount(1);
  g.setFixedRows(0);
  g.setFixedCols(0);
  g.setColWidths({colWidth});
  g.setDefaultRowHeight(17);
  g.setShowGrid(false);
  g.setFrameShape(QFrame::NoFrame);
  g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g.resize(colWidth + 20, 17);
  g.setCell(0, 0, text);
  g.setCellFontColor(0, 0, Qt::black);
  return g.viewport()
      ->grab()
      .toImage()
      .copy(0, 0, colWidth, 17)
      .convertToFormat(QImage::Format_RGB32);
}

QRect inkOf(const QImage& img) {
  const QRgb bg = img.pixel(img.width() - 1, 0);
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != bg) r |= QRect(x, y, 1, 1);
  return r;
}

TEST(StringGrid, TextStartsTwoPixelsInAndIsCutAtTheCellEdgeNeverElided) {
  const QFontMetrics fm(plat::gridFont());
  // "E" has no left side bearing worth speaking of: its stem marks the start.
  const QRect e = inkOf(cellImage(60, QStringLiteral("E")));
  EXPECT_EQ(e.left(), plat::kGridTextInset + fm.leftBearing(QLatin1Char('E')));
  EXPECT_EQ(e.top(), plat::kGridTextInset + fm.ascent() + fm.boundingRect(QLatin1Char('E')).top());

  // A text too long for its cell shows its first characters as a wide cell
  // would, cut at the edge.
  const QString text = QStringLiteral("-143.750");
  const int narrow = 30;
  ASSERT_GT(fm.horizontalAdvance(text) + plat::kGridTextInset, narrow);
  const QImage cut = cellImage(narrow, text);
  const QImage whole = cellImage(80, text).copy(0, 0, narrow, 17);
  EXPECT_EQ(cut, whole);
  EXPECT_EQ(inkOf(cut).right(), narrow - 1);  // ink up to the edge: nothing elided before it
}

TEST(StringGrid, DrawsInLiberationSansElevenPixels) {
  plat::StringGrid g;
  EXPECT_EQ(QFontInfo(g.font()).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(g.font().pixelSize(), 11);
  EXPECT_EQ(QFontMetrics(g.font()).horizontalAdvance(QStringLiteral("0123456789")), 60);
}

namespace {

// Grids of three columns (with a fixed column, without, and with the header
// row alone) take the focus with a header cell current, as `headerCurrent`
// makes it: the current cell is then the first that is not fixed, or none.
template <class Grid, class HeaderCurrent>
void expectFocusLeavesTheHeaders(HeaderCurrent headerCurrent) {
  struct Case {
    int fixedCols;
    int rows;
    int col, row;  // the current cell after the focus came; -1 none
  } const cases[] = {{1, 4, 1, 1}, {0, 4, 0, 1}, {0, 1, -1, -1}};
  for (const Case& k : cases) {
    Grid g;
    g.setColCount(3);
    g.setRowCount(k.rows);
    g.setFixedCols(k.fixedCols);
    headerCurrent(g);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&g, &in);
    EXPECT_EQ(g.currentIndex().column(), k.col) << k.fixedCols << " " << k.rows;
    EXPECT_EQ(g.currentIndex().row(), k.row) << k.fixedCols << " " << k.rows;
  }
}

}  // namespace

// A grid that takes the focus shows its focus on a cell of its own, never on
// a header: before, the node table of framelab drew its "Nó" header framed
// as the current cell whenever the focus came to it, and a key typed into a
// grid entered that way reached no cell.
TEST(StringGrid, TheFocusComesToTheFirstCellThatIsNotFixed) {
  expectFocusLeavesTheHeaders<plat::StringGrid>([](plat::StringGrid& g) {
    g.setCurrentCell(0, 0);  // a header cell, as a click or the view left it
  });
  // A cell of its own stays current.
  plat::StringGrid g;
  g.setColCount(3);
  g.setRowCount(5);
  g.setCurrentCell(3, 2);
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(&g, &in);
  EXPECT_EQ(g.currentRow(), 3);
  EXPECT_EQ(g.currentColumn(), 2);
}

// A computed grid asks its source for the cells it draws or is asked for
// and nothing else: filling a table of many rows costs nothing until shown.
TEST(ComputedGrid, CountsIncludeFixedRowsAndTextsComeFromTheSourceWhenWanted) {
  plat::ComputedGrid g;
  g.setColCount(3);
  g.setRowCount(100000);
  int asked = 0;
  g.setSource([&asked](int col, int row) {
    ++asked;
    return QStringLiteral("%1:%2").arg(col).arg(row);
  });
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(g.colCount(), 3);
  EXPECT_EQ(g.rowCount(), 100000);
  EXPECT_EQ(g.cell(2, 99999), "2:99999");
  EXPECT_EQ(asked, 1);
  // Outside the counts: empty, the source is not asked.
  for (const QPoint p : {QPoint(3, 0), QPoint(0, 100000), QPoint(-1, 0), QPoint(0, -1)})
    EXPECT_EQ(g.cell(p.x(), p.y()), "") << p.x() << "," << p.y();
  EXPECT_EQ(asked, 1);
  g.resize(200, 100);
  asked = 0;
  g.grab();
  EXPECT_GT(asked, 0);
  EXPECT_LT(asked, 100);  // the rows in view only

  // Fixed cells: not selectable; the others selectable, never editable.
  const QAbstractItemModel* m = g.model();
  EXPECT_EQ(m->flags(m->index(0, 1)), Qt::ItemIsEnabled);
  EXPECT_EQ(m->flags(m->index(1, 0)), Qt::ItemIsEnabled);
  EXPECT_EQ(m->flags(m->index(1, 1)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  g.setFixedCols(0);
  EXPECT_EQ(m->flags(m->index(1, 0)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);

  g.setRowCount(2);
  EXPECT_EQ(g.rowCount(), 2);
  EXPECT_EQ(g.cell(1, 1), "1:1");
  g.setSource(nullptr);
  EXPECT_EQ(g.cell(1, 1), "");
}

// A computed grid looks exactly as a string grid holding the same texts:
// fixed cells grey, the same face, insets, cuts and lines.
TEST(ComputedGrid, DrawsAsAStringGridHoldingTheSameTexts) {
  auto text = [](int col, int row) {
    if (row == 0) return col == 0 ? QStringLiteral("Nó") : QStringLiteral("Col %1").arg(col);
    if (col == 0) return QString::number(row);
    return QStringLiteral("-%1.%2E-12").arg(row * 7 + col).arg(row);  // cut at 40 px
  };
  const int cols = 4, rows = 30;
  auto shape = [](auto& g) {
    g.setColCount(cols);
    g.setRowCount(rows);
    g.setColWidths({33, 40, 60, 60});
    g.setDefaultRowHeight(17);
    g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g.resize(236, 150);
  };
  plat::StringGrid stored;
  shape(stored);
  stored.setEditable(false);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) stored.setCell(col, row, text(col, row));
  plat::ComputedGrid computed;
  shape(computed);
  computed.setSource(text);
  EXPECT_EQ(computed.cell(2, 5), stored.cell(2, 5));
  EXPECT_EQ(computed.grab().toImage(), stored.grab().toImage());
  // Scrolled down alike.
  stored.verticalScrollBar()->setValue(12);
  computed.verticalScrollBar()->setValue(12);
  EXPECT_EQ(computed.grab().toImage(), stored.grab().toImage());
}

TEST(ComputedGrid, TheFocusComesToTheFirstCellThatIsNotFixed) {
  expectFocusLeavesTheHeaders<plat::ComputedGrid>([](plat::ComputedGrid& g) {
    g.setCurrentIndex(g.model()->index(0, 0));  // a header cell
  });
}

namespace {

// Both kinds of grid, 8 columns of 40 pixels by 40 rows of 17, in a box that
// shows about 4 columns and 6 rows, each cell showing "column:row".
QString cellText(int col, int row) {
  return QStringLiteral("%1:%2").arg(col).arg(row);
}

template <class Grid>
void shapeForScrolling(Grid& g, int fixedRows, int fixedCols) {
  g.setColCount(8);
  g.setRowCount(40);
  g.setFixedRows(fixedRows);
  g.setFixedCols(fixedCols);
  g.setColWidths({40, 40, 40, 40, 40, 40, 40, 40});
  g.setDefaultRowHeight(17);
  g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  g.resize(180, 120);
}

void fillTexts(plat::StringGrid& g) {
  for (int row = 0; row < g.rowCount(); ++row)
    for (int col = 0; col < g.colCount(); ++col) g.setCell(col, row, cellText(col, row));
}

void fillTexts(plat::ComputedGrid& g) {
  g.setSource(cellText);
}

template <class Grid>
class FixedCells : public ::testing::Test {};
using GridKinds = ::testing::Types<plat::StringGrid, plat::ComputedGrid>;
TYPED_TEST_SUITE(FixedCells, GridKinds);

}  // namespace

// The fixed rows and columns stay in view however far the grid is scrolled.
// Before, they were ordinary rows and columns of the table and scrolled away
// with the rest: a bar table scrolled down lost its " Barra", "  Nó i"
// headers, a wide result table its node numbers.
TYPED_TEST(FixedCells, StayWhereTheyWereWhenTheGridIsScrolledDownAndRight) {
  struct Case {
    int fixedRows, fixedCols;
  } const cases[] = {{1, 1}, {1, 0}, {0, 1}, {2, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.fixedRows << " fixed rows, " << k.fixedCols << " fixed");
    TypeParam g;
    shapeForScrolling(g, k.fixedRows, k.fixedCols);
    fillTexts(g);
    g.show();
    fixedcells::expectStayInView(&g, k.fixedRows, k.fixedCols);
    ASSERT_GT(g.horizontalScrollBar()->value(), 0);
    // The cells keep their texts and addresses.
    const int firstCol = g.columnAt(40 * k.fixedCols + 5);
    const int firstRow = g.rowAt(17 * k.fixedRows + 5);
    EXPECT_EQ(g.indexAt(QPoint(40 * k.fixedCols + 5, 17 * k.fixedRows + 5)),
              g.model()->index(firstRow, firstCol));
    EXPECT_EQ(g.cell(firstCol, firstRow), cellText(firstCol, firstRow));
    EXPECT_EQ(g.cell(firstCol, 0), cellText(firstCol, 0));
  }
}

// The current cell never hides under the fixed cells: moving up or left from
// the first cell in view scrolls the grid back by one.
TYPED_TEST(FixedCells, TheCurrentCellMovedUnderThemIsScrolledBackIntoView) {
  TypeParam g;
  shapeForScrolling(g, 1, 1);
  fillTexts(g);
  g.show();
  fixedcells::scrollTo(&g, true, true);
  const int top = g.verticalScrollBar()->value(), left = g.horizontalScrollBar()->value();
  g.setCurrentIndex(g.model()->index(top + 1, left + 1));  // the first cell in view
  ASSERT_EQ(g.verticalScrollBar()->value(), top);
  ASSERT_EQ(g.horizontalScrollBar()->value(), left);
  for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Left}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&g, &press);
  }
  EXPECT_EQ(g.currentIndex(), g.model()->index(top, left));
  EXPECT_EQ(g.verticalScrollBar()->value(), top - 1);
  EXPECT_EQ(g.horizontalScrollBar()->value(), left - 1);
  const QRect cell = g.visualRect(g.currentIndex());
  EXPECT_EQ(cell.topLeft(), QPoint(40, 17));
  EXPECT_EQ(g.indexAt(cell.center()), g.currentIndex());
  // The fixed cells did not follow the current cell: they show the header
  // row and the first column, as the grid draws them when not scrolled.
  const QImage scrolled = fixedcells::shot(&g, QRect(0, 0, 40, 17));
  fixedcells::scrollTo(&g, false, false);
  EXPECT_EQ(scrolled, fixedcells::shot(&g, QRect(0, 0, 40, 17)));
}

namespace {

// A grid of a fixed column of 30 pixels and two columns of 40, with a
// header row, holding `texts` down its second column from row 1.
template <class Grid>
void shapeForFitting(Grid& g, int rows) {
  g.setColCount(3);
  g.setRowCount(rows + 1);
  g.setColWidths({30, 40, 40});
  g.setDefaultRowHeight(17);
  g.resize(300, 120);
}

void fillColumn(plat::StringGrid& g, const QStringList& texts) {
  for (int r = 0; r < texts.size(); ++r) g.setCell(1, r + 1, texts[r]);
}

void fillColumn(plat::ComputedGrid& g, const QStringList& texts) {
  g.setSource([texts](int col, int row) {
    return col == 1 && row >= 1 && row <= texts.size() ? texts[row - 1] : QString();
  });
}

template <class Grid>
class GridFit : public ::testing::Test {};
TYPED_TEST_SUITE(GridFit, GridKinds);

// The widest width the texts need, measured one by one.
int neededFor(const QTableView& g, const QStringList& texts) {
  int widest = 0;
  for (const QString& t : texts) widest = std::max(widest, gridfit::neededWidth(&g, t));
  return widest;
}

}  // namespace

// A text wider than its column widens the column to show it whole, the
// last glyph included; texts that fit leave the set width as it was, and a
// later fit of narrower texts goes back to it. Before, a reaction of
// 1165902.435 showed as "1165902.43" in its 60 pixels, and nothing told it
// was cut.
TYPED_TEST(GridFit, AFitWidensAColumnToItsWidestTextAndNeverBelowItsSetWidth) {
  struct Case {
    const char* what;
    QStringList texts;
  } const cases[] = {
      {"short numbers", {"1.5", "-2.25", "0.000"}},
      {"a reaction", {"12.000", "1165902.435", "-3.000"}},
      {"exponents", {"-1.234E-12", "9.999E+5", "0.000E+0"}},
      {"words and digits", {"Elementos", "  Tensões", "Ângulo 90"}},
      {"every digit", {"-0123456789.987", "9876543210.123", "1111111111.111"}},
      {"a comma and blanks", {"   -17,667200", "1,5"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TypeParam g;
    shapeForFitting(g, k.texts.size());
    fillColumn(g, k.texts);
    g.show();
    g.fitColumnsToContents();
    EXPECT_EQ(g.columnWidth(1), std::max(40, neededFor(g, k.texts)));
    EXPECT_EQ(g.columnWidth(0), 30);
    EXPECT_EQ(g.columnWidth(2), 40);
    gridfit::expectEveryTextWhole(&g);

    // Narrower texts again: back to the set width.
    fillColumn(g, QStringList(k.texts.size(), QStringLiteral("1")));
    g.fitColumnsToContents();
    EXPECT_EQ(g.columnWidth(1), 40);
  }
}

// Left at its set width, a column draws the very pixels it drew before a
// fit: only a column a text does not fit changes.
TYPED_TEST(GridFit, AFitLeavesTheColumnsItsTextsFitAsTheyWere) {
  TypeParam g;
  shapeForFitting(g, 3);
  fillColumn(g, {"1.5", "-2.25", "0.000"});
  g.show();
  const QImage before = g.grab().toImage();
  g.fitColumnsToContents();
  EXPECT_EQ(g.grab().toImage(), before);
}

// The measure of numbers by their shape gives what each one measures: a
// table of numbers in every digit and sign, in the two masks of the result
// tables, fits to the widest of them measured one by one.
TEST(ComputedGrid, NumbersFitAsWhenEachIsMeasured) {
  QStringList texts;
  for (int e = -15; e <= 15; ++e)
    for (double m : {1.0, -1.0, 9.87654321, -5.5, 3.14159})
      for (const char* mask : {"0.000", "0.000E+0"})
        texts << plat::FormatFloat(QLatin1String(mask), m * std::pow(10.0, e));
  plat::ComputedGrid g;
  shapeForFitting(g, texts.size());
  fillColumn(g, texts);
  g.fitColumnsToContents();
  EXPECT_EQ(g.columnWidth(1), std::max(40, neededFor(g, texts)));
}

// A grid too long to format every row fits to its header row and the rows
// it is given, no others.
TEST(ComputedGrid, AFitToGivenRowsMeasuresThemAndTheHeaders) {
  plat::ComputedGrid g;
  shapeForFitting(g, 6);
  const QString wide = QStringLiteral("-1234567.891");
  g.setSource([&](int col, int row) {
    if (row == 0) return col == 2 ? QStringLiteral("A header wider") : QString();
    return col == 1 && row == 4 ? wide : QStringLiteral("1");
  });
  g.fitColumnsToRows({1, 2, 99});
  EXPECT_EQ(g.columnWidth(1), 40);
  EXPECT_EQ(g.columnWidth(2), gridfit::neededWidth(&g, QStringLiteral("A header wider")));
  g.fitColumnsToRows({4});
  EXPECT_EQ(g.columnWidth(1), gridfit::neededWidth(&g, wide));
}

// A text longer than a control may show is cut to its first `limit`
// characters and "…"; a surrogate pair at the cut goes whole or not at all,
// so the text shown stays valid UTF-16.
TEST(ShownText, ALongTextIsCutToItsLimitAndAnEllipsis) {
  const QString ell(QChar(0x2026));
  const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // one character, two units
  const struct {
    const char* what;
    QString text;
    qsizetype limit;
    QString shown;
  } cases[] = {
      {"empty", QString(), 5, QString()},
      {"shorter", QStringLiteral("abc"), 5, QStringLiteral("abc")},
      {"exactly the limit", QStringLiteral("abcde"), 5, QStringLiteral("abcde")},
      {"one longer", QStringLiteral("abcdef"), 5, QStringLiteral("abcde") + ell},
      {"accents kept", QStringLiteral("çãoéíú"), 3, QStringLiteral("çãoé").left(3) + ell},
      {"a pair across the cut", QStringLiteral("abcd") + clef + QStringLiteral("x"), 5,
       QStringLiteral("abcd") + ell},
      {"a pair before the cut", QStringLiteral("abc") + clef + QStringLiteral("xy"), 5,
       QStringLiteral("abc") + clef + ell},
      {"ten million", QString(10'000'000, QChar('z')), 255, QString(255, QChar('z')) + ell},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::shownText(c.text, c.limit), c.shown) << c.what;
}

TEST(StatusPanels, FixedWidthPanels) {
  plat::StatusPanels s;
  s.setPanels({120, 200, 50});
  s.setPanelText(1, "2 nó(s)");
  EXPECT_EQ(s.panelText(1), "2 nó(s)");
  EXPECT_EQ(s.panelText(7), "");
  EXPECT_EQ(s.panelCount(), 3);
}

TEST(Clicks, RunOnlyWhileTheItemItselfIsEnabled) {
  QMenu menu;
  QAction* item = menu.addAction("Salvar");
  int runs = 0;
  QObject::connect(item, &QAction::triggered, [&] { ++runs; });
  menu.setEnabled(false);
  plat::clickAction(item);
  EXPECT_EQ(runs, 1);
  item->setEnabled(false);
  plat::clickAction(item);
  EXPECT_EQ(runs, 1);

  QWidget window;
  auto* button = new QPushButton(&window);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  window.setEnabled(false);
  plat::clickButton(button);
  EXPECT_EQ(clicks, 1);
  button->setEnabled(false);
  plat::clickButton(button);
  EXPECT_EQ(clicks, 1);
}

// A menu's item keeps the state the program gives it whatever happens to the
// window or the parent menu; before, disabling the window switched every
// menu's item off for good, and a parent menu's switch-off did so for its
// submenus.
TEST(MenuTie, ItemsKeepTheProgramsStateThroughWindowAndParentMenu) {
  QMainWindow w;
  QMenu* file = w.menuBar()->addMenu(QStringLiteral("File"));
  QMenu* sub = file->addMenu(QStringLiteral("New"));
  QMenu* edit = w.menuBar()->addMenu(QStringLiteral("Edit"));
  for (QMenu* m : {file, sub, edit}) plat::tieMenuToItem(m);
  edit->menuAction()->setEnabled(false);
  EXPECT_FALSE(plat::ownEnabled(edit));

  file->menuAction()->setEnabled(false);
  EXPECT_TRUE(sub->menuAction()->isEnabled());
  EXPECT_FALSE(sub->isEnabled());
  file->menuAction()->setEnabled(true);
  EXPECT_TRUE(sub->isEnabled());

  for (int round = 0; round < 2; ++round) {
    w.setEnabled(false);
    EXPECT_TRUE(file->menuAction()->isEnabled());
    EXPECT_TRUE(sub->menuAction()->isEnabled());
    EXPECT_FALSE(edit->menuAction()->isEnabled());
    w.setEnabled(true);
    EXPECT_TRUE(file->menuAction()->isEnabled() && file->isEnabled());
    EXPECT_TRUE(sub->menuAction()->isEnabled() && sub->isEnabled());
    EXPECT_FALSE(edit->menuAction()->isEnabled() || edit->isEnabled());
  }

  // Switched while the window is off: the new state holds after it.
  w.setEnabled(false);
  edit->menuAction()->setEnabled(true);
  file->menuAction()->setEnabled(false);
  w.setEnabled(true);
  EXPECT_TRUE(edit->menuAction()->isEnabled() && edit->isEnabled());
  EXPECT_FALSE(file->menuAction()->isEnabled() || file->isEnabled());
  EXPECT_TRUE(sub->menuAction()->isEnabled());
}

TEST(Clicks, ExclusiveSpeedButtonsStayDown) {
  QWidget window;
  auto* a = new QPushButton(&window);
  auto* b = new QPushButton(&window);
  QButtonGroup group;
  for (auto* x : {a, b}) {
    x->setCheckable(true);
    group.addButton(x);
  }
  plat::clickButton(a);
  plat::clickButton(a);
  EXPECT_TRUE(a->isChecked());
  plat::clickButton(b);
  EXPECT_FALSE(a->isChecked());
}

TEST(Guard, ShowsFaultsInTheErrorBoxTitledWithTheApplication) {
  MessageLog log;
  plat::setAppTitle("Kavrune");
  bool after = false;
  EXPECT_FALSE(plat::guard([&] {
    plat::StrToFloat("abc", ',');
    after = true;
  }));
  EXPECT_FALSE(after);
  EXPECT_TRUE(plat::guard([] {}));
  EXPECT_FALSE(plat::guard([] { plat::checkedDiv(1, 0); }));
  EXPECT_FALSE(plat::guard([] { throw plat::InOutError("Cannot open file"); }));
  EXPECT_FALSE(plat::guard([] { throw std::runtime_error("other"); }));
  ASSERT_EQ(log.shown.size(), 4);
  EXPECT_EQ(log.shown[0].text, "'abc' is not a valid floating point value");
  EXPECT_EQ(log.shown[0].title, "Kavrune");
  EXPECT_EQ(log.shown[0].icon, plat::MsgIcon::Error);
  EXPECT_EQ(log.shown[1].text, "Floating point division by zero");
  EXPECT_EQ(log.shown[2].text, "Cannot open file");
}

TEST(Dialogs, FilterPatternsBecomeQtNameFilters) {
  EXPECT_EQ(plat::qtNameFilters("Arquivo de dados Kavrune (.kvx)|kvx"),
            QStringList{"Arquivo de dados Kavrune (.kvx) (*.kvx)"});
  EXPECT_EQ(plat::qtNameFilters("Arquivos Quenara (*.qnr)|*.qnr|Todos os arquivos (*.*)|*.*"),
            (QStringList{"Arquivos Quenara (*.qnr)", "Todos os arquivos (*.*)"}));
  EXPECT_EQ(plat::qtNameFilters("Arquivos DXF|.dxf"), QStringList{"Arquivos DXF (*.dxf)"});
}

TEST(PaintBox, DirectDrawingSurvivesRepaintsUntilInvalidated) {
  plat::PaintBox box;
  box.resize(50, 40);
  int paints = 0;
  box.onPaint = [&] {
    ++paints;
    box.canvas().brush.color = Qt::blue;
    box.canvas().rectangle(0, 0, 10, 10);
  };
  box.show();
  QImage shot = box.grab().toImage();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::blue));

  box.canvas().setPixel(30, 30, Qt::red);  // drawn outside the paint handler
  box.repaint();
  shot = box.grab().toImage();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(shot.pixelColor(30, 30), QColor(Qt::red));

  box.invalidate();
  box.grab();
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(box.screen().pixelColor(30, 30), QColor(Qt::white));
}

TEST(PaintBox, AFaultInThePaintHandlerIsShownNotThrown) {
  MessageLog log;
  plat::PaintBox box;
  box.resize(20, 20);
  box.onPaint = [] { plat::checkedDiv(0, 0); };
  box.repaintNow();
  ASSERT_EQ(log.shown.size(), 1);
  EXPECT_EQ(log.shown[0].text, "Invalid floating point operation");
}
