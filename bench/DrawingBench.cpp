// Speed of drawing the frame of 100 x 100 bays (10,201 nodes, 20,200 bars),
// fitted to the canvas of the main window at its stored size (500 x 392)
// and to a canvas of 1600 x 1000: each layer on its own, drawn on an image
// canvas as the main window draws it (the structure with node and bar
// numbers, each view of the results over the structure, each overlay), and
// through the windows, each change of the view shown after an analysis,
// from the click to the finished screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

#include "BenchWindows.h"
#include "framelab/core/Analysis.h"
#include "framelab/core/View.h"
#include "framelab/drawing/Diagrams.h"
#include "framelab/drawing/LoadDrawing.h"
#include "framelab/drawing/ModelDrawing.h"
#include "framelab/windows/AboutBox.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/Program.h"
#include "platform/widgets/PaintBox.h"

namespace {

using framelab::DiagramKind;
using framelab::DisplayOptions;
using framelab::FBase;
using framelab::FPropr;
using framelab::Model;

const QSize kStoredCanvas(500, 392);
const QSize kLargeCanvas(1600, 1000);

QSize canvasSize(const benchmark::State& state) {
  return state.range(0) != 0 ? kLargeCanvas : kStoredCanvas;
}

const char* sizeLabel(const benchmark::State& state) {
  return state.range(0) != 0 ? "1600 x 1000" : "500 x 392";
}

// The big frame fitted to a canvas of the given size, as the fit command
// places it, with its analysis run once.
struct Drawn {
  Model model;
  framelab::View view;
  framelab::Analysis analysis;
  // The diagram maxima the window keeps: the results' raised by the curves.
  framelab::DiagramMaxima curves;
};

Drawn& bigFrame(QSize size, bool analysed = false) {
  static Drawn stored, large;
  Drawn& d = size == kLargeCanvas ? large : stored;
  if (d.model.nnos() == 0) {
    d.model = benchframes::frame(100);
    d.view.reset(size.width(), size.height());
    d.view.computeNodeExtents(d.model);
    d.view.fit(size.width(), size.height());
    d.view.updateScreenCoords(d.model);
  }
  if (analysed && d.analysis.results().neq == 0) {
    d.analysis.RunAnalysis(d.model);
    const framelab::AnalysisResults& r = d.analysis.results();
    d.curves = framelab::ComputeDiagramMaxima(d.model, r, 10, {r.dmax, r.mmaxabs});
  }
  return d;
}

// A fresh white picture of the canvas size and an image canvas on it.
struct Picture {
  QImage image;
  plat::ImageCanvas canvas;
  explicit Picture(QSize size) : image(size, QImage::Format_RGB32), canvas(&image) {
    framelab::ClearCanvas(canvas, size.width(), size.height());
  }
};

// The structure as the editor shows it, alone and with node and bar numbers.
void BM_Structure(benchmark::State& state) {
  const QSize size = canvasSize(state);
  const Drawn& d = bigFrame(size);
  const bool numbers = state.range(1) != 0;
  Picture pic(size);
  for (auto _ : state) {
    framelab::ClearCanvas(pic.canvas, size.width(), size.height());
    framelab::DrawStructure(pic.canvas, d.model, framelab::colors::blue, {}, false);
    if (numbers) {
      framelab::DrawNodeNumbers(pic.canvas, d.model);
      framelab::DrawBarNumbers(pic.canvas, d.model);
    }
  }
  state.SetLabel(std::string(sizeLabel(state)) + (numbers ? ", node and bar numbers" : ""));
}

// One view of the results of case 1 over the structure in its colour, at
// the scale the window starts with (the largest value a tenth of the
// longest bar) and ten segments on the shortest bar.
void BM_Diagram(benchmark::State& state) {
  const QSize size = canvasSize(state);
  const Drawn& d = bigFrame(size, true);
  const auto kind = static_cast<DiagramKind>(state.range(1));
  const framelab::AnalysisResults& r = d.analysis.results();
  const double fesc =
      framelab::diagramScale(framelab::viewMaximum(kind, r, d.curves), d.model.lmax, 10).fesc;
  const framelab::DiagramView view{1, 10, d.view.scale(), fesc};
  Picture pic(size);
  for (auto _ : state) {
    framelab::ClearCanvas(pic.canvas, size.width(), size.height());
    framelab::DrawStructure(pic.canvas, d.model, framelab::structureColorFor(kind), {}, false);
    framelab::DrawDiagram(pic.canvas, kind, d.model, r, view);
  }
  static const char* names[] = {"deformed shape", "normal force", "shear force", "moment"};
  state.SetLabel(std::string(sizeLabel(state)) + ", " + names[state.range(1)]);
}

// One overlay alone, over the structure drawn once: supports, nodal loads
// and bar loads (case 1 and 2) with their values, local axes, and hinge
// marks with every bar released at both ends.
enum Overlay { Supports, NodalLoads, BarLoads, LocalAxes, Hinges };

void BM_Overlay(benchmark::State& state) {
  const QSize size = canvasSize(state);
  const auto overlay = static_cast<Overlay>(state.range(1));
  Model hinged;
  if (overlay == Hinges) {
    hinged = bigFrame(size).model;
    for (int b = 1; b <= hinged.nbarras(); ++b) hinged.barras[b].tipel = 4;
  }
  const Model& m = overlay == Hinges ? hinged : bigFrame(size).model;
  Picture pic(size);
  framelab::DrawStructure(pic.canvas, m, framelab::colors::blue, {}, false);
  DisplayOptions options;
  options.ccval = options.cdval = true;
  options.carg = overlay == NodalLoads ? 2 : 1;
  for (auto _ : state) {
    switch (overlay) {
      case Supports:
        framelab::DrawSupports(pic.canvas, m, 0);
        break;
      case NodalLoads:
        framelab::DrawNodalLoads(pic.canvas, m, options);
        break;
      case BarLoads:
        framelab::DrawBarLoads(pic.canvas, m, options);
        break;
      case LocalAxes:
        framelab::DrawLocalAxes(pic.canvas, m);
        break;
      case Hinges:
        framelab::DrawStructure(pic.canvas, m, framelab::colors::blue, {}, true);
        break;
    }
  }
  static const char* names[] = {"supports", "nodal loads with values", "bar loads with values",
                                "local axes", "structure with hinge marks at every bar end"};
  state.SetLabel(std::string(sizeLabel(state)) + ", " + names[overlay]);
}

// Through the windows: the big frame opened in a fresh program whose canvas
// has the given size, analysed by the menu command.
void openAndAnalyse(QSize canvas) {
  framelab::start();
  framelab::FSobre->close();  // the about box shown at the start
  const QSize extra = canvas - kStoredCanvas;
  FBase->resize(FBase->size() + extra);
  QApplication::processEvents();
  FBase->model = benchframes::frame(100);
  FBase->EnterModelState();
  FBase->MMEnqTrabClick();
  FBase->MMAnaModClick();
  QApplication::processEvents();
}

// A click on a view of the results panel (deformed shape, normal force,
// shear force, moment) until the screen shows it: each view clicked again
// and again, and the four in turn.
void BM_ViewChangeThroughWindows(benchmark::State& state) {
  openAndAnalyse(canvasSize(state));
  const int view = int(state.range(1));
  int k = 0;
  for (auto _ : state) {
    k = view < 4 ? view : (k + 1) % 4;
    FBase->RadioGroupVisItems[k]->click();
    QApplication::processEvents();
  }
  state.counters["canvas_width"] = FBase->PaintBoxTela->width();
  state.counters["canvas_height"] = FBase->PaintBoxTela->height();
  static const char* names[] = {"deformed shape", "normal force", "shear force", "moment",
                                "the four views in turn"};
  state.SetLabel(std::string(sizeLabel(state)) + ", " + names[view]);
  framelab::shutdown();
}

}  // namespace

BENCHMARK(BM_Structure)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Diagram)->ArgsProduct({{0, 1}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overlay)->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewChangeThroughWindows)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return benchwindows::runOffscreen(argc, argv);
}
