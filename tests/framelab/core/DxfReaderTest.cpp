// Reading DXF drawings by group codes and starting a model from their lines.
// Guards against the old way of counting lines after the layer name (every
// drawing with colour, line type or weight pairs, or without subclass
// markers, came out one or more pairs off), against lines of a block
// definition taken as lines of the drawing, against searches that run past
// the end of the file, against names that the data file cannot read back,
// against bars from a node to itself, and against a node search that costs
// the square of the drawing. Also against text decoded in code page 1252
// whatever page the drawing names ("Słupy" read as "S³upy", "梁" of page
// 932 as "—À"), a page nothing decodes read without a word, \U+ escapes left
// as they stand, lines of paper space taken as bars, lines of inserted blocks
// or of further sheets dropped without a word, names of megabytes, an empty
// or binary file reported as a fault at "linha 0" or at a made-up line, and a
// FIFO chosen as a drawing, which held the program for good.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <future>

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
    const std::vector<DxfLine> lines = readDxfLines(withLineEnds(text, eol)).lines;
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

    const DxfDrawing drawing = readDxfLines(text);
    ASSERT_EQ(drawing.lines.size(), 6u);  // the line of block "Detalhe" is not among them
    Model m = newModel();
    const DxfImportSummary s = importDxfLines(
        m, {QStringLiteral("Vigas"), QStringLiteral("Pilares"), QStringLiteral("Ligações")},
        drawing);
    EXPECT_EQ(s.insertedBlock, 1);  // ... but counted as left out
    EXPECT_EQ(s.paperSpace, 0);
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
      {"truncated", fixture("truncated.dxf"), false,
       "Arquivo DXF, linha 97: o arquivo termina sem o valor do código de grupo 20"},
      {"table not ended", two.left(two.indexOf("  0\r\nENDTAB")), true,
       "o arquivo termina dentro da tabela de layers"},
      {"entities not ended", two.left(two.lastIndexOf("  0\r\nENDSEC")), false,
       "o arquivo termina dentro da seção ENTITIES"},
      {"not a number", badNumber, false, "\"3,0\" não é um número"},
      {"not a group code", badCode, true, "código de grupo inválido \"xx\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString message = c.layers ? dxfFault([&] { readDxfLayerNames(c.text); })
                                     : dxfFault([&] { readDxfLines(c.text); });
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Arquivo DXF, linha "))) << message.toStdString();
  }
}

// A fault of the file as a whole names no line: "linha 0", or the number of
// the last line, told the user nothing.
TEST(DxfReader, faultsOfTheWholeFileSaySoWithoutALine) {
  enum Reader { Layers = 1, Lines = 2, Both = 3 };
  struct Case {
    const char* what;
    QByteArray text;
    Reader reader;
    const char* message;
  };
  const QByteArray two = fixture("two-lines.dxf");
  const char* binary =
      "O arquivo é um DXF binário, que o programa não lê. Salve o desenho como DXF de texto "
      "(ASCII) e escolha esse arquivo.";
  const Case cases[] = {
      {"empty", QByteArray(), Both, "O arquivo DXF está vazio."},
      {"blank lines only", "\r\n   \r\n\n\t\n", Both, "O arquivo DXF está vazio."},
      {"a byte-order mark only", "\xEF\xBB\xBF\r\n", Both, "O arquivo DXF está vazio."},
      {"no layer table", fixture("no-layer-table.dxf"), Layers,
       "O arquivo DXF não tem tabela de layers."},
      {"no entities", two.left(two.indexOf("  0\r\nSECTION\r\n  2\r\nENTITIES")), Lines,
       "O arquivo DXF não tem seção ENTITIES."},
      {"binary, from a real writer", fixture("binary-r12.dxf"), Both, binary},
      {"a code page no converter knows", fixture("unknown-page-r2000.dxf"), Both,
       "O desenho está escrito na página de código \"ANSI_9999\", que o programa não lê. Salve o "
       "desenho como DXF da versão 2007 ou posterior, que usa UTF-8, e escolha esse arquivo."},
  };
  for (const Case& c : cases)
    for (const Reader reader : {Layers, Lines}) {
      if (!(c.reader & reader)) continue;
      SCOPED_TRACE(std::string(c.what) + (reader == Layers ? ", layers" : ", lines"));
      QString message;
      int line = -1;
      try {
        if (reader == Layers)
          readDxfLayerNames(c.text);
        else
          readDxfLines(c.text);
      } catch (const DxfError& e) {
        message = e.message();
        line = e.line();
      }
      EXPECT_EQ(message, QString::fromUtf8(c.message));
      EXPECT_EQ(line, 0);
    }
}

// A drawing as the header of a given version and code page writes it, with
// one layer of the given name (the bytes as they stand in the file).
QByteArray drawingWithLayer(const QByteArray& version, const QByteArray& page,
                            const QByteArray& name) {
  QByteArray t = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n" + version + "\n";
  if (!page.isEmpty()) t += "  9\n$DWGCODEPAGE\n  3\n" + page + "\n";
  return t + "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\n" +
         name + "\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
}

// Up to version 2004 text is in the code page the header's $DWGCODEPAGE
// names, 1252 when it names none, with \U+XXXX for the characters the page
// lacks; from 2007 on it is UTF-8, escapes and all. A page without a table
// here was read as 1252 without a word: "梁" of page 932 came out as "—À".
TEST(DxfReader, textDecodesByTheDrawingsVersionAndCodePage) {
  struct Case {
    const char* what;
    QByteArray version, page, name;
    QString expected;
  };
  const Case cases[] = {
      {"1252 when none is named", "AC1015", "",
       "Liga\xE7\xF5"
       "es",
       QStringLiteral("Ligações")},
      {"1252 named", "AC1015", "ANSI_1252", "\x80", QStringLiteral("€")},
      {"1250", "AC1015", "ANSI_1250", "S\xB3upy", QStringLiteral("Słupy")},
      {"1250 named in small letters", "AC1018", "ansi_1250",
       "\xA3\xF3"
       "d\x9F",
       QStringLiteral("Łódź")},
      {"1251", "AC1015", "ANSI_1251", "\xC0", QString(QChar(0x0410))},
      {"1253", "AC1015", "ANSI_1253", "\xC1", QString(QChar(0x0391))},
      {"1254", "AC1015", "ANSI_1254", "\xDE", QString(QChar(0x015E))},
      {"1255", "AC1015", "ANSI_1255", "\xE0", QString(QChar(0x05D0))},
      {"1256", "AC1015", "ANSI_1256", "\xC7", QString(QChar(0x0627))},
      {"1257", "AC1015", "ANSI_1257", "\xC0", QString(QChar(0x0104))},
      {"1258", "AC1015", "ANSI_1258", "\xD0", QString(QChar(0x0110))},
      {"874", "AC1009", "ANSI_874", "\xA1", QString(QChar(0x0E01))},
      {"a byte the page leaves undefined", "AC1015", "ANSI_874", "\xDB",
       QString(QChar(QChar::ReplacementCharacter))},
      {"1252 for ASCII, as before", "AC1015", "ASCII", "\xE7", QStringLiteral("ç")},
      {"932, two bytes a character", "AC1015", "ANSI_932", "\x97\xC0\x92\x8C",
       QStringLiteral("梁柱")},
      {"932 beside ASCII, half-width kana", "AC1018", "ANSI_932", "Viga \x97\xC0 \xB1",
       QStringLiteral("Viga 梁 ｱ")},
      // The second byte of "表" is the byte of "\": no escape starts there.
      {"932, a second byte that is a backslash", "AC1015", "ANSI_932", "\x95\\U+0041",
       QStringLiteral("表U+0041")},
      {"932 with an escape", "AC1015", "ANSI_932", "\\U+6881\x92\x8C", QStringLiteral("梁柱")},
      {"932, a first byte that ends the name", "AC1015", "ANSI_932", "a\x97",
       QStringLiteral("a\uFFFD")},
      {"932, a byte it leaves undefined", "AC1015", "ANSI_932",
       "a\x80"
       "b",
       QStringLiteral("a\uFFFDb")},
      {"DOS Japanese", "AC1015", "DOS932", "\x97\xC0", QStringLiteral("梁")},
      {"936", "AC1015", "ANSI_936", "\xC1\xBA", QStringLiteral("梁")},
      {"GB 2312", "AC1015", "GB2312", "\xC1\xBA", QStringLiteral("梁")},
      {"949", "AC1015", "ANSI_949", "\xB0\xA1", QStringLiteral("가")},
      {"949 beyond KS X 1001", "AC1015", "ANSI_949", "\x81\x41", QStringLiteral("갂")},
      {"KSC 5601", "AC1015", "KSC5601", "\xB0\xA1", QStringLiteral("가")},
      {"950", "AC1015", "ANSI_950", "\xA4\xA4", QStringLiteral("中")},
      {"Big5", "AC1015", "BIG5", "\xA4\xA4", QStringLiteral("中")},
      {"DOS 850", "AC1015", "DOS850",
       "Liga\x87\xE4"
       "es",
       QStringLiteral("Ligações")},
      {"DOS 850 in small letters", "AC1015", "dos850", "\xE7", QStringLiteral("þ")},
      {"DOS 437", "AC1015", "DOS437", "\x87\x81", QStringLiteral("çü")},
      {"DOS 866", "AC1015", "DOS866", "\x80", QString(QChar(0x0410))},
      {"ISO 8859-2", "AC1015", "ISO8859-2", "\xA3", QStringLiteral("Ł")},
      {"Macintosh", "AC1015", "MACINTOSH", "\x8D", QStringLiteral("ç")},
      {"UTF-8 named by the header", "AC1015", "UTF8", QStringLiteral("Łódź").toUtf8(),
       QStringLiteral("Łódź")},
      {"an escape", "AC1015", "ANSI_1250", "\\U+6881", QStringLiteral("梁")},
      {"an escape in small letters", "AC1009", "", "x\\U+00e7x", QStringLiteral("xçx")},
      {"a character beyond 16 bits", "AC1018", "", "\\U+D83D\\U+DE00",
       QString::fromUtf8("\xF0\x9F\x98\x80")},
      {"half of a pair", "AC1015", "", "a\\U+D83Db", QStringLiteral("a\uFFFDb")},
      {"too few digits", "AC1015", "", "\\U+12", QStringLiteral("\\U+12")},
      {"a sign or a prefix is no digit", "AC1015", "", "\\U++123\\U+0x12",
       QStringLiteral("\\U++123\\U+0x12")},
      {"UTF-8 from 2007 on", "AC1021", "ANSI_1250", QStringLiteral("Łódź").toUtf8(),
       QStringLiteral("Łódź")},
      {"UTF-8 from 2007 on, whatever page is named", "AC1024", "ANSI_9999",
       QStringLiteral("梁").toUtf8(), QStringLiteral("梁")},
      {"no escapes in UTF-8", "AC1032", "", "\\U+0141", QStringLiteral("\\U+0141")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(readDxfLayerNames(drawingWithLayer(c.version, c.page, c.name)),
              QStringList{c.expected});
  }
}

// The same names from a real writer, in the layer table and on the lines.
TEST(DxfReader, drawingsOfARealWriterInCodePage1250AndInUtf8) {
  const QStringList names = {QStringLiteral("Słupy"), QStringLiteral("Łódź"), QStringLiteral("梁")};
  for (const char* name : {"cp1250-r2000.dxf", "cp1250-r2004.dxf"}) {
    SCOPED_TRACE(name);
    const QByteArray text = fixture(name);
    EXPECT_EQ(readDxfLayerNames(text), QStringList({"0", "Defpoints"}) + names);
    const DxfDrawing drawing = readDxfLines(text);
    ASSERT_EQ(drawing.lines.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(drawing.lines[size_t(k)].layer, names[k]);
  }
  const QByteArray text = fixture("names-r2018.dxf");
  EXPECT_EQ(readDxfLayerNames(text), QStringList({"0", "Defpoints", "Łódź", "梁", "Vigas"}));
  const DxfDrawing drawing = readDxfLines(text);
  ASSERT_EQ(drawing.lines.size(), 3u);
  EXPECT_EQ(drawing.lines[1].layer, QStringLiteral("梁"));
}

// A real writer's drawings in a double-byte page and in a DOS page: the
// names come out as drawn, and each then meets the data file's rule where it
// enters the model: "梁" is refused by name (it was saved as "—À"), "Ligações"
// becomes a group (it came out as "Liga‡äes").
TEST(DxfReader, drawingsOfARealWriterInCodePages932And850) {
  const struct {
    const char* file;
    QStringList layers;
    std::vector<double> x1, y1, x2, y2;
  } cases[] = {
      {"cp932-r2000.dxf", {"梁", "柱", "Pilares"}, {0, 0, 4}, {3, 0, 0}, {4, 0, 4}, {3, 3, 3}},
      {"dos850-r2000.dxf", {"Ligações", "Vigas"}, {0, 0}, {0, 3}, {4, 4}, {3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray text = fixture(c.file);
    EXPECT_EQ(readDxfLayerNames(text), QStringList({"0", "Defpoints"}) + c.layers);
    const DxfDrawing drawing = readDxfLines(text);
    ASSERT_EQ(drawing.lines.size(), size_t(c.layers.size()));
    for (size_t k = 0; k < drawing.lines.size(); ++k) {
      const DxfLine& line = drawing.lines[k];
      EXPECT_EQ(line.layer, c.layers[qsizetype(k)]);
      EXPECT_EQ(line.x1, c.x1[k]);
      EXPECT_EQ(line.y1, c.y1[k]);
      EXPECT_EQ(line.x2, c.x2[k]);
      EXPECT_EQ(line.y2, c.y2[k]);
    }
  }

  const auto refusal = [](const QStringList& chosen) {
    try {
      checkChosenLayerNames(chosen);
    } catch (const plat::Error& e) {
      return e.message();
    }
    return QString();
  };
  EXPECT_TRUE(refusal({QStringLiteral("Pilares"), QStringLiteral("梁")})
                  .startsWith(QStringLiteral("O nome do layer \"梁\" tem caracteres")));
  EXPECT_TRUE(refusal({QStringLiteral("柱")}).startsWith(QStringLiteral("O nome do layer \"柱\"")));
  EXPECT_TRUE(refusal({QStringLiteral("Ligações"), QStringLiteral("Vigas")}).isEmpty());

  Model m = newModel();
  const DxfImportSummary s =
      importDxfLines(m, {QStringLiteral("Ligações")}, readDxfLines(fixture("dos850-r2000.dxf")));
  EXPECT_EQ(s.bars, 1);
  ASSERT_EQ(m.ngrp(), 2);
  EXPECT_EQ(m.grupos[2].nome, QStringLiteral("Ligações"));
  EXPECT_EQ(m.grupos[2].nbar, 1);
}

// Before version 2007 a drawing whose code page nothing here decodes is read
// while its names are plain ASCII, which every page writes alike, and
// refused by both readers, naming the page, once a name holds another byte,
// whether the header names the version first or the page; from 2007 on the
// text is UTF-8 whatever page is named. Such names were read as code page
// 1252 without a word; then drawings in JOHAB of ASCII names alone, which
// read before, were refused.
TEST(DxfReader, aCodePageThatCannotBeDecodedReadsAsciiNamesAndRefusesOthersByName) {
  const auto refused = [](const QString& page) {
    return QStringLiteral(
               "O desenho está escrito na página de código \"%1\", que o programa não lê. "
               "Salve o desenho como DXF da versão 2007 ou posterior, que usa UTF-8, e escolha "
               "esse arquivo.")
        .arg(page);
  };
  const QByteArray accented =
      "Liga\xE7\xF5"
      "es";
  const auto pageFirst = [](const QByteArray& version, const QByteArray& layer,
                            const QByteArray& lineLayer) {
    return "  0\nSECTION\n  2\nHEADER\n  9\n$DWGCODEPAGE\n  3\nDOS999\n  9\n$ACADVER\n  1\n" +
           version +
           "\n  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\n" +
           layer + "\n  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n" +
           lineLayer + "\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n  0\nENDSEC\n  0\nEOF\n";
  };
  const QByteArray megabyte(1 << 20, 'X');
  // The layer reader reads the table's names, the line reader the names on
  // the lines.
  const struct {
    const char* what;
    QByteArray text;
    const char* layers;  // the page refused by the layer reader; null: read
    const char* lines;   // the same for the line reader
  } cases[] = {
      {"no converter knows the name, ASCII", drawingWithLayer("AC1015", "ANSI_9999", "Vigas"),
       nullptr, nullptr},
      {"no converter knows the name, 1252 bytes", drawingWithLayer("AC1015", "ANSI_9999", accented),
       "ANSI_9999", nullptr},
      {"JOHAB, ASCII", drawingWithLayer("AC1015", "JOHAB", "Vigas 2"), nullptr, nullptr},
      {"JOHAB, a Hangul syllable", drawingWithLayer("AC1015", "JOHAB", "\x88\x61"), "JOHAB",
       nullptr},
      {"ANSI_1361, ASCII", drawingWithLayer("AC1018", "ANSI_1361", "Pilares"), nullptr, nullptr},
      {"ANSI_1361, a byte above ASCII", drawingWithLayer("AC1018", "ANSI_1361", "P\x80"),
       "ANSI_1361", nullptr},
      {"a DOS page that does not exist, ASCII", drawingWithLayer("AC1018", "DOS999", "Vigas"),
       nullptr, nullptr},
      {"a DOS page that does not exist, byte FF", drawingWithLayer("AC1018", "DOS999", "Vigas\xFF"),
       "DOS999", nullptr},
      {"a name that is no page, ASCII", drawingWithLayer("AC1009", "Pagina X", "Vigas"), nullptr,
       nullptr},
      {"a name that is no page, 1252 bytes", drawingWithLayer("AC1009", "Pagina X", accented),
       "Pagina X", nullptr},
      {"the page named before the version, 2000, ASCII", pageFirst("AC1015", "Vigas", "Vigas"),
       nullptr, nullptr},
      {"the page named before the version, 2000, a byte on a line's layer",
       pageFirst("AC1015", "Vigas", accented), nullptr, "DOS999"},
      {"the page named before the version, 2000, a byte in the table",
       pageFirst("AC1015", accented, "Vigas"), "DOS999", nullptr},
      {"the page named before the version, 2000, a byte in both",
       pageFirst("AC1015", accented, accented), "DOS999", "DOS999"},
      {"the page named before the version, 2007", pageFirst("AC1021", accented, accented), nullptr,
       nullptr},
      {"2010, an unknown page", drawingWithLayer("AC1024", "ANSI_9999", accented), nullptr,
       nullptr},
      {"a page name of a megabyte, ASCII", drawingWithLayer("AC1015", megabyte, "Vigas"), nullptr,
       nullptr},
      {"a page name of a megabyte, 1252 bytes", drawingWithLayer("AC1015", megabyte, accented),
       "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX...", nullptr},
  };
  const auto expected = [&](const char* page) {
    return page ? refused(QString::fromLatin1(page)) : QString();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dxfFault([&] { readDxfLayerNames(c.text); }), expected(c.layers));
    if (c.text.contains("ENTITIES")) {  // else no lines to read
      EXPECT_EQ(dxfFault([&] { readDxfLines(c.text); }), expected(c.lines));
    }
  }
  // What is read is the names as written.
  EXPECT_EQ(readDxfLayerNames(drawingWithLayer("AC1015", "JOHAB", "Vigas 2")),
            QStringList{QStringLiteral("Vigas 2")});
  const DxfDrawing drawing = readDxfLines(pageFirst("AC1015", "Vigas", "Vigas"));
  ASSERT_EQ(drawing.lines.size(), size_t(1));
  EXPECT_EQ(drawing.lines[0].layer, QStringLiteral("Vigas"));
  EXPECT_EQ(drawing.lines[0].x2, 1.0);
}

// The format bounds a name to 255 characters; a name of megabytes took
// minutes to list and to choose.
TEST(DxfReader, aNameLongerThanTheFormatAllowsIsRefusedNamingItsLine) {
  const QByteArray a255(255, 'a');
  const QString han = QStringLiteral("梁");
  EXPECT_EQ(readDxfLayerNames(drawingWithLayer("AC1015", "", a255)),
            QStringList{QString(255, QChar('a'))});
  EXPECT_EQ(readDxfLayerNames(drawingWithLayer("AC1021", "", han.repeated(255).toUtf8())),
            QStringList{han.repeated(255)});
  EXPECT_EQ(readDxfLayerNames(drawingWithLayer("AC1015", "", QByteArray("\\U+6881").repeated(255))),
            QStringList{han.repeated(255)});

  for (const QByteArray& name :
       {a255 + "a", han.repeated(256).toUtf8(), QByteArray(10 << 20, 'a')}) {
    SCOPED_TRACE(name.size());
    const QByteArray text = drawingWithLayer("AC1021", "", name);
    const int line = int(text.left(text.indexOf(name)).count('\n')) + 1;
    EXPECT_EQ(dxfFault([&] { readDxfLayerNames(text); }),
              QStringLiteral("Arquivo DXF, linha %1: nome de layer com mais de 255 caracteres")
                  .arg(line));
  }

  // The layer of a line, and the name of a block.
  const QByteArray lineOnLongLayer = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n" + a255 +
                                     "a\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n  0\nENDSEC\n";
  EXPECT_EQ(dxfFault([&] { readDxfLines(lineOnLongLayer); }),
            QStringLiteral("Arquivo DXF, linha 8: nome de layer com mais de 255 caracteres"));
  const QByteArray longBlock =
      "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\n" + a255 + "a\n  0\nENDBLK\n";
  EXPECT_EQ(dxfFault([&] { readDxfLines(longBlock); }),
            QStringLiteral("Arquivo DXF, linha 10: nome de bloco com mais de 255 caracteres"));
}

// Only the lines of model space are the frame: paper space holds the sheet
// (a frame around it, a title block), and a block's lines show where it is
// inserted, moved, turned and scaled as the INSERT says. Both are left out,
// and the lines of the chosen layers among them are counted.
TEST(DxfReader, linesOfPaperSpaceAndOfInsertedBlocksAreLeftOutAndCounted) {
  const DxfDrawing drawing = readDxfLines(fixture("spaces-r2000.dxf"));
  ASSERT_EQ(drawing.lines.size(), 2u);
  struct Case {
    QStringList chosen;
    qint64 paperSpace, insertedBlock;
    int bars;
  };
  const Case cases[] = {
      // The block "Treliça" shows its three lines of layer "0" and the line of
      // "Diagonal" on "Vigas": once, then twice as an array; "Diagonal" once more.
      {{"Vigas"}, 1, 4 + 8 + 1, 2},
      {{"Moldura"}, 4, 0, 0},
      {{"0"}, 0, 0, 0},
      {{"Moldura", "Vigas"}, 5, 13, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.join(',').toStdString());
    Model m = newModel();
    const DxfImportSummary s = importDxfLines(m, c.chosen, drawing);
    EXPECT_EQ(s.paperSpace, c.paperSpace);
    EXPECT_EQ(s.insertedBlock, c.insertedBlock);
    EXPECT_EQ(s.bars, c.bars);
    for (int k = 1; k <= m.nnos(); ++k) {
      EXPECT_LE(m.nos[k].x, 8);  // nothing of the sheet, 297 wide, nor of a block
      EXPECT_EQ(m.nos[k].y, 0);
    }
  }
}

// A drawing with several sheets writes the first in the ENTITIES section and
// each further one as a block "*Paper_Space0", "*Paper_Space1" ...: their
// lines are paper space too, and the blocks inserted on them show there. The
// lines of the further sheets were left out without being counted.
TEST(DxfReader, linesOfEverySheetOfPaperSpaceAreCounted) {
  const DxfDrawing drawing = readDxfLines(fixture("sheets-r2000.dxf"));
  ASSERT_EQ(drawing.lines.size(), 1u);
  EXPECT_EQ(drawing.lines[0].layer, QStringLiteral("Vigas"));
  EXPECT_EQ(drawing.lines[0].x2, 4);
  struct Case {
    QStringList chosen;
    qint64 paperSpace, insertedBlock;
    int bars;
    const char* note;
  };
  const Case cases[] = {
      // One line on each of the three sheets, and "Detalhe" on the second.
      {{"Vigas"},
       3,
       1,
       1,
       "3 linha(s) do espaço do papel ignorada(s); 1 linha(s) de blocos inseridos ignorada(s)"},
      {{"Moldura"}, 2 + 3, 0, 0, "5 linha(s) do espaço do papel ignorada(s)"},
      {{"0"}, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.join(',').toStdString());
    Model m = newModel();
    const DxfImportSummary s = importDxfLines(m, c.chosen, drawing);
    EXPECT_EQ(s.paperSpace, c.paperSpace);
    EXPECT_EQ(s.insertedBlock, c.insertedBlock);
    EXPECT_EQ(s.bars, c.bars);
    EXPECT_EQ(importNote(s), QString::fromUtf8(c.note));
  }

  // Block names compare without letter case; a block of another name is a
  // block, shown only where it is inserted.
  const QByteArray blocks =
      "  0\nSECTION\n  2\nBLOCKS\n"
      "  0\nBLOCK\n  2\n*PAPER_SPACE7\n  0\nLINE\n  8\nVigas\n  0\nLINE\n  8\nVigas\n"
      "  0\nENDBLK\n"
      "  0\nBLOCK\n  2\nPaper_Space\n  0\nLINE\n  8\nVigas\n  0\nENDBLK\n"
      "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n";
  const DxfDrawing upper = readDxfLines(blocks);
  const QSet<QString> vigas{QStringLiteral("Vigas")};
  EXPECT_EQ(upper.paperSpaceLinesOn(vigas), 2);
  EXPECT_EQ(upper.blockLinesOn(vigas), 0);
}

TEST(DxfReader, theNoteOnTheImportNamesEachKindOfLineLeftOut) {
  struct Case {
    int skipped;
    qint64 paperSpace, insertedBlock;
    const char* note;
  };
  const Case cases[] = {
      {0, 0, 0, ""},
      {1, 0, 0, "1 linha(s) de comprimento nulo ignorada(s)"},
      {0, 5, 0, "5 linha(s) do espaço do papel ignorada(s)"},
      {0, 0, 13, "13 linha(s) de blocos inseridos ignorada(s)"},
      {2, 5, 13,
       "2 linha(s) de comprimento nulo ignorada(s); 5 linha(s) do espaço do papel ignorada(s); "
       "13 linha(s) de blocos inseridos ignorada(s)"},
  };
  for (const Case& c : cases) {
    DxfImportSummary s;
    s.skipped = c.skipped;
    s.paperSpace = c.paperSpace;
    s.insertedBlock = c.insertedBlock;
    EXPECT_EQ(importNote(s), QString::fromUtf8(c.note));
  }
}

// Blocks defined by `blocks` (name, then pairs: "L" and a layer for a line,
// "I" and a block, a layer and a column count for an insert), and the
// model-space inserts of `inserts` (block, layer, columns).
QByteArray drawingWithBlocks(const std::vector<std::vector<QByteArray>>& blocks,
                             const std::vector<std::vector<QByteArray>>& inserts) {
  QByteArray t = "  0\nSECTION\n  2\nBLOCKS\n";
  auto insert = [&t](const QByteArray& block, const QByteArray& layer, const QByteArray& columns) {
    t += "  0\nINSERT\n  8\n" + layer + "\n  2\n" + block + "\n 70\n" + columns + "\n";
  };
  for (const auto& b : blocks) {
    t += "  0\nBLOCK\n  8\n0\n  2\n" + b[0] + "\n";
    for (size_t i = 1; i < b.size();) {
      if (b[i] == "L") {
        t += "  0\nLINE\n  8\n" + b[i + 1] + "\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n";
        i += 2;
      } else {
        insert(b[i + 1], b[i + 2], b[i + 3]);
        i += 4;
      }
    }
    t += "  0\nENDBLK\n";
  }
  t += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  for (const auto& i : inserts) insert(i[0], i[1], i[2]);
  return t + "  0\nENDSEC\n  0\nEOF\n";
}

qint64 blockLinesOnVigas(const QByteArray& text) {
  return readDxfLines(text).blockLinesOn({QStringLiteral("Vigas")});
}

// Blocks that insert themselves, nest deeper than the call stack reaches,
// or show more lines than a count holds.
TEST(DxfReader, blocksInsertedWithoutBoundAreCountedToAnEnd) {
  EXPECT_EQ(blockLinesOnVigas(drawingWithBlocks({{"A", "L", "Vigas", "I", "A", "Vigas", "1"}},
                                                {{"A", "Vigas", "1"}})),
            1);
  EXPECT_EQ(blockLinesOnVigas(drawingWithBlocks(
                {{"A", "L", "Vigas", "I", "B", "0", "1"}, {"B", "L", "0", "I", "A", "0", "1"}},
                {{"A", "Vigas", "3"}})),
            6);
  EXPECT_EQ(blockLinesOnVigas(drawingWithBlocks({}, {{"Nenhum", "Vigas", "1"}})), 0);

  std::vector<std::vector<QByteArray>> deep = {{"B0", "L", "Vigas"}};
  for (int k = 1; k < 100000; ++k)
    deep.push_back({"B" + QByteArray::number(k), "I", "B" + QByteArray::number(k - 1), "0", "1"});
  EXPECT_EQ(blockLinesOnVigas(drawingWithBlocks(deep, {{"B99999", "0", "1"}})), 1);

  std::vector<std::vector<QByteArray>> doubling = {{"B0", "L", "0"}};
  for (int k = 1; k < 70; ++k)
    doubling.push_back(
        {"B" + QByteArray::number(k), "I", "B" + QByteArray::number(k - 1), "0", "2"});
  EXPECT_EQ(blockLinesOnVigas(drawingWithBlocks(doubling, {{"B10", "Vigas", "1"}})), 1024);
  EXPECT_EQ(blockLinesOnVigas(drawingWithBlocks(doubling, {{"B69", "Vigas", "1"}})),
            std::numeric_limits<qint64>::max());
}

// The data file is written in code page 1252: a group named "Łódź" came
// out as "?ód?", and two such names as one.
TEST(DxfReader, aChosenLayerWhoseNameCodePage1252CannotHoldIsRefusedByName) {
  EXPECT_NO_THROW(checkChosenLayerNames(
      {QStringLiteral("Ligações"), QStringLiteral("Cotas;A"), QStringLiteral("€ 1")}));
  EXPECT_NO_THROW(checkChosenLayerNames({}));
  for (const char* name : {"Słupy", "Łódź", "梁"}) {
    SCOPED_TRACE(name);
    QString message;
    try {
      checkChosenLayerNames({QStringLiteral("Vigas"), QString::fromUtf8(name)});
    } catch (const plat::Error& e) {
      message = e.message();
    }
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("O nome do layer \"%1\" tem caracteres").arg(QString::fromUtf8(name))))
        << message.toStdString();
  }
}

TEST(DxfReader, aFileThatCannotBeOpenedIsAnInputOutputError) {
  EXPECT_THROW(readDxfFile(QStringLiteral(FRAMELAB_FIXTURES "/dxf/missing.dxf")), plat::InOutError);
}

// A FIFO chosen as a drawing held the program in open() until some other
// program wrote to it; a folder or a device is no drawing either.
TEST(DxfReader, onlyARegularFileIsReadAsADrawing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath(QStringLiteral("desenho.dxf"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  auto reading = std::async(std::launch::async, [&] {
    try {
      readDxfFile(fifo);
    } catch (const plat::InOutError& e) {
      return e.message();
    }
    return QStringLiteral("read");
  });
  if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    // A writer that comes and goes ends the wait, so the test fails instead
    // of hanging.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    ADD_FAILURE() << "reading a FIFO waits for a writer";
  }
  const QString message = reading.get();
  EXPECT_TRUE(message.contains(fifo)) << message.toStdString();

  EXPECT_THROW(readDxfFile(dir.path()), plat::InOutError);
  EXPECT_THROW(readDxfFile(QStringLiteral("/dev/zero")), plat::InOutError);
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
  DxfDrawing drawing;
  drawing.lines = std::move(lines);
  importDxfLines(m, {QStringLiteral("H"), QStringLiteral("V")}, drawing);
  EXPECT_EQ(m.nnos(), 101 * 101);
  EXPECT_EQ(m.nbarras(), 20200);
  EXPECT_EQ(m.nos[1].nbar, 2);
  int four = 0;
  for (int k = 1; k <= m.nnos(); ++k) four += m.nos[k].nbar == 4;
  EXPECT_EQ(four, 99 * 99);
}

}  // namespace
}  // namespace framelab
