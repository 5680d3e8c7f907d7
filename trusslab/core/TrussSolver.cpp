#include "trusslab/core/TrussSolver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/core/Errors.h"
#include "platform/core/FloatChecks.h"
#include "platform/core/Numbers.h"
#include "trusslab/core/SparseCholesky.h"

namespace trusslab {

QString TrussTables::at(const QVector<QStringList>& rows, int col, int row) {
  if (row < 1 || row > rows.size()) return {};
  const QStringList& cells = rows[row - 1];
  if (col < 1 || col > cells.size()) return {};
  return cells[col - 1];
}

namespace {

// The codes in the order of the digits the data file stores, each with the
// four letter-case forms a table cell may hold, the upper-case one first.
const struct {
  SupportCode code;
  const char* forms[4];
} supportCodes[] = {{SupportCode::MH, {"MH", "mh", "mH", "Mh"}},
                    {SupportCode::MV, {"MV", "mv", "mV", "Mv"}},
                    {SupportCode::FH, {"FH", "Fh", "fH", "fh"}},
                    {SupportCode::FV, {"FV", "Fv", "fV", "fv"}}};

}  // namespace

SupportCode supportCodeOf(const QString& cell) {
  for (const auto& entry : supportCodes)
    for (const char* form : entry.forms)
      if (cell == QLatin1String(form)) return entry.code;
  return SupportCode::None;
}

QString supportCodeText(SupportCode code) {
  const int digit = supportCodeDigit(code);
  return digit < 0 ? QString() : QString::fromLatin1(supportCodes[digit].forms[0]);
}

int supportCodeDigit(SupportCode code) {
  for (int d = 0; d < 4; ++d)
    if (supportCodes[d].code == code) return d;
  return -1;
}

SupportCode supportCodeOfDigit(int digit) {
  return digit >= 0 && digit < 4 ? supportCodes[digit].code : SupportCode::None;
}

double CompBarra(double xi, double yi, double xj, double yj) {
  return std::sqrt((xj - xi) * (xj - xi) + (yj - yi) * (yj - yi));
}

double AnguloBarra(double xi, double yi, double xj, double yj) {
  const double dx = xj - xi;
  const double dy = yj - yi;
  if (dx == 0 && dy > 0) return std::numbers::pi / 2;
  if (dx == 0 && dy < 0) return -std::numbers::pi / 2;
  return std::atan(plat::checkedDiv(dy, dx));
}

namespace {

template <class T>
T element(const std::vector<T>& v, int i) {
  return i >= 1 && i < int(v.size()) ? v[i] : T{};
}

QString rowError(const QString& what, int row, const QString& detail) {
  return QStringLiteral("%1 da linha %2: %3").arg(what).arg(row).arg(detail);
}

void checkNodeNumber(const QString& what, int row, int n, int numnos) {
  if (n < 1 || n > numnos)
    throw plat::Error(rowError(
        what, row, QStringLiteral("o nó %1 está fora do intervalo de 1 a %2.").arg(n).arg(numnos)));
}

struct BarEnds {
  BarNodeRows ends;
  double E = 0, A = 0;
};

}  // namespace

NodeRows::NodeRows(const TrussTables& tables, int numnos)
    : tables_(tables), numnos_(std::max(numnos, 0)), rowOfNumber_(numnos_ + 1, 0) {
  for (int r = 1; r <= numnos_; ++r) {
    const int number = plat::StrToInt(tables.node(1, r));
    if (number >= 1 && number <= numnos_) rowOfNumber_[number] = r;
  }
}

int NodeRows::rowOf(int number) const {
  return number >= 1 && number <= numnos_ ? rowOfNumber_[number] : 0;
}

BarNodeRows NodeRows::ends(int b, int i, int j) const {
  for (int end : {i, j}) checkNodeNumber(QStringLiteral("Barra"), b, end, numnos_);
  BarNodeRows rows{i, j, rowOf(i), rowOf(j)};
  for (int end : {i, j})
    if (rowOf(end) == 0)
      throw plat::Error(
          rowError(QStringLiteral("Barra"), b,
                   QStringLiteral("nenhuma linha da tabela de nós tem o nó %1.").arg(end)));
  return rows;
}

BarNodeRows NodeRows::barRows(int b) const {
  const int i = plat::StrToInt(tables_.bar(2, b));
  const int j = plat::StrToInt(tables_.bar(3, b));
  return ends(b, i, j);
}

double TrussResults::carga(int eq) const {
  return element(cargas, eq);
}
double TrussResults::esforco(int b) const {
  return element(esforcos, b);
}
TDeslNo TrussResults::desl(int n) const {
  return element(deslnos, n);
}
TApoio TrussResults::apoio(int s) const {
  return element(apoios, s);
}

QString countTooLargeText(Counted what, qint64 count) {
  const QString name = what == Counted::Bars    ? QStringLiteral("barras")
                       : what == Counted::Nodes ? QStringLiteral("nós")
                                                : QStringLiteral("apoios");
  return QStringLiteral("O número de %1 (%2) passa do máximo de %3.")
      .arg(name)
      .arg(count)
      .arg(maxCount);
}

TrussResults solveTruss(const TrussTables& tables, const TrussCounts& counts) {
  if (counts.numelem < 0 || counts.numnos < 0 || counts.numapoio < 0)
    throw plat::Error(
        QStringLiteral("Os números de barras, nós e apoios não podem ser negativos."));
  if (counts.numelem > maxCount) throw CountTooLarge(Counted::Bars, counts.numelem);
  if (counts.numnos > maxCount) throw CountTooLarge(Counted::Nodes, counts.numnos);
  if (counts.numapoio > maxCount) throw CountTooLarge(Counted::Supports, counts.numapoio);
  const int n = counts.numnos;
  const int N = 2 * n;
  TrussResults res;

  // Supports.
  res.apoios.assign(counts.numapoio + 1, TApoio{});
  for (int t = 1; t <= counts.numapoio; ++t) {
    const QString text = tables.support(2, t);
    const SupportCode code = supportCodeOf(text);
    if (code == SupportCode::None)
      throw plat::Error(rowError(
          QStringLiteral("Apoio"), t,
          QStringLiteral("o código \"%1\" não é MH, MV, FH nem FV.").arg(plat::excerpt(text))));
    const int m = plat::StrToInt(tables.support(1, t));
    checkNodeNumber(QStringLiteral("Apoio"), t, m, n);
    res.apoios[t] = TApoio{m, code == SupportCode::MH ? 1 : 0, code == SupportCode::MV ? 1 : 0};
  }

  // Loads, by row number; a cell of exactly "0" is no load.
  std::vector<double> cargas(N + 1, 0.0);
  for (int r = 1; r <= n; ++r) {
    if (tables.node(4, r) != QLatin1String("0"))
      cargas[GlX(r)] = plat::StrToFloat(tables.node(4, r));
    if (tables.node(5, r) != QLatin1String("0"))
      cargas[GlY(r)] = plat::StrToFloat(tables.node(5, r));
  }

  // Bars: ends, material and geometry. Column 1 of the node table is read
  // only when there are bars to place.
  std::optional<NodeRows> nodes;
  if (counts.numelem > 0) nodes.emplace(tables, n);
  std::vector<BarEnds> bars(counts.numelem + 1);
  for (int b = 1; b <= counts.numelem; ++b) {
    const int i = plat::StrToInt(tables.bar(2, b));
    const int j = plat::StrToInt(tables.bar(3, b));
    bars[b].E = plat::StrToFloat(tables.bar(4, b));
    bars[b].A = plat::StrToFloat(tables.bar(5, b));
    bars[b].ends = nodes->ends(b, i, j);
  }

  // Each node row's coordinates are converted once, when a bar first needs
  // them, so a row that no bar names is never read.
  struct Coordinates {
    bool read = false;
    double x = 0, y = 0;
  };
  std::vector<Coordinates> rowXY(n + 1);
  auto coordinates = [&](int row, double& x, double& y) {
    Coordinates& c = rowXY[row];
    if (!c.read) {
      c.x = plat::StrToFloat(tables.node(2, row));
      c.y = plat::StrToFloat(tables.node(3, row));
      c.read = true;
    }
    x = c.x;
    y = c.y;
  };

  // A restrained equation is left out of the system: its displacement is 0.
  // The free ones are numbered from 0 in their order; a restrained one is -1.
  std::vector<bool> restrained(N + 1, false);
  for (int t = 1; t <= counts.numapoio; ++t) {
    const TApoio& a = res.apoios[t];
    if (a.livrex == 0) restrained[GlX(a.noapoio)] = true;
    if (a.livrey == 0) restrained[GlY(a.noapoio)] = true;
  }
  std::vector<int> freeEquation(N + 1, -1);
  int freeCount = 0;
  for (int d = 1; d <= N; ++d)
    if (!restrained[d]) freeEquation[d] = freeCount++;

  // Assembly: k times [[c², cs, -c², -cs], [cs, s², -cs, -s²], ...] per bar,
  // into the upper triangle of the free equations. Every free equation has
  // its diagonal even when no bar reaches it, so that it meets the pivot test.
  SymmetricMatrix K(freeCount);
  K.reserve(size_t(freeCount) + 10 * size_t(counts.numelem));
  for (int f = 0; f < freeCount; ++f) K.add(f, f, 0.0);
  std::vector<double> diagonal(N + 1, 0.0);
  bool negativeStiffness = false;
  std::vector<double> L(counts.numelem + 1, 0.0);
  {
    plat::FloatFlagScope flags;
    for (int b = 1; b <= counts.numelem; ++b) {
      const BarEnds& e = bars[b];
      double xi, yi, xj, yj;
      coordinates(e.ends.rowI, xi, yi);
      coordinates(e.ends.rowJ, xj, yj);
      L[b] = CompBarra(xi, yi, xj, yj);
      const double theta = AnguloBarra(xi, yi, xj, yj);
      const double c = std::cos(theta), s = std::sin(theta);
      const double mt[2][4] = {{c, s, 0, 0}, {0, 0, c, s}};
      const double k = plat::checkedDiv(e.E * e.A, L[b]);
      negativeStiffness = negativeStiffness || k < 0;
      const double klocal[2][2] = {{k, -k}, {-k, k}};
      double mttk[4][2];
      for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 2; ++i) {
          double sum = 0;
          for (int j = 0; j < 2; ++j) sum += mt[j][r] * klocal[j][i];
          mttk[r][i] = sum;
        }
      const int g[4] = {GlX(e.ends.i), GlY(e.ends.i), GlX(e.ends.j), GlY(e.ends.j)};
      for (int p = 0; p < 4; ++p)
        for (int q = 0; q < 4; ++q) {
          double sum = 0;
          for (int j = 0; j < 2; ++j) sum += mttk[p][j] * mt[j][q];
          if (p == q) diagonal[g[p]] += sum;
          const int row = freeEquation[g[p]], col = freeEquation[g[q]];
          if (row >= 0 && col >= row) K.add(row, col, sum);
        }
    }
    flags.check();
  }

  // The floor under which the square of a pivot counts as zero is relative
  // to the stiffest diagonal of the bars, restrained equations included.
  double largestDiagonal = 0.0;
  for (int i = 1; i <= N; ++i) largestDiagonal = std::max(largestDiagonal, diagonal[i]);
  const double pivotFloor = 1e-12 * largestDiagonal;

  std::vector<double> loads(freeCount);
  for (int d = 1; d <= N; ++d)
    if (freeEquation[d] >= 0) loads[freeEquation[d]] = cargas[d];
  // A structure that is not stable under its supports has a zero pivot; one
  // that round-off left a little off zero, of either sign, is the same
  // mechanism (a vertical bar's cosine is about 6e-17, not 0). A pivot well
  // below zero needs a bar of negative stiffness: the square root of a
  // negative number. The library's own arithmetic (ordering, BLAS) runs
  // outside the flag checks: its pivots judge the system, and every
  // displacement is checked on its way out.
  const std::optional<std::vector<double>> solved = solvePositiveDefinite(K, loads, pivotFloor);
  if (!solved)
    throw plat::FloatError(negativeStiffness ? plat::FloatError::Kind::Invalid
                                             : plat::FloatError::Kind::DivideByZero);
  for (int d = 1; d <= N; ++d)
    cargas[d] = freeEquation[d] >= 0 ? plat::checkedResult((*solved)[freeEquation[d]]) : 0.0;

  res.deslnos.assign(n + 1, TDeslNo{});
  for (int m = 1; m <= n; ++m) res.deslnos[m] = TDeslNo{cargas[GlX(m)], cargas[GlY(m)]};

  // Each bar runs from its end with the smaller x, so that the arc tangent
  // gives the direction from its first end to its second; its force is
  // E A times the elongation over the length, tension positive. The x that
  // orients it is read from the rows its node numbers name.
  auto rowX = [&](int row) {
    return rowXY[row].read ? rowXY[row].x : plat::StrToFloat(tables.node(2, row));
  };
  plat::FloatFlagScope flags;
  res.esforcos.assign(counts.numelem + 1, 0.0);
  for (int b = 1; b <= counts.numelem; ++b) {
    const BarEnds& e = bars[b];
    BarNodeRows ends = e.ends;
    if (rowX(ends.i) >= rowX(ends.j)) {
      std::swap(ends.i, ends.j);
      std::swap(ends.rowI, ends.rowJ);
    }
    const int i = ends.i, j = ends.j;
    double xi, yi, xj, yj;
    coordinates(ends.rowI, xi, yi);
    coordinates(ends.rowJ, xj, yj);
    const double theta = AnguloBarra(xi, yi, xj, yj);
    const double c = std::cos(theta), s = std::sin(theta);
    const double u1 = c * cargas[GlX(i)] + s * cargas[GlY(i)];
    const double u2 = c * cargas[GlX(j)] + s * cargas[GlY(j)];
    res.esforcos[b] = plat::checkedDiv(e.E * e.A * (u2 - u1), L[b]);
  }
  flags.check();
  res.cargas = std::move(cargas);
  return res;
}

}  // namespace trusslab
