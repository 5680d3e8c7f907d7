#include "platform/core/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "platform/core/Errors.h"

namespace plat {
namespace {

// 0x80..0x9F of code page 1252; 0 where the code page defines nothing.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Why the data written so far did not reach the disk, empty when it did: a
// network file system may report a lack of space only here. A file that
// cannot be synced has nothing to report.
QString syncFailure(const QFileDevice& file) {
#ifdef Q_OS_UNIX
  if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP)
    return QString::fromLocal8Bit(std::strerror(errno));
#else
  Q_UNUSED(file);
#endif
  return {};
}

}  // namespace

QByteArray toCp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // The five bytes the code page leaves undefined read as the control
    // characters of the same number and are written back as those bytes, so
    // that a file read and saved stays byte for byte.
    if (u <= 0xFF && (u < 0x80 || u >= 0xA0 || kHigh[u - 0x80] == 0)) {
      out += static_cast<char>(u);
      continue;
    }
    char byte = '?';
    for (size_t i = 0; i < kHigh.size(); ++i)
      if (kHigh[i] == u && u != 0) byte = static_cast<char>(0x80 + i);
    out += byte;
  }
  return out;
}

QString fromCp1252(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b < 0xA0)
      out += QChar(kHigh[b - 0x80] ? kHigh[b - 0x80] : b);
    else
      out += QChar(b);
  }
  return out;
}

TextFileReader::TextFileReader(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw InOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
  QByteArray all = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw InOutError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
  *this = fromBytes(all);
}

TextFileReader TextFileReader::fromBytes(const QByteArray& bytes) {
  TextFileReader r;
  const qsizetype end = bytes.indexOf(char(26));
  r.data_ = end >= 0 ? bytes.left(end) : bytes;
  return r;
}

QString TextFileReader::readLine() {
  ++line_;
  if (eof()) return {};
  // A line ends at CR LF, at a CR alone or at an LF alone: files saved by a
  // Linux editor end their lines with LF.
  qsizetype stop = pos_;
  while (stop < data_.size() && data_[stop] != '\r' && data_[stop] != '\n') ++stop;
  const QString line = fromCp1252(data_.mid(pos_, stop - pos_));
  pos_ = stop;
  if (pos_ < data_.size()) {
    if (data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return line;
}

void saveInOnePiece(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw InOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
  // QSaveFile's commit does not look at a write that fails when the buffer is
  // flushed on closing (a full disk), and would replace the old file with a
  // cut one. So the write, the flush and the sync to the disk are each
  // checked here, and the old file is replaced only when all succeeded;
  // otherwise the new file is dropped when `file` goes.
  QString failure;
  if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
    failure = file.errorString();
  else
    failure = syncFailure(file);
  if (!failure.isEmpty()) {
    file.cancelWriting();
    throw InOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(path, failure));
  }
  if (!file.commit())
    throw InOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
}

void TextFileWriter::saveTo(const QString& path) const {
  saveInOnePiece(path, data_);
}

}  // namespace plat
