#include "trusslab/core/TrussFile.h"

#include <optional>

#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"
#include "platform/core/TextFile.h"

namespace trusslab {

namespace {

plat::InOutError invalidInput() {
  return plat::InOutError(QStringLiteral("Invalid numeric input"));
}

// The words a message uses for the rows of a block.
struct BlockWords {
  const char* many;  // "barras": the count of ...
  const char* one;   // "barra": a row of ...
  int values;        // the values of one row
};

constexpr BlockWords kBars{"barras", "barra", 5};
constexpr BlockWords kNodes{"nós", "nó", 5};
constexpr BlockWords kSupports{"apoios", "apoio", 2};

[[noreturn]] void disagree(int line, const QString& what) {
  throw RowsDisagree(
      QStringLiteral("Arquivo de dados inválido, linha %1: %2.").arg(line).arg(what));
}

bool isBlank(QChar c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isBlankLine(const QString& line) {
  for (const QChar c : line)
    if (!isBlank(c)) return false;
  return true;
}

// Values are taken token by token; a line end counts as a blank.
class TokenReader {
 public:
  explicit TokenReader(plat::TextFileReader file) : file_(std::move(file)) {}

  // The next value, passing over any number of line ends.
  QString next() {
    for (;;) {
      if (const auto token = nextOnLine()) return *token;
      if (file_.eof()) throw plat::InOutError(QStringLiteral("Read beyond end of file"));
      readLine();
    }
  }

  int nextInt() { return toInt(next()); }

  // The values of one row of `block`, read by `convert` one after the other
  // (convert(i, token) for i = 0..values-1). They may run on over a line
  // end, never over an empty line or past the end of the file: the rows of
  // the block ended there, before its count was reached.
  template <class Convert>
  void row(const BlockWords& block, int count, int rowsRead, Convert convert) {
    int startLine = 0;
    for (int i = 0; i < block.values; ++i) {
      std::optional<QString> token;
      bool atEnd = false;
      while (!(token = nextOnLine())) {
        if (file_.eof()) {
          atEnd = true;
          break;
        }
        readLine();
        if (isBlankLine(line_)) break;
      }
      if (!token) {
        if (i > 0)
          disagree(startLine, QStringLiteral("a linha tem %1 dos %2 valores de uma linha de %3")
                                  .arg(i)
                                  .arg(block.values)
                                  .arg(QString::fromUtf8(block.one)));
        disagree(file_.lineNumber(),
                 QStringLiteral("%1a contagem de %2 é %3, mas o bloco tem %4 linhas")
                     .arg(atEnd ? QStringLiteral("o arquivo termina aqui, e ") : QString())
                     .arg(QString::fromUtf8(block.many))
                     .arg(count)
                     .arg(rowsRead));
      }
      if (i == 0) startLine = file_.lineNumber();
      convert(i, *token);
    }
    skipLine();
  }

  // After the last row: blank lines only.
  void expectEnd(const BlockWords& block, int count) {
    while (!file_.eof()) {
      readLine();
      if (!isBlankLine(line_))
        disagree(file_.lineNumber(),
                 QStringLiteral("a contagem de %1 é %2, mas o bloco tem mais linhas")
                     .arg(QString::fromUtf8(block.many))
                     .arg(count));
    }
  }

  static int toInt(const QString& token) {
    int v = 0;
    if (!plat::TryStrToInt(token, v)) throw invalidInput();
    return v;
  }

  // A point always works; the locale's separator too, so that a file whose
  // cells were typed and saved under Brazilian settings reads back.
  static double toReal(const QString& token) {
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
  // The next value on the current line, if it holds one more.
  std::optional<QString> nextOnLine() {
    while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
    if (pos_ >= line_.size()) return std::nullopt;
    const int start = pos_;
    while (pos_ < line_.size() && !isBlank(line_[pos_])) ++pos_;
    return line_.mid(start, pos_ - start);
  }

  void readLine() {
    line_ = file_.readLine();
    pos_ = 0;
  }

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
  // Tens of thousands of rows: each list is sized once, not grown value by
  // value.
  model.bars.rows.reserve(model.bars.count);
  for (int r = 1; r <= model.bars.count; ++r) {
    QStringList row;
    row.reserve(kBars.values);
    in.row(kBars, model.bars.count, r - 1, [&](int i, const QString& token) {
      row << (i < 3 ? plat::IntToStr(TokenReader::toInt(token))
                    : plat::FloatToStr(TokenReader::toReal(token)));
    });
    model.bars.rows << row;
  }
  readCount(in, model.nodes, Counted::Nodes);
  model.nodes.rows.reserve(model.nodes.count);
  for (int r = 1; r <= model.nodes.count; ++r) {
    QStringList row;
    row.reserve(kNodes.values);
    in.row(kNodes, model.nodes.count, r - 1,
           [&](int, const QString& token) { row << plat::FloatToStr(TokenReader::toReal(token)); });
    model.nodes.rows << row;
  }
  readCount(in, model.supports, Counted::Supports);
  for (int r = 1; r <= model.supports.count; ++r) {
    int values[2] = {};
    in.row(kSupports, model.supports.count, r - 1,
           [&](int i, const QString& token) { values[i] = TokenReader::toInt(token); });
    const SupportCode code = supportCodeOfDigit(values[1]);
    model.supports.rows << QStringList{plat::IntToStr(values[0]), code != SupportCode::None
                                                                      ? supportCodeText(code)
                                                                      : plat::IntToStr(values[1])};
  }
  in.expectEnd(kSupports, model.supports.count);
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
