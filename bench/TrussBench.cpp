// Run time and peak memory of the whole truss solve, as the "Desenhar"
// button runs it from the table cells, on braced lattices of 2,000 and
// 20,000 nodes: a grid of square panels, each with one diagonal turned the
// other way from its neighbours', pinned at one bottom corner and on a roller
// at the other, every top node loaded. The same lattice with its nodes
// numbered at random shows that the numbering does not change the cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BenchMemory.h"
#include "BenchTrusses.h"
#include "platform/core/Numbers.h"
#include "platform/sparse/SolverMemory.h"
#include "trusslab/core/TrussSolver.h"

namespace {

using benchmemory::resetPeak;
using benchmemory::statusValue;

using benchtrusses::cachedLattice;

void BM_TrussSolve(benchmark::State& state, bool scrambled) {
  const int nx = int(state.range(0)), ny = int(state.range(1));
  const trusslab::TrussTables& t = cachedLattice(nx, ny, scrambled);
  const trusslab::TrussCounts counts{int(t.bars.size()), int(t.nodes.size()),
                                     int(t.supports.size())};
  double peak = 0, extra = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double before = statusValue("VmRSS");
    resetPeak();
    state.ResumeTiming();
    {
      const trusslab::TrussResults r = trusslab::solveTruss(t, counts);
      benchmark::DoNotOptimize(r.esforco(1));
    }
    state.PauseTiming();
    const double hwm = statusValue("VmHWM");
    peak = std::max(peak, hwm);
    extra = std::max(extra, hwm - before);
    state.ResumeTiming();
  }
  state.counters["nodes"] = counts.numnos;
  state.counters["bars"] = counts.numelem;
  // Growth of the resident set over what was resident before a solve.
  state.counters["run_extra_MB"] = extra / 1024.0;
  state.counters["peak_rss_MB"] = peak / 1024.0;
  state.counters["threads"] = statusValue("Threads");
}

}  // namespace

BENCHMARK_CAPTURE(BM_TrussSolve, lattice, false)
    ->Args({50, 40})
    ->Args({200, 100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrussSolve, scrambled, true)
    ->Args({50, 40})
    ->Args({200, 100})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // As trusslab does at its start.
  plat::startSolverMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
