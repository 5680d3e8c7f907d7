// Speed of framelab's file commands through the main window on the frame of
// 200 x 200 bays (40,401 nodes, 80,400 bars, two load cases): "Abrir..." of
// its data file from the click to the finished screen (the file read, the
// input tables filled, the dialogs refreshed, the view fitted and drawn),
// "Salvar como..." of the open model, and "Exportar resultados..." of its
// results from the result tables window. The file dialogs are answered with
// a path in a folder of the benchmark's own; a message box (an error box)
// stops the benchmark with its text. Runs the windows on the offscreen
// platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "BenchFrames.h"
#include "BenchWindows.h"
#include "framelab/core/FrameFile.h"
#include "framelab/windows/AnalysisOwner.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/Program.h"
#include "framelab/windows/ResultTablesWindow.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"

namespace {

using framelab::FBase;
using framelab::FSaid;

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

QString pathOf(const char* name) {
  return folder().filePath(QString::fromLatin1(name));
}

// The big frame's data file, written once by the program's own writer.
QString bigFile() {
  static const QString path = [] {
    const QString p = pathOf("quadro-200.kvx");
    framelab::saveKvx(benchframes::frame(200), p, plat::decimalSeparator());
    return p;
  }();
  return path;
}

// What the next file dialog answers, and the text of the last message box.
std::optional<QString> answer;
QString lastMessage;

void hookDialogs() {
  plat::setFileDialogHook([](const plat::FileDialogRequest&) { return answer; });
  plat::setMessageHook([](const plat::MessageRequest& m) {
    lastMessage = m.text;
    return plat::MsgResult::Cancel;
  });
}

bool failed(benchmark::State& state) {
  if (lastMessage.isEmpty()) return false;
  // Kept beyond the call: this version of the library keeps the pointer.
  static std::string text;
  text = lastMessage.toStdString();
  state.SkipWithError(text.c_str());
  return true;
}

// The program in its no-model state; a model open is let go without saving.
void noModel() {
  FBase->PrepareNewModel();
  QApplication::processEvents();
}

void openBigFile() {
  answer = bigFile();
  plat::clickAction(FBase->MMAbrir);
  QApplication::processEvents();
}

void counters(benchmark::State& state) {
  state.counters["nodes"] = FBase->model.nnos();
  state.counters["bars"] = FBase->model.nbarras();
}

// "Abrir..." with no model open, from the click to the finished screen. The
// model of the iteration before is let go out of the timing.
void BM_OpenCommand(benchmark::State& state) {
  framelab::start();
  hookDialogs();
  bigFile();
  for (auto _ : state) {
    state.PauseTiming();
    noModel();
    state.ResumeTiming();
    openBigFile();
    if (failed(state)) return;
  }
  counters(state);
  state.counters["bytes"] = QFileInfo(bigFile()).size();
}

// "Salvar como..." of the opened model to a new name, the file replaced at
// each iteration.
void BM_SaveAsCommand(benchmark::State& state) {
  framelab::start();
  hookDialogs();
  openBigFile();
  if (failed(state)) return;
  answer = pathOf("salvo.kvx");
  for (auto _ : state) {
    plat::clickAction(FBase->MMSalvarComo);
    if (failed(state)) return;
  }
  counters(state);
  state.counters["bytes"] = QFileInfo(*answer).size();
}

// "Exportar resultados..." of the analysed model, the file replaced at each
// iteration.
void BM_ExportCommand(benchmark::State& state) {
  framelab::start();
  hookDialogs();
  openBigFile();
  plat::clickAction(FBase->MMAnaMod);
  QApplication::processEvents();
  if (failed(state)) return;
  answer = pathOf("resultados.csv");
  for (auto _ : state) {
    plat::clickButton(FSaid->BitBtnExpCsv);
    if (failed(state)) return;
  }
  counters(state);
  state.counters["bytes"] = QFileInfo(*answer).size();
}

}  // namespace

BENCHMARK(BM_OpenCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAsCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCommand)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return benchwindows::runOffscreen(argc, argv);
}
