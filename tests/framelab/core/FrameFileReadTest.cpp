// Reading of the data file. The reader follows the line rules of Windows
// text files (CR LF, a CR alone or an LF alone ends a line, character 26 ends
// the input) and must give back exactly what the writer saved under either
// decimal separator. A file that breaks the format
// used to be read blindly: short lines were split past their end and numbers
// pointing outside their tables reached the drawing and the analysis. Such a
// file is now refused with a message naming its line, and nothing of it is
// kept.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "framelab/core/FrameFile.h"
#include "platform/core/Numbers.h"
#include "platform/core/TextFile.h"

namespace framelab {
namespace {

// A sound file: three nodes, two bars, two sections, two load cases. The
// numbers on the right are the line numbers the refusal cases name.
const std::vector<QString> kBase = {
    QStringLiteral("Grid;x;y;"),                        // 1
    QStringLiteral("1;0;0;"),                           // 2
    QStringLiteral("2;1;0;"),                           // 3
    QString(),                                          // 4
    QStringLiteral("No;x;y;nbar;vinc;angvinc;"),        // 5
    QStringLiteral("1;0;0;1;3;0;"),                     // 6
    QStringLiteral("2;4;0;2;0;0;"),                     // 7
    QStringLiteral("3;4;3;1;1;90;"),                    // 8
    QString(),                                          // 9
    QStringLiteral("Bar;noi;nof;isec;igrp;tipel;"),     // 10
    QStringLiteral("1;1;2;1;1;1;"),                     // 11
    QStringLiteral("2;2;3;2;1;4;"),                     // 12
    QString(),                                          // 13
    QStringLiteral("Mat;nome;els;pesp;nuti;"),          // 14
    QStringLiteral("1;Aço;21000000000;7850;2;"),        // 15
    QString(),                                          // 16
    QStringLiteral("Sec;nome;imat;nuti;are;ine;"),      // 17
    QStringLiteral("1;Seção 1;1;1;0.00108;1.051E-6;"),  // 18
    QStringLiteral("2;Seção 2;1;1;0.002;2E-6;"),        // 19
    QString(),                                          // 20
    QStringLiteral("Grp;nome;nno;nbar;"),               // 21
    QStringLiteral("1;Grupo 1;0;2;"),                   // 22
    QString(),                                          // 23
    QStringLiteral("Carg;nome;nno;nbar;"),              // 24
    QStringLiteral("cargpp;1;"),                        // 25
    QStringLiteral("1;Carregamento 1;1;0;"),            // 26
    QStringLiteral("2;Vento;0;1;"),                     // 27
    QString(),                                          // 28
    QStringLiteral("CargNo;px;py;mz;"),                 // 29
    QStringLiteral("1;0;0;0;0;0;0;"),                   // 30
    QStringLiteral("2;0;-10;0;5;0;0;"),                 // 31
    QStringLiteral("3;0;0;0;0;0;0;"),                   // 32
    QString(),                                          // 33
    QStringLiteral("CargBar;qy;"),                      // 34
    QStringLiteral("1;0;0;"),                           // 35
    QStringLiteral("2;0;-2.5;"),                        // 36
    QString(),                                          // 37
};

QByteArray join(const std::vector<QString>& lines, const char* end = "\r\n") {
  QByteArray out;
  for (const QString& l : lines) out += plat::toCp1252(l) + end;
  return out;
}

// Replaces `remove` lines from line `line` (1-based) by `insert`.
std::vector<QString> edited(int line, int remove, const std::vector<QString>& insert) {
  std::vector<QString> out = kBase;
  const auto at = out.begin() + (line - 1);
  out.erase(at, at + remove);
  out.insert(out.begin() + (line - 1), insert.begin(), insert.end());
  return out;
}

void expectBaseModel(const Model& m) {
  ASSERT_EQ(m.npgrid(), 2);
  EXPECT_EQ(m.pgrid[2].x, 1.0);
  EXPECT_TRUE(m.gridvis);
  ASSERT_EQ(m.nnos(), 3);
  EXPECT_EQ(m.nos[3].angvinc, 90.0);
  EXPECT_EQ(m.nos[3].vinc, 1);
  EXPECT_EQ(m.nos[2].nbar, 2);
  ASSERT_EQ(m.nbarras(), 2);
  EXPECT_EQ(m.barras[2].isec, 2);
  EXPECT_EQ(m.barras[2].tipel, 4);
  ASSERT_EQ(m.nmat(), 1);
  EXPECT_EQ(m.materiais[1].nome, QStringLiteral("Aço"));
  ASSERT_EQ(m.nsec(), 2);
  EXPECT_EQ(m.secoes[1].ine, 1.051e-6);
  ASSERT_EQ(m.ngrp(), 1);
  ASSERT_EQ(m.ncarg(), 2);
  EXPECT_EQ(m.carregamentos[2].nome, QStringLiteral("Vento"));
  EXPECT_EQ(m.cargpp, 1);
  EXPECT_EQ(m.cargc[2][1].py, -10.0);
  EXPECT_EQ(m.cargc[2][2].px, 5.0);
  EXPECT_EQ(m.cargd[2][2], -2.5);
}

TEST(KvxFileRead, readsTheTablesOfASoundFile) {
  const Model m = readKvx(join(kBase), '.');
  expectBaseModel(m);
  EXPECT_EQ(m.cargc.rowCount(), 4);
  EXPECT_EQ(m.cargc.colCount(), 3);
  EXPECT_EQ(m.cargd.rowCount(), 3);
  EXPECT_EQ(m.cargd.colCount(), 3);
  // Geometry is recomputed from the nodes.
  EXPECT_EQ(m.barras[1].compr, 4.0);
  EXPECT_EQ(m.barras[1].senang, 0.0);
  EXPECT_EQ(m.barras[2].compr, 3.0);
  EXPECT_EQ(m.barras[2].cosang, 0.0);
  EXPECT_DOUBLE_EQ(m.barras[2].angbar, M_PI / 2);
  EXPECT_EQ(m.lmax, 4.0);
  EXPECT_EQ(m.lmin, 3.0);
  EXPECT_EQ(m.ngx, 0);
  EXPECT_EQ(m.dxgrid, 0.0);
}

TEST(KvxFileRead, aCrAloneEndsALineAsCrLfDoes) {
  expectBaseModel(readKvx(join(kBase, "\r"), '.'));
}

// A file saved by a Linux editor has LF line ends; before, it read as one
// long line and was refused. An LF alone now ends a line, also in the middle
// of a file of CR LF lines.
TEST(KvxFileRead, anLfAloneEndsALineAsCrLfDoes) {
  expectBaseModel(readKvx(join(kBase, "\n"), '.'));
  QByteArray mixed;
  for (size_t i = 0; i < kBase.size(); ++i)
    mixed += plat::toCp1252(kBase[i]) + (i % 2 ? "\n" : "\r\n");
  expectBaseModel(readKvx(mixed, '.'));
}

TEST(KvxFileRead, character26EndsTheInput) {
  QByteArray bytes = join(kBase) + "\x1A" + "garbage;\r\n";
  expectBaseModel(readKvx(bytes, '.'));

  // Ended before the CargNo section, the file is as short as a cut one.
  std::vector<QString> head(kBase.begin(), kBase.begin() + 28);
  try {
    readKvx(join(head) + "\x1A" + join(kBase), '.');
    ADD_FAILURE() << "a file ended by character 26 before CargNo was read";
  } catch (const KvxFormatError& e) {
    EXPECT_TRUE(
        e.message().contains(QStringLiteral("linha 28: o arquivo termina aqui, antes da "
                                            "seção CargNo")))
        << e.message().toStdString();
  }
}

// A file cut short at a line boundary from the load cases on used to read
// without a word, with fewer load cases or none of the loads. The writer
// closes every section, the last one too, with an empty line, so a file
// that ends before that line is refused naming the last line it has; cut
// anywhere else a line lacks its ";" or its fields. Only the complete file,
// with or without the LF of its last line end, reads.
TEST(KvxFileRead, aFileCutShortAnywhereIsRefusedNamingItsLastLine) {
  const QByteArray whole = writeKvx(readKvx(join(kBase), '.'), '.');
  ASSERT_EQ(whole, join(kBase));
  expectBaseModel(readKvx(whole, '.'));
  expectBaseModel(readKvx(whole.chopped(1), '.'));

  // Every line boundary: the lines kept and the message naming the last.
  for (int kept = 0; kept < static_cast<int>(kBase.size()); ++kept) {
    const std::vector<QString> head(kBase.begin(), kBase.begin() + kept);
    for (const char* end : {"\r\n", "\n"}) {
      try {
        const Model m = readKvx(join(head, end), '.');
        ADD_FAILURE() << "read the first " << kept << " lines: " << m.ncarg() << " load cases";
      } catch (const KvxFormatError& e) {
        const QString msg = e.message();
        if (kept == 0) {
          EXPECT_TRUE(msg.contains(QStringLiteral("vazio"))) << msg.toStdString();
        } else {
          EXPECT_TRUE(msg.contains(QStringLiteral("linha %1: o arquivo termina aqui").arg(kept)))
              << kept << ": " << msg.toStdString();
        }
      }
    }
  }

  // Every byte short of the last line end: some refusal, never a model.
  for (qsizetype size = 0; size < whole.size() - 1; ++size) {
    try {
      readKvx(whole.left(size), '.');
      ADD_FAILURE() << "read the first " << size << " bytes";
    } catch (const KvxFormatError&) {
    } catch (const plat::ConvertError&) {
    }
  }
}

TEST(KvxFileRead, headersAndTextAfterTheNeededFieldsAreIgnored) {
  std::vector<QString> lines = kBase;
  lines[0] = QStringLiteral("Pontos");
  lines[9] = QStringLiteral("Barras da estrutura;");
  lines[10] = QStringLiteral("1;1;2;1;1;1;comentário;");
  lines[14] = QStringLiteral("1;Aço;21000000000;7850;2;sobra");
  lines.push_back(QStringLiteral("qualquer coisa"));
  expectBaseModel(readKvx(join(lines), '.'));
}

TEST(KvxFileRead, storedCountersAreTakenAsTheyStand) {
  std::vector<QString> lines = kBase;
  lines[14] = QStringLiteral("1;Aço;21000000000;7850;9;");
  lines[21] = QStringLiteral("1;Grupo 1;4;-1;");
  const Model m = readKvx(join(lines), '.');
  EXPECT_EQ(m.materiais[1].nuti, 9);
  EXPECT_EQ(m.grupos[1].nno, 4);
  EXPECT_EQ(m.grupos[1].nbar, -1);
}

// A model that uses every field: grid, supports of every kind, hinges of every
// kind, empty names, three load cases, awkward reals, wrong counters.
Model richModel() {
  Model m;
  m.resetToNew();
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 2; ++i) m.pgrid.append({i * 0.5, j * 0.5});
  m.gridvis = true;
  const struct {
    double x, y;
    int vinc;
    double ang;
  } nodes[] = {
      {0, 0, 3, 0}, {0.1 + 0.2, 4.25, 1, 90}, {1e15, -2.5e-5, 2, -90}, {-0.5, 1.051e-6, 1, 180}};
  for (const auto& n : nodes) {
    TNo no;
    no.x = n.x;
    no.y = n.y;
    no.vinc = n.vinc;
    no.angvinc = n.ang;
    no.nbar = 2;
    no.recdy = 0.01;  // not stored
    m.nos.append(no);
  }
  m.materiais.append({QStringLiteral("Concreto"), 3e10, 25000, 5});
  m.secoes.append({QString(), 2, 1, 0.12, 1.6e-3});
  m.grupos.append({QStringLiteral("Vigas"), 7, 1});
  m.carregamentos.append({QStringLiteral("Vento à direita"), 2, 1});
  m.carregamentos.append({QString(), 0, 0});
  m.cargpp = -1;
  for (int k = 1; k <= 4; ++k) {
    TBar b;
    b.noi = k;
    b.nof = k % 4 + 1;
    b.isec = k == 3 ? 2 : 1;
    b.igrp = k == 3 ? 2 : 1;
    b.tipel = k;
    b.sel = k == 2;  // not stored
    m.barras.append(b);
    m.barGeometry(k);
  }
  m.resizeLoads();
  m.cargc[2][2] = {1.5, -1e-7, 123456.789};
  m.cargc[4][3] = {-0.0001, 0, 7};
  m.cargd[1][1] = -12.5;
  m.cargd[4][2] = 1e20;
  return m;
}

TEST(KvxFileRead, whatIsWrittenReadsBackUnderEitherSeparator) {
  for (const QChar sep : {QChar('.'), QChar(',')}) {
    SCOPED_TRACE(sep.toLatin1());
    const Model w = richModel();
    const Model r = readKvx(writeKvx(w, sep), sep);
    ASSERT_EQ(r.npgrid(), 6);
    EXPECT_EQ(r.pgrid[6].x, 1.0);
    EXPECT_EQ(r.pgrid[6].y, 0.5);
    EXPECT_TRUE(r.gridvis);
    ASSERT_EQ(r.nnos(), 4);
    EXPECT_EQ(r.nos[2].x, 0.3);  // rounded to 15 significant digits
    EXPECT_EQ(r.nos[2].y, 4.25);
    EXPECT_EQ(r.nos[3].x, 1e15);
    EXPECT_EQ(r.nos[3].y, -2.5e-5);
    EXPECT_EQ(r.nos[4].y, 1.051e-6);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(r.nos[k].vinc, w.nos[k].vinc);
      EXPECT_EQ(r.nos[k].angvinc, w.nos[k].angvinc);
      EXPECT_EQ(r.nos[k].nbar, 2);
      EXPECT_EQ(r.nos[k].recdy, 0.0);
    }
    ASSERT_EQ(r.nbarras(), 4);
    for (int k = 1; k <= 4; ++k) {
      const TBar& a = w.barras[k];
      const TBar& b = r.barras[k];
      EXPECT_EQ(b.noi, a.noi);
      EXPECT_EQ(b.nof, a.nof);
      EXPECT_EQ(b.isec, a.isec);
      EXPECT_EQ(b.igrp, a.igrp);
      EXPECT_EQ(b.tipel, a.tipel);
      EXPECT_FALSE(b.sel);
      EXPECT_DOUBLE_EQ(b.compr, a.compr);
      EXPECT_DOUBLE_EQ(b.angbar, a.angbar);
    }
    EXPECT_DOUBLE_EQ(r.lmax, w.lmax);
    EXPECT_DOUBLE_EQ(r.lmin, w.lmin);
    ASSERT_EQ(r.nmat(), 2);
    EXPECT_EQ(r.materiais[1].nome, QStringLiteral("Aço"));
    EXPECT_EQ(r.materiais[1].els, 21000000000.0);
    EXPECT_EQ(r.materiais[2].els, 3e10);
    EXPECT_EQ(r.materiais[2].pesp, 25000.0);
    EXPECT_EQ(r.materiais[2].nuti, 5);
    ASSERT_EQ(r.nsec(), 2);
    EXPECT_EQ(r.secoes[1].nome, QStringLiteral("Seção 1"));
    EXPECT_EQ(r.secoes[1].are, 0.00108);
    EXPECT_EQ(r.secoes[2].nome, QString());
    EXPECT_EQ(r.secoes[2].imat, 2);
    EXPECT_EQ(r.secoes[2].ine, 1.6e-3);
    ASSERT_EQ(r.ngrp(), 2);
    EXPECT_EQ(r.grupos[2].nome, QStringLiteral("Vigas"));
    EXPECT_EQ(r.grupos[2].nno, 7);
    ASSERT_EQ(r.ncarg(), 3);
    EXPECT_EQ(r.carregamentos[2].nome, QStringLiteral("Vento à direita"));
    EXPECT_EQ(r.carregamentos[2].nno, 2);
    EXPECT_EQ(r.carregamentos[3].nome, QString());
    EXPECT_EQ(r.cargpp, -1);
    ASSERT_EQ(r.cargc.rowCount(), 5);
    ASSERT_EQ(r.cargc.colCount(), 4);
    ASSERT_EQ(r.cargd.rowCount(), 5);
    ASSERT_EQ(r.cargd.colCount(), 4);
    for (int n = 1; n <= 4; ++n)
      for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(r.cargc[n][c].px, w.cargc[n][c].px);
        EXPECT_EQ(r.cargc[n][c].py, w.cargc[n][c].py);
        EXPECT_EQ(r.cargc[n][c].mz, w.cargc[n][c].mz);
      }
    for (int b = 1; b <= 4; ++b)
      for (int c = 1; c <= 3; ++c) EXPECT_EQ(r.cargd[b][c], w.cargd[b][c]);
    // And the file written again is the same file.
    EXPECT_EQ(writeKvx(r, sep), writeKvx(w, sep));
  }
}

// Before, the five bytes that code page 1252 leaves undefined (81, 8D, 8F,
// 90, 9D) read as control characters but were saved back as "?".
TEST(KvxFileRead, namesWithTheBytesTheCodePageLeavesUndefinedAreSavedBackByteForByte) {
  const QByteArray odd("\x81\x8D\x8F\x90\x9D");
  QByteArray bytes = writeKvx(richModel(), '.');
  for (const char* name : {"Concreto", "Vigas", "Vento \xE0 direita"}) {
    ASSERT_TRUE(bytes.contains(name)) << name;
    bytes.replace(name, QByteArray(name).left(3) + odd + QByteArray(name).mid(3));
  }
  const Model m = readKvx(bytes, '.');
  EXPECT_EQ(m.grupos[2].nome, QStringLiteral("Vig") + QChar(0x81) + QChar(0x8D) + QChar(0x8F) +
                                  QChar(0x90) + QChar(0x9D) + QStringLiteral("as"));
  EXPECT_EQ(writeKvx(m, '.'), bytes);
}

TEST(KvxFileRead, aGridModelSavedBeforeAnyBarReadsBack) {
  Model w;
  w.resetToNew();
  for (int j = 0; j <= 4; ++j)
    for (int i = 0; i <= 8; ++i) w.pgrid.append({i * 1.0, j * 1.0});
  const QByteArray bytes = writeKvx(w, ',');
  EXPECT_TRUE(
      bytes.contains("\r\n\r\nNo;x;y;nbar;vinc;angvinc;\r\n\r\nBar;noi;nof;isec;igrp;tipel;"
                     "\r\n\r\nMat;"));
  EXPECT_TRUE(bytes.endsWith("\r\nCargNo;px;py;mz;\r\n\r\nCargBar;qy;\r\n\r\n"));
  const Model r = readKvx(bytes, ',');
  EXPECT_EQ(r.npgrid(), 45);
  EXPECT_EQ(r.pgrid[45].x, 8.0);
  EXPECT_EQ(r.pgrid[45].y, 4.0);
  EXPECT_TRUE(r.gridvis);
  EXPECT_EQ(r.nnos(), 0);
  EXPECT_EQ(r.nbarras(), 0);
  EXPECT_EQ(r.lmax, 0.0);
  EXPECT_EQ(r.lmin, 0.0);
  EXPECT_EQ(r.cargpp, 1);
  EXPECT_EQ(r.nmat(), 1);
  EXPECT_EQ(r.ncarg(), 1);
  EXPECT_EQ(r.cargc.rowCount(), 1);
  EXPECT_EQ(r.cargc.colCount(), 2);
  EXPECT_EQ(writeKvx(r, ','), bytes);
}

TEST(KvxFileRead, aFractionUnderTheOtherSeparatorIsAConversionErrorNamingTheText) {
  Model whole;
  whole.resetToNew();
  whole.secoes[1].are = 2;
  whole.secoes[1].ine = -3e20;
  EXPECT_NO_THROW(readKvx(writeKvx(whole, ','), '.'));  // whole numbers read under both
  EXPECT_NO_THROW(readKvx(writeKvx(whole, '.'), ','));

  std::vector<QString> lines = kBase;
  lines[6] = QStringLiteral("2;4,5;0;2;0;0;");
  try {
    readKvx(join(lines), '.');
    ADD_FAILURE() << "read";
  } catch (const plat::ConvertError& e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Linha 7: "))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QStringLiteral("'4,5'")));
  }
  try {
    readKvx(writeKvx(richModel(), '.'), ',');
    ADD_FAILURE() << "read";
  } catch (const plat::ConvertError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("'0.5'"))) << e.message().toStdString();
  }
}

// The model allows names of any length, and files with long ones were valid:
// every name reads whole, however long its line. A name past 255 characters
// was refused on reading, and such a file could no longer be opened.
TEST(KvxFileRead, namesOfAnyLengthRead) {
  const struct {
    const char* what;
    size_t line;  // from 0
    const char* record;
    QString name;
    const QString& (*read)(const Model&);
  } cases[] = {
      {"a material", 14, "1;%1;21000000000;7850;2;", QString(300, QChar(0xE7)),
       [](const Model& m) -> const QString& { return m.materiais[1].nome; }},
      {"a section", 18, "2;%1;1;1;0.002;2E-6;", QString(256, QChar('s')),
       [](const Model& m) -> const QString& { return m.secoes[2].nome; }},
      {"a group of ten megabytes", 21, "1;%1;0;2;", QString(10 << 20, QChar('g')),
       [](const Model& m) -> const QString& { return m.grupos[1].nome; }},
      {"a load case", 26, "2;%1;0;1;", QString(1000, QChar(0xC3)),
       [](const Model& m) -> const QString& { return m.carregamentos[2].nome; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<QString> lines = kBase;
    lines[c.line] = QString::fromLatin1(c.record).arg(c.name);
    const Model m = readKvx(join(lines), '.');
    EXPECT_EQ(c.read(m).size(), c.name.size());
    EXPECT_TRUE(c.read(m) == c.name);
  }
}

TEST(KvxFileRead, aNameHoldingASemicolonInAHandMadeFileShiftsTheFields) {
  std::vector<QString> lines = kBase;
  lines[14] = QStringLiteral("1;Aço;CA-50;21000000000;7850;2;");
  EXPECT_THROW(readKvx(join(lines), '.'), plat::ConvertError);
}

TEST(KvxFileRead, refusesAFileThatBreaksTheRulesNamingTheLine) {
  struct Case {
    const char* what;
    int line, remove;
    std::vector<QString> insert;
    int expectedLine;
    const char* fragment;
  };
  const Case cases[] = {
      {"a grid line with too few fields", 2, 1, {"1;0;"}, 2, "precisa de 3 campos"},
      {"a last field without its semicolon", 11, 1, {"1;1;2;1;1;1"}, 11, "não termina com"},
      {"a node line without angvinc", 6, 1, {"1;0;0;1;3;"}, 6, "precisa de 6 campos"},
      {"a material line without nuti", 15, 1, {"1;Aço;21000000000;7850;"}, 15, "campos"},
      {"a load-case line without nbar", 27, 1, {"2;Vento;0"}, 27, "não termina com"},
      {"no cargpp line", 25, 1, {}, 25, "cargpp"},
      {"an empty cargpp line", 25, 1, {""}, 25, "cargpp"},
      {"a cargpp line without a value", 25, 1, {"cargpp;"}, 25, "precisa de 2 campos"},
      {"a cargpp value without its semicolon", 25, 1, {"cargpp;1"}, 25, "não termina com"},
      {"a Carg section with nothing at all", 25, 3, {}, 25, "cargpp"},
      {"more CargNo lines than nodes", 33, 0, {"4;0;0;0;0;0;0;"}, 33, "mais linhas que os 3 nós"},
      {"more CargBar lines than bars", 37, 0, {"3;0;0;"}, 37, "mais linhas que as 2 barras"},
      {"a CargNo line with one load case only", 31, 1, {"2;0;-10;0;"}, 31, "precisa de 7 campos"},
      {"a CargBar line with one load case only", 36, 1, {"2;0;"}, 36, "precisa de 3 campos"},
      {"noi zero", 11, 1, {"1;0;2;1;1;1;"}, 11, "noi"},
      {"nof past the nodes", 12, 1, {"2;2;4;2;1;4;"}, 12, "nof"},
      {"isec past the sections", 12, 1, {"2;2;3;3;1;4;"}, 12, "isec"},
      {"isec zero", 11, 1, {"1;1;2;0;1;1;"}, 11, "isec"},
      {"igrp past the groups", 11, 1, {"1;1;2;1;2;1;"}, 11, "igrp"},
      {"imat past the materials", 19, 1, {"2;Seção 2;2;1;0.002;2E-6;"}, 19, "imat"},
      {"cargpp zero", 25, 1, {"cargpp;0;"}, 25, "cargpp"},
      {"cargpp past the load cases", 25, 1, {"cargpp;3;"}, 25, "cargpp"},
      {"cargpp below -1", 25, 1, {"cargpp;-2;"}, 25, "cargpp"},
      {"vinc above 3", 7, 1, {"2;4;0;2;4;0;"}, 7, "vinc"},
      {"vinc negative", 7, 1, {"2;4;0;2;-1;0;"}, 7, "vinc"},
      {"tipel zero", 11, 1, {"1;1;2;1;1;0;"}, 11, "tipel"},
      {"tipel above 4", 12, 1, {"2;2;3;2;1;5;"}, 12, "tipel"},
      {"angvinc of 45 degrees", 8, 1, {"3;4;3;1;1;45;"}, 8, "angvinc"},
      {"a Mat section without material 1", 15, 1, {}, 15, "o material 1"},
      {"a Sec section without section 1", 18, 2, {}, 18, "a seção 1"},
      {"a Grp section without group 1", 22, 1, {}, 22, "o grupo 1"},
      {"a Carg section without load case 1", 26, 2, {}, 26, "o carregamento 1"},
      {"a file that ends after the bars", 14, 24, {}, 13, "antes da seção Mat"},
      {"a file that ends after the Carg header", 25, 13, {}, 24, "fecha a seção Carg"},
  };
  for (const Case& c : cases) {
    try {
      readKvx(join(edited(c.line, c.remove, c.insert)), '.');
      ADD_FAILURE() << "read: " << c.what;
    } catch (const KvxFormatError& e) {
      const QString msg = e.message();
      EXPECT_TRUE(msg.contains(QStringLiteral("linha %1:").arg(c.expectedLine)))
          << c.what << ": " << msg.toStdString();
      EXPECT_TRUE(msg.contains(QString::fromUtf8(c.fragment)))
          << c.what << ": " << msg.toStdString();
    }
  }
}

TEST(KvxFileRead, loadingReadsTheSavedFileAndAMissingFileIsAnInOutError) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("portico.kvx"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(join(kBase));
  file.close();
  expectBaseModel(loadKvx(path, '.'));
  EXPECT_THROW(loadKvx(dir.filePath(QStringLiteral("nenhum.kvx")), '.'), plat::InOutError);
}

}  // namespace
}  // namespace framelab
