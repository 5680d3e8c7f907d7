// Speed of writing the big frame's data file and its results export, and of
// the number writer they spend most of their time in; and of writing a data
// file with a name of ten million characters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchFrames.h"
#include "framelab/core/Analysis.h"
#include "framelab/core/FrameFile.h"
#include "framelab/core/ResultsExport.h"
#include "platform/core/Numbers.h"

namespace {

// Values of every kind a model and its results hold: coordinates, loads,
// displacements of many orders, forces with long fractions.
std::vector<double> mixedValues() {
  std::vector<double> v;
  for (int i = 0; i < 4096; ++i) {
    v.push_back(4.0 * i);
    v.push_back(-10000.0 * std::sin(i));
    v.push_back(1.0 / (i + 3) * std::pow(10.0, i % 19 - 9));
  }
  return v;
}

void BM_FloatToStr(benchmark::State& state) {
  const std::vector<double> values = mixedValues();
  for (auto _ : state)
    for (double x : values) benchmark::DoNotOptimize(plat::FloatToStr(x, QChar(',')));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_FloatToStr);

void BM_WriteKvx(benchmark::State& state) {
  const framelab::Model m = benchframes::frame(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(framelab::writeKvx(m, QChar(',')));
}
BENCHMARK(BM_WriteKvx)->Arg(200)->Unit(benchmark::kMillisecond);

// A data file whose group name has ten million characters, which the reader
// takes in a tenth of a second: saving it checks that every character of the
// name fits the file's code page.
void BM_WriteKvxWithALongName(benchmark::State& state) {
  framelab::Model m = benchframes::frame(2);
  m.grupos[1].nome = QString(10'000'000, QChar(u'\u00e7'));
  for (auto _ : state) benchmark::DoNotOptimize(framelab::writeKvx(m, QChar(',')));
}
BENCHMARK(BM_WriteKvxWithALongName)->Unit(benchmark::kMillisecond);

void BM_WriteResultsCsv(benchmark::State& state) {
  const framelab::Model m = benchframes::frame(static_cast<int>(state.range(0)));
  framelab::Analysis a;
  a.RunAnalysis(m);
  for (auto _ : state)
    benchmark::DoNotOptimize(framelab::writeResultsCsv(m, a.results(), QChar(',')));
}
BENCHMARK(BM_WriteResultsCsv)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
