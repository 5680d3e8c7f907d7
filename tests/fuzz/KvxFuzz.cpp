// framelab's data file. Any input either reads or is refused with the
// platform's error; a file that reads must also save. What is saved must
// read back to the same model (names and whole numbers exactly, reals to the
// 15 significant digits the writer keeps) and save again to the same bytes:
// the writer's text is a fixed point of reading and writing. The input
// itself need not come back byte for byte, since its numbers may be spelled
// otherwise ("1.50", "+2", "1e3") and fields past those a section needs are
// dropped. The writer closes every section with an empty line, so what it
// saved, cut short at the end of any line before its last, must be refused;
// two such cuts are tried for each input: the one before the closing empty
// line and one chosen by the input. Both decimal separators are tried.
#include <QHash>
#include <cstdint>
#include <vector>

#include "framelab/core/FrameFile.h"
#include "tests/fuzz/Finding.h"

namespace {

using framelab::Model;
using fuzz::require;
using fuzz::sameTo15Digits;

void expectSameModel(const Model& a, const Model& b) {
  require(a.npgrid() == b.npgrid() && a.nnos() == b.nnos() && a.nbarras() == b.nbarras() &&
              a.nmat() == b.nmat() && a.nsec() == b.nsec() && a.ngrp() == b.ngrp() &&
              a.ncarg() == b.ncarg() && a.cargpp == b.cargpp,
          "a count changed on the round trip");
  for (int k = 1; k <= a.npgrid(); ++k)
    require(
        sameTo15Digits(a.pgrid[k].x, b.pgrid[k].x) && sameTo15Digits(a.pgrid[k].y, b.pgrid[k].y),
        "grid point changed on the round trip", k);
  for (int k = 1; k <= a.nnos(); ++k) {
    const auto &p = a.nos[k], &q = b.nos[k];
    require(sameTo15Digits(p.x, q.x) && sameTo15Digits(p.y, q.y) && p.nbar == q.nbar &&
                p.vinc == q.vinc && p.angvinc == q.angvinc,
            "node changed on the round trip", k);
  }
  for (int k = 1; k <= a.nbarras(); ++k) {
    const auto &p = a.barras[k], &q = b.barras[k];
    require(p.noi == q.noi && p.nof == q.nof && p.isec == q.isec && p.igrp == q.igrp &&
                p.tipel == q.tipel,
            "bar changed on the round trip", k);
  }
  for (int k = 1; k <= a.nmat(); ++k) {
    const auto &p = a.materiais[k], &q = b.materiais[k];
    require(p.nome == q.nome && sameTo15Digits(p.els, q.els) && sameTo15Digits(p.pesp, q.pesp) &&
                p.nuti == q.nuti,
            "material changed on the round trip", k);
  }
  for (int k = 1; k <= a.nsec(); ++k) {
    const auto &p = a.secoes[k], &q = b.secoes[k];
    require(p.nome == q.nome && p.imat == q.imat && p.nuti == q.nuti &&
                sameTo15Digits(p.are, q.are) && sameTo15Digits(p.ine, q.ine),
            "section changed on the round trip", k);
  }
  for (int k = 1; k <= a.ngrp(); ++k) {
    const auto &p = a.grupos[k], &q = b.grupos[k];
    require(p.nome == q.nome && p.nno == q.nno && p.nbar == q.nbar,
            "group changed on the round trip", k);
  }
  for (int k = 1; k <= a.ncarg(); ++k) {
    const auto &p = a.carregamentos[k], &q = b.carregamentos[k];
    require(p.nome == q.nome && p.nno == q.nno && p.nbar == q.nbar,
            "load case changed on the round trip", k);
    for (int n = 1; n <= a.nnos(); ++n) {
      const auto &u = a.nodalLoad(n, k), &v = b.nodalLoad(n, k);
      require(
          sameTo15Digits(u.px, v.px) && sameTo15Digits(u.py, v.py) && sameTo15Digits(u.mz, v.mz),
          "nodal load of node changed on the round trip", n);
    }
    for (int e = 1; e <= a.nbarras(); ++e)
      require(sameTo15Digits(a.barLoad(e, k), b.barLoad(e, k)),
              "load of bar changed on the round trip", e);
  }
}

void expectCutsRefused(const QByteArray& saved, QChar separator, size_t seed) {
  std::vector<qsizetype> lineEnds;  // just after each LF but the last
  for (qsizetype i = saved.indexOf('\n'); i >= 0 && i + 1 < saved.size();
       i = saved.indexOf('\n', i + 1))
    lineEnds.push_back(i + 1);
  if (lineEnds.empty()) return;
  for (const qsizetype cut : {lineEnds.back(), lineEnds[seed % lineEnds.size()]}) {
    bool refused = false;
    try {
      framelab::readKvx(saved.left(cut), separator);
    } catch (const plat::Error&) {
      refused = true;
    }
    require(refused, "a saved file cut short at the end of a line reads", cut);
  }
}

void roundTrip(const QByteArray& input, QChar separator) {
  Model read;
  try {
    read = framelab::readKvx(input, separator);
  } catch (const plat::Error&) {
    return;  // refused with a message: what a broken file should get
  }
  const QByteArray saved =
      fuzz::mustSucceed("saving a model that was read", [&] { return writeKvx(read, separator); });
  const Model back = fuzz::mustSucceed("reading back what was saved",
                                       [&] { return framelab::readKvx(saved, separator); });
  expectSameModel(read, back);
  const QByteArray again =
      fuzz::mustSucceed("saving the model read back", [&] { return writeKvx(back, separator); });
  require(again == saved, "saving what was read back gives other bytes");
  expectCutsRefused(saved, separator, qHash(input));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::withBothSeparators(data, size, roundTrip);
}
