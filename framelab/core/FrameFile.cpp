#include "framelab/core/FrameFile.h"

#include <QList>
#include <cmath>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"
#include "platform/core/TextFile.h"

namespace framelab {
namespace {

// ---------------------------------------------------------------- writing

// One record line: the record number, then each field, every one followed by ";".
class RecordLine {
 public:
  RecordLine(int number, QChar separator) : sep_(separator) { add(number); }

  RecordLine& add(int v) {
    text_ += plat::IntToStr(v);
    text_ += ';';
    return *this;
  }
  // Not a number or infinite: the reader could not take the text back. Every
  // other real is written so that it reads back. `what` names the value for
  // the message and is only called when one is refused, since the files run
  // to hundreds of thousands of values.
  template <class What>
  RecordLine& add(double v, const What& what) {
    if (!std::isfinite(v))
      throw KvxFormatError(
          QStringLiteral("O modelo não pode ser salvo: %1 tem o valor %2, que não pode ser lido "
                         "de volta.")
              .arg(what(), plat::FloatToStr(v, sep_)));
    plat::appendFloat(text_, v, sep_);
    text_ += ';';
    return *this;
  }
  // A ";" would split the name on reading; a CR or an LF would end the line
  // and character 26 the whole file. A character outside the code page would
  // be written as "?" without a word. The dialogs and the import refuse such
  // names where they enter, and this keeps any other way from writing one.
  // The length is not bounded here: a long name read from a file is saved
  // back as it came.
  RecordLine& addName(const QString& name, const QString& what) {
    const auto refuse = [&](const QString& fault) {
      return KvxFormatError(QStringLiteral("O modelo não pode ser salvo: o nome \"%1\" (%2) %3.")
                                .arg(plat::excerpt(name), what, fault));
    };
    for (const QChar c : name)
      if (c == ';' || c == '\r' || c == '\n' || c.unicode() == 26)
        throw refuse(c == ';' ? QStringLiteral("contém \";\"")
                              : QStringLiteral("contém um caractere de controle"));
    const QString outside = firstCharacterOutsideCp1252(name);
    if (!outside.isEmpty())
      throw refuse(
          QStringLiteral("contém o caractere %1, que o arquivo de dados não guarda").arg(outside));
    text_ += name;
    text_ += ';';
    return *this;
  }
  const QString& text() const { return text_; }

 private:
  QChar sep_;
  QString text_;
};

void writeModel(plat::TextFileWriter& out, const Model& m, QChar sep) {
  out.writeLine(QStringLiteral("Grid;x;y;"));
  for (int k = 1; k <= m.npgrid(); ++k) {
    const auto what = [k] { return QStringLiteral("ponto %1 do grid").arg(k); };
    out.writeLine(RecordLine(k, sep).add(m.pgrid[k].x, what).add(m.pgrid[k].y, what).text());
  }
  out.writeLine();

  out.writeLine(QStringLiteral("No;x;y;nbar;vinc;angvinc;"));
  for (int k = 1; k <= m.nnos(); ++k) {
    const TNo& n = m.nos[k];
    const auto what = [k] { return QStringLiteral("nó %1").arg(k); };
    out.writeLine(RecordLine(k, sep)
                      .add(n.x, what)
                      .add(n.y, what)
                      .add(n.nbar)
                      .add(n.vinc)
                      .add(n.angvinc, what)
                      .text());
  }
  out.writeLine();

  out.writeLine(QStringLiteral("Bar;noi;nof;isec;igrp;tipel;"));
  for (int k = 1; k <= m.nbarras(); ++k) {
    const TBar& b = m.barras[k];
    out.writeLine(
        RecordLine(k, sep).add(b.noi).add(b.nof).add(b.isec).add(b.igrp).add(b.tipel).text());
  }
  out.writeLine();

  out.writeLine(QStringLiteral("Mat;nome;els;pesp;nuti;"));
  for (int k = 1; k <= m.nmat(); ++k) {
    const TMat& t = m.materiais[k];
    const auto what = [k] { return QStringLiteral("material %1").arg(k); };
    out.writeLine(RecordLine(k, sep)
                      .addName(t.nome, what())
                      .add(t.els, what)
                      .add(t.pesp, what)
                      .add(t.nuti)
                      .text());
  }
  out.writeLine();

  out.writeLine(QStringLiteral("Sec;nome;imat;nuti;are;ine;"));
  for (int k = 1; k <= m.nsec(); ++k) {
    const TSec& s = m.secoes[k];
    const auto what = [k] { return QStringLiteral("seção %1").arg(k); };
    out.writeLine(RecordLine(k, sep)
                      .addName(s.nome, what())
                      .add(s.imat)
                      .add(s.nuti)
                      .add(s.are, what)
                      .add(s.ine, what)
                      .text());
  }
  out.writeLine();

  out.writeLine(QStringLiteral("Grp;nome;nno;nbar;"));
  for (int k = 1; k <= m.ngrp(); ++k) {
    const TGrp& g = m.grupos[k];
    out.writeLine(RecordLine(k, sep)
                      .addName(g.nome, QStringLiteral("grupo %1").arg(k))
                      .add(g.nno)
                      .add(g.nbar)
                      .text());
  }
  out.writeLine();

  out.writeLine(QStringLiteral("Carg;nome;nno;nbar;"));
  out.writeLine(QStringLiteral("cargpp;%1;").arg(m.cargpp));
  for (int k = 1; k <= m.ncarg(); ++k) {
    const TCarg& c = m.carregamentos[k];
    out.writeLine(RecordLine(k, sep)
                      .addName(c.nome, QStringLiteral("carregamento %1").arg(k))
                      .add(c.nno)
                      .add(c.nbar)
                      .text());
  }
  out.writeLine();

  // A load table smaller than the counts say writes zero loads.
  out.writeLine(QStringLiteral("CargNo;px;py;mz;"));
  for (int n = 1; n <= m.nnos(); ++n) {
    RecordLine line(n, sep);
    for (int c = 1; c <= m.ncarg(); ++c) {
      const TCargNo p = m.nodalLoad(n, c);
      const auto what = [n, c] {
        return QStringLiteral("carga do nó %1 no carregamento %2").arg(n).arg(c);
      };
      line.add(p.px, what).add(p.py, what).add(p.mz, what);
    }
    out.writeLine(line.text());
  }
  out.writeLine();

  out.writeLine(QStringLiteral("CargBar;qy;"));
  for (int b = 1; b <= m.nbarras(); ++b) {
    RecordLine line(b, sep);
    for (int c = 1; c <= m.ncarg(); ++c)
      line.add(m.barLoad(b, c), [b, c] {
        return QStringLiteral("carga da barra %1 no carregamento %2").arg(b).arg(c);
      });
    out.writeLine(line.text());
  }
  out.writeLine();
}

// ---------------------------------------------------------------- reading

[[noreturn]] void fail(int line, const QString& what) {
  throw KvxFormatError(
      QStringLiteral("Arquivo de dados inválido, linha %1: %2.").arg(line).arg(what));
}

// The fields of one record line, each ended by ";"; the record number is
// field 0 and is never converted.
class Record {
 public:
  // Takes the first `needed` fields (the record number included) and ignores
  // anything after the last of them.
  Record(const QString& text, int needed, int line, const QString& section, QChar sep)
      : line_(line), sep_(sep) {
    fields_.reserve(static_cast<size_t>(needed));
    qsizetype from = 0;
    while (static_cast<int>(fields_.size()) < needed) {
      const qsizetype end = text.indexOf(';', from);
      if (end < 0) {
        if (from < text.size())
          fail(line, QStringLiteral("o campo %1 da seção %2 não termina com \";\"")
                         .arg(fields_.size() + 1)
                         .arg(section));
        fail(line, QStringLiteral("a seção %1 precisa de %2 campos por linha e a linha tem %3")
                       .arg(section)
                       .arg(needed)
                       .arg(fields_.size()));
      }
      fields_.push_back(text.mid(from, end - from));
      from = end + 1;
    }
  }

  // Of any length: the line, and so the file, bounds it.
  const QString& name(int i) const { return field(i); }

  int integer(int i) const {
    return converted([&] { return plat::StrToInt(field(i)); });
  }

  double real(int i) const {
    return converted([&] { return plat::StrToFloat(field(i), sep_); });
  }

 private:
  // A field that does not convert: the message names the line first.
  template <class Convert>
  auto converted(Convert convert) const -> decltype(convert()) {
    try {
      return convert();
    } catch (const plat::ConvertError& e) {
      throw plat::ConvertError(QStringLiteral("Linha %1: %2").arg(line_).arg(e.message()));
    }
  }

  const QString& field(int i) const { return fields_[static_cast<size_t>(i)]; }

  std::vector<QString> fields_;
  int line_;
  QChar sep_;
};

class KvxReader {
 public:
  KvxReader(plat::TextFileReader in, QChar sep) : in_(std::move(in)), sep_(sep) {}

  Model read() {
    Model m;
    m.materiais.clear();
    m.secoes.clear();
    m.grupos.clear();
    m.carregamentos.clear();

    section(QStringLiteral("Grid"), 3, [&](const Record& r, int) {
      m.pgrid.append({r.real(1), r.real(2)});
    });
    m.gridvis = m.npgrid() > 0;

    section(QStringLiteral("No"), 6, [&](const Record& r, int line) {
      TNo n;
      n.x = r.real(1);
      n.y = r.real(2);
      n.nbar = r.integer(3);
      n.vinc = r.integer(4);
      n.angvinc = r.real(5);
      if (n.vinc < 0 || n.vinc > 3)
        fail(line, QStringLiteral("o tipo de apoio (vinc) %1 não está entre 0 e 3").arg(n.vinc));
      if (n.angvinc != 0 && n.angvinc != 90 && n.angvinc != -90 && n.angvinc != 180)
        fail(line, QStringLiteral("o ângulo do apoio (angvinc) %1 não é 0, 90, -90 nem 180")
                       .arg(plat::FloatToStr(n.angvinc, sep_)));
      m.nos.append(n);
    });

    // Sections and groups come later in the file: their numbers are checked
    // once those tables are read.
    std::vector<int> barLines(1);
    section(QStringLiteral("Bar"), 6, [&](const Record& r, int line) {
      TBar b;
      b.noi = r.integer(1);
      b.nof = r.integer(2);
      b.isec = r.integer(3);
      b.igrp = r.integer(4);
      b.tipel = r.integer(5);
      inTable(line, b.noi, m.nnos(), QStringLiteral("o nó inicial (noi)"), QStringLiteral("nós"));
      inTable(line, b.nof, m.nnos(), QStringLiteral("o nó final (nof)"), QStringLiteral("nós"));
      if (b.tipel < 1 || b.tipel > 4)
        fail(line, QStringLiteral("o tipo de barra (tipel) %1 não está entre 1 e 4").arg(b.tipel));
      m.barras.append(b);
      barLines.push_back(line);
    });
    for (int k = 1; k <= m.nbarras(); ++k) m.barGeometry(k);

    int end = section(QStringLiteral("Mat"), 5, [&](const Record& r, int) {
      m.materiais.append({r.name(1), r.real(2), r.real(3), r.integer(4)});
    });
    firstEntry(end, m.nmat(), QStringLiteral("Mat"), QStringLiteral("o material 1"));

    end = section(QStringLiteral("Sec"), 6, [&](const Record& r, int line) {
      TSec s{r.name(1), r.integer(2), r.integer(3), r.real(4), r.real(5)};
      inTable(line, s.imat, m.nmat(), QStringLiteral("o material (imat)"),
              QStringLiteral("materiais"));
      m.secoes.append(s);
    });
    firstEntry(end, m.nsec(), QStringLiteral("Sec"), QStringLiteral("a seção 1"));
    for (int k = 1; k <= m.nbarras(); ++k)
      inTable(barLines[static_cast<size_t>(k)], m.barras[k].isec, m.nsec(),
              QStringLiteral("a seção (isec)"), QStringLiteral("seções"));

    end = section(QStringLiteral("Grp"), 4, [&](const Record& r, int) {
      m.grupos.append({r.name(1), r.integer(2), r.integer(3)});
    });
    firstEntry(end, m.ngrp(), QStringLiteral("Grp"), QStringLiteral("o grupo 1"));
    for (int k = 1; k <= m.nbarras(); ++k)
      inTable(barLines[static_cast<size_t>(k)], m.barras[k].igrp, m.ngrp(),
              QStringLiteral("o grupo (igrp)"), QStringLiteral("grupos"));

    int cargppLine = 0;
    end = section(
        QStringLiteral("Carg"), 4,
        [&](const Record& r, int) {
          m.carregamentos.append({r.name(1), r.integer(2), r.integer(3)});
        },
        [&]() {
          const QString text = nextLine(QStringLiteral("Carg"));
          cargppLine = in_.lineNumber();
          if (text.isEmpty() || text.section(';', 0, 0) != QStringLiteral("cargpp"))
            fail(cargppLine,
                 QStringLiteral("falta a linha cargpp depois do cabeçalho da seção Carg"));
          m.cargpp = Record(text, 2, cargppLine, QStringLiteral("Carg"), sep_).integer(1);
        });
    firstEntry(end, m.ncarg(), QStringLiteral("Carg"), QStringLiteral("o carregamento 1"));
    if (m.cargpp != -1 && (m.cargpp < 1 || m.cargpp > m.ncarg()))
      fail(cargppLine, QStringLiteral("o carregamento do peso próprio (cargpp) %1 não é -1 nem "
                                      "está entre 1 e %2")
                           .arg(m.cargpp)
                           .arg(m.ncarg()));

    const int ncarg = m.ncarg();
    m.cargc.rows.assign(static_cast<size_t>(m.nnos() + 1),
                        std::vector<TCargNo>(static_cast<size_t>(ncarg + 1)));
    m.cargd.rows.assign(static_cast<size_t>(m.nbarras() + 1),
                        std::vector<double>(static_cast<size_t>(ncarg + 1)));

    int row = 0;
    section(QStringLiteral("CargNo"), 1 + 3 * ncarg, [&](const Record& r, int line) {
      if (++row > m.nnos())
        fail(line, QStringLiteral("a seção CargNo tem mais linhas que os %1 nós").arg(m.nnos()));
      for (int c = 1; c <= ncarg; ++c)
        m.cargc[row][c] = {r.real(3 * c - 2), r.real(3 * c - 1), r.real(3 * c)};
    });

    row = 0;
    section(QStringLiteral("CargBar"), 1 + ncarg, [&](const Record& r, int line) {
      if (++row > m.nbarras())
        fail(line,
             QStringLiteral("a seção CargBar tem mais linhas que as %1 barras").arg(m.nbarras()));
      for (int c = 1; c <= ncarg; ++c) m.cargd[row][c] = r.real(c);
    });
    return m;
  }

 private:
  // Reads the header line (not compared with anything), the optional line
  // that follows it, then record lines up to the empty line that closes the
  // section. Returns the number of that empty line.
  template <class OnRecord, class AfterHeader = void (*)()>
  int section(
      const QString& name, int needed, OnRecord onRecord, AfterHeader afterHeader = [] {}) {
    if (in_.eof()) truncatedBefore(name);
    in_.readLine();
    afterHeader();
    for (;;) {
      const QString text = nextLine(name);
      const int line = in_.lineNumber();
      if (text.isEmpty()) return line;
      onRecord(Record(text, needed, line, name, sep_), line);
    }
  }

  // The writer closes every section with an empty line, the last one too, so
  // a file that ends before that line was cut short: read on, it would come
  // up with fewer load cases, or none of its loads, without a word.
  QString nextLine(const QString& section) {
    if (in_.eof())
      fail(in_.lineNumber(),
           QStringLiteral("o arquivo termina aqui, antes da linha vazia que fecha a seção %1")
               .arg(section));
    return in_.readLine();
  }

  [[noreturn]] void truncatedBefore(const QString& section) const {
    if (in_.lineNumber() == 0)
      throw KvxFormatError(QStringLiteral("Arquivo de dados inválido: o arquivo está vazio."));
    fail(in_.lineNumber(),
         QStringLiteral("o arquivo termina aqui, antes da seção %1").arg(section));
  }

  static void inTable(int line, int number, int count, const QString& what, const QString& table) {
    if (number < 1 || number > count)
      fail(line, QStringLiteral("%1 %2 não está na tabela de %3 (1 a %4)")
                     .arg(what)
                     .arg(number)
                     .arg(table)
                     .arg(count));
  }

  static void firstEntry(int line, int count, const QString& section, const QString& entry) {
    if (count < 1) fail(line, QStringLiteral("a seção %1 não tem %2").arg(section, entry));
  }

  plat::TextFileReader in_;
  QChar sep_;
};

}  // namespace

QString firstCharacterOutsideCp1252(const QString& name) {
  // The whole name at once first: taking each character apart costs a
  // hundred times as much, seconds for a name of megabytes read from a file.
  if (plat::fitsCp1252(name)) return {};
  for (const char32_t u : name.toUcs4()) {
    const QString c = QString::fromUcs4(&u, 1);
    if (!plat::fitsCp1252(c))
      return QStringLiteral("\"%1\" (U+%2)")
          .arg(c,
               QStringLiteral("%1").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0')).toUpper());
  }
  return {};
}

QByteArray writeKvx(const Model& model, QChar separator) {
  plat::TextFileWriter out;
  writeModel(out, model, separator);
  return out.bytes();
}

void saveKvx(const Model& model, const QString& path, QChar separator) {
  plat::TextFileWriter out;
  writeModel(out, model, separator);
  out.saveTo(path);
}

Model readKvx(const QByteArray& bytes, QChar separator) {
  return KvxReader(plat::TextFileReader::fromBytes(bytes), separator).read();
}

Model loadKvx(const QString& path, QChar separator) {
  return KvxReader(plat::TextFileReader(path), separator).read();
}

}  // namespace framelab
