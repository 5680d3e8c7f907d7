#pragma once

// Small sections typed as the point table would hold them, the example's
// loads, and the number formats the result fields show.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

#include "platform/core/Numbers.h"
#include "sectionlab/core/SectionCalc.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace sectionlab::testing {

// Computations that format numbers, with the point as decimal separator.
class ComPonto : public ::testing::Test {
 protected:
  void SetUp() override { plat::setDecimalSeparator(QChar('.')); }
};

inline QString f2(double v) {
  return plat::FormatFloat(QStringLiteral("0.00"), v);
}
inline QString f3(double v) {
  return plat::FormatFloat(QStringLiteral("0.000"), v);
}

// Rows of a table, header row 0 left empty: each row a list of cell texts.
inline Celula tabela(std::vector<QStringList> linhas) {
  return [linhas = std::move(linhas)](int col, int row) -> QString {
    if (row < 1 || row > static_cast<int>(linhas.size())) return {};
    const QStringList& l = linhas[row - 1];
    return col < l.size() ? l[col] : QString();
  };
}

// A walk of the given rows, numbered 1..n in order: x, y, ox, oy, tipo, local.
inline Secao secao(const std::vector<QStringList>& pontos) {
  std::vector<QStringList> linhas;
  int k = 0;
  for (const QStringList& p : pontos) linhas.push_back(QStringList{QString::number(++k)} + p);
  Secao s;
  s.npontos = k;
  lePontos(tabela(linhas), k, s);
  return s;
}

inline Secao exemplo() {
  return secao({{"1", "1", "0", "0", "r", "e"},
                {"2", "3", "3", "3", "c", "i"},
                {"3", "4", "3", "3", "c", "i"},
                {"4", "3", "3", "3", "c", "i"},
                {"3", "2", "3", "3", "c", "i"},
                {"2", "3", "0", "0", "r", "i"},
                {"1", "1", "0", "0", "r", "e"},
                {"7", "1", "0", "0", "r", "e"},
                {"1", "7", "0", "0", "r", "e"}});
}

// Outer polygon of straight edges, in the order given.
inline Secao poligono(const std::vector<std::pair<double, double>>& cantos) {
  std::vector<QStringList> p;
  for (auto [x, y] : cantos)
    p.push_back({QString::number(x), QString::number(y), "0", "0", "r", "e"});
  return secao(p);
}

// 2 x 4 rectangle from the origin, counter-clockwise.
inline Secao retangulo() {
  return poligono({{0, 0}, {2, 0}, {2, 4}, {0, 4}});
}

// L of two 4 x 1 legs meeting at the origin.
inline Secao secaoL() {
  return poligono({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
}

// Channel: a 6 x 6 square with a 4 x 5 recess from the top, whose two
// concave corners (5, 1) and (1, 1) follow one another.
inline Secao canal() {
  return poligono({{0, 0}, {6, 0}, {6, 6}, {5, 6}, {5, 1}, {1, 1}, {1, 6}, {0, 6}});
}

// Circle of radius 2 about (5, 5) as four quarter arcs.
inline Secao circulo() {
  return secao({{"7", "5", "5", "5", "c", "e"},
                {"5", "7", "5", "5", "c", "e"},
                {"3", "5", "5", "5", "c", "e"},
                {"5", "3", "5", "5", "c", "e"}});
}

// Upper half of that circle, closed by its diameter.
inline Secao meioDisco() {
  return secao({{"7", "5", "5", "5", "c", "e"},
                {"5", "7", "5", "5", "c", "e"},
                {"3", "5", "5", "5", "r", "e"}});
}

// The example's moment of 100 at 180 degrees and force of 100 at (4, 4).
inline Esforcos esforcosDoExemplo(const Propriedades& pr) {
  Esforcos e = somaMomentos(leMomentos(tabela({{"1", "100", "180"}}), 1), 1);
  somaForcas(e, leForcas(tabela({{"1", "100", "4", "4"}}), 1), 1, pr);
  return e;
}

// A single normal force of 1 at section point (ey, ez) of pr.
inline Esforcos forcaUnitariaEm(const Propriedades& pr, double ey, double ez) {
  Esforcos e;
  somaForcas(e,
             leForcas(tabela({{"1", "1", QString::number(pr.xc - ey, 'g', 17),
                               QString::number(pr.yc - ez, 'g', 17)}}),
                      1),
             1, pr);
  return e;
}

}  // namespace sectionlab::testing
