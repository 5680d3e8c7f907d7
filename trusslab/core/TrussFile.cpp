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
  int nextValues;    // the values of a row of the block after it, 0 for none
};

constexpr BlockWords kBars{"barras", "barra", 5, 5};
constexpr BlockWords kNodes{"nós", "nó", 5, 2};
constexpr BlockWords kSupports{"apoios", "apoio", 2, 0};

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

[[noreturn]] void countNotAlone(int line, const BlockWords& block) {
  disagree(line, QStringLiteral("a linha da contagem de %1 tem mais números que a contagem")
                     .arg(QString::fromUtf8(block.many)));
}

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

// The shape of a line: how many values it begins with that are written as
// numbers, and whether a number stands after a word.
struct LineShape {
  bool blank = true;
  int leading = 0;
  bool numberAfterWord = false;
};

// The next blank-separated value of `line` from `pos` on; empty at its end.
QStringView nextToken(QStringView line, qsizetype& pos) {
  while (pos < line.size() && isBlank(line[pos])) ++pos;
  const qsizetype start = pos;
  while (pos < line.size() && !isBlank(line[pos])) ++pos;
  return line.mid(start, pos - start);
}

LineShape shapeOf(QStringView line) {
  LineShape shape;
  bool word = false;
  qsizetype pos = 0;
  for (QStringView token = nextToken(line, pos); !token.isEmpty(); token = nextToken(line, pos)) {
    shape.blank = false;
    if (!looksNumeric(token))
      word = true;
    else if (word)
      shape.numberAfterWord = true;
    else
      ++shape.leading;
  }
  return shape;
}

// A count stands alone among numbers on its line; words may follow it.
bool holdsCount(const LineShape& shape) {
  return shape.leading == 1 && !shape.numberAfterWord;
}

// A node number and a support code: the start of a support row.
bool readsAsSupportRow(QStringView line) {
  qsizetype pos = 0;
  int v = 0;
  for (int i = 0; i < 2; ++i)
    if (!plat::TryStrToInt(nextToken(line, pos).toString(), v)) return false;
  return true;
}

// Values are taken token by token; a line end counts as a blank, so empty
// lines may stand anywhere and a row may run on over line ends.
//
// Where a block ends is known only from its count, so a wrong count would
// shift the rest of the file into the wrong tables. What tells the blocks
// apart is the shape of their lines: a count stands alone among numbers on
// its line (words may follow it), a row of bars or nodes is five numbers.
// Hence the rules: every count is the only number on its line, and no row of
// bars or nodes takes a value from a line whose only number is its first.
// Which count is wrong, or which line, is told by the lines around the one
// that breaks a rule: a row of the block above where a count stands means
// that block's count is short; a lone number followed by the rest of a row
// is a row begun on a line of its own; a lone number followed by anything
// else is the next count, and the count above it promised too many rows.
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

  LineShape lineShape() const { return shapeOf(line_); }

  // The first line after the current one that holds more than blanks, if
  // the file has one; nothing of it is taken.
  std::optional<QString> nextFilledLine() const {
    plat::TextFileReader ahead = file_;
    while (!ahead.eof()) {
      QString line = ahead.readLine();
      if (!shapeOf(line).blank) return line;
    }
    return std::nullopt;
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
    int onStartLine = 0;
    for (int i = 0; i < block.values; ++i) {
      std::optional<QString> token = nextOnLine();
      while (!token) {
        if (file_.eof()) {
          if (i > 0) shortRow(i);
          count.rowsEnd(" até o fim do arquivo");
        }
        readLine();
        token = nextOnLine();
        if (token && countFollows && holdsCount(lineShape())) {
          if (i > 0) shortRow(i);
          if (restOfRowFollows(block)) loneFirstValue(block);
          count.rowsEnd("");
        }
      }
      if (i == 0) startLine = file_.lineNumber();
      if (file_.lineNumber() == startLine) ++onStartLine;
      convert(i, *token);
    }
    // A row run on over a line end takes the values it lacks from the start
    // of a later line; when that line holds a whole row by itself, it is the
    // next row, and the line the row began on was short of values (values
    // left after the end of a row that only runs on are skipped as ever).
    if (file_.lineNumber() != startLine && lineShape().leading >= block.values)
      shortRow(onStartLine);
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
  // Whether the lines after a lone number hold, line by line, exactly what a
  // row of `block` lacks after its first value, with more of the file after
  // them, and the first of them is no row of the block after it. A count
  // followed by a row of its own block that runs on over line ends, or by a
  // row with extra values at the end of the file, is no such row: taken for
  // one, the message blamed a count line for a row.
  bool restOfRowFollows(const BlockWords& block) const {
    plat::TextFileReader ahead = file_;
    const int lacking = block.values - 1;
    int found = 0;
    bool first = true;
    while (!ahead.eof()) {
      const LineShape shape = shapeOf(ahead.readLine());
      if (shape.blank) continue;
      if (found == lacking) return true;
      if (first && (shape.leading < 2 || shape.leading == block.nextValues)) return false;
      first = false;
      if (shape.leading == 0) return false;
      found += shape.leading;
      if (found > lacking) return false;
    }
    return false;
  }

  [[noreturn]] void loneFirstValue(const BlockWords& block) const {
    disagree(lineNumber(),
             QStringLiteral("a linha tem só o primeiro dos %1 valores de uma linha de "
                            "%2; um número sozinho numa linha só pode ser uma "
                            "contagem")
                 .arg(block.values)
                 .arg(QString::fromUtf8(block.one)));
  }

  // The next value on the current line, if it holds one more.
  std::optional<QString> nextOnLine() {
    const QStringView token = nextToken(line_, pos_);
    if (token.isEmpty()) return std::nullopt;
    return token.toString();
  }

  void readLine() {
    line_ = file_.readLine();
    pos_ = 0;
  }

  plat::TextFileReader file_;
  QString line_;
  qsizetype pos_ = 0;
};

// Reads the count of `block`; `above` is the count of the block before it,
// whose rows this line would continue if it were shaped as one of them.
void readCount(TokenReader& in, QnrBlock& block, const BlockWords& words, Counted what,
               const CountRead* above) {
  const QString token = in.next();
  const LineShape shape = in.lineShape();
  if (above && shape.leading >= above->block.values) above->moreRows();
  const int n = TokenReader::toInt(token);
  if (!holdsCount(shape)) countNotAlone(in.lineNumber(), words);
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
  readCount(in, model.bars, kBars, Counted::Bars, nullptr);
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
  readCount(in, model.nodes, kNodes, Counted::Nodes, &bars);
  CountRead nodes{kNodes, model.nodes};
  model.nodes.rows.reserve(model.nodes.count);
  for (; nodes.rowsRead < model.nodes.count; ++nodes.rowsRead) {
    QStringList row;
    row.reserve(kNodes.values);
    in.row(nodes, true,
           [&](int, const QString& token) { row << plat::FloatToStr(TokenReader::toReal(token)); });
    model.nodes.rows << row;
  }
  readCount(in, model.supports, kSupports, Counted::Supports, &nodes);
  // Support rows may take any line, as nothing but text follows them.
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
  // What follows the last support row is not read: a word there ends the
  // data. A support row there would be dropped, and lost at the next save,
  // so it means the support count is short.
  if (const auto after = in.nextFilledLine(); after && readsAsSupportRow(*after))
    supports.moreRows();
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
