#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace plat {

// Windows code page 1252 both ways; characters it lacks are written as '?'.
// The bytes 81, 8D, 8F, 90 and 9D, which it leaves undefined, stand for the
// control characters U+0081, U+008D, U+008F, U+0090 and U+009D both ways.
QByteArray toCp1252(const QString& text);
// toCp1252's bytes added to the end of `out`.
void appendCp1252(QByteArray& out, QStringView text);
QString fromCp1252(QByteArrayView bytes);
// True when toCp1252 writes every character of `text` as itself, none as '?'.
bool fitsCp1252(const QString& text);

// The largest file a reader takes: the programs' files are a few kilobytes,
// and a larger one is not theirs.
inline constexpr qint64 kFileSizeLimit = qint64(1) << 30;

// The whole of the regular file at `path`. Anything else (a FIFO, which would
// block the program for good, a device that never ends, a folder) and a file
// larger than `limit`, also one growing past it while read, are refused.
// Raises InOutError with a message naming the file.
QByteArray readWholeFile(const QString& path, qint64 limit = kFileSizeLimit);

// Reads a text file: a line ends at CR LF, at a CR alone or at an LF alone
// (a file saved by a Linux editor reads as one saved by the programs), and
// character 26 ends the input. A UTF-8 byte-order mark at the start, which
// some editors put there, is no part of the first line. Past the end every
// line reads as empty.
class TextFileReader {
 public:
  // Reads the file through readWholeFile; raises InOutError when the file
  // cannot be read.
  explicit TextFileReader(const QString& path);
  static TextFileReader fromBytes(const QByteArray& bytes);

  bool eof() const { return pos_ >= data_.size(); }
  QString readLine();
  // 1-based number of the line that the last readLine returned.
  int lineNumber() const { return line_; }

 private:
  TextFileReader() = default;
  QByteArray data_;
  qsizetype pos_ = 0;
  int line_ = 0;
};

// Saves `bytes` as the file at `path` in one piece: a failed save, a disk
// without room included, leaves the previous file untouched and no new file
// behind. Raises InOutError.
void saveInOnePiece(const QString& path, const QByteArray& bytes);

// Builds a text file in memory (code page 1252, lines ended by CR LF) and
// saves it in one piece (saveInOnePiece).
class TextFileWriter {
 public:
  void write(const QString& text) { appendCp1252(data_, text); }
  void writeLine(const QString& text = {}) {
    write(text);
    data_ += "\r\n";
  }
  const QByteArray& bytes() const { return data_; }
  // Raises InOutError when the file cannot be written.
  void saveTo(const QString& path) const;

 private:
  QByteArray data_;
};

}  // namespace plat
