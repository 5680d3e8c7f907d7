// Guards the qnr data file: the example file byte for byte both ways (code
// page 1252, CR LF), the support codes and their digits, and the faults of the
// old reader: E and A read as integers (A = 0.01 could not come back), a
// Brazilian decimal comma refused, and counts taken from the edits instead of
// the tables actually written.
#include <gtest/gtest.h>

#include "TrussFixtures.h"
#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"
#include "platform/core/TextFile.h"
#include "trusslab/core/TrussFile.h"

using namespace trusslab;
using namespace trusslab::testing;

namespace {

const QByteArray exampleFile =
    "2\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 2 2 0 -5\r\n3 4 0 0 0\r\n\r\n"
    "2\r\n1 2\r\n3 3\r\n";

TrussTables exampleTables() {
  TrussTables t;
  t.bars = rows({"1 1 2 1000 1", "2 2 3 1000 1"});
  t.nodes = rows({"1 0 0 0 0", "2 2 2 0 -5", "3 4 0 0 0"});
  t.supports = rows({"1 FH", "3 FV"});
  return t;
}

struct TrussFileTest : ::testing::Test {
  void SetUp() override { plat::setDecimalSeparator(QLatin1Char('.')); }
  void TearDown() override { plat::setDecimalSeparator(QLatin1Char('.')); }
};

}  // namespace

TEST_F(TrussFileTest, TheExampleTablesAreWrittenAsTheExampleFile) {
  const QnrWritten w = writeQnr(exampleTables(), countsOf(exampleTables()));
  EXPECT_EQ(w.file.bytes(), exampleFile);
  EXPECT_EQ(w.supportCodes, (QStringList{"FH", "FV"}));
}

TEST_F(TrussFileTest, TheExampleFileReadsBackIntoTheExampleTables) {
  QnrModel m;
  readQnr(exampleFile, m);
  EXPECT_EQ(m.bars.count, 2);
  EXPECT_EQ(m.nodes.count, 3);
  EXPECT_EQ(m.supports.count, 2);
  EXPECT_EQ(m.bars.rows, exampleTables().bars);
  EXPECT_EQ(m.nodes.rows, exampleTables().nodes);
  EXPECT_EQ(m.supports.rows, exampleTables().supports);
}

// A file saved by a Linux editor ends its lines with LF alone; before, the
// count's line swallowed the whole file and the read failed with "Read beyond
// end of file". It reads as the CR LF file does, and the writer keeps CR LF.
TEST_F(TrussFileTest, AFileWithLfLineEndsReadsAsTheCrLfFile) {
  for (const char* end : {"\n", "\r"}) {
    QByteArray bytes = exampleFile;
    bytes.replace("\r\n", end);
    QnrModel m;
    readQnr(bytes, m);
    EXPECT_EQ(m.bars.rows, exampleTables().bars) << end;
    EXPECT_EQ(m.nodes.rows, exampleTables().nodes) << end;
    EXPECT_EQ(m.supports.rows, exampleTables().supports) << end;
  }
  EXPECT_EQ(writeQnr(exampleTables(), countsOf(exampleTables())).file.bytes(), exampleFile);
}

TEST_F(TrussFileTest, CountsComeFromTheTablesWrittenNotFromTheEdits) {
  TrussTables t = exampleTables();
  const QnrWritten w = writeQnr(t, TrussCounts{1, 1, 0});
  EXPECT_EQ(w.file.bytes(), QByteArray("1\r\n1 1 2 1000 1\r\n\r\n1\r\n1 0 0 0 0\r\n\r\n0\r\n"));
}

TEST_F(TrussFileTest, SupportCodesBecomeDigitsInTheFileAndUpperCaseInTheTable) {
  TrussTables t = exampleTables();
  t.supports = rows({"1 fh", "2 Mh", "3 mV", "4 7"});
  const QnrWritten w = writeQnr(t, TrussCounts{0, 0, 4});
  EXPECT_TRUE(w.file.bytes().endsWith("4\r\n1 2\r\n2 0\r\n3 1\r\n4 7\r\n"));
  EXPECT_EQ(w.supportCodes, (QStringList{"FH", "MH", "MV", "7"}));
  t.supports[1][1] = "xx";
  EXPECT_THROW(writeQnr(t, TrussCounts{0, 0, 4}), plat::ConvertError);
}

TEST_F(TrussFileTest, CellsAreWrittenAsTheyStandInCodePage1252) {
  TrussTables t;
  t.nodes = rows({"1 0,5 é 0"});
  const QnrWritten w = writeQnr(t, TrussCounts{0, 1, 0});
  EXPECT_EQ(w.file.bytes(), QByteArray("0\r\n\r\n1\r\n1 0,5 \xE9 0 \r\n\r\n0\r\n"));
}

// The five bytes that the code page leaves undefined stand for the control
// characters of the same number: a table cell holding them is written as
// those bytes (before, as "?"), and text after the values of a line that
// holds them reads as any other.
TEST_F(TrussFileTest, TheBytesTheCodePageLeavesUndefinedGoThroughBothWays) {
  const QString odd = QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D);
  TrussTables t;
  t.nodes = rows({"1 0 0 0 0"});
  t.nodes[0][4] = QStringLiteral("0") + odd;
  const QnrWritten w = writeQnr(t, TrussCounts{0, 1, 0});
  EXPECT_EQ(w.file.bytes(), QByteArray("0\r\n\r\n1\r\n1 0 0 0 0\x81\x8D\x8F\x90\x9D\r\n\r\n0\r\n"));
  EXPECT_EQ(plat::fromCp1252(w.file.bytes()).count(odd), 1);

  QnrModel m;
  readQnr("0\r\n1\r\n1 0 0 0 0 \x81\x8D\x8F\x90\x9D\r\n\r\n0\r\n", m);
  EXPECT_EQ(m.nodes.rows, rows({"1 0 0 0 0"}));
}

// Before, the largest real read into the table as "1.79769313486232E308",
// which is beyond it: the file saved from the table could not be read again.
TEST_F(TrussFileTest, ValuesNextToTheLargestRealReadSaveAndReadBack) {
  QnrModel first;
  readQnr("1\r\n1 1 2 1.7976931348623157E308 -1.7976931348623155e308\r\n\r\n0\r\n0\r\n", first);
  const QStringList row = first.bars.rows[0];
  EXPECT_EQ(row[3], QStringLiteral("1.79769313486231E308"));
  EXPECT_EQ(row[4], QStringLiteral("-1.79769313486231E308"));
  TrussTables t;
  t.bars = first.bars.rows;
  const QByteArray saved = writeQnr(t, TrussCounts{1, 0, 0}).file.bytes();
  QnrModel again;
  readQnr(saved, again);
  EXPECT_EQ(again.bars.rows, first.bars.rows);
}

TEST_F(TrussFileTest, RealAreasAndBrazilianCommasReadBack) {
  plat::setDecimalSeparator(QLatin1Char(','));
  QnrModel m;
  readQnr("1\r\n1 1 2 2.5E3 0,01\r\n\r\n2\r\n1 0 0 0 0\r\n2 0,5 1.25 0 -5\r\n\r\n0\r\n", m);
  EXPECT_EQ(m.bars.rows[0], (QStringList{"1", "1", "2", "2500", "0,01"}));
  EXPECT_EQ(m.nodes.rows[1], (QStringList{"2", "0,5", "1,25", "0", "-5"}));
}

TEST_F(TrussFileTest, ACommaUnderPointSettingsStopsTheReadAfterTheBars) {
  QnrModel m;
  EXPECT_THROW(readQnr("1\r\n1 1 2 1 1\r\n\r\n1\r\n1 0,5 0 0 0\r\n\r\n0\r\n", m), plat::InOutError);
  EXPECT_EQ(m.bars.rows.size(), 1);
  EXPECT_TRUE(m.nodes.countRead);
  EXPECT_EQ(m.nodes.rows.size(), 0);
  EXPECT_FALSE(m.supports.countRead);
}

TEST_F(TrussFileTest, ValuesAfterTheLastOfALineAreIgnoredAndLineEndsCountAsBlanks) {
  QnrModel m;
  readQnr("1 extra\r\n1 1\r\n2 10 1 99\r\n\r\n\r\n0\r\n0\r\n", m);
  EXPECT_EQ(m.bars.rows[0], (QStringList{"1", "1", "2", "10", "1"}));
  EXPECT_EQ(m.nodes.count, 0);
  EXPECT_EQ(m.supports.count, 0);
}

TEST_F(TrussFileTest, SupportDigitsBeyondThreeStayDigits) {
  QnrModel m;
  readQnr("0\r\n0\r\n2\r\n1 0\r\n2 5\r\n", m);
  EXPECT_EQ(m.supports.rows, (QVector<QStringList>{{"1", "MH"}, {"2", "5"}}));
}

// A short file could declare a hundred million rows; the count is refused
// as soon as it is read, so nothing is built for it.
TEST_F(TrussFileTest, ACountBeyondTheLargestIsRefusedAsSoonAsItIsRead) {
  const struct {
    const char* bytes;
    int blocksRead;
  } cases[] = {
      {"100000000\r\n", 0},
      {"2147483647\r\n1 1 2 1 1\r\n", 0},
      {"0\r\n\r\n100001\r\n", 1},
      {"0\r\n\r\n0\r\n\r\n999999999\r\n1 2\r\n", 2},
  };
  for (const auto& c : cases) {
    QnrModel m;
    EXPECT_THROW(readQnr(c.bytes, m), CountTooLarge) << c.bytes;
    EXPECT_EQ(m.bars.countRead + m.nodes.countRead + m.supports.countRead, c.blocksRead);
  }
  QnrModel m;
  EXPECT_NO_THROW(readQnr(QByteArray("0\r\n\r\n0\r\n\r\n") + QByteArray::number(maxCount) +
                              QByteArray("\r\n") + QByteArray("1 2\r\n").repeated(maxCount),
                          m));
  EXPECT_EQ(m.supports.rows.size(), maxCount);
}

TEST_F(TrussFileTest, BrokenFilesRaiseTheInputOutputError) {
  const char* cases[] = {
      "",                         // no count at all
      "2\r\n1 1 2 1 1\r\n",       // ends inside the bars
      "-1\r\n0\r\n0\r\n",         // negative count
      "1\r\n1 1 2.5 1 1\r\n",     // a node number that is not an integer
      "0\r\n0\r\n1\r\n1 FH\r\n",  // a code where a digit belongs
  };
  for (const char* bytes : cases) {
    QnrModel m;
    EXPECT_THROW(readQnr(bytes, m), plat::InOutError) << bytes;
  }
}

// Every value of a qnr file is needed: a file cut short anywhere, at a line
// boundary or inside a line, ends before a value the counts ask for and is
// refused. Only the line end after the last value may go.
TEST_F(TrussFileTest, AFileCutShortAnywhereIsRefused) {
  const qsizetype lastValueEnd = exampleFile.size() - 2;
  for (qsizetype size = 0; size < lastValueEnd; ++size) {
    QnrModel m;
    EXPECT_THROW(readQnr(exampleFile.left(size), m), plat::InOutError) << size;
  }
  for (qsizetype size = lastValueEnd; size <= exampleFile.size(); ++size) {
    QnrModel m;
    readQnr(exampleFile.left(size), m);
    EXPECT_EQ(m.supports.rows, exampleTables().supports) << size;
  }
}

// The message of the RowsDisagree that reading `bytes` raises; empty when it
// reads or raises anything else.
QString disagreement(const QByteArray& bytes) {
  QnrModel m;
  try {
    readQnr(bytes, m);
  } catch (const RowsDisagree& e) {
    return e.message();
  } catch (const plat::Error& e) {
    return QStringLiteral("other error: ") + e.message();
  }
  return {};
}

// Before, a bar count of 16 over 15 bar rows took the node count and the
// first node row as bar 16 and shifted every later value: 16 bars, 2 nodes
// and 5 supports, with no word until "Desenhar".
TEST_F(TrussFileTest, ABarCountAboveItsRowsIsRefusedNamingTheCountAndItsLine) {
  QByteArray bytes = "16\r\n";
  for (int i = 1; i <= 15; ++i)
    bytes += QByteArray::number(i) + " " + QByteArray::number(i) + " " + QByteArray::number(i + 1) +
             " 1000 1\r\n";
  bytes += "\r\n3\r\n1 0 0 0 0\r\n2 2 2 0 -5\r\n3 4 0 0 0\r\n\r\n2\r\n1 2\r\n3 3\r\n";
  EXPECT_EQ(disagreement(bytes),
            QStringLiteral("Arquivo de dados inválido, linha 1: a contagem de barras é 16, mas o "
                           "bloco tem 15 linhas."));
  // The same file with the right count reads.
  bytes.replace(0, 2, "15");
  QnrModel m;
  readQnr(bytes, m);
  EXPECT_EQ(m.bars.rows.size(), 15);
  EXPECT_EQ(m.nodes.rows, exampleTables().nodes);
  EXPECT_EQ(m.supports.rows, exampleTables().supports);
}

// Only the counts tell where a block ends, and a wrong one would shift the
// rest of the file into the wrong tables. The rule that catches it: every
// count is the only number on its line, and no row of bars or nodes takes a
// value from a line whose only number is its first (a word may follow a
// count). The message names the line at fault and what is wrong there: the
// wrong count, a count line holding more numbers, a row short of values or
// begun by a lone number. Before, a bar count of 1 over two bar rows was
// reported as a wrong node count, on the line after the bars; a node count
// line "3 0" blamed the bar count on line 1, a support count line "2 0" the
// node count; a bar row begun by its lone number blamed the bar count, and
// a bar count line "2 5" read as 2.
TEST_F(TrussFileTest, CountsAndRowsThatDisagreeAreRefusedNamingTheCountOrTheRow) {
  const struct {
    const char* what;
    QByteArray bytes;
    const char* message;
  } cases[] = {
      {"a node count above its rows",
       "1\r\n1 1 2 1 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 1 0 0 0\r\n\r\n0\r\n",
       "linha 4: a contagem de nós é 3, mas o bloco tem 2 linhas"},
      {"a node count above its rows, followed by support rows",
       "0\r\n\r\n2\r\n1 0 0 0 0\r\n\r\n1\r\n1 2\r\n",
       "linha 3: a contagem de nós é 2, mas o bloco tem 1 linhas"},
      {"a support count above its rows, at the end of the file",
       "0\r\n\r\n0\r\n\r\n3\r\n1 2\r\n3 3\r\n",
       "linha 5: a contagem de apoios é 3, mas o bloco tem 2 linhas até o fim do arquivo"},
      {"a bar count with no row at all", "2\r\n\r\n0\r\n\r\n0\r\n",
       "linha 1: a contagem de barras é 2, mas o bloco tem 0 linhas"},
      {"a bar count above its rows, blocks not separated",
       "3\r\n1 1 2 1 1\r\n2 2 3 1 1\r\n3\r\n1 0 0 0 0\r\n2 1 0 0 0\r\n3 2 0 0 0\r\n0\r\n",
       "linha 1: a contagem de barras é 3, mas o bloco tem 2 linhas"},
      {"a bar count above its rows, an empty line among them",
       "3\r\n1 1 2 1 1\r\n\r\n2 2 3 1 1\r\n\r\n0\r\n\r\n0\r\n",
       "linha 1: a contagem de barras é 3, mas o bloco tem 2 linhas"},
      {"a bar count above its rows, a word after the node count",
       "2\r\n1 1 2 1 1\r\n\r\n1 nó\r\n1 0 0 0 0\r\n\r\n0\r\n",
       "linha 1: a contagem de barras é 2, mas o bloco tem 1 linhas"},
      {"a bar count below its rows, whose extra row would be read as the node count",
       "1\r\n1 1 2 1 1\r\n2 2 3 1 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 1 0 0 0\r\n3 2 0 0 0\r\n\r\n0\r\n",
       "linha 1: a contagem de barras é 1, mas o bloco tem mais linhas"},
      {"a node count below its rows", "0\r\n\r\n1\r\n1 0 0 0 0\r\n2 1 0 0 0\r\n\r\n0\r\n",
       "linha 3: a contagem de nós é 1, mas o bloco tem mais linhas"},
      {"a bar row of four values", "1\r\n1 1 2 1\r\n\r\n0\r\n\r\n0\r\n",
       "linha 2: a linha tem 4 dos 5 valores de uma linha de barra"},
      // The short row would take the first value of the next one, whose
      // other values were skipped as the rest of a line; before, the count
      // above was blamed for a row too few.
      {"a bar row of four values followed by the next bar row",
       "2\r\n1 1 2 1000\r\n2 2 3 1000 1\r\n\r\n0\r\n\r\n0\r\n",
       "linha 2: a linha tem 4 dos 5 valores de uma linha de barra"},
      {"a node row of four values followed by the next node row",
       "0\r\n\r\n2\r\n1 0 0 0\r\n2 1 0 0 0\r\n\r\n0\r\n",
       "linha 4: a linha tem 4 dos 5 valores de uma linha de nó"},
      {"a support row of one value followed by the next support row",
       "0\r\n\r\n0\r\n\r\n2\r\n1\r\n3 3\r\n",
       "linha 6: a linha tem 1 dos 2 valores de uma linha de apoio"},
      {"a node row of three values running into the next block",
       "0\r\n\r\n2\r\n1 0 0 0 0\r\n2 1 0\r\n\r\n0\r\n",
       "linha 5: a linha tem 3 dos 5 valores de uma linha de nó"},
      {"a support row of one value at the end of the file", "0\r\n\r\n0\r\n\r\n2\r\n1 2\r\n3",
       "linha 7: a linha tem 1 dos 2 valores de uma linha de apoio"},
      {"a node count line \"3 0\"",
       "2\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n\r\n3 0\r\n1 0 0 0 0\r\n2 2 2 0 -5\r\n3 4 0 0 "
       "0\r\n\r\n2\r\n1 2\r\n3 3\r\n",
       "linha 5: a linha da contagem de nós tem mais números que a contagem"},
      {"a support count line \"2 0\"",
       "2\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 2 2 0 -5\r\n3 4 0 0 "
       "0\r\n\r\n2 0\r\n1 2\r\n3 3\r\n",
       "linha 10: a linha da contagem de apoios tem mais números que a contagem"},
      {"a bar count line \"2 5\"", "2 5\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n\r\n0\r\n\r\n0\r\n",
       "linha 1: a linha da contagem de barras tem mais números que a contagem"},
      {"a number after a word on a bar count line",
       "2 barras e 5\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n\r\n0\r\n\r\n0\r\n",
       "linha 1: a linha da contagem de barras tem mais números que a contagem"},
      {"a node count line with more numbers, blocks not separated",
       "1\r\n1 1 2 1000 1\r\n1 0\r\n1 0 0 0 0\r\n0\r\n",
       "linha 3: a linha da contagem de nós tem mais números que a contagem"},
      {"a bar row begun by its lone first value",
       "2\r\n1\r\n1 2 1000 1\r\n2 2 3 1000 1\r\n\r\n0\r\n\r\n0\r\n",
       "linha 2: a linha tem só o primeiro dos 5 valores de uma linha de barra; um número sozinho "
       "numa linha só pode ser uma contagem"},
      {"a bar row begun by its lone first value, its rest over two lines",
       "2\r\n1 1 2 1000 1\r\n2\r\n\r\n2 3\r\n1000 1\r\n\r\n0\r\n\r\n0\r\n",
       "linha 3: a linha tem só o primeiro dos 5 valores de uma linha de barra; um número sozinho "
       "numa linha só pode ser uma contagem"},
      {"a node row begun by its lone first value",
       "0\r\n\r\n2\r\n1 0 0 0 0\r\n2\r\n2 2 0 -5\r\n\r\n1\r\n1 2\r\n",
       "linha 5: a linha tem só o primeiro dos 5 valores de uma linha de nó; um número sozinho "
       "numa linha só pode ser uma contagem"},
      // A count one above its rows, followed by the next count and a row
      // that runs on or holds an extra value: taken for a row begun by its
      // lone first number, the next count's line was blamed.
      {"a bar count above its rows, the first node row over two lines",
       "3\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n\r\n3\r\n1 0 0\r\n0 0\r\n2 2 2 0 -5\r\n3 4 0 0 "
       "0\r\n\r\n2\r\n1 2\r\n3 3\r\n",
       "linha 1: a contagem de barras é 3, mas o bloco tem 2 linhas"},
      {"a node count above its rows, the support row with an extra value",
       "2\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n\r\n4\r\n1 0 0 0 0\r\n2 2 2 0 -5\r\n3 4 0 0 "
       "0\r\n\r\n1\r\n1 2 3\r\n",
       "linha 5: a contagem de nós é 4, mas o bloco tem 3 linhas"},
      {"a node count above its rows, the support row with three extra values at the end",
       "2\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n\r\n4\r\n1 0 0 0 0\r\n2 2 2 0 -5\r\n3 4 0 0 "
       "0\r\n\r\n1\r\n1 2 3 4\r\n",
       "linha 5: a contagem de nós é 4, mas o bloco tem 3 linhas"},
      {"a bar count above its rows, followed by an empty node block",
       "2\r\n1 1 2 1000 1\r\n\r\n0\r\n\r\n1\r\n1 2\r\n",
       "linha 1: a contagem de barras é 2, mas o bloco tem 1 linhas"},
      {"a support count below its rows", "0\r\n\r\n0\r\n\r\n1\r\n1 2\r\n3 3\r\n",
       "linha 5: a contagem de apoios é 1, mas o bloco tem mais linhas"},
      {"a support count of none over a row, after empty lines",
       "0\r\n\r\n0\r\n\r\n0\r\n\r\n\r\n4 1 x\r\n",
       "linha 5: a contagem de apoios é 0, mas o bloco tem mais linhas"},
      // The first number of the extra row would be refused as too large a
      // count; it is the bar count above it that is short.
      {"a bar count below its rows, the extra row's first number beyond any count",
       "1\r\n1 1 2 1 1\r\n100001 2 3 1 1\r\n\r\n0\r\n\r\n0\r\n",
       "linha 1: a contagem de barras é 1, mas o bloco tem mais linhas"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(disagreement(c.bytes),
              QStringLiteral("Arquivo de dados inválido, ") + QString::fromUtf8(c.message) + ".")
        << c.what;
}

// A triangle of three bars pulled by Px = 10 at node 3, each count one short
// of its rows. Before, a support count of 2 over three rows read with two
// supports and no word, and the next save wrote the file without the third:
// a row after the last one a count promises means that count is wrong, for
// every block, whatever lies between. With the count mended, every row reads
// and saves again as it stood.
TEST_F(TrussFileTest, ACountBelowItsRowsIsRefusedInEveryBlockAndTheMendedFileKeepsEveryRow) {
  const QByteArray triangle =
      "3\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n3 1 3 1000 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 4 0 0 "
      "0\r\n3 4 3 10 0\r\n\r\n3\r\n1 2\r\n2 0\r\n3 1\r\n";
  const struct {
    const char* what;
    int countAt;  // offset of the count's digit in `triangle`
  } blocks[] = {{"barras", 0}, {"nós", 47}, {"apoios", 86}};
  const struct {
    const char* what;
    QByteArray from, to;
    int countLines[3];  // the line of each count
  } layouts[] = {
      {"as saved", "", "", {1, 6, 11}},
      {"blocks not separated", "\r\n\r\n", "\r\n", {1, 5, 9}},
      {"empty lines between the rows", "\r\n", "\r\n\r\n", {1, 11, 21}},
      {"a word after each count", "3\r\n1 ", "3 linhas\r\n1 ", {1, 6, 11}},
  };
  for (const auto& layout : layouts)
    for (int b = 0; b < 3; ++b) {
      SCOPED_TRACE(std::string(blocks[b].what) + ", " + layout.what);
      ASSERT_EQ(triangle[blocks[b].countAt], '3');
      QByteArray bytes = triangle;
      bytes[blocks[b].countAt] = '2';
      if (!layout.from.isEmpty()) bytes.replace(layout.from, layout.to);
      EXPECT_EQ(disagreement(bytes).toStdString(),
                QStringLiteral("Arquivo de dados inválido, linha %1: a contagem de %2 é 2, mas o "
                               "bloco tem mais linhas.")
                    .arg(layout.countLines[b])
                    .arg(QString::fromUtf8(blocks[b].what))
                    .toStdString());
    }
  QnrModel m;
  readQnr(triangle, m);
  EXPECT_EQ(m.bars.rows, rows({"1 1 2 1000 1", "2 2 3 1000 1", "3 1 3 1000 1"}));
  EXPECT_EQ(m.nodes.rows, rows({"1 0 0 0 0", "2 4 0 0 0", "3 4 3 10 0"}));
  EXPECT_EQ(m.supports.rows, rows({"1 FH", "2 MH", "3 MV"}));
  TrussTables t;
  t.bars = m.bars.rows;
  t.nodes = m.nodes.rows;
  t.supports = m.supports.rows;
  EXPECT_EQ(writeQnr(t, countsOf(t)).file.bytes(), triangle);
}

// What the format allows keeps reading: rows whose values run on over line
// ends and empty lines, empty lines anywhere, extra values after the last of
// a row, words after a count, blocks not separated by an empty line, and
// text after the last support row, which is never read (before, an empty
// line inside a block and a line "fim" at the end were refused).
TEST_F(TrussFileTest, SoundFilesOfEveryLayoutStillRead) {
  const struct {
    const char* what;
    QByteArray bytes;
  } sound[] = {
      {"the example", exampleFile},
      {"empty lines at the end", exampleFile + "\r\n\r\n"},
      {"the end mark", exampleFile + "  \r\n\x1A" + "anything after the end mark"},
      {"a line \"fim\" after the last support row", exampleFile + "fim\r\n"},
      {"text, then rows, after the last support row",
       exampleFile + "\r\nqualquer coisa 1 2\r\n3 3\r\n7\r\n"},
      {"a lone number after the last support row", exampleFile + "\r\n7\r\n4\r\n"},
      {"text on the line of the last support row",
       "2\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 2 2 0 -5\r\n3 4 0 0 0\r\n\r\n"
       "2\r\n1 2\r\n3 3 fim"},
      {"blocks not separated",
       "2\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n3\r\n1 0 0 0 0\r\n2 2 2 0 -5\r\n3 4 0 0 0\r\n2\r\n1 "
       "2\r\n3 3\r\n"},
      {"rows over line ends, words and extra values",
       "2 bars\r\n1 1 2 1000 1 x\r\n2 2\r\n3 1000 1\r\n\r\n\r\n3\r\n1 0 0 0 0\r\n2 2 2 0 -5 "
       "9\r\n3 4 0 0 0\r\n\r\n2\r\n1\r\n2\r\n3 3 3\r\n"},
      {"an empty line inside the bars and inside the nodes",
       "2\r\n1 1 2 1000 1\r\n\r\n2 2 3 1000 1\r\n\r\n3\r\n1 0 0 0 0\r\n\r\n\r\n2 2 2 0 -5\r\n3 4 "
       "0 0 0\r\n\r\n2\r\n1 2\r\n\r\n3 3\r\n"},
      {"a line of blanks inside the bars",
       "2\r\n1 1 2 1000 1\r\n   \r\n2 2 3 1000 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 2 2 0 -5\r\n3 4 0 0 "
       "0\r\n\r\n2\r\n1 2\r\n3 3\r\n"},
      {"an empty line inside a row",
       "2\r\n1 1 2\r\n\r\n1000 1\r\n2 2 3 1000 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 2 2 0 -5\r\n3 4 0 0 "
       "0\r\n\r\n2\r\n1 2\r\n3 3\r\n"},
      {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + exampleFile},
  };
  for (const auto& c : sound) {
    QnrModel m;
    EXPECT_NO_THROW(readQnr(c.bytes, m)) << c.what;
    EXPECT_EQ(m.bars.rows, exampleTables().bars) << c.what;
    EXPECT_EQ(m.nodes.rows, exampleTables().nodes) << c.what;
    EXPECT_EQ(m.supports.rows, exampleTables().supports) << c.what;
  }
}

// Thirteen bars with an empty line after the fifth, and a line "fim" at the
// end: before, refused as "a contagem de barras é 13, mas o bloco tem 5
// linhas"; it reads as it did before the counts were checked.
TEST_F(TrussFileTest, ThirteenBarsWithAnEmptyLineAmongThemAndAWordAtTheEndRead) {
  QByteArray bytes = "13\r\n";
  for (int i = 1; i <= 13; ++i) {
    bytes += QByteArray::number(i) + " " + QByteArray::number(i) + " " + QByteArray::number(i + 1) +
             " 1000 1\r\n";
    if (i == 5) bytes += "\r\n";
  }
  bytes += "\r\n14\r\n";
  for (int i = 1; i <= 14; ++i)
    bytes += QByteArray::number(i) + " " + QByteArray::number(i) + " 0 0 0\r\n";
  bytes += "\r\n2\r\n1 2\r\n14 3\r\nfim\r\n";
  QnrModel m;
  ASSERT_NO_THROW(readQnr(bytes, m));
  ASSERT_EQ(m.bars.rows.size(), 13);
  EXPECT_EQ(m.bars.rows[5], (QStringList{"6", "6", "7", "1000", "1"}));
  EXPECT_EQ(m.nodes.rows.size(), 14);
  EXPECT_EQ(m.supports.rows, rows({"1 FH", "14 FV"}));
  EXPECT_EQ(m.supports.line, 33);
}
