#include "trusslab/core/TrussFile.h"

#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"
#include "platform/core/TextFile.h"

namespace trusslab {

namespace {

plat::InOutError invalidInput() {
  return plat::InOutError(QStringLiteral("Invalid numeric input"));
}

// Values are taken token by token; a line end counts as a blank.
class TokenReader {
 public:
  explicit TokenReader(plat::TextFileReader file) : file_(std::move(file)) {}

  QString next() {
    for (;;) {
      while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
      if (pos_ < line_.size()) break;
      if (file_.eof()) throw plat::InOutError(QStringLiteral("Read beyond end of file"));
      line_ = file_.readLine();
      pos_ = 0;
    }
    const int start = pos_;
    while (pos_ < line_.size() && !isBlank(line_[pos_])) ++pos_;
    return line_.mid(start, pos_ - start);
  }

  int nextInt() {
    int v = 0;
    if (!plat::TryStrToInt(next(), v)) throw invalidInput();
    return v;
  }

  // A point always works; the locale's separator too, so that a file whose
  // cells were typed and saved under Brazilian settings reads back.
  double nextReal() {
    const QString token = next();
    double v = 0;
    if (plat::TryStrToFloat(token, v, QLatin1Char('.'))) return v;
    if (plat::TryStrToFloat(token, v, plat::decimalSeparator())) return v;
    throw invalidInput();
  }

  void skipLine() {
    line_.clear();
    pos_ = 0;
  }

 private:
  static bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  plat::TextFileReader file_;
  QString line_;
  int pos_ = 0;
};

void readCount(TokenReader& in, QnrBlock& block, Counted what) {
  const int n = in.nextInt();
  in.skipLine();
  if (n < 0) throw invalidInput();
  if (n > maxCount) throw CountTooLarge(what, n);
  block.count = n;
  block.countRead = true;
}

}  // namespace

void readQnr(const QByteArray& bytes, QnrModel& model) {
  readQnr(plat::TextFileReader::fromBytes(bytes), model);
}

void readQnr(plat::TextFileReader file, QnrModel& model) {
  model = QnrModel{};
  TokenReader in(std::move(file));
  readCount(in, model.bars, Counted::Bars);
  for (int r = 1; r <= model.bars.count; ++r) {
    QStringList row;
    for (int c = 1; c <= 3; ++c) row << plat::IntToStr(in.nextInt());
    for (int c = 4; c <= 5; ++c) row << plat::FloatToStr(in.nextReal());
    in.skipLine();
    model.bars.rows << row;
  }
  readCount(in, model.nodes, Counted::Nodes);
  for (int r = 1; r <= model.nodes.count; ++r) {
    QStringList row;
    for (int c = 1; c <= 5; ++c) row << plat::FloatToStr(in.nextReal());
    in.skipLine();
    model.nodes.rows << row;
  }
  readCount(in, model.supports, Counted::Supports);
  for (int r = 1; r <= model.supports.count; ++r) {
    const int node = in.nextInt();
    const int digit = in.nextInt();
    in.skipLine();
    const SupportCode code = supportCodeOfDigit(digit);
    model.supports.rows << QStringList{plat::IntToStr(node), code != SupportCode::None
                                                                 ? supportCodeText(code)
                                                                 : plat::IntToStr(digit)};
  }
}

QnrWritten writeQnr(const TrussTables& tables, const TrussCounts& counts) {
  QnrWritten written;
  plat::TextFileWriter& out = written.file;
  // A block of five-cell rows: its count, its rows, a blank line.
  auto writeBlock = [&](QString (TrussTables::*cell)(int, int) const, int count) {
    out.writeLine(plat::IntToStr(count));
    for (int r = 1; r <= count; ++r) {
      QStringList cells;
      for (int c = 1; c <= 5; ++c) cells << (tables.*cell)(c, r);
      out.writeLine(cells.join(QLatin1Char(' ')));
    }
    out.writeLine();
  };
  writeBlock(&TrussTables::bar, counts.numelem);
  writeBlock(&TrussTables::node, counts.numnos);
  out.writeLine(plat::IntToStr(counts.numapoio));
  for (int r = 1; r <= counts.numapoio; ++r) {
    QString code = tables.support(2, r);
    const SupportCode known = supportCodeOf(code);
    if (known != SupportCode::None) code = plat::IntToStr(supportCodeDigit(known));
    out.writeLine(tables.support(1, r) + QLatin1Char(' ') + code);
    const SupportCode stored = supportCodeOfDigit(plat::StrToInt(code));
    written.supportCodes << (stored != SupportCode::None ? supportCodeText(stored) : code);
  }
  return written;
}

}  // namespace trusslab
