// Speed of editing on the canvas of the main window, on the frame of
// 100 x 100 bays (10,201 nodes, 20,200 bars): a mouse move while bars are
// drawn (capture search, read-out and rubber line, no redraw), a click in
// select mode (which redraws only what it changed), a rectangle selecting
// half the model, the deletion of 1,000 selected bars and one full redraw;
// the mouse move also through the editor alone, without the window.
// Runs the windows on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QCheckBox>

#include "BenchWindows.h"
#include "framelab/core/Editor.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/core/Picking.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/InputTableRows.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/Program.h"
#include "framelab/windows/SelectionCommands.h"
#include "framelab/windows/ToolModes.h"
#include "platform/widgets/PaintBox.h"

namespace {

using framelab::FBase;
using framelab::FPropr;
using framelab::Model;

// The big frame as the open model of a fresh program, fitted and drawn,
// with its input tables filled as the reader fills them.
void fillTables() {
  for (int k = 1; k <= FBase->model.nnos(); ++k) framelab::WriteNodeRow(*FBase, k);
  for (int k = 1; k <= FBase->model.nbarras(); ++k) framelab::WriteBarRow(*FBase, k);
}

void openBigFrame() {
  benchwindows::openFitted(benchwindows::bigFrame());
  fillTables();
  FBase->PaintBoxTela->repaintNow();
}

// Every overlay of the display options shown: supports, numbers, loads with
// their values, local axes and hinge marks.
void showEveryOverlay() {
  for (QCheckBox* box : {FPropr->CheckBoxRestr, FPropr->CheckBoxNno, FPropr->CheckBoxNbar,
                         FPropr->CheckBoxCargd, FPropr->CheckBoxCargc, FPropr->CheckBoxExloc,
                         FPropr->CheckBoxArt, FPropr->CheckBoxCcval, FPropr->CheckBoxCdval})
    box->setChecked(true);
}

// Moves between two points 40 pixels apart in the middle of the frame: each
// move releases one node and captures another, and moves the rubber line.
void BM_MouseMoveBarMode(benchmark::State& state) {
  openBigFrame();
  FBase->tools->MMDesBarraClick();
  FBase->tools->PaintBoxTelaMouseMove(250, 196);
  FBase->tools->PaintBoxTelaMouseUp(Qt::LeftButton, 250, 196);  // a bar started
  int k = 0;
  for (auto _ : state) {
    const int x = (k++ & 1) ? 290 : 250;
    FBase->tools->PaintBoxTelaMouseMove(x, 196);
  }
  state.counters["nodes"] = FBase->model.nnos();
}

// The same moves answered by the editor alone, without a window: the capture
// search, the read-out text and the rubber-line figures, nothing drawn.
void BM_EditorMoveBarMode(benchmark::State& state) {
  Model m = benchwindows::bigFrame();
  framelab::View v;
  v.reset(500, 392);
  v.computeNodeExtents(m);
  v.fit(500, 392);
  v.updateScreenCoords(m);
  const bool modelo = true, analise = false;
  framelab::Editor editor(m, v, modelo, analise);
  editor.enterBarDrawing();
  editor.move(250, 196);
  editor.release(framelab::MouseButton::Left, 250, 196, QSize(500, 392));  // a bar started
  int k = 0;
  for (auto _ : state) {
    const int x = (k++ & 1) ? 290 : 250;
    benchmark::DoNotOptimize(editor.move(x, 196));
  }
  state.counters["nodes"] = m.nnos();
}

// A left click in select mode where nothing is hit (every node and every bar
// is tested), one that toggles a node and one that toggles a bar (every node
// tested first); a toggle redraws the part of the picture the item covers.
void BM_ClickSelectMode(benchmark::State& state) {
  openBigFrame();
  const Model& m = FBase->model;
  QPoint p(3, 3);
  const char* label = "hits nothing";
  if (state.range(0) == 1) {
    p = QPoint(m.nos[5000].xtela, m.nos[5000].ytela);
    label = "toggles a node, with its redraw";
  } else if (state.range(0) == 3) {
    showEveryOverlay();
    FBase->RedrawScreen();
    p = QPoint(m.nos[5000].xtela, m.nos[5000].ytela);
    label = "toggles a node, every overlay shown";
  } else if (state.range(0) == 2) {
    // Fitted, a bay is 4 pixels wide and every point of a bar lies within
    // 5 pixels of a node: zoomed in until bars can be picked, the bar whose
    // middle is nearest the middle of the canvas.
    while (m.nos[2].xtela - m.nos[1].xtela < 16) FBase->MMZoomMaisClick();
    const QPoint centre(FBase->PaintBoxTela->width() / 2, FBase->PaintBoxTela->height() / 2);
    int best = -1;
    for (int k = 1; k <= m.nbarras(); ++k) {
      const framelab::TBar& b = m.barras[k];
      const QPoint mid((m.nos[b.noi].xtela + m.nos[b.nof].xtela) / 2,
                       (m.nos[b.noi].ytela + m.nos[b.nof].ytela) / 2);
      const int d = (mid - centre).manhattanLength();
      if (best < 0 || d < best) best = d, p = mid;
    }
    label = "toggles a bar, with its redraw";
  }
  for (auto _ : state) FBase->tools->PaintBoxTelaMouseUp(Qt::LeftButton, p.x(), p.y());
  state.SetLabel(label);
  // What the click picks: a node, else a bar.
  state.counters["node"] = framelab::pickNode(m, p.x(), p.y());
  state.counters["bar"] = state.counters["node"] > 0 ? 0 : framelab::pickBar(m, p.x(), p.y());
}

// The selection of the nodes and bars of the left half of the frame: the
// model function alone, and the whole gesture (corner, move, corner), which
// also leaves the mode and redraws.
void BM_RectangleSelectHalf(benchmark::State& state) {
  openBigFrame();
  Model& m = FBase->model;
  const int x1 = m.nos[1].xtela - 5, y1 = m.nos[1].ytela + 5;
  const int x2 = m.nos[51].xtela + 1, y2 = m.nos[m.nnos()].ytela - 5;
  const bool gesture = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    framelab::clearSelection(m);
    state.ResumeTiming();
    if (gesture) {
      FBase->tools->MMRetSelNoBarClick();
      FBase->tools->PaintBoxTelaMouseUp(Qt::LeftButton, x1, y1);
      FBase->tools->PaintBoxTelaMouseMove(x2, y2);
      FBase->tools->PaintBoxTelaMouseUp(Qt::LeftButton, x2, y2);
    } else {
      framelab::selectInRectangle(m, x1, y1, x2, y2, true, true);
    }
  }
  state.counters["nodes_selected"] = m.nnosel;
  state.counters["bars_selected"] = m.nbarsel;
  state.SetLabel(gesture ? "mouse gesture, with the redraw" : "model function");
}

// 1,000 bars spread over the frame deleted: the model function alone, and
// the command's deletion with the rewriting of the input tables.
void BM_DeleteThousandBars(benchmark::State& state) {
  openBigFrame();
  const bool withTables = state.range(0) != 0;
  int removedNodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FBase->model = benchwindows::bigFrame();
    if (withTables) fillTables();  // as before the deletion, not as after the last one
    for (int b = 1; b <= 20000; b += 20) framelab::toggleBar(FBase->model, b);
    state.ResumeTiming();
    if (withTables) {
      FBase->selection->DeleteSelectedBars();
    } else {
      removedNodes = framelab::deleteSelectedBars(FBase->model).nodes;
    }
  }
  state.counters["bars_left"] = FBase->model.nbarras();
  state.counters["nodes_removed"] = removedNodes;
  state.SetLabel(withTables ? "with the input tables" : "model function");
}

// One bar in twenty deleted from frames of n x n bays: the time grows with
// the model's size, not with its square.
void BM_DeleteOneBarInTwenty(benchmark::State& state) {
  const Model m0 = benchframes::frame(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    Model m = m0;
    for (int b = 1; b <= m.nbarras(); b += 20) framelab::toggleBar(m, b);
    state.ResumeTiming();
    benchmark::DoNotOptimize(framelab::deleteSelectedBars(m).bars);
  }
  state.counters["bars"] = m0.nbarras();
}

// The full redraw as the frame opens, and with every overlay of the display
// options shown (supports, numbers, loads with their values, local axes and
// hinge marks).
void BM_RedrawScreen(benchmark::State& state) {
  openBigFrame();
  const bool overlays = state.range(0) != 0;
  if (overlays) showEveryOverlay();
  for (auto _ : state) FBase->RedrawScreen();
  state.SetLabel(overlays ? "every overlay" : "as opened");
}

}  // namespace

BENCHMARK(BM_MouseMoveBarMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorMoveBarMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickSelectMode)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RectangleSelectHalf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteThousandBars)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteOneBarInTwenty)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return benchwindows::runOffscreen(argc, argv);
}
