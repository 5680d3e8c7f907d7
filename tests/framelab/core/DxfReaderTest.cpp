// Reading DXF drawings by group codes and starting a model from their lines.
// Guards against the old way of counting lines after the layer name (every
// drawing with colour, line type or weight pairs, or without subclass
// markers, came out one or more pairs off), against lines of a block
// definition taken as lines of the drawing, against searches that run past
// the end of the file, against names that the data file cannot read back,
// against bars from a node to itself, and against a node search that costs
// the square of the drawing.
#include <gtest/gtest.h>

#include <QFile>

#include "AnalysisTestModels.h"
#include "framelab/core/DxfReader.h"
#include "framelab/core/Model.h"

namespace framelab {
namespace {

using testmodels::newModel;

QByteArray fixture(const char* name) {
  return readDxfFile(QStringLiteral(FRAMELAB_FIXTURES "/dxf/") + QString::fromLatin1(name));
}

// The same text with every line ended by `eol`.
QByteArray withLineEnds(const QByteArray& text, const QByteArray& eol) {
  QByteArray lf = text;
  lf.replace("\r\n", "\n");
  lf.replace('\r', '\n');
  lf.replace("\n", eol);
  return lf;
}

// The message of the DxfError that `read` raises; empty when none.
template <class F>
QString dxfFault(F read) {
  try {
    read();
  } catch (const DxfError& e) {
    return e.message();
  }
  return {};
}

TEST(DxfReader, layerNamesComeInTableOrderUnderEveryLineEnd) {
  const QByteArray text = fixture("two-lines.dxf");
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(QByteArray(eol).toHex().toStdString());
    EXPECT_EQ(
        readDxfLayerNames(withLineEnds(text, eol)),
        QStringList({QStringLiteral("0"), QStringLiteral("Vigas"), QStringLiteral("Pilares")}));
    const std::vector<DxfLine> lines = readDxfLines(withLineEnds(text, eol));
    ASSERT_EQ(lines.size(), 3u);  // the circle is passed over
    EXPECT_EQ(lines[1].layer, QStringLiteral("Vigas"));
    EXPECT_EQ(lines[1].x1, 4);
    EXPECT_EQ(lines[1].y1, 0);
    EXPECT_EQ(lines[1].x2, 4);
    EXPECT_EQ(lines[1].y2, 3);
  }
}

TEST(DxfReader, twoLinesOnAChosenLayerMakeThreeNodesAndTwoBars) {
  Model m = newModel();
  const DxfImportSummary s =
      importDxfLines(m, {QStringLiteral("Vigas")}, readDxfLines(fixture("two-lines.dxf")));

  EXPECT_EQ(s.bars, 2);
  EXPECT_EQ(s.skipped, 0);
  ASSERT_EQ(m.nnos(), 3);  // the line on "Pilares" makes no node
  ASSERT_EQ(m.nbarras(), 2);
  EXPECT_EQ(m.barras[1].noi, 1);
  EXPECT_EQ(m.barras[1].nof, 2);
  EXPECT_EQ(m.barras[2].noi, 2);
  EXPECT_EQ(m.barras[2].nof, 3);
  EXPECT_EQ(m.nos[1].nbar, 1);
  EXPECT_EQ(m.nos[2].nbar, 2);
  EXPECT_EQ(m.nos[3].nbar, 1);
  EXPECT_EQ(m.lmax, 4);
  EXPECT_EQ(m.lmin, 3);
  ASSERT_EQ(m.ngrp(), 2);
  EXPECT_EQ(m.grupos[1].nbar, 0);
  EXPECT_EQ(m.grupos[2].nome, QStringLiteral("Vigas"));
  EXPECT_EQ(m.grupos[2].nbar, 2);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(m.barras[k].isec, 1);
    EXPECT_EQ(m.barras[k].igrp, 2);
    EXPECT_EQ(m.barras[k].tipel, 1);
  }
  EXPECT_EQ(m.barras[2].cosang, 0);  // a vertical bar: exactly 0
  EXPECT_EQ(m.secoes[1].nuti, 2);
  EXPECT_EQ(m.cargc.rowCount(), 4);
  EXPECT_EQ(m.cargd.rowCount(), 3);
  EXPECT_EQ(m.cargc.colCount(), m.ncarg() + 1);
}

TEST(DxfReader, chosenLayersBecomeGroupsInListOrderEvenWithoutLines) {
  Model m = newModel();
  importDxfLines(m, {QStringLiteral("0"), QStringLiteral("Grupo 1"), QStringLiteral("Pilares")},
                 readDxfLines(fixture("two-lines.dxf")));
  ASSERT_EQ(m.ngrp(), 4);
  EXPECT_EQ(m.grupos[2].nome, QStringLiteral("0"));
  EXPECT_EQ(m.grupos[3].nome, QStringLiteral("Grupo 1"));  // a second group of that name
  EXPECT_EQ(m.grupos[4].nbar, 1);
  EXPECT_EQ(m.nnos(), 2);

  Model none = newModel();
  importDxfLines(none, {QStringLiteral("0")}, readDxfLines(fixture("two-lines.dxf")));
  EXPECT_EQ(none.nnos(), 0);
  EXPECT_EQ(none.nbarras(), 0);
  EXPECT_EQ(none.ngrp(), 2);
  EXPECT_EQ(none.cargc.rowCount(), 1);
}

TEST(DxfReader, endsThatDifferInTheLastDigitAreTwoNodes) {
  Model m = newModel();
  importDxfLines(m, {QStringLiteral("Vigas")}, readDxfLines(fixture("last-digit.dxf")));
  EXPECT_EQ(m.nnos(), 4);
  EXPECT_EQ(m.nbarras(), 2);
}

TEST(DxfReader, separatorsInNamesAndLinesOfNoLengthAreMendedOnImport) {
  const QByteArray text = fixture("odd-names.dxf");
  EXPECT_EQ(readDxfLayerNames(text),
            QStringList({QStringLiteral("Cotas;A"), QStringLiteral("Vigas")}));
  Model m = newModel();
  const DxfImportSummary s =
      importDxfLines(m, {QStringLiteral("Cotas;A"), QStringLiteral("Vigas")}, readDxfLines(text));
  EXPECT_EQ(m.grupos[2].nome, QStringLiteral("Cotas,A"));
  EXPECT_EQ(m.grupos[2].nbar, 1);  // the line still finds its group
  EXPECT_EQ(s.skipped, 1);
  EXPECT_EQ(s.bars, 3);
  // (-0, 0) and (0, -0) are the origin both: one node for the two lines.
  EXPECT_EQ(m.nnos(), 5);
  EXPECT_EQ(m.barras[2].noi, m.barras[3].noi);
  for (int k = 1; k <= m.nbarras(); ++k) EXPECT_NE(m.barras[k].noi, m.barras[k].nof);
  EXPECT_EQ(m.lmin, 3);
}

// Drawings of a real writer: colour, line type and weight pairs after the
// layer, subclass markers (R2000) or none (R12), a block holding a line.
TEST(DxfReader, drawingsOfARealWriterReadByTheirGroupCodes) {
  for (const char* name : {"frame-r12.dxf", "frame-r2000.dxf"}) {
    SCOPED_TRACE(name);
    const QByteArray text = fixture(name);
    const QStringList layers = readDxfLayerNames(text);
    for (const char* layer : {"0", "Vigas", "Pilares", "Textos"})
      EXPECT_TRUE(layers.contains(QString::fromLatin1(layer))) << layer;
    EXPECT_TRUE(layers.contains(QStringLiteral("Ligações")));  // the code page decoded

    const std::vector<DxfLine> lines = readDxfLines(text);
    ASSERT_EQ(lines.size(), 6u);  // the line of block "Detalhe" is not among them
    Model m = newModel();
    importDxfLines(
        m, {QStringLiteral("Vigas"), QStringLiteral("Pilares"), QStringLiteral("Ligações")}, lines);
    EXPECT_EQ(m.nbarras(), 6);
    EXPECT_EQ(m.nnos(), 6);  // (0,0) (4,0) (8,0) (0,3) (4,3) (8,3)
    EXPECT_EQ(m.grupos[2].nbar, 2);
    EXPECT_EQ(m.grupos[3].nbar, 3);
    EXPECT_EQ(m.grupos[4].nbar, 1);
    double xmax = 0, ymax = 0;
    for (int k = 1; k <= m.nnos(); ++k) {
      xmax = std::max(xmax, m.nos[k].x);
      ymax = std::max(ymax, m.nos[k].y);
    }
    EXPECT_EQ(xmax, 8);  // nothing of the block at (20, 20), nothing off by a pair
    EXPECT_EQ(ymax, 3);
    // The beam with its own colour, line type and weight: (4, 3) to (8, 3).
    EXPECT_EQ(m.barras[2].noi, 2);
    EXPECT_EQ(m.nos[m.barras[2].nof].x, 8);
    EXPECT_EQ(m.nos[m.barras[2].nof].y, 3);
    EXPECT_EQ(m.lmax, 5);
    EXPECT_EQ(m.lmin, 3);
  }
}

TEST(DxfReader, brokenDrawingsFailNamingTheLine) {
  struct Case {
    const char* what;
    QByteArray text;
    bool layers;  // which reading fails: the layer names or the lines
    const char* message;
  };
  const QByteArray two = fixture("two-lines.dxf");
  QByteArray badNumber = two;
  badNumber.replace("\r\n 21\r\n3.0\r\n", "\r\n 21\r\n3,0\r\n");
  QByteArray badCode = two;
  badCode.replace("\r\n 62\r\n", "\r\nxx\r\n");
  const Case cases[] = {
      {"no layer table", fixture("no-layer-table.dxf"), true,
       "Arquivo DXF, linha 26: o arquivo não tem tabela de layers"},
      {"no entities", two.left(two.indexOf("  0\r\nSECTION\r\n  2\r\nENTITIES")), false,
       "o arquivo não tem seção ENTITIES"},
      {"truncated", fixture("truncated.dxf"), false,
       "Arquivo DXF, linha 97: o arquivo termina sem o valor do código de grupo 20"},
      {"table not ended", two.left(two.indexOf("  0\r\nENDTAB")), true,
       "o arquivo termina dentro da tabela de layers"},
      {"entities not ended", two.left(two.lastIndexOf("  0\r\nENDSEC")), false,
       "o arquivo termina dentro da seção ENTITIES"},
      {"not a number", badNumber, false, "\"3,0\" não é um número"},
      {"not a group code", badCode, true, "código de grupo inválido \"xx\""},
      {"empty", QByteArray(), true, "linha 0: o arquivo não tem tabela de layers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString message = c.layers ? dxfFault([&] { readDxfLayerNames(c.text); })
                                     : dxfFault([&] { readDxfLines(c.text); });
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Arquivo DXF, linha "))) << message.toStdString();
  }
}

// Text is in the code page up to version 2000 and in UTF-8 from 2007 on,
// as the header's $ACADVER says.
TEST(DxfReader, layerNamesDecodeAsTheDrawingsVersionWroteThem) {
  auto drawing = [](const char* version, const QByteArray& name) {
    return QByteArray("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n") + version +
           "\n  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  "
           "2\n" +
           name + "\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
  };
  const QString name = QStringLiteral("Ligações");
  EXPECT_EQ(readDxfLayerNames(drawing("AC1015",
                                      "Liga\xE7\xF5"
                                      "es")),
            QStringList{name});
  EXPECT_EQ(readDxfLayerNames(drawing("AC1021", name.toUtf8())), QStringList{name});
  EXPECT_EQ(readDxfLayerNames(drawing("AC1032", name.toUtf8())), QStringList{name});
}

TEST(DxfReader, aBinaryDrawingFailsAtItsFirstLine) {
  const QByteArray binary("AutoCAD Binary DXF\r\n\x1a\0\0\x02SECTION", 32);
  EXPECT_TRUE(dxfFault([&] {
                readDxfLayerNames(binary);
              }).startsWith(QStringLiteral("Arquivo DXF, linha 1: código de grupo inválido")));
}

TEST(DxfReader, aFileThatCannotBeOpenedIsAnInputOutputError) {
  EXPECT_THROW(readDxfFile(QStringLiteral(FRAMELAB_FIXTURES "/dxf/missing.dxf")), plat::InOutError);
}

// A grid of 100 x 100 squares drawn as separate lines: every inner node is
// named by four lines and must be found, not added again.
TEST(DxfReader, aLargeGridSharesItsNodes) {
  std::vector<DxfLine> lines;
  for (int j = 0; j <= 100; ++j)
    for (int i = 0; i < 100; ++i) {
      lines.push_back({QStringLiteral("H"), double(i), double(j), double(i + 1), double(j)});
      lines.push_back({QStringLiteral("V"), double(j), double(i), double(j), double(i + 1)});
    }
  Model m = newModel();
  importDxfLines(m, {QStringLiteral("H"), QStringLiteral("V")}, lines);
  EXPECT_EQ(m.nnos(), 101 * 101);
  EXPECT_EQ(m.nbarras(), 20200);
  EXPECT_EQ(m.nos[1].nbar, 2);
  int four = 0;
  for (int k = 1; k <= m.nnos(); ++k) four += m.nos[k].nbar == 4;
  EXPECT_EQ(four, 99 * 99);
}

}  // namespace
}  // namespace framelab
