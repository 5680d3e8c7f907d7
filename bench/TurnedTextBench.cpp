// Speed of the image canvas's turned text, as a truss drawing sets its bar
// forces along the bars: labels turned at every whole degree off the pixel
// rows and columns, each set the first time (its glyphs' outlines filled and
// kept apart from each other) or again, from the pixels kept for it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include "platform/canvas/Canvas.h"

namespace {

void BM_TurnedLabels(benchmark::State& state) {
  const bool again = state.range(0) == 1;
  const int perRound = 1000;
  QImage image(800, 800, QImage::Format_RGB32);
  image.fill(Qt::black);
  plat::ImageCanvas c(&image);
  c.font = plat::Font{QStringLiteral("Verdana"), 8, 12, Qt::white};
  // Labels met again are met once before.
  auto label = [&](int n) {
    // Every angle but -90, 0 and 90, which the painter sets itself.
    const int angle = n % 179 - 89;
    c.textOutRotated(400, 400, QString::number(-12345.67 + n * 7.31, 'f', 2),
                     angle == 0 ? 1 : angle);
  };
  for (int i = 0; i < perRound; ++i) label(i);
  // New labels stay new over repetitions: the canvas keeps the labels of a
  // font from one canvas to the next.
  static int serial = perRound;
  for (auto _ : state) {
    for (int i = 0; i < perRound; ++i) label(again ? i : serial++);
  }
  state.SetItemsProcessed(state.iterations() * perRound);
  state.SetLabel(again ? "again" : "the first time");
}
BENCHMARK(BM_TurnedLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
