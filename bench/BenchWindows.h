#pragma once

// What the benchmarks that drive framelab's windows share: the big frame
// opened in a fresh program, and a main that runs them on the offscreen
// platform and closes the program after the last one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "BenchFrames.h"
#include "BenchOffscreen.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/Program.h"
#include "platform/sparse/SolverMemory.h"

namespace benchwindows {

// The frame of 100 x 100 bays (10,201 nodes, 20,200 bars), built once.
inline const framelab::Model& bigFrame() {
  static const framelab::Model m = benchframes::frame(100);
  return m;
}

// `m` as the open model of a fresh program, fitted to the canvas.
inline void openFitted(const framelab::Model& m) {
  framelab::start();
  framelab::FBase->model = m;
  framelab::FBase->EnterModelState();
  framelab::FBase->MMEnqTrabClick();
}

inline int runOffscreen(int argc, char** argv) {
  // As framelab does at its start.
  plat::startSolverMemory();
  return benchoffscreen::run(argc, argv, {}, [] { framelab::shutdown(); });
}

}  // namespace benchwindows
