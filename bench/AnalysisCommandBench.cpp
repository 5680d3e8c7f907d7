// Speed of "Análise do modelo" through the main window, on the frame of
// 100 x 100 bays (10,201 nodes, 20,200 bars, two load cases) at the stored
// window size: the whole command from the click to the finished screen (the
// events it leaves queued handled), and its parts one by one: the run of the
// analysis, the filling of the result tables, the maxima along the bars for
// the diagram scales and the redraw of the results view. The discard runs
// outside the timing. Runs the windows on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchWindows.h"
#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/Program.h"
#include "framelab/windows/ResultTablesWindow.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/PaintBox.h"

namespace {

using framelab::FBase;
using framelab::Fcalc;
using framelab::FSaid;

// The big frame as the open model of a fresh program, fitted and drawn.
void openBigFrame() {
  benchwindows::openFitted(benchwindows::bigFrame());
  QApplication::processEvents();
}

void analyse() {
  plat::clickAction(FBase->MMAnaMod);
  QApplication::processEvents();
}

void discard() {
  plat::clickAction(FBase->MMDescAna);
  QApplication::processEvents();
}

void counters(benchmark::State& state) {
  state.counters["nodes"] = FBase->model.nnos();
  state.counters["bars"] = FBase->model.nbarras();
}

// The command as the user starts it, from the click to the finished screen:
// the first analysis of the frame just opened in a fresh set of windows, and
// the analysis again after a discard of the results. Both run in a process
// whose memory earlier iterations touched; the first analysis of a fresh
// process is framelab_bench's BM_FreshProcessAnalysis.
void BM_AnalysisCommand(benchmark::State& state) {
  const bool again = state.range(0) != 0;
  openBigFrame();
  for (auto _ : state) {
    analyse();
    state.PauseTiming();
    if (again)
      discard();
    else
      openBigFrame();
    state.ResumeTiming();
  }
  counters(state);
  state.SetLabel(again ? "again after a discard" : "first, in fresh windows");
}

// The run of the analysis alone (assembly, factorisation, solutions, end
// forces, reactions), as the command starts it.
void BM_AnalysisCommandRun(benchmark::State& state) {
  openBigFrame();
  for (auto _ : state) Fcalc->RunAnalysis();
  counters(state);
}

// The result tables of the first load case filled from the results.
void BM_AnalysisCommandTables(benchmark::State& state) {
  openBigFrame();
  analyse();
  for (auto _ : state) FSaid->FillResults();
  state.counters["rows"] = FSaid->StringGridDesloc->rowCount() + FSaid->StringGridReac->rowCount() +
                           FSaid->StringGridEsforc->rowCount();
}

// The largest deflection and moment along the bars, sampled at the
// command's segment count, that scale the diagrams.
void BM_AnalysisCommandMaxima(benchmark::State& state) {
  openBigFrame();
  analyse();
  for (auto _ : state) FBase->ComputeDiagramMaxima();
  counters(state);
}

// One redraw of the results view as the command leaves it: the deformed
// shape of the first load case over the structure.
void BM_AnalysisCommandRedraw(benchmark::State& state) {
  openBigFrame();
  analyse();
  for (auto _ : state) FBase->RedrawScreen();
  state.counters["width"] = FBase->PaintBoxTela->width();
  state.counters["height"] = FBase->PaintBoxTela->height();
}

}  // namespace

BENCHMARK(BM_AnalysisCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisCommandRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisCommandTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisCommandMaxima)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisCommandRedraw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return benchwindows::runOffscreen(argc, argv);
}
