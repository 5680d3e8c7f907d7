#pragma once

#include <QStringList>

#include "trusslab/core/TrussSolver.h"

namespace trusslab::testing {

// Builds tables row by row, each row written as its cells joined by blanks,
// so a fixture reads like the screen.
inline QVector<QStringList> rows(std::initializer_list<const char*> lines) {
  QVector<QStringList> out;
  for (const char* line : lines) out << QString::fromUtf8(line).split(QLatin1Char(' '));
  return out;
}

inline TrussCounts countsOf(const TrussTables& t) {
  return TrussCounts{int(t.bars.size()), int(t.nodes.size()), int(t.supports.size())};
}

// Nodes 1 (0, 0) and 2 (2, 0), a 10 pull on node 2, one bar E A = 1000,
// pin at 1 and roller at 2: k = 500 and the only free equation moves 0.02.
inline TrussTables oneBar() {
  TrussTables t;
  t.bars = rows({"1 1 2 1000 1"});
  t.nodes = rows({"1 0 0 0 0", "2 2 0 10 0"});
  t.supports = rows({"1 FH", "2 MH"});
  return t;
}

// A 3-4-5 triangle: span 8, apex (4, 3) carrying 10 downwards, pin at 1,
// roller at 2. By the method of joints each rafter carries -25/3 and the tie
// +20/3; each support takes 5 upwards.
inline TrussTables triangle() {
  TrussTables t;
  t.bars = rows({"1 1 2 1000 1", "2 1 3 1000 1", "3 2 3 1000 1"});
  t.nodes = rows({"1 0 0 0 0", "2 8 0 0 0", "3 4 3 0 -10"});
  t.supports = rows({"1 FH", "2 MH"});
  return t;
}

}  // namespace trusslab::testing
