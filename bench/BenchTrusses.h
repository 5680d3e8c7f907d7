#pragma once

// The trusses the truss benchmarks run on, typed straight into table rows.
#include <QStringList>
#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <tuple>
#include <vector>

#include "platform/core/Numbers.h"
#include "trusslab/core/TrussSolver.h"

namespace benchtrusses {

inline QStringList cells(std::initializer_list<QString> texts) {
  return QStringList(texts);
}

// A braced lattice of nx x ny nodes 2 m apart, steel bars of 10 to 30 cm²:
// a grid of square panels, each with one diagonal turned the other way from
// its neighbours', pinned at one bottom corner and on a roller at the other,
// every top node loaded. With `scrambled`, node k of the plain numbering is
// numbered number[k] and its row is that number's, as a user who numbered
// the nodes by hand would type.
inline trusslab::TrussTables lattice(int nx, int ny, bool scrambled) {
  plat::setDecimalSeparator(QLatin1Char('.'));
  const int n = nx * ny;
  std::vector<int> number(n);
  std::iota(number.begin(), number.end(), 1);
  if (scrambled) std::shuffle(number.begin(), number.end(), std::mt19937(20261214));
  auto node = [&](int c, int r) { return number[r * nx + c]; };

  trusslab::TrussTables t;
  t.nodes.resize(n);
  for (int r = 0; r < ny; ++r)
    for (int c = 0; c < nx; ++c) {
      const int k = node(c, r);
      t.nodes[k - 1] = cells({QString::number(k), QString::number(2 * c), QString::number(2 * r),
                              QStringLiteral("0"), r == ny - 1 ? "-10" : QStringLiteral("0")});
    }
  auto bar = [&](int i, int j, const char* area) {
    t.bars << cells({QString::number(t.bars.size() + 1), QString::number(i), QString::number(j),
                     QStringLiteral("205000000"), QLatin1String(area)});
  };
  for (int r = 0; r < ny; ++r)
    for (int c = 0; c < nx; ++c) {
      if (c + 1 < nx) bar(node(c, r), node(c + 1, r), "0.003");
      if (r + 1 < ny) bar(node(c, r), node(c, r + 1), "0.002");
      if (c + 1 < nx && r + 1 < ny) {
        if ((c + r) % 2 == 0)
          bar(node(c, r), node(c + 1, r + 1), "0.001");
        else
          bar(node(c + 1, r), node(c, r + 1), "0.001");
      }
    }
  t.supports << cells({QString::number(node(0, 0)), QStringLiteral("FH")})
             << cells({QString::number(node(nx - 1, 0)), QStringLiteral("MH")});
  return t;
}

// Each lattice built once.
inline const trusslab::TrussTables& cachedLattice(int nx, int ny, bool scrambled) {
  static std::map<std::tuple<int, int, bool>, trusslab::TrussTables> lattices;
  const auto key = std::make_tuple(nx, ny, scrambled);
  auto it = lattices.find(key);
  if (it == lattices.end()) it = lattices.emplace(key, lattice(nx, ny, scrambled)).first;
  return it->second;
}

}  // namespace benchtrusses
