// Text files as on the Windows desktop: code page 1252, CR LF written; on
// reading CR LF, CR alone and LF alone each end a line (before, a file with
// LF line ends read as one long line), character 26 ends the input; a failed
// save leaves the previous file as it was (before, a write refused for lack of
// space when the buffer was flushed went unseen, and the save replaced the
// file by an empty one and reported success).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>
#include <optional>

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

// Editors that save in UTF-8 may put a byte-order mark first. It is no part
// of the first line, wherever that line is read; the rest of the file is
// still code page 1252, and the same bytes elsewhere are characters.
TEST(TextFileReader, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine) {
  const struct {
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"\xEF\xBB\xBF"
       "2\r\n1 2\r\n",
       {"2", "1 2"}},
      {"\xEF\xBB\xBF"
       "\r\nx",
       {"", "x"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF"
       "\xEF\xBB\xBF"
       "a",
       {QString::fromUtf8("\u00EF\u00BB\u00BF"
                          "a")}},
      {"a\r\n\xEF\xBB\xBF"
       "b",
       {"a", QString::fromUtf8("\u00EF\u00BB\u00BF"
                               "b")}},
      {"\xEF\xBB"
       "2",
       {QString::fromUtf8("\u00EF\u00BB"
                          "2")}},
  };
  for (const auto& c : cases) {
    auto r = plat::TextFileReader::fromBytes(c.bytes);
    QStringList lines;
    while (!r.eof()) lines << r.readLine();
    EXPECT_EQ(lines, c.lines) << c.bytes.toHex().constData();
    EXPECT_EQ(r.lineNumber(), c.lines.size());
  }
}

TEST(TextFileReader, DecodesCp1252AndReportsMissingFiles) {
  auto r = plat::TextFileReader::fromBytes(QByteArray("1;A\xE7o;\r\n"));
  EXPECT_EQ(r.readLine(), QString::fromUtf8("1;Aço;"));
  EXPECT_THROW(plat::TextFileReader("/nonexistent/dir/file.kvx"), plat::InOutError);
}

TEST(Cp1252, FitsTellsWhetherEveryCharacterIsKept) {
  QString all;
  for (int b = 0; b < 256; ++b) all += plat::fromCp1252(QByteArray(1, static_cast<char>(b)));
  EXPECT_TRUE(plat::fitsCp1252(all));
  EXPECT_TRUE(plat::fitsCp1252(QString::fromUtf8("Aço ™ € ?")));
  EXPECT_TRUE(plat::fitsCp1252(QString()));
  for (const char* text : {"Łódź", "梁", "a😀", "x\u20AD"})
    EXPECT_FALSE(plat::fitsCp1252(QString::fromUtf8(text))) << text;
  EXPECT_FALSE(plat::fitsCp1252(QString(QChar(0x80))));
}

// The reader takes a regular file only, and only up to its bound (before, a
// FIFO held the program in open() for good and /dev/zero was read until the
// memory ran out). Its messages name the file, in Portuguese.
class ReadWholeFile : public ::testing::Test {
 protected:
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // The message of the InOutError that reading `path` raises, or nothing
  // when it reads or raises anything else. A reader that blocks is let go
  // by opening the FIFO at `fifo` for writing and reported as such.
  static std::optional<QString> refusal(const QString& path, qint64 limit = plat::kFileSizeLimit,
                                        const QString& fifo = {}) {
    auto reading = std::async(std::launch::async, [=]() -> std::optional<QString> {
      try {
        plat::readWholeFile(path, limit);
      } catch (const plat::InOutError& e) {
        return e.message();
      }
      return std::nullopt;
    });
    if (reading.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
      if (!fifo.isEmpty()) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
      }
      reading.wait();
      return QStringLiteral("blocked");
    }
    return reading.get();
  }
  QTemporaryDir dir_;
};

TEST_F(ReadWholeFile, ReadsARegularFileAlsoThroughALink) {
  const QByteArray bytes("1;A\xE7o;\r\n\x1A\0tail", 14);
  const QString path = write("a.kvx", bytes);
  EXPECT_EQ(plat::readWholeFile(path), bytes);
  const QString link = dir_.filePath("link.kvx");
  ASSERT_TRUE(QFile::link(path, link));
  EXPECT_EQ(plat::readWholeFile(link), bytes);
  EXPECT_EQ(plat::readWholeFile(write("empty.kvx", {})), QByteArray());
  // A file of exactly the bound is taken.
  EXPECT_EQ(plat::readWholeFile(path, bytes.size()), bytes);
}

TEST_F(ReadWholeFile, RefusesWhatIsNotARegularFileNamingIt) {
  const QString fifo = dir_.filePath("fila.kvx");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString linkToFifo = dir_.filePath("fila-link.kvx");
  ASSERT_TRUE(QFile::link(fifo, linkToFifo));
  const struct {
    QString path;
    const char* reason;
  } cases[] = {
      {fifo, "não é um arquivo comum"},
      {linkToFifo, "não é um arquivo comum"},
      {QStringLiteral("/dev/zero"), "não é um arquivo comum"},
      {QStringLiteral("/dev/null"), "não é um arquivo comum"},
      {dir_.path(), "é uma pasta"},
      {dir_.filePath("nenhum.kvx"), "o arquivo ou a pasta não existe"},
      {dir_.filePath("nenhuma/pasta.kvx"), "o arquivo ou a pasta não existe"},
      {QString(), "o arquivo ou a pasta não existe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const auto message = refusal(c.path, plat::kFileSizeLimit, fifo);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(*message, QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                            .arg(c.path, QString::fromUtf8(c.reason)));
  }
}

// A FIFO that a writer holds open is refused as well, not read.
TEST_F(ReadWholeFile, RefusesAFifoWithAWriter) {
  const QString fifo = dir_.filePath("fila.kvx");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "1;A;\r\n", 6), 6);
  const auto message = refusal(fifo, plat::kFileSizeLimit, fifo);
  ::close(writer);
  ::close(reader);
  ASSERT_TRUE(message.has_value());
  EXPECT_TRUE(message->contains(QStringLiteral("não é um arquivo comum")))
      << message->toStdString();
}

TEST_F(ReadWholeFile, RefusesAFileLargerThanTheBound) {
  const QString path = write("grande.kvx", {});
  // Sparse: it takes no room on the disk.
  ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), plat::kFileSizeLimit + 1), 0);
  EXPECT_EQ(refusal(path), QStringLiteral("Não foi possível abrir o arquivo \"%1\": o arquivo "
                                          "passa de 1024 MB.")
                               .arg(path));
  EXPECT_EQ(refusal(write("b.kvx", QByteArray(11, 'x')), 10),
            QStringLiteral("Não foi possível abrir o arquivo \"%1\": o arquivo passa de 10 bytes.")
                .arg(dir_.filePath("b.kvx")));
}

// The bound holds for what is read, not only for the size the file gave when
// opened: a file of the process's own status says it is empty and is not.
TEST_F(ReadWholeFile, TheBoundHoldsWhileReading) {
  const QString path = QStringLiteral("/proc/self/status");
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0 || info.st_size != 0)
    GTEST_SKIP() << "no status file that hides its size";
  EXPECT_FALSE(plat::readWholeFile(path).isEmpty());
  const auto message = refusal(path, 16);
  ASSERT_TRUE(message.has_value());
  EXPECT_TRUE(message->contains(QStringLiteral("passa de 16 bytes"))) << message->toStdString();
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

// The message of the InOutError that `save` raises.
QString refusalOf(const std::function<void()>& save) {
  try {
    save();
  } catch (const plat::InOutError& e) {
    return e.message();
  }
  return QStringLiteral("no error");
}

// A refused save says so in Portuguese, naming the file and the reason
// (before, "Cannot write file" followed by the system's reason).
TEST(TextFileWriter, ARefusedSaveSaysWhyInPortugueseNamingTheFile) {
  QTemporaryDir dir;
  plat::TextFileWriter w;
  w.writeLine("new");
  const QString missing = dir.filePath("nenhuma/x.kvx");
  EXPECT_EQ(
      refusalOf([&] { w.saveTo(dir.path()); }),
      QStringLiteral("Não foi possível criar o arquivo \"%1\": é uma pasta.").arg(dir.path()));
  EXPECT_EQ(
      refusalOf([&] { w.saveTo(missing); }),
      QStringLiteral("Não foi possível criar o arquivo \"%1\": o arquivo ou a pasta não existe.")
          .arg(missing));
  const QString path = dir.filePath("x.kvx");
  EXPECT_EQ(
      refusalOf([&] {
        const structlab::testing::WriteLimit limit(2);
        w.saveTo(path);
      }),
      QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo ficaria grande demais.")
          .arg(path));
}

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
  EXPECT_EQ(
      refusalOf([&] { w.saveTo(path); }),
      QStringLiteral("Não foi possível gravar o arquivo \"%1\": não há mais espaço no dispositivo.")
          .arg(path));
}
