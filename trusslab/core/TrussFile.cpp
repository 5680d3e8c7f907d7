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

// The count of a block as read, for the message that names it.
struct CountRead {
  const BlockWords& block;
  const QnrBlock& read;
  int rowsRead = 0;

  [[noreturn]] void rowsEnd(const char* where) const {
    disagree(read.line, QStringLiteral("a contagem de %1 é %2, mas o bloco tem %3 linhas%4")
                            .arg(QString::fromUtf8(block.many))
                            .arg(read.count)
                            .arg(rowsRead)
                            .arg(QString::fromUtf8(where)));
  }
  [[noreturn]] void moreRows() const {
    disagree(read.line, QStringLiteral("a contagem de %1 é %2, mas o bloco tem mais linhas")
                            .arg(QString::fromUtf8(block.many))
                            .arg(read.count));
  }
};

bool isBlank(QChar c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Written as a number: a sign, digits with a point or the locale's
// separator, an exponent. Whether it fits a real does not matter here.
bool looksNumeric(QStringView token) {
  qsizetype i = 0;
  const qsizetype n = token.size();
  const auto digits = [&] {
    const qsizetype from = i;
    while (i < n && token[i] >= '0' && token[i] <= '9') ++i;
    return i - from;
  };
  if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
  qsizetype mantissa = digits();
  if (i < n && (token[i] == '.' || token[i] == plat::decimalSeparator())) {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == n;
}

// Values are taken token by token; a line end counts as a blank, so empty
// lines may stand anywhere and a row may run on over line ends.
//
// Where a block ends is known only from its count, so a wrong count would
// shift the rest of the file into the wrong tables. What tells the blocks
// apart is the shape of their lines: a count stands alone among numbers on
// its line (words may follow it), a row of bars or nodes is five numbers.
// Hence the rule: the node and support counts are each the only number on
// their line, and no row of bars or nodes takes a value from a line whose
// only number is its first; the count above that line is the wrong one.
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

  int lineNumber() const { return file_.lineNumber(); }

  // Whether the number of the current line is its first value and no other
  // value of it is a number: the shape of a count's line.
  bool lineHoldsOneNumber() const {
    bool first = true;
    qsizetype pos = 0;
    for (;;) {
      while (pos < line_.size() && isBlank(line_[pos])) ++pos;
      if (pos >= line_.size()) return !first;
      const qsizetype start = pos;
      while (pos < line_.size() && !isBlank(line_[pos])) ++pos;
      const bool numeric = looksNumeric(QStringView(line_).mid(start, pos - start));
      if (numeric != first) return false;
      first = false;
    }
  }

  // The values of one row of the block counted by `count`, read by
  // `convert` one after the other (convert(i, token) for i = 0..values-1).
  // When `countFollows`, a line shaped as a count ends the rows (see the
  // class comment); the file's end always does.
  template <class Convert>
  void row(const CountRead& count, bool countFollows, Convert convert) {
    const BlockWords& block = count.block;
    int startLine = 0;
    const auto shortRow = [&](int found) {
      disagree(startLine, QStringLiteral("a linha tem %1 dos %2 valores de uma linha de %3")
                              .arg(found)
                              .arg(block.values)
                              .arg(QString::fromUtf8(block.one)));
    };
    for (int i = 0; i < block.values; ++i) {
      std::optional<QString> token = nextOnLine();
      while (!token) {
        if (file_.eof()) {
          if (i > 0) shortRow(i);
          count.rowsEnd(" até o fim do arquivo");
        }
        readLine();
        token = nextOnLine();
        if (token && countFollows && lineHoldsOneNumber()) {
          if (i > 0) shortRow(i);
          count.rowsEnd("");
        }
      }
      if (i == 0) startLine = file_.lineNumber();
      convert(i, *token);
    }
    skipLine();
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

// Reads the count of `block`; `above` is the count of the block before it,
// whose rows this line would continue if it held more numbers than a count.
void readCount(TokenReader& in, QnrBlock& block, Counted what, const CountRead* above) {
  const int n = TokenReader::toInt(in.next());
  if (above && !in.lineHoldsOneNumber()) above->moreRows();
  in.skipLine();
  if (n < 0) throw invalidInput();
  if (n > maxCount) throw CountTooLarge(what, n);
  block.count = n;
  block.line = in.lineNumber();
  block.countRead = true;
}

}  // namespace

void readQnr(const QByteArray& bytes, QnrModel& model) {
  readQnr(plat::TextFileReader::fromBytes(bytes), model);
}

void readQnr(plat::TextFileReader file, QnrModel& model) {
  model = QnrModel{};
  TokenReader in(std::move(file));
  readCount(in, model.bars, Counted::Bars, nullptr);
  CountRead bars{kBars, model.bars};
  // Tens of thousands of rows: each list is sized once, not grown value by
  // value.
  model.bars.rows.reserve(model.bars.count);
  for (; bars.rowsRead < model.bars.count; ++bars.rowsRead) {
    QStringList row;
    row.reserve(kBars.values);
    in.row(bars, true, [&](int i, const QString& token) {
      row << (i < 3 ? plat::IntToStr(TokenReader::toInt(token))
                    : plat::FloatToStr(TokenReader::toReal(token)));
    });
    model.bars.rows << row;
  }
  readCount(in, model.nodes, Counted::Nodes, &bars);
  CountRead nodes{kNodes, model.nodes};
  model.nodes.rows.reserve(model.nodes.count);
  for (; nodes.rowsRead < model.nodes.count; ++nodes.rowsRead) {
    QStringList row;
    row.reserve(kNodes.values);
    in.row(nodes, true,
           [&](int, const QString& token) { row << plat::FloatToStr(TokenReader::toReal(token)); });
    model.nodes.rows << row;
  }
  readCount(in, model.supports, Counted::Supports, &nodes);
  // Nothing follows the supports: their rows may take any line, and what
  // stands after the last of them is not read.
  CountRead supports{kSupports, model.supports};
  for (; supports.rowsRead < model.supports.count; ++supports.rowsRead) {
    int values[2] = {};
    in.row(supports, false,
           [&](int i, const QString& token) { values[i] = TokenReader::toInt(token); });
    const SupportCode code = supportCodeOfDigit(values[1]);
    model.supports.rows << QStringList{plat::IntToStr(values[0]), code != SupportCode::None
                                                                      ? supportCodeText(code)
                                                                      : plat::IntToStr(values[1])};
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
