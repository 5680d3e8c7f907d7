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
#include "platform/core/Numbers.h"
#include "platform/sparse/SolverMemory.h"
#include "trusslab/core/TrussSolver.h"

namespace {

using benchmemory::resetPeak;
using benchmemory::statusValue;

QStringList cells(std::initializer_list<QString> texts) {
  return QStringList(texts);
}

// A lattice of nx x ny nodes 2 m apart, steel bars of 10 to 30 cm². With
// `scrambled`, node k of the plain numbering is numbered number[k] and its
// row is that number's, as a user who numbered the nodes by hand would type.
trusslab::TrussTables lattice(int nx, int ny, bool scrambled) {
  plat::setDecimalSeparator(QLatin1Char('.'));
  const int n = nx * ny;
  std::vector<int> number(n);
  std::iota(number.begin(), number.end(), 1);
  if (scrambled) std::shuffle(number.begin(), number.end(), std::mt19937(20261214));
  auto node = [&](int c, int r) { return number[r * nx + c]; };

  trusslab::TrussTables t;
  t.nodes.resize(n);
  for (int r = 0; r < ny; ++r)
    for (int c = 0; c < nx; ++c) {
      const int k = node(c, r);
      t.nodes[k - 1] = cells({QString::number(k), QString::number(2 * c), QString::number(2 * r),
                              QStringLiteral("0"), r == ny - 1 ? "-10" : QStringLiteral("0")});
    }
  auto bar = [&](int i, int j, const char* area) {
    t.bars << cells({QString::number(t.bars.size() + 1), QString::number(i), QString::number(j),
                     QStringLiteral("205000000"), QLatin1String(area)});
  };
  for (int r = 0; r < ny; ++r)
    for (int c = 0; c < nx; ++c) {
      if (c + 1 < nx) bar(node(c, r), node(c + 1, r), "0.003");
      if (r + 1 < ny) bar(node(c, r), node(c, r + 1), "0.002");
      if (c + 1 < nx && r + 1 < ny) {
        if ((c + r) % 2 == 0)
          bar(node(c, r), node(c + 1, r + 1), "0.001");
        else
          bar(node(c + 1, r), node(c, r + 1), "0.001");
      }
    }
  t.supports << cells({QString::number(node(0, 0)), QStringLiteral("FH")})
             << cells({QString::number(node(nx - 1, 0)), QStringLiteral("MH")});
  return t;
}

const trusslab::TrussTables& cachedLattice(int nx, int ny, bool scrambled) {
  static std::map<std::tuple<int, int, bool>, trusslab::TrussTables> lattices;
  const auto key = std::make_tuple(nx, ny, scrambled);
  auto it = lattices.find(key);
  if (it == lattices.end()) it = lattices.emplace(key, lattice(nx, ny, scrambled)).first;
  return it->second;
}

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
