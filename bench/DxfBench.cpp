// Import of a DXF drawing of 20,000 lines on a grid of 100 x 100 squares:
// reading the pairs of the text and building nodes and bars, where every
// inner node is named by four lines. Target: under half a second.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "framelab/core/DxfReader.h"
#include "framelab/core/Model.h"

namespace {

// The text of the drawing, as a CAD program writes it: a layer table and
// LINE entities with subclass markers, colour and line type pairs.
QByteArray gridDrawing(int n) {
  QByteArray t;
  auto pair = [&t](int code, const QByteArray& value) {
    t += QByteArray::number(code).rightJustified(3, ' ') + "\r\n" + value + "\r\n";
  };
  pair(0, "SECTION");
  pair(2, "TABLES");
  pair(0, "TABLE");
  pair(2, "LAYER");
  for (const char* name : {"Horizontais", "Verticais"}) {
    pair(0, "LAYER");
    pair(2, name);
  }
  pair(0, "ENDTAB");
  pair(0, "ENDSEC");
  pair(0, "SECTION");
  pair(2, "ENTITIES");
  auto line = [&](const char* layer, double x1, double y1, double x2, double y2) {
    pair(0, "LINE");
    pair(8, layer);
    pair(62, "1");
    pair(6, "CONTINUOUS");
    pair(100, "AcDbLine");
    pair(10, QByteArray::number(x1 * 2.5, 'f', 6));
    pair(20, QByteArray::number(y1 * 2.5, 'f', 6));
    pair(30, "0.0");
    pair(11, QByteArray::number(x2 * 2.5, 'f', 6));
    pair(21, QByteArray::number(y2 * 2.5, 'f', 6));
    pair(31, "0.0");
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      line("Horizontais", i, j, i + 1, j);
      line("Verticais", j, i, j, i + 1);
    }
  pair(0, "ENDSEC");
  pair(0, "EOF");
  return t;
}

void BM_DxfImport20000Lines(benchmark::State& state) {
  const QByteArray text = gridDrawing(100);
  for (auto _ : state) {
    const QStringList layers = framelab::readDxfLayerNames(text);
    framelab::Model model;
    model.resetToNew();
    const framelab::DxfImportSummary s =
        framelab::importDxfLines(model, layers, framelab::readDxfLines(text));
    benchmark::DoNotOptimize(s.bars);
    if (s.bars != 20000) state.SkipWithError("wrong bar count");
  }
  state.counters["lines"] = 20000;
}
BENCHMARK(BM_DxfImport20000Lines)->Unit(benchmark::kMillisecond);

// The whole command's work on the drawing: the file read twice, once for the
// layer names and once for the lines, as choosing the file and OK do.
void BM_DxfImport20000LinesFromFile(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("grade.dxf"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
      state.SkipWithError("cannot write the drawing");
      return;
    }
    file.write(gridDrawing(100));
  }
  for (auto _ : state) {
    const QStringList layers = framelab::readDxfLayerNames(framelab::readDxfFile(path));
    framelab::Model model;
    model.resetToNew();
    const framelab::DxfImportSummary s = framelab::importDxfLines(
        model, layers, framelab::readDxfLines(framelab::readDxfFile(path)));
    benchmark::DoNotOptimize(s.bars);
  }
}
BENCHMARK(BM_DxfImport20000LinesFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
