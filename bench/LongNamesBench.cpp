// Speed of the dialogs that list a model's names when one name is long: a
// data file's names are read whatever their length, and each list, combo and
// box laid out the whole of every name it showed. Each iteration refreshes
// every dialog as after "Abrir..." and then shows and closes "Grupos" and
// "Materiais", for a group and a material whose names have the argument's
// count of characters. Runs the windows on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchWindows.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/windows/GroupsDialog.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/Program.h"

namespace {

using namespace framelab;

// One bar, its group and material named by `length` characters.
Model namedModel(qsizetype length) {
  Model m;
  m.resetToNew();
  addNode(m, 0, 0, 0, 0);
  addNode(m, 4, 0, 0, 0);
  addBar(m, 1, 2);
  m.grupos[1].nome = QString(length, QChar(u'ç'));
  m.materiais[1].nome = QString(length, QChar('M'));
  return m;
}

void BM_DialogsWithALongName(benchmark::State& state) {
  benchwindows::openFitted(namedModel(state.range(0)));
  for (auto _ : state) {
    FBase->RefreshAllDialogs();
    FBase->MMGruposClick();
    QApplication::processEvents();
    FGrup->close();
    FBase->MMMateriaisClick();
    QApplication::processEvents();
    FMat->close();
  }
  state.counters["characters"] = double(state.range(0));
}

}  // namespace

BENCHMARK(BM_DialogsWithALongName)
    ->Arg(255)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return benchwindows::runOffscreen(argc, argv);
}
