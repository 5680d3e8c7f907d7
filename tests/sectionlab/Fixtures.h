#pragma once

// Small sections typed as the point table would hold them.

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

#include "sectionlab/SectionCalc.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace sectionlab::testing {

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

}  // namespace sectionlab::testing
