#include "platform/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/core/Errors.h"

namespace plat {
namespace {

// 0x80..0x9F of code page 1252; 0 where the code page defines nothing.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The system's reason for a failed call, in the programs' language whatever
// the locale: the system's own text would put English into a Portuguese
// message.
QString reasonOf(int error) {
  switch (error) {
    case ENOENT:
      return QStringLiteral("o arquivo ou a pasta não existe");
    case EACCES:
    case EPERM:
      return QStringLiteral("permissão negada");
    case ENOSPC:
      return QStringLiteral("não há mais espaço no dispositivo");
    case EDQUOT:
      return QStringLiteral("a cota de disco foi excedida");
    case EFBIG:
      return QStringLiteral("o arquivo ficaria grande demais");
    case EROFS:
      return QStringLiteral("o sistema de arquivos é somente leitura");
    case EISDIR:
      return QStringLiteral("é uma pasta");
    case ENOTDIR:
      return QStringLiteral("uma parte do caminho não é uma pasta");
    case ENAMETOOLONG:
      return QStringLiteral("o nome é longo demais");
    case ELOOP:
      return QStringLiteral("há links simbólicos demais no caminho");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("há arquivos abertos demais");
    case ENOMEM:
      return QStringLiteral("não há memória suficiente");
    case EIO:
      return QStringLiteral("erro de entrada e saída no dispositivo");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("o arquivo está em uso");
    case ENXIO:
    case ENODEV:
      return QStringLiteral("o dispositivo não existe");
    default:
      return QStringLiteral("erro %1 do sistema").arg(error);
  }
}

QString sizeText(qint64 bytes) {
  constexpr qint64 kMega = qint64(1) << 20;
  if (bytes >= kMega && bytes % kMega == 0) return QStringLiteral("%1 MB").arg(bytes / kMega);
  return QStringLiteral("%1 bytes").arg(bytes);
}

// Closes a descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Writes all of `bytes` to `fd`; the system's error number when it refused
// some, 0 when all went.
int writeAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    done += n;
  }
  return 0;
}

// Why the data written so far did not reach the disk, 0 when it did: a
// network file system may report a lack of space only here. A file that
// cannot be synced has nothing to report.
int syncFailure(int fd) {
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) return errno;
  return 0;
}

}  // namespace

QByteArray toCp1252(const QString& text) {
  QByteArray out;
  appendCp1252(out, text);
  return out;
}

void appendCp1252(QByteArray& out, QStringView text) {
  const qsizetype start = out.size();
  // A file is written a line at a time, hundreds of thousands of them: the
  // room is doubled when it runs out, not grown by each line.
  if (out.capacity() < start + text.size())
    out.reserve(std::max(2 * out.capacity(), start + text.size()));
  out.resize(start + text.size());
  char* byte = out.data() + start;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // The five bytes the code page leaves undefined read as the control
    // characters of the same number and are written back as those bytes, so
    // that a file read and saved stays byte for byte.
    if (u <= 0xFF && (u < 0x80 || u >= 0xA0 || kHigh[u - 0x80] == 0)) {
      *byte++ = static_cast<char>(u);
      continue;
    }
    char mapped = '?';
    for (size_t i = 0; i < kHigh.size(); ++i)
      if (kHigh[i] == u && u != 0) mapped = static_cast<char>(0x80 + i);
    *byte++ = mapped;
  }
}

bool fitsCp1252(const QString& text) {
  return fromCp1252(toCp1252(text)) == text;
}

QByteArray readWholeFile(const QString& path, qint64 limit) {
  const auto openFailure = [&](const QString& reason) {
    return InOutError(
        QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(path, reason));
  };
  // Opened without waiting, so that a FIFO with no writer does not hold the
  // program in open(); whether it is a regular file is asked of the open
  // descriptor, never of the name, which could be replaced in between.
  int fd;
  do {
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw openFailure(reasonOf(errno));
  const Descriptor file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw openFailure(reasonOf(errno));
  if (!S_ISREG(info.st_mode))
    throw openFailure(S_ISDIR(info.st_mode) ? reasonOf(EISDIR)
                                            : QStringLiteral("não é um arquivo comum"));
  const auto tooLarge = [&] {
    return openFailure(QStringLiteral("o arquivo passa de %1").arg(sizeText(limit)));
  };
  if (info.st_size > limit) throw tooLarge();
  // A regular file read waits for the disk as it should.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  // The file may grow while it is read: the bound holds for what is read,
  // not for the size it had when opened.
  QByteArray data;
  data.reserve(static_cast<qsizetype>(info.st_size) + 1);
  constexpr qint64 kChunk = 1 << 16;
  for (;;) {
    const qint64 room = limit + 1 - data.size();
    const qsizetype at = data.size();
    const qint64 want = std::min(kChunk, room);
    data.resize(at + want);
    const ssize_t got = ::read(fd, data.data() + at, static_cast<size_t>(want));
    if (got < 0) {
      const int error = errno;
      data.resize(at);
      if (error == EINTR) continue;
      throw InOutError(
          QStringLiteral("Erro de leitura no arquivo \"%1\": %2.").arg(path, reasonOf(error)));
    }
    data.resize(at + got);
    if (data.size() > limit) throw tooLarge();
    if (got == 0) return data;
  }
}

QString fromCp1252(QByteArrayView bytes) {
  // Written straight into the string: a data file has hundreds of thousands
  // of lines, and appending character by character cost more than the rest
  // of its reading.
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* to = out.data();
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    *to++ = b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] ? QChar(kHigh[b - 0x80]) : QChar(b);
  }
  return out;
}

TextFileReader::TextFileReader(const QString& path) {
  *this = fromBytes(readWholeFile(path));
}

TextFileReader TextFileReader::fromBytes(const QByteArray& bytes) {
  TextFileReader r;
  const qsizetype end = bytes.indexOf(char(26));
  r.data_ = end >= 0 ? bytes.left(end) : bytes;
  if (r.data_.startsWith("\xEF\xBB\xBF")) r.pos_ = 3;
  return r;
}

QString TextFileReader::readLine() {
  ++line_;
  if (eof()) return {};
  // A line ends at CR LF, at a CR alone or at an LF alone: files saved by a
  // Linux editor end their lines with LF.
  const char* bytes = data_.constData();
  const qsizetype size = data_.size();
  qsizetype stop = pos_;
  while (stop < size && bytes[stop] != '\r' && bytes[stop] != '\n') ++stop;
  const QString line = fromCp1252(QByteArrayView(bytes + pos_, stop - pos_));
  pos_ = stop;
  if (pos_ < size) {
    if (bytes[pos_] == '\r' && pos_ + 1 < size && bytes[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return line;
}

void saveInOnePiece(const QString& path, const QByteArray& bytes) {
  // The reason goes with the message only when the system gave one: Qt's own
  // texts are in English.
  const auto failure = [&](const char* lead, int error) {
    QString text = QString::fromUtf8(lead).arg(path);
    return InOutError(error ? QStringLiteral("%1: %2.").arg(text, reasonOf(error)) : text + '.');
  };
  constexpr const char* kCreate = "Não foi possível criar o arquivo \"%1\"";
  constexpr const char* kWrite = "Não foi possível gravar o arquivo \"%1\"";
  if (QFileInfo(path).isDir()) throw failure(kCreate, EISDIR);
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) throw failure(kCreate, errno);
  // QSaveFile's commit does not look at a write that fails when the buffer is
  // flushed on closing (a full disk), and would replace the old file with a
  // cut one. So the bytes go straight to the new file, the write and the sync
  // to the disk are each checked here, and the old file is replaced only when
  // both succeeded; otherwise the new file is dropped when `file` goes.
  int error = writeAll(file.handle(), bytes);
  if (!error) error = syncFailure(file.handle());
  if (error) {
    file.cancelWriting();
    throw failure(kWrite, error);
  }
  errno = 0;
  if (!file.commit()) throw failure(kWrite, errno);
}

void TextFileWriter::saveTo(const QString& path) const {
  saveInOnePiece(path, data_);
}

}  // namespace plat
