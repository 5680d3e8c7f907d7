// Writing of the data file. Other programs and older files depend on every
// byte: code page 1252 (not UTF-8), CR LF line ends, an empty line after every
// section including the last, the cargpp line, the general 15-digit number
// form with the locale's separator, and one group of fields per load case in
// CargNo and CargBar. A writer that let a name holding ";" or a value that is
// not a number into the file would produce a file that cannot be opened again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "AnalysisTestModels.h"
#include "FailingDisk.h"
#include "framelab/core/FrameFile.h"
#include "framelab/core/ModelEdits.h"
#include "platform/core/Numbers.h"
#include "platform/core/TextFile.h"

namespace framelab {
namespace {

using testmodels::newModel;

// Ends every given text with CR LF, so an empty string in the list becomes the bare CR LF of the
// empty line that closes each section.
QByteArray lines(std::initializer_list<const char*> texts) {
  QByteArray out;
  for (const char* t : texts) {
    out += t;
    out += "\r\n";
  }
  return out;
}

// Splits at LF only, so every piece keeps its trailing CR and the piece after the final LF is
// empty; callers therefore compare against texts ending in "\r".
QList<QByteArray> fileLines(const QByteArray& bytes) {
  return bytes.split('\n');
}

// Two grid points, two nodes, one bar and two load cases.
Model smallModel() {
  Model m = newModel();
  m.pgrid.append({0, 0});
  m.pgrid.append({0.5, 0});
  addNode(m, 0, 0, 0, 0);
  // Node restraints are written as the vinc and angvinc fields, as in the No lines "1;0;0;1;3;0;"
  // and "2;2,5;-0,5;1;1;-90;" expected under a comma.
  m.nos[1].vinc = 3;
  addNode(m, 2.5, -0.5, 0, 0);
  m.nos[2].recdx = 0.25;  // settlements are not stored
  m.nos[2].vinc = 1;
  m.nos[2].angvinc = -90;
  addBar(m, 1, 2);
  // The two ones are the new case's counts, written as its nno and nbar fields in "2;Vento;1;1;".
  m.carregamentos.append({QStringLiteral("Vento"), 1, 1});
  // Resizes the load tables for the second case, so the assignments below index a column that
  // exists.
  m.resizeLoads();
  // Each node and case holds px, py and mz; with two cases node 2 is written case after case as
  // "2;0;-10,5;0;1E15;0;0;".
  m.cargc[2][1] = {0, -10.5, 0};
  m.cargc[2][2] = {1e15, 0, 0};
  // The bar table holds one qy per bar and case; bar 1 in case 2 comes out as "2,5E-5" under a
  // point and "2,5E-5" with a comma under a comma.
  m.cargd[1][2] = 2.5e-5;
  return m;
}

// A fresh model has no grid points, nodes or bars, yet every section header and its closing empty
// line are still written, along with the default material, section, group and load case, whose
// user counts are all 0.
TEST(KvxFileWrite, aNewModelIsWrittenByteForByte) {
  const QByteArray expected = lines({"Grid;x;y;",
                                     "",
                                     "No;x;y;nbar;vinc;angvinc;",
                                     "",
                                     "Bar;noi;nof;isec;igrp;tipel;",
                                     "",
                                     "Mat;nome;els;pesp;nuti;",
                                     "1;A\xE7o;21000000000;7850;1;",
                                     "",
                                     "Sec;nome;imat;nuti;are;ine;",
                                     "1;Se\xE7\xE3o 1;1;0;0.00108;1.051E-6;",
                                     "",
                                     "Grp;nome;nno;nbar;",
                                     "1;Grupo 1;0;0;",
                                     "",
                                     "Carg;nome;nno;nbar;",
                                     "cargpp;1;",
                                     "1;Carregamento 1;0;0;",
                                     "",
                                     "CargNo;px;py;mz;",
                                     "",
                                     "CargBar;qy;",
                                     ""});
  EXPECT_EQ(writeKvx(newModel(), '.'), expected);
}

// Under ',' every decimal mark becomes a comma while ';' stays the field separator; the section's
// nuti and the group's nbar now count the one bar.
TEST(KvxFileWrite, aModelUnderACommaSeparatorIsWrittenByteForByte) {
  const QByteArray expected = lines({"Grid;x;y;",
                                     "1;0;0;",
                                     "2;0,5;0;",
                                     "",
                                     "No;x;y;nbar;vinc;angvinc;",
                                     "1;0;0;1;3;0;",
                                     "2;2,5;-0,5;1;1;-90;",
                                     "",
                                     "Bar;noi;nof;isec;igrp;tipel;",
                                     "1;1;2;1;1;1;",
                                     "",
                                     "Mat;nome;els;pesp;nuti;",
                                     "1;A\xE7o;21000000000;7850;1;",
                                     "",
                                     "Sec;nome;imat;nuti;are;ine;",
                                     "1;Se\xE7\xE3o 1;1;1;0,00108;1,051E-6;",
                                     "",
                                     "Grp;nome;nno;nbar;",
                                     "1;Grupo 1;0;1;",
                                     "",
                                     "Carg;nome;nno;nbar;",
                                     "cargpp;1;",
                                     "1;Carregamento 1;0;0;",
                                     "2;Vento;1;1;",
                                     "",
                                     "CargNo;px;py;mz;",
                                     "1;0;0;0;0;0;0;",
                                     "2;0;-10,5;0;1E15;0;0;",
                                     "",
                                     "CargBar;qy;",
                                     "1;0;2,5E-5;",
                                     ""});
  EXPECT_EQ(writeKvx(smallModel(), ','), expected);
}

TEST(KvxFileWrite, everyLineEndsWithCrLfAndTheFileWithAnEmptyLine) {
  const QByteArray bytes = writeKvx(smallModel(), '.');
  // Checks both directions so that neither a lone LF nor a lone CR can appear anywhere in the
  // file.
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF alone at " << i;
    }
    if (bytes[i] == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n');
    }
  }
  // The last data line ends in ";", and the empty line after the final section follows it; the
  // file must not begin with a UTF-8 byte order mark.
  EXPECT_TRUE(bytes.endsWith(";\r\n\r\n"));
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
}

// A name holding characters outside ASCII must reach the file as single bytes of the page.
TEST(KvxFileWrite, namesAreWrittenInCodePage1252) {
  Model m = newModel();
  m.grupos[1].nome = QStringLiteral("Pilares € ção");
  const QByteArray bytes = writeKvx(m, '.');
  EXPECT_TRUE(bytes.contains("\r\n1;Pilares \x80 \xE7\xE3o;0;0;\r\n"));
  // Byte C3 is the UTF-8 lead byte for these accented letters, so its absence shows the name was
  // not written as UTF-8.
  EXPECT_FALSE(bytes.contains("\xC3"));  // no UTF-8 sequence
}

// Reals keep at most 15 significant digits with no trailing zeros and switch to an "E" exponent
// with no plus sign or padding; 0.0001 stays fixed but 0.000025 becomes 2.5E-5, 0.1 + 0.2 rounds
// to 0.3, and -0.0 loses its sign.
TEST(KvxFileWrite, realsTakeTheGeneralFifteenDigitForm) {
  struct Case {
    double value;
    const char* text;  // under a point separator
  };
  const Case cases[] = {
      {21000000000.0, "21000000000"},
      {7850.0, "7850"},
      {0.00108, "0.00108"},
      {0.0001, "0.0001"},
      {0.000025, "2.5E-5"},
      {1.051e-6, "1.051E-6"},
      {1e15, "1E15"},
      {-0.5, "-0.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {123456789012345678.0, "1.23456789012346E17"},
      {999999999999999.0, "999999999999999"},
      {-1.5e-300, "-1.5E-300"},
  };
  for (const Case& c : cases) {
    for (const QChar sep : {QChar('.'), QChar(',')}) {
      Model m = newModel();
      m.pgrid.append({c.value, 0});
      // Every expected text is written with '.', and the separator under test replaces it, so one
      // table serves both separators.
      const QByteArray text = QByteArray(c.text).replace('.', sep.toLatin1());
      // The value becomes the x of grid point 1; piece 1 is the line after the Grid header, still
      // carrying its CR.
      EXPECT_EQ(fileLines(writeKvx(m, sep))[1], "1;" + text + ";0;\r") << c.text;
    }
  }
}

TEST(KvxFileWrite, cargNoAndCargBarLinesCarryOneGroupPerLoadCase) {
  // Every field ends in ';', so a CargNo line holds the node number plus three fields per case, 1
  // + 3 * ncarg semicolons; for ncarg 2 that is 7. A CargBar line holds 1 + ncarg.
  for (int ncarg = 1; ncarg <= 4; ++ncarg) {
    Model m = smallModel();
    // Replaces all load cases with ncarg named ones and resizes the tables to match.
    m.carregamentos.clear();
    for (int c = 1; c <= ncarg; ++c) m.carregamentos.append({QStringLiteral("C%1").arg(c)});
    m.resizeLoads();
    const QList<QByteArray> all = fileLines(writeKvx(m, '.'));
    const qsizetype cargNo = all.indexOf("CargNo;px;py;mz;\r");
    const qsizetype cargBar = all.indexOf("CargBar;qy;\r");
    ASSERT_GT(cargNo, 0);
    ASSERT_GT(cargBar, 0);
    for (int n = 1; n <= 2; ++n) {
      EXPECT_EQ(all[cargNo + n].count(';'), 1 + 3 * ncarg) << "ncarg " << ncarg;
      EXPECT_TRUE(all[cargNo + n].startsWith(QByteArray::number(n) + ";"));
    }
    // The empty line must come right after the two node lines, so no extra row is written.
    EXPECT_EQ(all[cargNo + 3], "\r");
    EXPECT_EQ(all[cargBar + 1].count(';'), 1 + ncarg) << "ncarg " << ncarg;
    EXPECT_EQ(all[cargBar + 2], "\r");
  }
}

TEST(KvxFileWrite, aModelWithoutSelfWeightWritesCargppMinusOne) {
  Model m = newModel();
  m.cargpp = -1;
  // The cargpp line sits between the Carg header and the first load case, and -1 is written as it
  // stands.
  EXPECT_TRUE(writeKvx(m, '.').contains("\r\nCarg;nome;nno;nbar;\r\ncargpp;-1;\r\n1;"));
}

TEST(KvxFileWrite, anEmptyNameIsAnEmptyField) {
  Model m = newModel();
  m.grupos[1].nome.clear();
  EXPECT_TRUE(writeKvx(m, '.').contains("\r\nGrp;nome;nno;nbar;\r\n1;;0;0;\r\n"));
}

// Each case spoils one field so the written file could not be read back as the same model;
// writeKvx must throw KvxFormatError and return no bytes. Its message must hold the fragment,
// which names the item and, for unwritable characters, the character and its code point.
TEST(KvxFileWrite, refusesAModelThatCouldNotBeReadBack) {
  struct Case {
    const char* what;
    void (*spoil)(Model&);
    const char* fragment;
  };
  const Case cases[] = {
      {"a material name holding a semicolon",
       [](Model& m) { m.materiais[1].nome = QStringLiteral("Aço;CA-50"); }, "Aço;CA-50"},
      {"a group name holding a CR", [](Model& m) { m.grupos[1].nome = QStringLiteral("G\r1"); },
       "grupo 1"},
      {"a section name holding an LF, which ends a line on reading",
       [](Model& m) { m.secoes[1].nome = QStringLiteral("S\n1"); }, "S\n1"},
      {"a load-case name holding character 26",
       [](Model& m) { m.carregamentos[1].nome = QString(QChar(26)); }, "carregamento 1"},
      // Written, it would be "?ód?", and another group could bear that name.
      {"a group name the code page cannot hold",
       [](Model& m) { m.grupos[1].nome = QString::fromUtf8("Łódź"); },
       "o nome \"Łódź\" (grupo 1) contém o caractere \"Ł\" (U+0141)"},
      {"a material name of a character beyond the basic plane",
       [](Model& m) { m.materiais[1].nome = QString::fromUtf8("Aço😀"); }, "\"😀\" (U+1F600)"},
      // A name of megabytes is checked whole first; the character is still
      // found at its very end, and a control character of the page's gap.
      {"a long group name whose last character the code page cannot hold",
       [](Model& m) { m.grupos[1].nome = QString(1'000'000, QChar(0xE7)) + QChar(0x141); },
       "(grupo 1) contém o caractere \"Ł\" (U+0141)"},
      {"a long section name ending in U+0080, which the page writes as no byte",
       [](Model& m) { m.secoes[1].nome = QString(1'000'000, QChar('s')) + QChar(0x80); },
       "(U+0080)"},
      {"an infinite node coordinate",
       [](Model& m) { m.nos[1].x = std::numeric_limits<double>::infinity(); }, "nó 1"},
      {"a load that is not a number",
       [](Model& m) { m.cargd[1][2] = std::numeric_limits<double>::quiet_NaN(); },
       "barra 1 no carregamento 2"},
  };
  for (const Case& c : cases) {
    // A fresh model per case keeps one spoilt field from reaching the next case.
    Model m = smallModel();
    c.spoil(m);
    try {
      writeKvx(m, '.');
      // Reached only when writeKvx returned instead of throwing.
      ADD_FAILURE() << "written: " << c.what;
    } catch (const KvxFormatError& e) {
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.fragment)))
          << c.what << ": " << e.message().toStdString();
    }
  }
}

// A file whose names are longer than a dialog takes is valid: it reads, saves
// and reads again to the same model and the same bytes. The writer refused a
// name past 255 characters, so such a model could not be saved at all.
TEST(KvxFileWrite, longNamesFromAFileSaveAndReadBackTheSame) {
  // All four names pass 255 characters; each must be written whole, read back equal, and written
  // again to the same bytes, under both separators.
  Model m = smallModel();
  m.materiais[1].nome = QString(300, QChar(0xE7));
  m.secoes[1].nome = QStringLiteral("Seção ") + QString(294, QChar('x'));
  m.grupos[1].nome = QString(4000, QChar('g'));
  m.carregamentos[2].nome = QString(256, QChar(0x20AC));  // "€", byte 80 of the page
  for (const QChar sep : {QChar('.'), QChar(',')}) {
    SCOPED_TRACE(sep.toLatin1());
    const QByteArray first = writeKvx(m, sep);
    // The 300 characters appear as 300 single bytes between two separators, none cut off.
    EXPECT_TRUE(first.contains(";" + QByteArray(300, '\xE7') + ";"));
    const Model read = readKvx(first, sep);
    EXPECT_EQ(read.materiais[1].nome, m.materiais[1].nome);
    EXPECT_EQ(read.secoes[1].nome, m.secoes[1].nome);
    EXPECT_EQ(read.grupos[1].nome, m.grupos[1].nome);
    EXPECT_EQ(read.carregamentos[2].nome, m.carregamentos[2].nome);
    EXPECT_EQ(writeKvx(read, sep), first);
  }
}

// Before, a value that the reader took but whose 15 digits round past the
// largest real (such as the largest real itself) could not be saved.
TEST(KvxFileWrite, valuesNextToTheLargestRealReadSaveAndReadBack) {
  // Both texts parse to finite values near the largest double. Rounding them to nearest at 15
  // digits would give 1.79769313486232E308, past the largest double, so the expected text is
  // 1.79769313486231E308 instead.
  for (const char* text : {"1.7976931348623157E308", "-1.7976931348623155E308"}) {
    Model m = smallModel();
    m.materiais[1].els = plat::StrToFloat(QString::fromLatin1(text), '.');
    const QByteArray first = writeKvx(m, '.');
    EXPECT_TRUE(first.contains(QByteArray(";1.79769313486231E308;")) ||
                first.contains(QByteArray(";-1.79769313486231E308;")))
        << text;
    const Model back = readKvx(first, '.');
    // The written value differs from the original by about 5.7E293, so the tolerance is 1E294.
    EXPECT_NEAR(back.materiais[1].els, m.materiais[1].els, 1e294) << text;
    // The second write must match the first, so the value read back is stable from then on.
    EXPECT_EQ(writeKvx(back, '.'), first) << text;
  }
}

TEST(KvxFileWrite, loadTablesSmallerThanTheCountsWriteZeroLoads) {
  Model m = smallModel();
  // Row 0 is unused and row k belongs to node k, so two rows leave node 2 without one; one row
  // leaves bar 1 without one.
  m.cargc.rows.resize(2);  // node 2 lost its row
  m.cargd.rows.assign(1, {});
  const QByteArray bytes = writeKvx(m, '.');
  // A missing row is written as zero loads in every case instead of being dropped or raising.
  EXPECT_TRUE(bytes.contains("\r\n2;0;0;0;0;0;0;\r\n"));
  EXPECT_TRUE(bytes.contains("\r\nCargBar;qy;\r\n1;0;0;\r\n"));
}

TEST(KvxFileWrite, savingWritesTheSameBytesAndAFailedSaveKeepsTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("modelo.kvx"));
  // saveKvx must produce exactly the bytes writeKvx returns for the same model and separator.
  saveKvx(smallModel(), path, ',');
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), writeKvx(smallModel(), ','));
  file.close();

  Model bad = smallModel();
  bad.grupos[1].nome = QStringLiteral("a;b");
  // The refused name is found before the file is touched, so the old content must remain
  // unchanged.
  EXPECT_THROW(saveKvx(bad, path, ','), KvxFormatError);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), writeKvx(smallModel(), ','));

  // The folder "falta" does not exist in the temporary directory, so the save raises
  // plat::InOutError, not KvxFormatError.
  EXPECT_THROW(saveKvx(smallModel(), dir.filePath(QStringLiteral("falta/modelo.kvx")), ','),
               plat::InOutError);
}

// Before, a save onto a disk without room reported success and left the old
// file empty: the bytes were refused only when the buffer was flushed, after
// the writer had looked.
TEST(KvxFileWrite, aSaveTheDiskRefusesRaisesTheInOutErrorAndKeepsTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("modelo.kvx"));
  saveKvx(smallModel(), path, '.');
  // Holds the bytes of the first save, the content that must survive the refused save.
  const QByteArray old = writeKvx(smallModel(), '.');
  Model changed = smallModel();
  // Moving node 2 makes the new bytes differ from the old, so any partial or completed write would
  // show.
  changed.nos[2].x = 7.5;
  structlab::testing::expectSaveRefusedKeepingTheOldFile(path, old, [&] {
    const structlab::testing::WriteLimit limit(16);
    saveKvx(changed, path, '.');
  });
}

TEST(KvxFileWrite, aSaveOntoAFullFileSystemRaisesTheInOutErrorAndKeepsTheOldFile) {
  structlab::testing::FullFileSystem disk;
  // Without a full file system to mount, the test is skipped with the reason given.
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  const QString path = disk.filePath(QStringLiteral("modelo.kvx"));
  saveKvx(smallModel(), path, '.');
  // The disk is filled only after the first save, so the old file exists before the refused save
  // runs.
  ASSERT_TRUE(disk.fill());
  Model changed = smallModel();
  changed.nos[2].x = 7.5;
  structlab::testing::expectSaveRefusedKeepingTheOldFile(path, writeKvx(smallModel(), '.'),
                                                         [&] { saveKvx(changed, path, '.'); });
}

}  // namespace
}  // namespace framelab
