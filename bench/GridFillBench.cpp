// Speed of filling the string grids at the sizes of the two large files: the
// node and bar tables of framelab's frame of 200 x 200 bays (40,401 nodes,
// 80,400 bars), each grown by one row before the row is written, as the
// reader's row writers do; and trusslab's bar and node tables of 59,401 bars
// and 20,000 nodes, sized once and then written cell by cell, as the reader
// fills them. Beside each, the same fill into a Qt table widget holding an
// item per cell, styled as the grid styled its items before it kept its
// texts in a model of its own: the ratio of the two is the gain. The grids
// are shown, and the time includes the events that follow the fill (the
// rows told to the views and the first paint). Runs on the offscreen
// platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <cstdlib>
#include <map>
#include <memory>

#include "BenchOffscreen.h"
#include "platform/widgets/Controls.h"

namespace {

struct Table {
  int rows, cols;
  bool rowByRow;  // grown by one row before each row is written
};
const Table kFrameNodes{40401, 3, true};
const Table kFrameBars{80400, 3, true};
const Table kTrussBars{59401, 6, false};
const Table kTrussNodes{20000, 6, false};

// The texts of a table's rows, made once: the grids' costs are measured,
// not the number formatting of the programs.
const QVector<QString>& texts(const Table& t) {
  static std::map<const Table*, QVector<QString>> made;
  QVector<QString>& out = made[&t];
  if (out.isEmpty())
    for (int r = 1; r <= t.rows; ++r)
      for (int c = 0; c < t.cols; ++c) out << QString::number(r * 7 + c) + QStringLiteral(".250");
  return out;
}

template <class Grid>
std::unique_ptr<Grid> shownGrid(const Table& t) {
  auto g = std::make_unique<Grid>();
  g->resize(149, 370);
  g->show();
  return g;
}

void fillStringGrid(benchmark::State& state, const Table& t) {
  const QVector<QString>& text = texts(t);
  for (auto _ : state) {
    state.PauseTiming();
    auto g = shownGrid<plat::StringGrid>(t);
    g->setColCount(t.cols);
    g->setRowCount(21);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    if (!t.rowByRow) g->setRowCount(t.rows + 1);
    const QString* cell = text.data();
    for (int r = 1; r <= t.rows; ++r) {
      if (t.rowByRow && g->rowCount() < r + 1) g->setRowCount(r + 1);
      for (int c = 0; c < t.cols; ++c) g->setCell(c, r, *cell++);
    }
    QCoreApplication::processEvents();
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
}

// The former grid: an item per cell, made, styled and then given its text.
void fillItemGrid(benchmark::State& state, const Table& t) {
  const QVector<QString>& text = texts(t);
  for (auto _ : state) {
    state.PauseTiming();
    auto g = shownGrid<QTableWidget>(t);
    g->setColumnCount(t.cols);
    g->setRowCount(21);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    if (!t.rowByRow) g->setRowCount(t.rows + 1);
    const QString* cell = text.data();
    for (int r = 1; r <= t.rows; ++r) {
      if (t.rowByRow && g->rowCount() < r + 1) g->setRowCount(r + 1);
      for (int c = 0; c < t.cols; ++c) {
        auto* it = new QTableWidgetItem;
        g->setItem(r, c, it);
        it->setBackground(QBrush());
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        it->setText(*cell++);
      }
    }
    QCoreApplication::processEvents();
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
}

#define GRID_FILL(name, table)                                                     \
  void BM_##name##_StringGrid(benchmark::State& s) {                               \
    fillStringGrid(s, table);                                                      \
  }                                                                                \
  BENCHMARK(BM_##name##_StringGrid)->Unit(benchmark::kMillisecond)->UseRealTime(); \
  void BM_##name##_ItemPerCell(benchmark::State& s) {                              \
    fillItemGrid(s, table);                                                        \
  }                                                                                \
  BENCHMARK(BM_##name##_ItemPerCell)->Unit(benchmark::kMillisecond)->UseRealTime();

GRID_FILL(FrameNodes, kFrameNodes)
GRID_FILL(FrameBars, kFrameBars)
GRID_FILL(TrussBars, kTrussBars)
GRID_FILL(TrussNodes, kTrussNodes)

}  // namespace

int main(int argc, char** argv) {
  return benchoffscreen::run(argc, argv);
}
