// Run time and peak memory of the frame analysis on rectangular frames of
// n x n bays, and the reference LAPACK band Cholesky (dpbtrf + dpbtrs) on the
// very matrix the analysis factorises.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BenchFrames.h"
#include "framelab/core/Analysis.h"

// ------------------------------------------------ resident memory
namespace {
// kB of one line of /proc/self/status ("VmRSS", "VmHWM").
double statusKB(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string k = std::string(key) + ":";
  while (std::getline(in, line))
    if (line.rfind(k, 0) == 0) return std::atof(line.c_str() + k.size());
  return 0;
}
// Starts a new peak of the resident set (the kernel's clear_refs 5).
void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}
}  // namespace

extern "C" {
void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab, int* info);
void dpbtrs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const double* ab,
             const int* ldab, double* b, const int* ldb, int* info);
}

namespace {

using framelab::Model;

const Model& cachedFrame(int n) {
  static std::map<int, Model> frames;
  auto it = frames.find(n);
  if (it == frames.end()) it = frames.emplace(n, benchframes::frame(n)).first;
  return it->second;
}

void BM_Analysis(benchmark::State& state) {
  const Model& m = cachedFrame(static_cast<int>(state.range(0)));
  double peak = 0, extra = 0;
  int lband = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double before = statusKB("VmRSS");
    resetPeak();
    state.ResumeTiming();
    {
      framelab::Analysis a;
      a.RunAnalysis(m);
      benchmark::DoNotOptimize(a.results().fg(1, 1));
      lband = a.results().lband;
    }
    state.PauseTiming();
    const double hwm = statusKB("VmHWM");
    peak = std::max(peak, hwm);
    extra = std::max(extra, hwm - before);
    state.ResumeTiming();
  }
  state.counters["nodes"] = m.nnos();
  state.counters["neq"] = 3 * m.nnos();
  state.counters["lband"] = lband;
  // Resident peak of the whole process during a run, and its growth over
  // what was resident before the run (the model and the bench included in
  // the first, not in the second).
  state.counters["peak_rss_MB"] = peak / 1024.0;
  state.counters["run_extra_MB"] = extra / 1024.0;
}

// The matrix after the supports, as the run factorises it.
framelab::BandMatrix systemOf(int n, std::vector<double>& rhs) {
  framelab::Analysis a;
  a.AssembleSystem(cachedFrame(n));
  const auto& r = a.results();
  rhs.assign(2 * (static_cast<size_t>(r.neq) + 1), 0.0);
  for (int c = 1; c <= 2; ++c)
    for (int i = 1; i <= r.neq; ++i) rhs[(c - 1) * (r.neq + 1) + i] = r.fg(i, c);
  return a.kg();
}

void BM_BandCholesky(benchmark::State& state, bool withSolve) {
  std::vector<double> rhs;
  const framelab::BandMatrix k0 = systemOf(static_cast<int>(state.range(0)), rhs);
  for (auto _ : state) {
    state.PauseTiming();
    framelab::BandMatrix k = k0;
    std::vector<double> y = rhs;
    state.ResumeTiming();
    framelab::FactorBandCholesky(k);
    if (withSolve)
      for (int c = 0; c < 2; ++c) framelab::SolveFactored(k, y.data() + c * (k.order() + 1));
    benchmark::DoNotOptimize(k.row(1));
    benchmark::DoNotOptimize(y.data());
  }
  state.counters["lband"] = k0.band();
}

// LAPACK's lower band storage: column j holds A(j..j+kd, j) from row 0.
std::vector<double> lapackBand(const framelab::BandMatrix& k) {
  const int n = k.order(), b = k.band();
  std::vector<double> ab(static_cast<size_t>(b) * n, 0.0);
  for (int i = 1; i <= n; ++i)
    for (int j = std::max(1, i - b + 1); j <= i; ++j)
      ab[static_cast<size_t>(j - 1) * b + (i - j)] = k.at(i, j);
  return ab;
}

void BM_LapackDpbtrf(benchmark::State& state, bool withSolve) {
  std::vector<double> rhs;
  const framelab::BandMatrix k0 = systemOf(static_cast<int>(state.range(0)), rhs);
  const std::vector<double> ab0 = lapackBand(k0);
  const int n = k0.order(), kd = k0.band() - 1, ldab = k0.band(), nrhs = 2, ldb = n + 1;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<double> ab = ab0;
    std::vector<double> y = rhs;
    state.ResumeTiming();
    int info = 0;
    dpbtrf_("L", &n, &kd, ab.data(), &ldab, &info);
    if (info != 0) state.SkipWithError("dpbtrf failed");
    if (withSolve) {
      dpbtrs_("L", &n, &kd, &nrhs, ab.data(), &ldab, y.data() + 1, &ldb, &info);
      if (info != 0) state.SkipWithError("dpbtrs failed");
    }
    benchmark::DoNotOptimize(y.data());
  }
}

}  // namespace

BENCHMARK(BM_Analysis)->Arg(20)->Arg(50)->Arg(100)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandCholesky, factor_and_solve, true)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandCholesky, factor_only, false)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LapackDpbtrf, factor_and_solve, true)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LapackDpbtrf, factor_only, false)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
