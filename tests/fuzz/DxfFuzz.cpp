// framelab's DXF import. Any input either reads or is refused with the
// platform's error. A drawing whose layer table and lines both read is
// imported with every layer chosen whose name the import takes, as the
// dialog would with all of them selected; the new model must be consistent
// (every bar between two distinct nodes of the table, the bar counts of
// nodes, groups and section 1 as the bars say, the lines left out counted
// within what the drawing holds) and it must save as a data file that reads
// back with the same group names and saves again to the same bytes. The
// only refusal allowed on saving is a layer name holding a control
// character, which a data file line cannot hold.
#include <cstdint>

#include "framelab/core/DxfReader.h"
#include "framelab/core/FrameFile.h"
#include "platform/core/TextFile.h"
#include "tests/fuzz/Finding.h"

namespace {

using framelab::Model;
using fuzz::require;

qsizetype characterCount(const QString& text) {
  return text.toUcs4().size();
}

void expectConsistent(const Model& m, const framelab::DxfImportSummary& summary) {
  require(summary.bars == m.nbarras(), "the summary counts other bars than the model holds");
  std::vector<int> barsAt(static_cast<size_t>(m.nnos() + 1));
  std::vector<int> barsIn(static_cast<size_t>(m.ngrp() + 1));
  for (int k = 1; k <= m.nbarras(); ++k) {
    const framelab::TBar& b = m.barras[k];
    require(b.noi >= 1 && b.noi <= m.nnos() && b.nof >= 1 && b.nof <= m.nnos() && b.noi != b.nof,
            "a bar's ends are not two nodes of the table", k);
    require(b.isec == 1 && b.igrp >= 2 && b.igrp <= m.ngrp() && b.tipel == 1,
            "a bar's section, group or hinges are not those of an imported bar", k);
    ++barsAt[static_cast<size_t>(b.noi)];
    ++barsAt[static_cast<size_t>(b.nof)];
    ++barsIn[static_cast<size_t>(b.igrp)];
  }
  for (int n = 1; n <= m.nnos(); ++n)
    require(m.nos[n].nbar == barsAt[static_cast<size_t>(n)] && barsAt[static_cast<size_t>(n)] > 0,
            "a node's bar count is not the number of bars at it", n);
  for (int g = 1; g <= m.ngrp(); ++g)
    require(m.grupos[g].nbar == barsIn[static_cast<size_t>(g)],
            "a group's bar count is not the number of its bars", g);
  require(m.secoes[1].nuti == m.nbarras(), "section 1 does not count every bar");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input = fuzz::bytesOf(data, size);
  QStringList layers;
  framelab::DxfDrawing drawing;
  try {
    layers = framelab::readDxfLayerNames(input);
  } catch (const plat::Error&) {
  }
  try {
    drawing = framelab::readDxfLines(input);
  } catch (const plat::Error&) {
    return 0;
  }
  // The dialog refuses a chosen layer whose name code page 1252 cannot hold.
  QStringList taken;
  for (const QString& layer : layers) {
    bool refused = false;
    try {
      framelab::checkChosenLayerNames({layer});
    } catch (const plat::Error&) {
      refused = true;
    }
    require(refused != plat::fitsCp1252(layer),
            "a layer name refused or taken against its code page");
    if (!refused) taken.append(layer);
    require(characterCount(layer) <= framelab::kDxfNameLimit,
            "a layer name beyond the bound was read");
  }
  if (taken.isEmpty()) return 0;

  Model model;
  model.resetToNew();
  const framelab::DxfImportSummary summary = framelab::importDxfLines(model, taken, drawing);
  expectConsistent(model, summary);
  require(summary.paperSpace >= 0 && summary.insertedBlock >= 0,
          "a count of lines left out is negative");
  require(summary.bars + summary.skipped <= static_cast<int>(drawing.lines.size()),
          "more lines imported or skipped than the drawing holds");

  QByteArray saved;
  try {
    saved = writeKvx(model, QChar('.'));
  } catch (const framelab::KvxFormatError& e) {
    bool control = false;
    for (const QString& layer : taken)
      for (const QChar c : layer) control = control || c.unicode() < 0x20 || c.unicode() == 0x7F;
    if (!control)
      fuzz::finding(QStringLiteral("saving an imported drawing raised: ") + e.message());
    return 0;
  }
  const Model back = fuzz::mustSucceed("reading back an imported drawing",
                                       [&] { return framelab::readKvx(saved, QChar('.')); });
  require(back.nnos() == model.nnos() && back.nbarras() == model.nbarras() &&
              back.ngrp() == model.ngrp(),
          "an imported drawing reads back with other counts");
  for (int g = 1; g <= model.ngrp(); ++g)
    require(back.grupos[g].nome == model.grupos[g].nome,
            "a group name of an imported drawing reads back changed", g);
  const QByteArray again = fuzz::mustSucceed("saving an imported drawing read back",
                                             [&] { return writeKvx(back, QChar('.')); });
  require(again == saved, "saving an imported drawing read back gives other bytes");
  return 0;
}
