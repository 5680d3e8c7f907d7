#pragma once

// Trusses whose forces and displacements are known in closed form, each
// with its answer computed apart from the solver: by the method of joints or
// of sections, and the displacements by the unit-load method, summed in
// long double.
#include <QStringList>
#include <cmath>
#include <vector>

#include "TrussFixtures.h"

namespace trusslab::testing {

inline QString number(long double x) {
  return QString::number(double(x), 'g', 17);
}

// Two bars meeting at right angles at a hub: node 1 (0, 0) and node 2 (7, 1)
// pinned, hub 3 at (3, 4) carrying 10 downwards; bar 1 runs from 1 to the
// hub along (3, 4) / 5, bar 2 from 2 to the hub along (-4, 3) / 5, both 5
// long, E = 1000, areas a1 and a2. The joint at the hub gives -8 in bar 1
// and -6 in bar 2 whatever the areas; the hub moves by each bar's shortening
// N L / E A along that bar, the two directions being at right angles.
struct Hub {
  TrussTables tables;
  long double force[3] = {0, -8, -6};
  long double dx = 0, dy = 0;  // of the hub
  // Reactions of node 1 and node 2: each balances its bar's push.
  long double rx[3] = {0, 4.8L, -4.8L}, ry[3] = {0, 6.4L, 3.6L};
};

inline Hub hub(long double a1, long double a2) {
  Hub h;
  h.tables.bars = {QStringList{"1", "1", "3", "1000", number(a1)},
                   QStringList{"2", "2", "3", "1000", number(a2)}};
  h.tables.nodes = rows({"1 0 0 0 0", "2 7 1 0 0", "3 3 4 0 -10"});
  h.tables.supports = rows({"1 FH", "2 FV"});
  const long double stretch1 = h.force[1] * 5 / (1000 * a1);
  const long double stretch2 = h.force[2] * 5 / (1000 * a2);
  h.dx = stretch1 * 0.6L - stretch2 * 0.8L;
  h.dy = stretch1 * 0.8L + stretch2 * 0.6L;
  return h;
}

// A Pratt truss of `panels` panels (an even number) `width` wide and
// `height` high: bottom node k at (k width, 0) numbered k + 1, top node k
// above it numbered panels + 2 + k; bars go bottom chord, top chord,
// verticals, then diagonals falling towards midspan; pinned at the left
// bottom corner, on a roller at the right one, 10 hanging from every inner
// bottom node; E = 1000 and every area 1 but those in `areas` (bar number,
// area).
struct Pratt {
  TrussTables tables;
  std::vector<long double> force;  // exact, by bar
  long double sag = 0;             // exact downward displacement at midspan
};

inline Pratt pratt(int panels, long double width, long double height,
                   std::vector<std::pair<int, long double>> areas = {}) {
  Pratt p;
  TrussTables& t = p.tables;
  auto bottom = [&](int k) { return 1 + k; };
  auto top = [&](int k) { return panels + 2 + k; };
  for (int upper = 0; upper <= 1; ++upper)
    for (int k = 0; k <= panels; ++k) {
      const bool loaded = upper == 0 && k > 0 && k < panels;
      t.nodes << QStringList{QString::number(upper ? top(k) : bottom(k)), number(width * k),
                             upper ? number(height) : QStringLiteral("0"), QStringLiteral("0"),
                             loaded ? QStringLiteral("-10") : QStringLiteral("0")};
    }
  std::vector<long double> length(1), area(1);
  auto bar = [&](int i, int j, long double L) {
    t.bars << QStringList{QString::number(t.bars.size() + 1), QString::number(i),
                          QString::number(j), QStringLiteral("1000"), QStringLiteral("1")};
    length.push_back(L);
    area.push_back(1);
  };
  const long double diagonal = std::sqrt(width * width + height * height);
  for (int k = 1; k <= panels; ++k) bar(bottom(k - 1), bottom(k), width);
  for (int k = 1; k <= panels; ++k) bar(top(k - 1), top(k), width);
  for (int k = 0; k <= panels; ++k) bar(bottom(k), top(k), height);
  for (int k = 1; k <= panels; ++k)
    k <= panels / 2 ? bar(top(k - 1), bottom(k), diagonal) : bar(bottom(k - 1), top(k), diagonal);
  for (const auto& [b, a] : areas) {
    t.bars[b - 1][4] = number(a);
    area[b] = a;
  }
  t.supports = {QStringList{QString::number(bottom(0)), QStringLiteral("FH")},
                QStringList{QString::number(bottom(panels)), QStringLiteral("MH")}};

  // Forces of downward loads P[k] at the bottom nodes, by sections: a chord
  // balances the beam moment M about the node where the other two cut bars
  // meet, a diagonal the shear V of its panel, and a vertical the diagonal
  // that reaches its top node.
  auto forces = [&](const std::vector<long double>& P) {
    long double left = 0;
    for (int k = 0; k <= panels; ++k) left += P[k] * (panels - k) / panels;
    std::vector<long double> M(panels + 1), V(panels + 2, 0);
    for (int k = 0; k <= panels; ++k) {
      M[k] = left * k * width;
      for (int j = 0; j < k; ++j) M[k] -= P[j] * (k - j) * width;
    }
    for (int k = 1; k <= panels; ++k) {
      V[k] = left;
      for (int j = 0; j < k; ++j) V[k] -= P[j];
    }
    std::vector<long double> N(t.bars.size() + 1, 0);
    const int mid = panels / 2;
    for (int k = 1; k <= panels; ++k) {
      const bool leftHalf = k <= mid;
      N[k] = (leftHalf ? M[k - 1] : M[k]) / height;            // bottom chord
      N[panels + k] = -(leftHalf ? M[k] : M[k - 1]) / height;  // top chord
      N[3 * panels + 1 + k] = (leftHalf ? 1 : -1) * V[k] * diagonal / height;
    }
    for (int k = 0; k <= panels; ++k)  // verticals: the diagonal at the top
      N[2 * panels + 1 + k] = k < mid ? -V[k + 1] : k > mid ? V[k] : 0;
    return N;
  };
  std::vector<long double> loads(panels + 1, 0), unit(panels + 1, 0);
  for (int k = 1; k < panels; ++k) loads[k] = 10;
  unit[panels / 2] = 1;
  p.force = forces(loads);
  const std::vector<long double> n = forces(unit);
  for (size_t b = 1; b < p.force.size(); ++b)
    p.sag += p.force[b] * n[b] * length[b] / (1000 * area[b]);
  return p;
}

}  // namespace trusslab::testing
