// Text files as on the Windows desktop: code page 1252, CR LF written; on
// reading CR LF, CR alone and LF alone each end a line (before, a file with
// LF line ends read as one long line), character 26 ends the input; a failed
// save leaves the previous file as it was (before, a write refused for lack of
// space when the buffer was flushed went unseen, and the save replaced the
// file by an empty one and reported success).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FailingDisk.h"
#include "platform/core/Errors.h"
#include "platform/core/TextFile.h"

TEST(Cp1252, BothWays) {
  const QString text = QString::fromUtf8("Aço çãéÁ € – “x” ™");
  const QByteArray bytes = plat::toCp1252(text);
  EXPECT_EQ(bytes, QByteArray("A\xE7o \xE7\xE3\xE9\xC1 \x80 \x96 \x93x\x94 \x99"));
  EXPECT_EQ(plat::fromCp1252(bytes), text);
  EXPECT_EQ(plat::toCp1252(QString::fromUtf8("日")), QByteArray("?"));
}

// Every byte reads as one character and is written back as that byte; the
// five the code page leaves undefined (before, written back as "?") stand
// for the control characters of the same number.
TEST(Cp1252, EveryByteGoesBothWays) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const QString text = plat::fromCp1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(plat::toCp1252(text), all);
  for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(text[b], QChar(b)) << b;
  // Characters of 80..9F that the code page maps elsewhere have no byte there.
  EXPECT_EQ(plat::toCp1252(QString(QChar(0x80))), QByteArray("?"));
  EXPECT_EQ(plat::toCp1252(QString(QChar(0x9F))), QByteArray("?"));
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

using structlab::testing::expectSaveRefusedKeepingTheOldFile;

// A text of `size` bytes in lines of 64.
plat::TextFileWriter textOf(qsizetype size) {
  plat::TextFileWriter w;
  while (w.bytes().size() < size) w.writeLine(QString(62, QChar('n')));
  return w;
}

TEST(TextFileWriter, AWriteTheDiskRefusesKeepsTheOldFileAndLeavesNoOtherFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.txt");
  const QByteArray old = textOf(300).bytes();
  const struct {
    const char* what;
    qsizetype size;
    rlim_t room;
  } cases[] = {
      {"nothing fits", 100, 0},
      {"the buffer is cut when flushed", 1000, 10},
      {"a text larger than the buffer, written straight through", 1 << 20, 70000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(old), old.size());
    }
    const plat::TextFileWriter w = textOf(c.size);
    expectSaveRefusedKeepingTheOldFile(path, old, [&] {
      const structlab::testing::WriteLimit limit(c.room);
      w.saveTo(path);
    });
  }
  // Without the limit the same save succeeds.
  const plat::TextFileWriter w = textOf(1000);
  w.saveTo(path);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), w.bytes());
}

TEST(TextFileWriter, ASaveOntoAFullFileSystemKeepsTheOldFile) {
  structlab::testing::FullFileSystem disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  const QString path = disk.filePath("keep.txt");
  const QByteArray old = textOf(300).bytes();
  textOf(300).saveTo(path);
  ASSERT_TRUE(disk.fill());
  const plat::TextFileWriter w = textOf(1000);
  expectSaveRefusedKeepingTheOldFile(path, old, [&] { w.saveTo(path); });
}
