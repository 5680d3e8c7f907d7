// The results export: a ";"-separated file for a spreadsheet with every load
// case side by side. A spreadsheet reads columns by position, so a missing or
// extra ";" in any line shifts every value after it; these tests pin the
// bytes, the field counts and the number format.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AnalysisTestModels.h"
#include "framelab/core/ResultsExport.h"
#include "platform/core/Errors.h"
#include "platform/core/TextFile.h"

using namespace framelab;
using framelab::testmodels::Frame;

namespace {

// Two nodes, one bar, two cases, with results set by hand so every number
// format shows.
struct Fixture {
  Frame f{1, 1, 1};
  AnalysisResults r;
  Fixture() {
    f.node(0, 0, 3);
    f.node(1, 0);
    f.bar(1, 2);
    f.loadCase(QStringLiteral("Vento"));
    r.nnos = 2;
    r.nbarras = 1;
    r.ncarg = 2;
    r.neq = 6;
    r.fg.assign(7, 3);
    r.reac.assign(7, 3);
    r.esf.assign(2, 13);
    const double fg1[] = {0, 1.5, 0.0001, 0.00005, 2e20, -0.25, 0};
    for (int e = 1; e <= 6; ++e) {
      r.fg(e, 1) = fg1[e];
      r.fg(e, 2) = e;
      r.reac(e, 1) = -e;
      r.reac(e, 2) = 10 * e;
    }
    for (int k = 1; k <= 12; ++k) r.esf(1, k) = k + 0.5;
  }
};

}  // namespace

TEST(ExportResults, WritesTheWholeFileByteForByte) {
  Fixture x;
  const QByteArray got = writeResultsCsv(x.f.m, x.r, QLatin1Char(','));
  const QString expected = QStringLiteral(
      "Kavrune 1.0 - Resultados Gerais\r\n"
      "\r\n"
      ";Carregamento 1;;;;;;Vento;;;;;;\r\n"
      ";Deslocamentos;;;Reações;;;Deslocamentos;;;Reações;;;\r\n"
      "Nó;dx;dy;rz;Fx;Fy;Mz;dx;dy;rz;Fx;Fy;Mz;\r\n"
      "1;1,5;0,0001;5E-5;-1;-2;-3;1;2;3;10;20;30;\r\n"
      "2;2E20;-0,25;0;-4;-5;-6;4;5;6;40;50;60;\r\n"
      "\r\n"
      ";Carregamento 1;;;;;;Vento;;;;;;\r\n"
      ";Nó inicial;;;Nó final;;;Nó inicial;;;Nó final;;;\r\n"
      "Barra;Ni;Vi;Mi;Nf;Vf;Mf;Ni;Vi;Mi;Nf;Vf;Mf;\r\n"
      "1;1,5;2,5;3,5;4,5;5,5;6,5;7,5;8,5;9,5;10,5;11,5;12,5;\r\n");
  EXPECT_EQ(got, plat::toCp1252(expected));
  // Code page 1252: one byte each for the accented letters.
  EXPECT_TRUE(got.contains("N\xf3;"));
  EXPECT_TRUE(
      got.contains("Rea\xe7\xf5"
                   "es"));
}

TEST(ExportResults, EveryNodeAndBarLineHasOnePlusSixFieldsPerCase) {
  for (int ncarg : {1, 2, 3}) {
    Frame f(1.0e4, 1.0e2, 1.0);
    f.node(0, 0, 3);
    f.node(2, 0);
    f.node(4, 0, 2);
    f.bar(1, 2);
    f.bar(2, 3);
    for (int c = 2; c <= ncarg; ++c) f.loadCase(QStringLiteral("C%1").arg(c));
    for (int c = 1; c <= ncarg; ++c) f.nodalLoad(2, c, 0, -c, 0);
    Analysis a;
    a.RunAnalysis(f.m);
    const QByteArray bytes = writeResultsCsv(f.m, a.results(), QLatin1Char('.'));
    const QList<QByteArray> lines = bytes.split('\n');
    // 5 header lines, 3 nodes, empty, 3 bar headers, 2 bars, then the empty
    // piece after the last CR LF.
    ASSERT_EQ(lines.size(), 5 + 3 + 1 + 3 + 2 + 1) << ncarg;
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i : {5, 6, 7, 12, 13}) {
      EXPECT_EQ(lines[i].count(';'), 1 + 6 * ncarg) << "line " << i;
      EXPECT_TRUE(lines[i].endsWith(";\r"));
    }
    for (int i : {2, 3, 4, 9, 10, 11}) EXPECT_EQ(lines[i].count(';'), 1 + 6 * ncarg) << i;
    EXPECT_EQ(lines[0], QByteArray("Kavrune 1.0 - Resultados Gerais\r"));
    EXPECT_EQ(lines[1], QByteArray("\r"));
    EXPECT_EQ(lines[8], QByteArray("\r"));
  }
}

TEST(ExportResults, ACaseNameHoldingASemicolonIsWrittenAsItIs) {
  Fixture x;
  x.f.m.carregamentos[2].nome = QStringLiteral("a;b");
  const QList<QByteArray> lines = writeResultsCsv(x.f.m, x.r, QLatin1Char(',')).split('\n');
  EXPECT_EQ(lines[2], QByteArray(";Carregamento 1;;;;;;a;b;;;;;;\r"));
  EXPECT_EQ(lines[8], QByteArray(";Carregamento 1;;;;;;a;b;;;;;;\r"));
}

TEST(ExportResults, SavingReplacesAnExistingFileAndAnUnwritablePathRaises) {
  Fixture x;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.csv"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents that are longer than nothing");
  }
  saveResultsCsv(x.f.m, x.r, path, QLatin1Char(','));
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), writeResultsCsv(x.f.m, x.r, QLatin1Char(',')));
  EXPECT_THROW(saveResultsCsv(x.f.m, x.r, dir.filePath(QStringLiteral("no/such/dir/r.csv")),
                              QLatin1Char(',')),
               plat::InOutError);
}
