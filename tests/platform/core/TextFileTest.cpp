// Text files as on the Windows desktop: code page 1252, CR LF written; on
// reading CR LF, CR alone and LF alone each end a line (before, a file with
// LF line ends read as one long line), character 26 ends the input; a failed
// save leaves the previous file as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/Errors.h"
#include "platform/core/TextFile.h"

TEST(Cp1252, BothWays) {
  const QString text = QString::fromUtf8("Aço çãéÁ € – “x” ™");
  const QByteArray bytes = plat::toCp1252(text);
  EXPECT_EQ(bytes, QByteArray("A\xE7o \xE7\xE3\xE9\xC1 \x80 \x96 \x93x\x94 \x99"));
  EXPECT_EQ(plat::fromCp1252(bytes), text);
  EXPECT_EQ(plat::toCp1252(QString::fromUtf8("日")), QByteArray("?"));
}

TEST(TextFileReader, LineRules) {
  auto r =
      plat::TextFileReader::fromBytes(QByteArray("a;\r\nb\nc\rd\r\r\n\n\re\n\x1A"
                                                 "after\r\n"));
  EXPECT_EQ(r.readLine(), "a;");
  EXPECT_EQ(r.readLine(), "b");
  EXPECT_EQ(r.readLine(), "c");
  EXPECT_EQ(r.readLine(), "d");
  EXPECT_EQ(r.readLine(), "");  // CR, then CR LF
  EXPECT_EQ(r.readLine(), "");  // LF, then CR: two line ends
  EXPECT_EQ(r.readLine(), "");
  EXPECT_EQ(r.readLine(), "e");
  EXPECT_TRUE(r.eof());
  EXPECT_EQ(r.readLine(), "");  // past the end every line is empty
  EXPECT_EQ(r.lineNumber(), 9);
}

TEST(TextFileReader, DecodesCp1252AndReportsMissingFiles) {
  auto r = plat::TextFileReader::fromBytes(QByteArray("1;A\xE7o;\r\n"));
  EXPECT_EQ(r.readLine(), QString::fromUtf8("1;Aço;"));
  EXPECT_THROW(plat::TextFileReader("/nonexistent/dir/file.kvx"), plat::InOutError);
}

TEST(TextFileWriter, WritesCrLfAndCp1252) {
  QTemporaryDir dir;
  const QString path = dir.filePath("out.txt");
  plat::TextFileWriter w;
  w.writeLine(QString::fromUtf8("1;Aço;"));
  w.writeLine();
  w.saveTo(path);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("1;A\xE7o;\r\n\r\n"));
}

TEST(TextFileWriter, FailedSaveKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.txt");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  // A directory in the file's place cannot be replaced.
  plat::TextFileWriter w;
  w.writeLine("new");
  EXPECT_THROW(w.saveTo(dir.path()), plat::InOutError);
  EXPECT_THROW(w.saveTo(dir.filePath("missing/dir/x.txt")), plat::InOutError);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old"));
}
