// Speed of trusslab's "&Abrir..." through the working window on the data
// file of the braced lattice of 200 x 100 nodes (20,000 nodes, 59,401 bars),
// from the click to the finished screen: the file read and the three tables
// and counts filled. Each open goes into a fresh set of windows, as at the
// program's start; a second open over the tables it filled is timed beside
// it. The file dialog is answered with the file's path; a message box (an
// error box) stops the benchmark with its text. Runs the windows on the
// offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>

#include "BenchOffscreen.h"
#include "BenchTrusses.h"
#include "platform/sparse/SolverMemory.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "trusslab/core/TrussFile.h"
#include "trusslab/windows/Program.h"
#include "trusslab/windows/WorkingWindow.h"

namespace {

using trusslab::frmcalcula;

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// The big lattice's data file, written once by the program's own writer.
QString bigFile() {
  static const QString path = [] {
    const trusslab::TrussTables& t = benchtrusses::cachedLattice(200, 100, false);
    const trusslab::TrussCounts counts{int(t.bars.size()), int(t.nodes.size()),
                                       int(t.supports.size())};
    const QString p = folder().filePath(QStringLiteral("trelica.qnr"));
    trusslab::writeQnr(t, counts).file.saveTo(p);
    return p;
  }();
  return path;
}

QString lastMessage;

void hookDialogs() {
  plat::setFileDialogHook(
      [](const plat::FileDialogRequest&) { return std::optional<QString>(bigFile()); });
  plat::setMessageHook([](const plat::MessageRequest& m) {
    lastMessage = m.text;
    return plat::MsgResult::Ok;
  });
}

void abrir() {
  plat::clickAction(frmcalcula->mnuAbrir);
  QApplication::processEvents();
}

// "&Abrir..." into fresh windows, or again over the tables the open before
// it filled.
void BM_OpenCommand(benchmark::State& state) {
  const bool again = state.range(0) != 0;
  hookDialogs();
  bigFile();
  trusslab::start();
  QApplication::processEvents();
  if (again) abrir();
  for (auto _ : state) {
    if (!again) {
      state.PauseTiming();
      trusslab::start();
      QApplication::processEvents();
      state.ResumeTiming();
    }
    abrir();
    if (!lastMessage.isEmpty()) {
      // Kept beyond the call: this version of the library keeps the pointer.
      static std::string text;
      text = lastMessage.toStdString();
      state.SkipWithError(text.c_str());
      return;
    }
  }
  state.counters["nodes"] = frmcalcula->numnos;
  state.counters["bars"] = frmcalcula->numelem;
  state.counters["bytes"] = QFileInfo(bigFile()).size();
  state.SetLabel(again ? "again, over the tables filled" : "into fresh windows");
}

}  // namespace

BENCHMARK(BM_OpenCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // As trusslab does at its start.
  plat::startSolverMemory();
  return benchoffscreen::run(argc, argv);
}
