#include "framelab/core/DxfReader.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>

#include "framelab/core/DxfCodePages.h"
#include "framelab/core/Model.h"
#include "platform/core/Errors.h"
#include "platform/core/TextFile.h"

namespace framelab {

DxfError::DxfError(const QString& what, int line)
    : plat::Error(QStringLiteral("Arquivo DXF, linha %1: %2").arg(line).arg(what)), line_(line) {}

DxfError::DxfError(const QString& message) : plat::Error(message), line_(0) {}

QByteArray readDxfFile(const QString& path) {
  return plat::readWholeFile(path);
}

namespace {

// The converter Qt knows for a code page a drawing's $DWGCODEPAGE names,
// by the names the format uses ("ANSI_932", "DOS850", "ISO8859-1", "BIG5";
// writers differ in the letter case), or else by the name as it stands; null
// when none. The Windows pages of Far East Asia are the variants of their
// standards that Windows writes.
std::unique_ptr<QStringDecoder> converterOf(const QByteArray& page) {
  // The names of converters are short; a longer one is none.
  if (page.size() > 64 || page.contains('\0')) return nullptr;
  QByteArray key = page.toUpper();
  key.replace('_', QByteArray()).replace('-', QByteArray()).replace(' ', QByteArray());
  static const QHash<QByteArray, const char*> kNames = {
      {"ANSI932", "Shift_JIS"},  {"DOS932", "Shift_JIS"},    {"ANSI936", "GBK"},
      {"GB2312", "GBK"},         {"ANSI949", "windows-949"}, {"KSC5601", "windows-949"},
      {"ANSI950", "Big5"},       {"BIG5", "Big5"},           {"ANSI1361", "windows-1361"},
      {"JOHAB", "windows-1361"}, {"MACINTOSH", "macintosh"}, {"UTF8", "UTF-8"},
  };
  QByteArray name;
  if (const auto it = kNames.constFind(key); it != kNames.cend())
    name = it.value();
  else if (key.startsWith("DOS"))
    name = "IBM" + key.mid(3);  // DOS437 .. DOS869
  else if (key.startsWith("ISO8859"))
    name = "ISO-8859-" + key.mid(7);
  else
    name = page;
  auto converter =
      std::make_unique<QStringDecoder>(name.constData(), QStringDecoder::Flag::Stateless);
  if (!converter->isValid()) return nullptr;
  return converter;
}

// How the text values of a drawing are written: UTF-8 from version 2007 on;
// before, the code page of the header's $DWGCODEPAGE (1252 when it names
// none), with \U+XXXX for the other characters. The single-byte Windows
// pages have tables here, so they read alike on every build; Qt decodes the
// rest. A page that neither knows still reads a name of plain ASCII, which
// every page writes alike; a name with any other byte is refused, since it
// would come out wrong ("梁" of page 932 as "—À").
class TextCoding {
 public:
  void noteVersion(QByteArrayView version) {
    utf8_ = version.trimmed() >= QByteArrayView("AC1021");
  }
  void noteCodePage(QByteArrayView name) {
    const QByteArray page = name.trimmed().toByteArray();
    upper_ = nullptr;
    converter_.reset();
    unknown_.clear();
    const QByteArray upper = page.toUpper();
    if (page.isEmpty() || upper == "ASCII") return;  // code page 1252
    if (upper.startsWith("ANSI_")) {
      bool ok = false;
      const int number = upper.mid(5).toInt(&ok);
      if (ok && number == 1252) return;
      if (ok && (upper_ = dxfCodePageUpperHalf(number)) != nullptr) return;
    }
    converter_ = converterOf(page);
    if (!converter_) unknown_ = page;
  }
  // Raises DxfError for a byte above ASCII in a code page that cannot be
  // decoded.
  QString decode(QByteArrayView bytes) const {
    if (utf8_) return QString::fromUtf8(bytes);
    if (!unknown_.isEmpty()) refuseUnlessAscii(bytes);
    QString text;
    if (converter_) {
      text = converted(bytes);
    } else if (upper_ == nullptr) {
      text = plat::fromCp1252(bytes);
    } else {
      text.reserve(bytes.size());
      for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        text += b < 0x80 ? QChar(b) : QChar(upper_[b - 0x80]);
      }
    }
    return text.contains(QLatin1String("\\U+")) ? withEscapesDecoded(text) : text;
  }

 private:
  void refuseUnlessAscii(QByteArrayView bytes) const {
    for (const char ch : bytes)
      if (static_cast<unsigned char>(ch) >= 0x80)
        throw DxfError(QStringLiteral("O desenho está escrito na página de código \"%1\", que o "
                                      "programa não lê. Salve o desenho como DXF da versão 2007 ou "
                                      "posterior, que usa UTF-8, e escolha esse arquivo.")
                           .arg(plat::excerpt(plat::fromCp1252(unknown_))));
  }

  // \U+ and four hex digits is one UTF-16 unit; a character beyond them is
  // written as its two surrogates. A surrogate left without its partner
  // reads as U+FFFD, so the text stays valid UTF-16.
  static QString withEscapesDecoded(const QString& text) {
    QString out;
    out.reserve(text.size());
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size();) {
      int unit = -1;
      if (i + 7 <= view.size() && view.mid(i, 3) == QLatin1String("\\U+"))
        unit = hex4(view.mid(i + 3, 4));
      if (unit >= 0) {
        out += QChar(char16_t(unit));
        i += 7;
      } else {
        out += view[i];
        ++i;
      }
    }
    for (qsizetype i = 0; i < out.size(); ++i) {
      if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate())
        ++i;
      else if (out[i].isSurrogate())
        out[i] = QChar(QChar::ReplacementCharacter);
    }
    return out;
  }

  // Four hex digits exactly, no sign, blank or prefix; -1 otherwise.
  static int hex4(QStringView digits) {
    int value = 0;
    for (const QChar c : digits) {
      const char16_t u = c.unicode();
      int d;
      if (u >= '0' && u <= '9')
        d = u - '0';
      else if (u >= 'a' && u <= 'f')
        d = u - 'a' + 10;
      else if (u >= 'A' && u <= 'F')
        d = u - 'A' + 10;
      else
        return -1;
      value = value * 16 + d;
    }
    return value;
  }

  // The converter drops a lead byte that ends the value, so the value is
  // given an end of its own, which no page takes as a second byte. Pages of
  // IBM's tables stand U+001A for a byte they do not define, where the tables
  // here stand U+FFFD.
  QString converted(QByteArrayView bytes) const {
    QByteArray value;
    value.reserve(bytes.size() + 1);
    value.append(bytes).append('\n');
    QString text = converter_->decode(value);
    if (text.endsWith(QChar('\n'))) text.chop(1);
    text.replace(QChar(0x1A), QChar(QChar::ReplacementCharacter));
    return text;
  }

  bool utf8_ = false;
  const char16_t* upper_ = nullptr;  // null: code page 1252 or converter_
  std::unique_ptr<QStringDecoder> converter_;
  QByteArray unknown_;  // the page named, when nothing here decodes it
};

// The code points of `text`, a surrogate pair counting once.
qsizetype characterCount(const QString& text) {
  qsizetype n = text.size();
  for (qsizetype i = 0; i + 1 < text.size(); ++i)
    if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) --n;
  return n;
}

// The pairs of a DXF text, one after the other. Every read stops at the end
// of the text.
class PairReader {
 public:
  explicit PairReader(const QByteArray& text) : text_(text) {
    if (text_.startsWith("\xEF\xBB\xBF")) pos_ = 3;  // a UTF-8 byte-order mark
  }

  // The next pair; false at the end of the text.
  bool next() {
    QByteArrayView codeText;
    if (!nextLine(codeText)) return false;
    const int codeLine = line_;
    bool ok = false;
    code_ = codeText.trimmed().toInt(&ok);
    if (!ok) {
      // Blank lines after the end of the drawing are no pair.
      if (codeText.trimmed().isEmpty() && restIsBlank()) return false;
      throw DxfError(QStringLiteral("código de grupo inválido \"%1\"")
                         .arg(plat::excerpt(QString::fromLatin1(codeText.trimmed()))),
                     line_);
    }
    if (!nextLine(value_))
      throw DxfError(
          QStringLiteral("o arquivo termina sem o valor do código de grupo %1").arg(code_),
          codeLine);
    return true;
  }

  int code() const { return code_; }
  QByteArrayView value() const { return value_; }
  QByteArrayView keyword() const { return value_.trimmed(); }
  // The number of the last line read.
  int line() const { return line_; }

  TextCoding& coding() { return coding_; }
  QString text() const { return coding_.decode(value_); }

  // The value as the name of a `what` ("layer", "bloco"), which the format
  // bounds: a longer one is no name of a drawing, and a name of megabytes
  // would stall every list that shows it.
  QString name(const char* what) const {
    // Seven bytes at most per character: \U+XXXX.
    const bool tooLong = value_.size() > qsizetype(kDxfNameLimit) * 7;
    const QString decoded = tooLong ? QString() : text();
    if (tooLong || characterCount(decoded) > kDxfNameLimit)
      throw DxfError(QStringLiteral("nome de %1 com mais de %2 caracteres")
                         .arg(QLatin1String(what))
                         .arg(kDxfNameLimit),
                     line_);
    return decoded;
  }

  double number() const {
    const QByteArrayView v = value_.trimmed();
    bool ok = false;
    const double d = QByteArray(v.data(), v.size()).toDouble(&ok);
    if (!ok || !std::isfinite(d))
      throw DxfError(
          QStringLiteral("\"%1\" não é um número").arg(plat::excerpt(QString::fromLatin1(v))),
          line_);
    return d;
  }
  // An integer value; `fallback` when it is not one.
  qint64 integer(qint64 fallback) const {
    bool ok = false;
    const qint64 n = value_.trimmed().toLongLong(&ok);
    return ok ? n : fallback;
  }

 private:
  bool nextLine(QByteArrayView& out) {
    const qsizetype n = text_.size();
    if (pos_ >= n) return false;
    const char* data = text_.constData();
    qsizetype end = pos_;
    while (end < n && data[end] != '\r' && data[end] != '\n') ++end;
    out = QByteArrayView(data + pos_, end - pos_);
    if (end < n && data[end] == '\r' && end + 1 < n && data[end + 1] == '\n')
      pos_ = end + 2;
    else
      pos_ = end + 1;
    ++line_;
    return true;
  }
  bool restIsBlank() const {
    for (qsizetype i = pos_; i < text_.size(); ++i)
      if (!std::isspace(static_cast<unsigned char>(text_[i]))) return false;
    return true;
  }

  const QByteArray& text_;
  qsizetype pos_ = 0;
  int line_ = 0;
  int code_ = 0;
  QByteArrayView value_;
  TextCoding coding_;
};

// Faults of the file as a whole, before any pair is read: nothing in it,
// or the binary form of the format, which this reader does not take.
void checkTextDrawing(const QByteArray& text) {
  static const QByteArray kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
  if (text.startsWith(kBinarySentinel))
    throw DxfError(QStringLiteral(
        "O arquivo é um DXF binário, que o programa não lê. Salve o desenho como DXF de texto "
        "(ASCII) e escolha esse arquivo."));
  qsizetype start = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  for (qsizetype i = start; i < text.size(); ++i)
    if (!std::isspace(static_cast<unsigned char>(text[i]))) return;
  throw DxfError(QStringLiteral("O arquivo DXF está vazio."));
}

// Moves the reader past the next "0 SECTION / 2 name" pairs and puts the
// section name in `name`; false at the end of the drawing. The header's
// $ACADVER and $DWGCODEPAGE are noted on the way, so text values decode as
// the drawing wrote them.
bool nextSection(PairReader& r, QByteArray& name) {
  bool inHeader = false;
  QByteArray variable;
  while (r.next()) {
    if (r.code() == 0) {
      if (r.keyword() == "EOF") return false;
      if (r.keyword() == "SECTION") {
        if (!r.next()) return false;
        name = r.keyword().toByteArray();
        if (name == "HEADER") {
          inHeader = true;
          continue;
        }
        return true;
      }
      if (r.keyword() == "ENDSEC" && inHeader) inHeader = false;
      continue;
    }
    if (!inHeader) continue;
    if (r.code() == 9) {
      variable = r.keyword().toByteArray();
    } else if (variable == "$ACADVER" && r.code() == 1) {
      r.coding().noteVersion(r.value());
      variable.clear();
    } else if (variable == "$DWGCODEPAGE" && r.code() == 3) {
      r.coding().noteCodePage(r.value());
      variable.clear();
    }
  }
  return false;
}

// a + b and a * b held at the largest qint64: a drawing can nest blocks so
// that its count of shown lines has no bound.
qint64 addHeld(qint64 a, qint64 b) {
  qint64 sum;
  return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<qint64>::max() : sum;
}
qint64 mulHeld(qint64 a, qint64 b) {
  qint64 product;
  return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<qint64>::max() : product;
}

}  // namespace

QStringList readDxfLayerNames(const QByteArray& text) {
  checkTextDrawing(text);
  PairReader r(text);
  QByteArray section;
  while (nextSection(r, section)) {
    if (section != "TABLES") continue;
    // TABLE name ... entries ... ENDTAB, until ENDSEC.
    bool inLayerTable = false, tableNameNext = false, inEntry = false;
    QStringList names;
    while (r.next()) {
      if (r.code() == 0) {
        tableNameNext = false;
        inEntry = false;
        if (r.keyword() == "TABLE") {
          tableNameNext = true;
        } else if (r.keyword() == "ENDTAB") {
          if (inLayerTable) return names;
        } else if (r.keyword() == "ENDSEC" || r.keyword() == "EOF") {
          if (inLayerTable)
            throw DxfError(QStringLiteral("a tabela de layers não termina"), r.line());
          break;
        } else if (inLayerTable && r.keyword() == "LAYER") {
          inEntry = true;
        }
      } else if (r.code() == 2) {
        if (tableNameNext) {
          inLayerTable = r.keyword() == "LAYER";
          tableNameNext = false;
        } else if (inEntry) {
          names.append(r.name("layer"));
          inEntry = false;  // one name per entry
        }
      }
    }
    if (inLayerTable)
      throw DxfError(QStringLiteral("o arquivo termina dentro da tabela de layers"), r.line());
  }
  throw DxfError(QStringLiteral("O arquivo DXF não tem tabela de layers."));
}

namespace {

// One entity as far as the import reads it.
struct Entity {
  QByteArray type;
  QString layer = QStringLiteral("0");  // the default of the format
  bool paperSpace = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  QString name;                  // of the block an INSERT shows, or a BLOCK's
  qint64 columns = 1, rows = 1;  // of an INSERT
};

// Reads the entities of a section up to its ENDSEC and hands each, complete,
// to `done`. Only LINE, INSERT and BLOCK have values read; the rest are
// passed over.
template <class Done>
void readEntities(PairReader& r, const char* section, Done done) {
  Entity e;
  bool open = false;
  while (r.next()) {
    if (r.code() == 0) {
      if (open) done(e);
      open = false;
      if (r.keyword() == "ENDSEC") return;
      if (r.keyword() == "EOF") break;
      e = Entity{};
      e.type = r.keyword().toByteArray();
      open = e.type == "LINE" || e.type == "INSERT" || e.type == "BLOCK" || e.type == "ENDBLK";
      continue;
    }
    if (!open) continue;
    const bool line = e.type == "LINE", insert = e.type == "INSERT";
    switch (r.code()) {
      case 8:
        if (line || insert) e.layer = r.name("layer");
        break;
      case 67:
        e.paperSpace = r.integer(0) == 1;
        break;
      case 2:
        if (insert || e.type == "BLOCK") e.name = r.name("bloco");
        break;
      case 10:
        if (line) e.x1 = r.number();
        break;
      case 20:
        if (line) e.y1 = r.number();
        break;
      case 11:
        if (line) e.x2 = r.number();
        break;
      case 21:
        if (line) e.y2 = r.number();
        break;
      case 70:
        if (insert) e.columns = std::max<qint64>(1, r.integer(1));
        break;
      case 71:
        if (insert) e.rows = std::max<qint64>(1, r.integer(1));
        break;
      default:
        break;
    }
  }
  throw DxfError(QStringLiteral("o arquivo termina dentro da seção %1").arg(QLatin1String(section)),
                 r.line());
}

// The sheets of paper space past the first are written as blocks
// "*Paper_Space0", "*Paper_Space1" ... (the first sheet's block
// "*Paper_Space" stays empty: its entities are in the ENTITIES section, marked
// as paper space). Block names compare without letter case.
bool isPaperSpace(const QString& block) {
  return block.startsWith(QLatin1String("*Paper_Space"), Qt::CaseInsensitive);
}

}  // namespace

DxfDrawing readDxfLines(const QByteArray& text) {
  checkTextDrawing(text);
  PairReader r(text);
  QByteArray section;
  DxfDrawing drawing;
  while (nextSection(r, section)) {
    if (section == "BLOCKS") {
      DxfDrawing::Block* block = nullptr;  // the definition being read
      bool sheet = false;                  // a sheet of paper space is being read
      readEntities(r, "BLOCKS", [&](const Entity& e) {
        if (e.type == "BLOCK") {
          sheet = isPaperSpace(e.name);
          if (sheet) {
            block = nullptr;
            return;
          }
          block = &drawing.blocks_[e.name];
          *block = {};  // a name defined twice: the last definition holds
        } else if (e.type == "ENDBLK") {
          block = nullptr;
          sheet = false;
        } else if (sheet) {
          // A sheet's lines are paper space, and its inserts show their
          // blocks there, as those of the first sheet do.
          if (e.type == "LINE")
            drawing.paperSpace_[e.layer] = addHeld(drawing.paperSpace_.value(e.layer), 1);
          else
            drawing.inserts_.push_back({e.name, e.layer, mulHeld(e.columns, e.rows)});
        } else if (block == nullptr) {
          // Outside BLOCK .. ENDBLK: belongs to no block.
        } else if (e.type == "LINE") {
          block->lines[e.layer] = addHeld(block->lines.value(e.layer), 1);
        } else {
          block->inserts.push_back({e.name, e.layer, mulHeld(e.columns, e.rows)});
        }
      });
      continue;
    }
    if (section != "ENTITIES") continue;
    readEntities(r, "ENTITIES", [&](const Entity& e) {
      if (e.type == "INSERT") {
        drawing.inserts_.push_back({e.name, e.layer, mulHeld(e.columns, e.rows)});
      } else if (e.type != "LINE") {
      } else if (e.paperSpace) {
        drawing.paperSpace_[e.layer] = addHeld(drawing.paperSpace_.value(e.layer), 1);
      } else {
        drawing.lines.push_back({e.layer, e.x1, e.y1, e.x2, e.y2});
      }
    });
    return drawing;
  }
  throw DxfError(QStringLiteral("O arquivo DXF não tem seção ENTITIES."));
}

qint64 DxfDrawing::paperSpaceLinesOn(const QSet<QString>& layers) const {
  qint64 n = 0;
  for (auto it = paperSpace_.cbegin(); it != paperSpace_.cend(); ++it)
    if (layers.contains(it.key())) n = addHeld(n, it.value());
  return n;
}

qint64 DxfDrawing::blockLinesOn(const QSet<QString>& layers) const {
  // What one insertion of a block shows on the layers sought: `fixed` the
  // lines whose layer is their own, `onInsertLayer` those that take the
  // layer of the INSERT (layer "0", directly or through nested inserts on
  // layer "0"). Worked out once per block, so a drawing whose blocks insert
  // each other many times costs no more than its number of INSERTs.
  struct Shown {
    qint64 fixed = 0, onInsertLayer = 0;
  };
  const QString layerZero = QStringLiteral("0");
  QHash<QString, Shown> shown;
  // Walked with a stack of its own: blocks may nest deeper than the call
  // stack reaches. A block met again while it is being worked out inserts
  // itself, which shows nothing more.
  struct Open {
    const Block* block;
    QString name;
    size_t next = 0;  // the next of its inserts to add
    Shown s;
  };
  std::vector<Open> stack;
  QSet<QString> open;
  auto enter = [&](const QString& name, const Block& block) {
    Open o{&block, name, 0, {}};
    for (auto it = block.lines.cbegin(); it != block.lines.cend(); ++it) {
      if (it.key() == layerZero)
        o.s.onInsertLayer = addHeld(o.s.onInsertLayer, it.value());
      else if (layers.contains(it.key()))
        o.s.fixed = addHeld(o.s.fixed, it.value());
    }
    open.insert(name);
    stack.push_back(std::move(o));
  };
  auto shownBy = [&](const QString& root) -> Shown {
    const auto rootBlock = blocks_.constFind(root);
    if (rootBlock == blocks_.cend()) return {};
    if (!shown.contains(root)) enter(root, *rootBlock);
    while (!stack.empty()) {
      Open& o = stack.back();
      if (o.next < o.block->inserts.size()) {
        const Insert& insert = o.block->inserts[o.next];
        const auto inner = blocks_.constFind(insert.block);
        if (inner != blocks_.cend() && !shown.contains(insert.block) &&
            !open.contains(insert.block)) {
          enter(insert.block, *inner);  // `o` is not used again before it is back on top
          continue;
        }
        const Shown s = shown.value(insert.block);
        o.s.fixed = addHeld(o.s.fixed, mulHeld(s.fixed, insert.copies));
        if (insert.layer == layerZero)
          o.s.onInsertLayer = addHeld(o.s.onInsertLayer, mulHeld(s.onInsertLayer, insert.copies));
        else if (layers.contains(insert.layer))
          o.s.fixed = addHeld(o.s.fixed, mulHeld(s.onInsertLayer, insert.copies));
        ++o.next;
        continue;
      }
      open.remove(o.name);
      shown.insert(o.name, o.s);
      stack.pop_back();
    }
    return shown.value(root);
  };
  qint64 n = 0;
  for (const Insert& insert : inserts_) {
    const Shown s = shownBy(insert.block);
    n = addHeld(n, mulHeld(s.fixed, insert.copies));
    if (layers.contains(insert.layer)) n = addHeld(n, mulHeld(s.onInsertLayer, insert.copies));
  }
  return n;
}

QString groupNameOfLayer(const QString& layer) {
  QString name = layer;
  name.replace(QChar(';'), QChar(','));
  return name;
}

namespace {

// A point's exact coordinates as a key; -0 and +0 compare equal, so they
// are one key.
struct PointKey {
  double x, y;
  bool operator==(const PointKey& o) const { return x == o.x && y == o.y; }
};
struct PointKeyHash {
  size_t operator()(const PointKey& k) const {
    const double x = k.x == 0 ? 0.0 : k.x, y = k.y == 0 ? 0.0 : k.y;
    uint64_t a, b;
    std::memcpy(&a, &x, sizeof a);
    std::memcpy(&b, &y, sizeof b);
    return std::hash<uint64_t>()(a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL));
  }
};

}  // namespace

void checkChosenLayerNames(const QStringList& chosenLayers) {
  for (const QString& layer : chosenLayers)
    if (!plat::fitsCp1252(layer))
      throw plat::Error(
          QStringLiteral("O nome do layer \"%1\" tem caracteres que o arquivo de dados não "
                         "guarda. Dê ao layer, no desenho, um nome sem esses caracteres ou deixe-o "
                         "de fora da importação.")
              .arg(plat::excerpt(layer)));
}

DxfImportSummary importDxfLines(Model& model, const QStringList& chosenLayers,
                                const DxfDrawing& drawing) {
  const std::vector<DxfLine>& lines = drawing.lines;
  const int first = model.ngrp() + 1;
  QHash<QString, int> groupOf;  // the first new group of each layer name
  for (int i = 0; i < chosenLayers.size(); ++i) {
    model.grupos.append({groupNameOfLayer(chosenLayers[i]), 0, 0});
    if (!groupOf.contains(chosenLayers[i])) groupOf.insert(chosenLayers[i], first + i);
  }

  model.nos.clear();
  model.barras.clear();
  model.lmax = 0;
  std::unordered_map<PointKey, int, PointKeyHash> nodeAt;
  nodeAt.reserve(lines.size());
  auto node = [&](double x, double y) {
    auto [it, added] = nodeAt.try_emplace(PointKey{x, y}, model.nnos() + 1);
    if (added) {
      TNo& n = model.nos.append();
      n.x = x;
      n.y = y;
    }
    return it->second;
  };

  DxfImportSummary summary;
  for (const DxfLine& line : lines) {
    const int g = groupOf.value(line.layer, 0);
    if (g == 0) continue;
    if (line.x1 == line.x2 && line.y1 == line.y2) {
      ++summary.skipped;
      continue;
    }
    const int ni = node(line.x1, line.y1);
    const int nf = node(line.x2, line.y2);
    TBar& b = model.barras.append();
    b.noi = ni;
    b.nof = nf;
    b.isec = 1;
    b.igrp = g;
    b.tipel = 1;
    model.barGeometry(model.nbarras());
    ++model.nos[ni].nbar;
    ++model.nos[nf].nbar;
    ++model.grupos[g].nbar;
  }
  model.resizeLoads();
  for (auto& row : model.cargc.rows) std::fill(row.begin(), row.end(), TCargNo{});
  for (auto& row : model.cargd.rows) std::fill(row.begin(), row.end(), 0.0);
  if (model.nsec() >= 1) model.secoes[1].nuti = model.nbarras();
  summary.bars = model.nbarras();
  const QSet<QString> chosen(chosenLayers.cbegin(), chosenLayers.cend());
  summary.paperSpace = drawing.paperSpaceLinesOn(chosen);
  summary.insertedBlock = drawing.blockLinesOn(chosen);
  return summary;
}

QString importNote(const DxfImportSummary& summary) {
  QStringList parts;
  if (summary.skipped > 0)
    parts << QStringLiteral("%1 linha(s) de comprimento nulo ignorada(s)").arg(summary.skipped);
  if (summary.paperSpace > 0)
    parts << QStringLiteral("%1 linha(s) do espaço do papel ignorada(s)").arg(summary.paperSpace);
  if (summary.insertedBlock > 0)
    parts
        << QStringLiteral("%1 linha(s) de blocos inseridos ignorada(s)").arg(summary.insertedBlock);
  return parts.join(QStringLiteral("; "));
}

}  // namespace framelab
