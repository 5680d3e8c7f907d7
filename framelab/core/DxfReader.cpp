#include "framelab/core/DxfReader.h"

#include <QFile>
#include <QHash>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "framelab/core/Model.h"
#include "platform/core/Errors.h"
#include "platform/core/TextFile.h"

namespace framelab {

DxfError::DxfError(const QString& what, int line)
    : plat::Error(QStringLiteral("Arquivo DXF, linha %1: %2").arg(line).arg(what)), line_(line) {}

QByteArray readDxfFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw plat::InOutError(QStringLiteral("Não foi possível abrir o arquivo %1").arg(path));
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw plat::InOutError(QStringLiteral("Erro de leitura no arquivo %1").arg(path));
  return bytes;
}

namespace {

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

  QString text() const {
    const QByteArray bytes = value_.toByteArray();
    return utf8_ ? QString::fromUtf8(bytes) : plat::fromCp1252(bytes);
  }
  // Drawings from version 2007 on hold UTF-8 text; earlier ones the code page.
  void noteVersion(QByteArrayView version) {
    utf8_ = version.trimmed() >= QByteArrayView("AC1021");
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
  bool utf8_ = false;
};

// Moves the reader past the next "0 SECTION / 2 name" pairs and puts the
// section name in `name`; false at the end of the drawing. The header's $ACADVER
// is noted on the way, so text values decode as the drawing wrote them.
bool nextSection(PairReader& r, QByteArray& name) {
  bool inHeader = false, versionNext = false;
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
      if (r.keyword() == "ENDSEC") inHeader = false;
      continue;
    }
    if (inHeader) {
      if (r.code() == 9)
        versionNext = r.keyword() == "$ACADVER";
      else if (versionNext && r.code() == 1) {
        r.noteVersion(r.value());
        versionNext = false;
      }
    }
  }
  return false;
}

}  // namespace

QStringList readDxfLayerNames(const QByteArray& text) {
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
          names.append(r.text());
          inEntry = false;  // one name per entry
        }
      }
    }
    if (inLayerTable)
      throw DxfError(QStringLiteral("o arquivo termina dentro da tabela de layers"), r.line());
  }
  throw DxfError(QStringLiteral("o arquivo não tem tabela de layers"), r.line());
}

std::vector<DxfLine> readDxfLines(const QByteArray& text) {
  PairReader r(text);
  QByteArray section;
  while (nextSection(r, section)) {
    if (section != "ENTITIES") continue;
    std::vector<DxfLine> lines;
    bool inLine = false;
    DxfLine current;
    while (r.next()) {
      if (r.code() == 0) {
        if (inLine) lines.push_back(current);
        inLine = false;
        if (r.keyword() == "ENDSEC") return lines;
        if (r.keyword() == "EOF") break;
        if (r.keyword() == "LINE") {
          inLine = true;
          current = DxfLine{QStringLiteral("0"), 0, 0, 0, 0};  // the defaults of the format
        }
        continue;
      }
      if (!inLine) continue;
      switch (r.code()) {
        case 8:
          current.layer = r.text();
          break;
        case 10:
          current.x1 = r.number();
          break;
        case 20:
          current.y1 = r.number();
          break;
        case 11:
          current.x2 = r.number();
          break;
        case 21:
          current.y2 = r.number();
          break;
        default:
          break;
      }
    }
    throw DxfError(QStringLiteral("o arquivo termina dentro da seção ENTITIES"), r.line());
  }
  throw DxfError(QStringLiteral("o arquivo não tem seção ENTITIES"), r.line());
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

DxfImportSummary importDxfLines(Model& model, const QStringList& chosenLayers,
                                const std::vector<DxfLine>& lines) {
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
  return summary;
}

}  // namespace framelab
