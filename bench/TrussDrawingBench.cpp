// Speed of trusslab's drawing window on the braced lattice of 200 x 100
// nodes (20,000 nodes, 59,401 bars), typed into the working window's tables:
// "Desenhar" from the click to the finished screen (the solve, the tables
// read for it and for the drawing, the paint), the first time, when the
// drawing window unrolls, and again while it is open, after an edit or none;
// one repaint of the drawing with each layer of labels its check boxes add,
// "Nós" (node numbers) and "Tensões" (bar forces turned along their bars),
// beside the plain drawing; and the tick of each box, which solves again and
// repaints. Runs the windows on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cstdlib>

#include "BenchOffscreen.h"
#include "BenchTrusses.h"
#include "platform/core/Numbers.h"
#include "platform/sparse/SolverMemory.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/PaintBox.h"
#include "trusslab/windows/DrawingWindow.h"
#include "trusslab/windows/Program.h"
#include "trusslab/windows/WorkingWindow.h"

namespace {

using trusslab::frmcalcula;
using trusslab::frmdesenho;

// The count typed into its edit and entered, as the user does.
void enterCount(QLineEdit* edit, void (trusslab::WorkingWindow::*keyPress)(QChar), int count) {
  edit->setText(plat::IntToStr(count));
  (frmcalcula->*keyPress)(QChar(13));
}

void typeRows(plat::StringGrid* g, const QVector<QStringList>& rows) {
  for (int r = 1; r <= rows.size(); ++r)
    for (int c = 1; c <= rows[r - 1].size(); ++c) g->setCell(c, r, rows[r - 1][c - 1]);
}

// The big lattice typed into the tables of the program, once.
void typeBigLattice() {
  static bool typed = false;
  if (typed) return;
  typed = true;
  const trusslab::TrussTables& t = benchtrusses::cachedLattice(200, 100, false);
  trusslab::WorkingWindow& w = *frmcalcula;
  enterCount(w.txtelem, &trusslab::WorkingWindow::txtelemKeyPress, int(t.bars.size()));
  enterCount(w.txtnos, &trusslab::WorkingWindow::txtnosKeyPress, int(t.nodes.size()));
  enterCount(w.txtapoio, &trusslab::WorkingWindow::txtapoioKeyPress, int(t.supports.size()));
  typeRows(w.tabelementos, t.bars);
  typeRows(w.tabnos, t.nodes);
  typeRows(w.tabapoio, t.supports);
}

void desenhar() {
  plat::clickButton(frmcalcula->BtDesenha);
  QApplication::processEvents();
}

void counters(benchmark::State& state) {
  state.counters["nodes"] = frmcalcula->numnos;
  state.counters["bars"] = frmcalcula->numelem;
}

// The label layers as their check boxes leave them, set without the solve
// a tick runs.
void showLabels(bool nodeNumbers, bool forces) {
  const QSignalBlocker numbers(frmdesenho->CBTextoNos);
  const QSignalBlocker tensoes(frmdesenho->CBTensoes);
  frmdesenho->CBTextoNos->setChecked(nodeNumbers);
  frmdesenho->CBTensoes->setChecked(forces);
}

// "Desenhar" from the click to the finished screen: the first time, when
// the drawing window unrolls below the working one ("Voltar" after each, out
// of the timing), and again while the drawing window is open, with no cell
// changed since the last solve and after a load was typed anew (out of the
// timing), as the user solves again.
void BM_Desenhar(benchmark::State& state) {
  const int mode = int(state.range(0));
  typeBigLattice();
  showLabels(false, false);
  if (mode != 0 && frmcalcula->desenhado == 0) desenhar();
  int edits = 0;
  for (auto _ : state) {
    if (mode == 0 && frmcalcula->desenhado != 0) {
      state.PauseTiming();
      frmdesenho->BtVoltarClick();
      QApplication::processEvents();
      state.ResumeTiming();
    }
    if (mode == 2) {
      state.PauseTiming();
      // The load of the last node, a top one, as -10 and -11 by turns.
      frmcalcula->tabnos->setCell(5, frmcalcula->numnos, plat::IntToStr(-10 - ++edits % 2));
      state.ResumeTiming();
    }
    desenhar();
  }
  counters(state);
  static const char* labels[] = {"first, the drawing window unrolls",
                                 "again, the drawing window open, no cell changed",
                                 "again, the drawing window open, after a load was typed"};
  state.SetLabel(labels[mode]);
}

// One repaint of the drawing as the window shows it at its start view: the
// plain drawing, with the node numbers, and with the bar forces.
void BM_Redraw(benchmark::State& state) {
  const int labels = int(state.range(0));
  typeBigLattice();
  if (frmcalcula->desenhado == 0) desenhar();
  showLabels(labels == 1, labels == 2);
  for (auto _ : state) frmdesenho->PB->repaintNow();
  showLabels(false, false);
  counters(state);
  static const char* names[] = {"plain", "with node numbers", "with bar forces"};
  state.SetLabel(names[labels]);
}

// A tick of "Nós" or of "Tensões", from the click to the finished screen:
// the solve it runs again and the repaints with the labels it adds. The box
// is cleared again out of the timing.
void BM_Tick(benchmark::State& state) {
  const bool forces = state.range(0) != 0;
  typeBigLattice();
  if (frmcalcula->desenhado == 0) desenhar();
  showLabels(false, false);
  QCheckBox* box = forces ? frmdesenho->CBTensoes : frmdesenho->CBTextoNos;
  for (auto _ : state) {
    plat::clickButton(box);
    QApplication::processEvents();
    state.PauseTiming();
    showLabels(false, false);
    state.ResumeTiming();
  }
  counters(state);
  state.SetLabel(forces ? "Tensões" : "Nós");
}

}  // namespace

BENCHMARK(BM_Desenhar)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // As trusslab does at its start.
  plat::startSolverMemory();
  return benchoffscreen::run(argc, argv, [] { trusslab::start(); });
}
