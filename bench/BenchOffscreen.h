#pragma once

// The main of the benchmarks that make widgets: an application on the
// offscreen platform (unless another one is set), then the benchmarks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <functional>

namespace benchoffscreen {

// `started` runs once the application exists, `finished` after the last
// benchmark, while it still does.
inline int run(int argc, char** argv, const std::function<void()>& started = {},
               const std::function<void()>& finished = {}) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (started) started();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (finished) finished();
  return 0;
}

}  // namespace benchoffscreen
