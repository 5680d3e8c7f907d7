/*
 * Writes the results table as text lines into a TextFileWriter, then either returns the bytes or
 * saves them to a path. Both entry points go through writeResults, so their contents are the same.
 * There is one row per analysed node with displacements and reactions, then one row per bar with
 * its six end forces. Each load case takes a block of six cells after the number cell.
 */
#include "framelab/core/ResultsExport.h"

#include "platform/core/Numbers.h"
#include "platform/core/TextFile.h"

namespace framelab {

namespace {

void writeResults(plat::TextFileWriter& out, const Model& model, const AnalysisResults& res,
                  QChar sep) {
  const int ncarg = res.ncarg;
  // Tens of thousands of rows: each number is written straight into its line.
  QString line;
  // Each value is appended with its trailing ';' to the shared line, so every row ends in a
  // separator.
  auto num = [sep, &line](double v) {
    plat::appendFloat(line, v, sep);
    line += QLatin1Char(';');
  };
  // The first cell, over the number column, is empty. Each case name is then followed by five
  // empty cells, so the name heads the first of its six columns.
  auto caseNames = [&] {
    QString line = QStringLiteral(";");
    for (int c = 1; c <= ncarg; ++c) line += model.carregamentos[c].nome + QStringLiteral(";;;;;;");
    return line;
  };
  // Repeats `each` once per load case after `first`.
  auto perCase = [ncarg](const QString& first, const QString& each) {
    QString line = first;
    for (int c = 1; c <= ncarg; ++c) line += each;
    return line;
  };

  out.writeLine(QStringLiteral("Kavrune 1.0 - Resultados Gerais"));
  out.writeLine();
  out.writeLine(caseNames());
  out.writeLine(perCase(QStringLiteral(";"), QStringLiteral("Deslocamentos;;;Reações;;;")));
  out.writeLine(perCase(QStringLiteral("Nó;"), QStringLiteral("dx;dy;rz;Fx;Fy;Mz;")));
  // The loop bound is the analysed node count, not the model's current one.
  for (int n = 1; n <= res.nnos; ++n) {
    // Emptied keeping its room: clear() would let it go and every line grow
    // it again.
    line.resize(0);
    line += plat::IntToStr(n);
    line += QLatin1Char(';');
    for (int c = 1; c <= ncarg; ++c) {
      for (int k = 1; k <= 3; ++k) num(res.disp(n, k, c));
      for (int k = 1; k <= 3; ++k) num(res.reaction(n, k, c));
    }
    out.writeLine(line);
  }
  out.writeLine();
  out.writeLine(caseNames());
  out.writeLine(perCase(QStringLiteral(";"), QStringLiteral("Nó inicial;;;Nó final;;;")));
  out.writeLine(perCase(QStringLiteral("Barra;"), QStringLiteral("Ni;Vi;Mi;Nf;Vf;Mf;")));
  for (int b = 1; b <= res.nbarras; ++b) {
    line.resize(0);
    line += plat::IntToStr(b);
    line += QLatin1Char(';');
    for (int c = 1; c <= ncarg; ++c)
      for (int k = 1; k <= 6; ++k) num(res.endForce(b, k, c));
    out.writeLine(line);
  }
}

}  // namespace

QByteArray writeResultsCsv(const Model& model, const AnalysisResults& res, QChar separator) {
  plat::TextFileWriter out;
  writeResults(out, model, res, separator);
  return out.bytes();
}

void saveResultsCsv(const Model& model, const AnalysisResults& res, const QString& path,
                    QChar separator) {
  plat::TextFileWriter out;
  writeResults(out, model, res, separator);
  out.saveTo(path);
}

}  // namespace framelab
