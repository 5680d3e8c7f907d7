#include "trusslab/core/TrussSolver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/core/FloatChecks.h"
#include "platform/core/Numbers.h"
#include "platform/sparse/DoubleDouble.h"
#include "platform/sparse/Refinement.h"
#include "platform/sparse/SparseCholesky.h"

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

namespace {

// The stiffness matrix of the free equations, built straight in the
// solver's compressed columns (lower triangle). The nodes are taken in a
// minimum-degree order of the graph the bars make between them, and the
// free equations are numbered node after node in that order, so the solver
// factorises the matrix as it stands and the numbering the user typed does
// not change the cost. The column of a free equation of node n holds that
// equation and the later free one of n, then the free equations of every
// node a bar joins to n that comes later in the order, in ascending order.
class TrussSystem {
 public:
  // free[d]: whether equation d (1..2 numnos) is free.
  TrussSystem(int numnos, const std::vector<bool>& free, const std::vector<BarEnds>& bars,
              plat::SparseCholesky& k)
      : k_(k), equation_(free.size(), -1), own_(numnos + 1, 0), place_(numnos + 1, -1) {
    for (int m = 1; m <= numnos; ++m) own_[m] = int(free[GlX(m)]) + int(free[GlY(m)]);
    orderNodes(numnos, bars);
    int row = 0;
    for (int m : order_)
      for (int d : {GlX(m), GlY(m)})
        if (free[d]) equation_[d] = row++;
    buildPattern(numnos, row, bars);
  }

  // The free equation of equation d, -1 when d is restrained.
  int equation(int d) const { return equation_[d]; }

  // Adds ke[p][q] at the free equations of g[p] and g[q] (g: the x and y
  // equations of the bar's ends i and j, in that order); the lower triangle
  // only, so each pair once.
  void add(int i, int j, const int g[4], const double ke[4][4]) {
    const int node[4] = {i, i, j, j};
    int* p = k_.colStart();
    double* x = k_.values();
    for (int a = 0; a < 4; ++a) {
      const int row = equation_[g[a]];
      if (row < 0) continue;
      for (int b = 0; b < 4; ++b) {
        const int col = equation_[g[b]];
        if (col < 0 || col > row) continue;
        // The rank of an equation among its node's free ones is its
        // distance from the node's first.
        const int rowRank = row - first(node[a]), colRank = col - first(node[b]);
        size_t at = size_t(p[col]) + size_t(rowRank - colRank);
        if (node[a] != node[b])
          at = size_t(p[col]) + size_t(own_[node[b]] - colRank) +
               size_t(offsetOf(node[b], node[a])) + size_t(rowRank);
        x[at] += ke[a][b];
      }
    }
  }

 private:
  int first(int m) const {
    const int x = equation_[GlX(m)];
    return x >= 0 ? x : equation_[GlY(m)];
  }

  // Where the rows of node `later` start in the columns of node `earlier`,
  // after the earlier one's own rows.
  int offsetOf(int earlier, int later) const {
    const auto from = nb_.begin() + nbStart_[earlier], to = nb_.begin() + nbStart_[earlier + 1];
    return nbOffset_[std::lower_bound(from, to, place_[later]) - nb_.begin()];
  }

  // Whether bar e joins two different nodes that both have a free equation.
  bool couples(const BarEnds& e) const {
    return e.ends.i != e.ends.j && own_[e.ends.i] > 0 && own_[e.ends.j] > 0;
  }

  void orderNodes(int numnos, const std::vector<BarEnds>& bars) {
    std::vector<int> vertex(numnos + 1, -1), nodeOf;
    for (int m = 1; m <= numnos; ++m)
      if (own_[m] > 0) {
        vertex[m] = int(nodeOf.size());
        nodeOf.push_back(m);
      }
    const int nv = int(nodeOf.size());
    // Upper triangle of the graph by columns: each edge under its higher
    // vertex, duplicates (two bars between the same nodes) left in.
    std::vector<int> start(nv + 1, 0);
    for (size_t b = 1; b < bars.size(); ++b)
      if (couples(bars[b])) ++start[std::max(vertex[bars[b].ends.i], vertex[bars[b].ends.j]) + 1];
    for (int v = 0; v < nv; ++v) start[v + 1] += start[v];
    std::vector<int> rows(start[nv]), fill(start.begin(), start.end() - 1);
    for (size_t b = 1; b < bars.size(); ++b)
      if (couples(bars[b])) {
        const auto [lo, hi] = std::minmax(vertex[bars[b].ends.i], vertex[bars[b].ends.j]);
        rows[fill[hi]++] = lo;
      }
    std::vector<int> perm(nv);
    k_.orderGraph(nv, start.data(), rows.data(), perm.data());
    order_.clear();
    for (int v : perm) order_.push_back(nodeOf[v]);
    for (size_t t = 0; t < order_.size(); ++t) place_[order_[t]] = int(t);
  }

  void buildPattern(int numnos, int freeCount, const std::vector<BarEnds>& bars) {
    // Later neighbours of each node by place: counted, filled, sorted,
    // duplicates out.
    auto earlier = [&](const BarEnds& e) {
      return place_[e.ends.i] < place_[e.ends.j] ? e.ends.i : e.ends.j;
    };
    auto laterPlace = [&](const BarEnds& e) {
      return std::max(place_[e.ends.i], place_[e.ends.j]);
    };
    std::vector<int> start(numnos + 2, 0);
    for (size_t b = 1; b < bars.size(); ++b)
      if (couples(bars[b])) ++start[earlier(bars[b]) + 1];
    for (int m = 1; m <= numnos; ++m) start[m + 1] += start[m];
    std::vector<int> all(start[numnos + 1]), fill(start.begin(), start.end() - 1);
    for (size_t b = 1; b < bars.size(); ++b)
      if (couples(bars[b])) all[fill[earlier(bars[b])]++] = laterPlace(bars[b]);
    nbStart_.assign(numnos + 2, 0);
    nb_.clear();
    nb_.reserve(all.size());
    for (int m = 1; m <= numnos; ++m) {
      const auto from = all.begin() + start[m], to = all.begin() + start[m + 1];
      std::sort(from, to);
      nb_.insert(nb_.end(), from, std::unique(from, to));
      nbStart_[m + 1] = int(nb_.size());
    }
    nbOffset_.assign(nb_.size(), 0);
    std::vector<int> laterRows(numnos + 1, 0);
    for (int m = 1; m <= numnos; ++m) {
      int off = 0;
      for (int t = nbStart_[m]; t < nbStart_[m + 1]; ++t) {
        nbOffset_[t] = off;
        off += own_[order_[nb_[t]]];
      }
      laterRows[m] = off;
    }
    size_t nnz = 0;
    for (int m = 1; m <= numnos; ++m)
      nnz += size_t(own_[m]) * size_t(laterRows[m]) + size_t(own_[m] * (own_[m] + 1) / 2);
    k_.allocate(freeCount, nnz);
    int* p = k_.colStart();
    int* rows = k_.rowIndex();
    size_t q = 0;
    for (int m : order_)
      for (int d = GlX(m); d <= GlY(m); ++d) {
        const int f = equation_[d];
        if (f < 0) continue;
        p[f] = int(q);
        for (int e = d; e <= GlY(m); ++e)
          if (equation_[e] >= 0) rows[q++] = equation_[e];
        for (int t = nbStart_[m]; t < nbStart_[m + 1]; ++t) {
          const int later = order_[nb_[t]];
          for (int e : {GlX(later), GlY(later)})
            if (equation_[e] >= 0) rows[q++] = equation_[e];
        }
      }
    p[freeCount] = int(q);
    std::fill(k_.values(), k_.values() + nnz, 0.0);
  }

  plat::SparseCholesky& k_;
  std::vector<int> equation_;  // by equation, 1..2 numnos
  std::vector<int> own_;       // free equations of each node
  std::vector<int> order_;     // nodes with a free equation, in elimination order
  std::vector<int> place_;     // of each node in order_, -1 when not there
  // Later neighbours of each node (places, ascending) and where their rows
  // start after the node's own ones.
  std::vector<int> nbStart_, nb_, nbOffset_;
};

}  // namespace

namespace {

// How right a shown value must be, in one place.
namespace accuracy {

// Every value shown (a bar's force, a node's displacement, a reaction) is
// right to this part of the largest of its kind in the truss, or the solve
// is refused: two digits below what six significant figures show.
inline constexpr double kShown = 1e-6;

// A correction estimates the error of the values it mends only as well as
// the solve inside the refinement resolves it: with a bar a hundred billion
// times stiffer than the rest in a truss a ten thousandth as high as it is
// long, a correction of 1e-6 of the forces left an error of 1.8e-6. The
// values are taken once the correction moves none of them by more than this
// part of kShown, so an estimate several times short still keeps kShown.
inline constexpr double kEstimateMargin = 0.1;

// Refinements, each started afresh where the one before stopped. A stiff
// bar's stretch and a flat truss's sway are mended in turn, and the
// correction of one may be larger than that of the other before it, which
// stopped a single refinement as if the corrections had ceased to shrink.
inline constexpr int kRefinementRounds = 4;

// A force or reaction below this part of the largest force or load is
// round-off: the reactions of loads that balance among themselves, say.
inline constexpr double kRoundOff = 1e-12;

// A factor whose every pivot keeps this part of its diagonal (its square
// against the diagonal entry its equation started from) is of a stable
// truss: round-off leaves the pivot of a mechanism at about 1e-16 of it.
inline constexpr double kStablePivot = 1e-6;

// A pivot of the geometry alone (every bar of unit stiffness) whose square
// falls below this part of its diagonal is a mechanism's. A truss of rise h
// over span l keeps about (h / l)^2 of it, so one as flat as 1e-6 of its
// span is still told from a mechanism by two digits above the round-off,
// and left to the refinement to solve or refuse as ill-conditioned.
inline constexpr double kMechanismPivotLoss = 1e-14;

// A flat truss also leaves a mechanism's pivot above kMechanismPivotLoss:
// round-off in the elimination grows with its flatness. Such a truss is told
// apart by the motion that its geometry resists least, found by a few steps
// of inverse iteration on the geometry's factor: a mechanism moves without
// stretching any bar, so the largest stretch of that motion is round-off,
// below kMechanismStretch of its largest displacement, where a stable truss
// as flat as a millionth of its span stretches some bar by about that
// flatness.
inline constexpr double kMechanismStretch = 1e-9;
inline constexpr int kMechanismIterations = 6;

}  // namespace accuracy

QString illConditionedText() {
  return QStringLiteral(
      "A treliça é mal condicionada demais para ser resolvida com precisão: as rigidezes "
      "(E·A/L) de suas barras, ou as proporções de sua geometria, diferem demais entre si.");
}

// A bar as the equations see it.
struct BarAxis {
  double c = 0, s = 0;  // direction from end i to end j
  double k = 0;         // E A / L
  int g[4] = {};        // equations of xi, yi, xj, yj
  int eq[4] = {};       // their free equations, -1 where restrained
};

double maxAbs(const std::vector<double>& v) {
  double m = 0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

// K p over the free equations, summed bar by bar: each bar's stretch times
// its stiffness pulls its ends towards each other.
void multiplyByTruss(const std::vector<BarAxis>& axis, const double* p, double* q, size_t order) {
  std::fill(q, q + order, 0.0);
  for (size_t b = 1; b < axis.size(); ++b) {
    const BarAxis& a = axis[b];
    double u[4];
    for (int t = 0; t < 4; ++t) u[t] = a.eq[t] >= 0 ? p[a.eq[t]] : 0.0;
    const double force = a.k * ((u[2] - u[0]) * a.c + (u[3] - u[1]) * a.s);
    const double pull[4] = {-force * a.c, -force * a.s, force * a.c, force * a.s};
    for (int t = 0; t < 4; ++t)
      if (a.eq[t] >= 0) q[a.eq[t]] += pull[t];
  }
}

// What displacements u = hi + lo of the free equations give, in
// double-double: each bar's force, tension positive, and K u at every
// equation (1..N): on its end i a bar in tension pulls towards j, so K u
// there is -N (c, s), and +N (c, s) at j.
class TrussState {
 public:
  TrussState(const std::vector<BarAxis>& axis, int N)
      : force(axis.size()), ku(N + 1), axis_(axis) {}

  void compute(const double* hi, const double* lo) {
    std::fill(ku.begin(), ku.end(), plat::DoubleDouble());
    largestDisplacement_ = 0;
    for (size_t b = 1; b < axis_.size(); ++b) {
      const BarAxis& a = axis_[b];
      plat::DoubleDouble u[4];
      for (int t = 0; t < 4; ++t)
        if (a.eq[t] >= 0) {
          u[t] = plat::DoubleDouble(hi[a.eq[t]], lo[a.eq[t]]);
          largestDisplacement_ = std::max(largestDisplacement_, std::fabs(u[t].value()));
        }
      const plat::DoubleDouble n = ((u[2] - u[0]) * a.c + (u[3] - u[1]) * a.s) * a.k;
      force[b] = n;
      const plat::DoubleDouble nc = n * a.c, ns = n * a.s;
      ku[a.g[0]] += -nc;
      ku[a.g[1]] += -ns;
      ku[a.g[2]] += nc;
      ku[a.g[3]] += ns;
    }
  }

  // Whether the values of the last compute are shown right: their residual
  // r (free equations) balances every node to kShown of the largest force
  // or load, and the correction d, their error as the factor estimates it,
  // moves no displacement, force or reaction (at `reactions`, equations
  // whose loads are in `loads`) by more than kEstimateMargin times kShown
  // of the largest of its kind.
  bool shownRight(const std::vector<double>& loads, const std::vector<int>& reactions,
                  const std::vector<double>& r, const std::vector<double>& d) const {
    double largestForce = 0, largestLoad = 0;
    for (size_t b = 1; b < force.size(); ++b)
      largestForce = std::max(largestForce, std::fabs(force[b].value()));
    for (double p : loads) largestLoad = std::max(largestLoad, std::fabs(p));
    const double forceScale = std::max(largestForce, largestLoad);
    const double roundOff = accuracy::kRoundOff * forceScale;
    const double estimate = accuracy::kShown * accuracy::kEstimateMargin;
    if (!(maxAbs(r) <= accuracy::kShown * forceScale)) return false;
    if (!(maxAbs(d) <= estimate * largestDisplacement_)) return false;
    std::vector<double> moved(ku.size(), 0.0);
    for (size_t b = 1; b < axis_.size(); ++b) {
      const BarAxis& a = axis_[b];
      double u[4];
      for (int t = 0; t < 4; ++t) u[t] = a.eq[t] >= 0 ? d[a.eq[t]] : 0.0;
      const double dn = a.k * ((u[2] - u[0]) * a.c + (u[3] - u[1]) * a.s);
      if (!(std::fabs(dn) <= estimate * largestForce + roundOff)) return false;
      moved[a.g[0]] -= dn * a.c;
      moved[a.g[1]] -= dn * a.s;
      moved[a.g[2]] += dn * a.c;
      moved[a.g[3]] += dn * a.s;
    }
    double largestReaction = 0, reactionMoved = 0;
    for (int e : reactions) {
      largestReaction =
          std::max(largestReaction, std::fabs((ku[e] + plat::DoubleDouble(-loads[e])).value()));
      reactionMoved = std::max(reactionMoved, std::fabs(moved[e]));
    }
    return reactionMoved <= estimate * largestReaction + roundOff;
  }

  std::vector<plat::DoubleDouble> force;  // by bar
  std::vector<plat::DoubleDouble> ku;     // by equation

 private:
  const std::vector<BarAxis>& axis_;
  double largestDisplacement_ = 0;
};

}  // namespace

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
  std::vector<bool> free(N + 1, true);
  free[0] = false;
  for (int t = 1; t <= counts.numapoio; ++t) {
    const TApoio& a = res.apoios[t];
    if (a.livrex == 0) free[GlX(a.noapoio)] = false;
    if (a.livrey == 0) free[GlY(a.noapoio)] = false;
  }
  plat::SparseCholesky K;
  TrussSystem system(n, free, bars, K);

  // Each bar's direction is the difference of its ends' coordinates over
  // its length: a vertical bar has no horizontal part at all, where the
  // cosine of a right angle left 6e-17 of one, which a load of 1e16 turned
  // into a force in a bar that carries none.
  std::vector<BarAxis> axis(counts.numelem + 1);
  bool negativeStiffness = false;
  {
    plat::FloatFlagScope flags;
    for (int b = 1; b <= counts.numelem; ++b) {
      const BarEnds& e = bars[b];
      double xi, yi, xj, yj;
      coordinates(e.ends.rowI, xi, yi);
      coordinates(e.ends.rowJ, xj, yj);
      BarAxis& a = axis[b];
      const double L = CompBarra(xi, yi, xj, yj);
      a.c = plat::checkedDiv(xj - xi, L);
      a.s = plat::checkedDiv(yj - yi, L);
      a.k = plat::checkedDiv(e.E * e.A, L);
      negativeStiffness = negativeStiffness || a.k < 0;
      const int g[4] = {GlX(e.ends.i), GlY(e.ends.i), GlX(e.ends.j), GlY(e.ends.j)};
      for (int p = 0; p < 4; ++p) {
        a.g[p] = g[p];
        a.eq[p] = system.equation(g[p]);
      }
    }
    flags.check();
  }
  // k times [[c², cs, -c², -cs], [cs, s², -cs, -s²], ...] per bar, into the
  // lower triangle of the free equations. With `geometry`, every bar that
  // has a stiffness at all counts as 1, so the matrix has the truss's
  // mechanisms and nothing of how far apart its stiffnesses lie.
  auto assemble = [&](bool geometry) {
    std::fill(K.values(), K.values() + K.entries(), 0.0);
    for (int b = 1; b <= counts.numelem; ++b) {
      const BarEnds& e = bars[b];
      const BarAxis& a = axis[b];
      const double k = geometry ? (a.k != 0 ? 1.0 : 0.0) : a.k;
      const double v[4] = {a.c, a.s, -a.c, -a.s};
      double kelem[4][4];
      for (int p = 0; p < 4; ++p)
        for (int q = 0; q < 4; ++q) kelem[p][q] = k * v[p] * v[q];
      system.add(e.ends.i, e.ends.j, a.g, kelem);
    }
  };

  // A structure that is not stable under its supports is one whatever its
  // bars' stiffnesses: a pivot that vanishes against its own diagonal. A
  // pivot that keeps kStablePivot of it is no round-off of a zero, so a
  // factor whose every pivot does so is of a stable truss. Otherwise (a bar
  // far stiffer than its neighbours, or a flat truss, cancels digits of
  // some pivot) the mechanism is told apart on the geometry alone: judged on
  // the stiffnesses, a bar a trillion times stiffer than the rest looked
  // like one, and a mechanism among such bars could pass. A bar of negative
  // stiffness meets the square root of a negative pivot. The solver's own
  // arithmetic (ordering, BLAS) runs outside the flag checks: its pivots
  // judge the system, and every displacement is checked on its way out.
  const auto notStable = plat::FloatError(negativeStiffness ? plat::FloatError::Kind::Invalid
                                                            : plat::FloatError::Kind::DivideByZero);
  // Whether the geometry, whose factor passed, still sways without
  // stretching a bar (see kMechanismStretch). K is refactorised for it, so
  // it is asked only once the solve has failed.
  // Whether the geometry alone (every bar of unit stiffness) factorises,
  // its pivots allowed down to kMechanismPivotLoss of their diagonal; K is
  // left holding that factor.
  auto geometryFactorises = [&] {
    assemble(true);
    K.setPivotLoss(accuracy::kMechanismPivotLoss);
    bool factorised = true;
    try {
      K.factorise();
    } catch (const plat::FloatError&) {
      factorised = false;
    }
    K.setPivotLoss(plat::SparseCholesky::kDefaultPivotLoss);
    return factorised;
  };
  auto swaysFreely = [&] {
    if (!geometryFactorises()) return true;
    const size_t order = size_t(K.order());
    // A start with a part of every motion in it.
    std::vector<double> v(order);
    for (size_t i = 0; i < order; ++i) v[i] = 1.0 + double(i % 7) / 7;
    for (int step = 0; step < accuracy::kMechanismIterations; ++step) {
      K.solve(v.data(), 1);
      const double largest = maxAbs(v);
      if (!(largest > 0) || !std::isfinite(largest)) return false;
      for (double& x : v) x /= largest;
    }
    double stretch = 0;
    for (size_t b = 1; b < axis.size(); ++b) {
      const BarAxis& a = axis[b];
      if (a.k == 0) continue;
      double u[4];
      for (int t = 0; t < 4; ++t) u[t] = a.eq[t] >= 0 ? v[a.eq[t]] : 0.0;
      stretch = std::max(stretch, std::fabs((u[2] - u[0]) * a.c + (u[3] - u[1]) * a.s));
    }
    return stretch <= accuracy::kMechanismStretch;
  };
  K.analyse();
  assemble(false);
  bool factorised = false;
  try {
    K.factorise();
    // A factor that measured no pivot proves nothing.
    const double smallest = K.smallestPivot();
    factorised = std::isfinite(smallest) && smallest >= accuracy::kStablePivot;
  } catch (const plat::FloatError&) {
  }
  if (!factorised) {
    if (!geometryFactorises()) throw notStable;
    assemble(false);
    if (!plat::factoriseToPrecondition(K)) {
      if (negativeStiffness || swaysFreely()) throw notStable;
      throw plat::Error(illConditionedText());
    }
  }

  const size_t order = size_t(K.order());
  std::vector<double> hi(order), lo(order, 0.0);
  for (int d = 1; d <= N; ++d)
    if (system.equation(d) >= 0) hi[system.equation(d)] = cargas[d];
  K.solve(hi.data(), 1);
  for (double& u : hi) u = plat::checkedResult(u);

  // The first solution is refined in double-double arithmetic until every
  // value shown is right to kShown of the largest of its kind, the residual
  // of the truss's own equations summed bar by bar from each bar's force.
  // A stiff bar's force is its stiffness times a stretch far below the last
  // digit of its ends' displacements, and a shallow truss's chords carry
  // forces that cancel at its nodes: neither keeps its digits in double.
  TrussState state(axis, N);
  plat::RefinedSystem refined;
  // A residual beyond the range of a double is the overflow of huge loads.
  refined.residual = [&](const double* h, const double* l, double* r) {
    state.compute(h, l);
    for (int d = 1; d <= N; ++d)
      if (system.equation(d) >= 0)
        r[system.equation(d)] =
            plat::checkedResult((plat::DoubleDouble(cargas[d]) - state.ku[d]).value());
  };
  refined.multiply = [&](const double* p, double* q) { multiplyByTruss(axis, p, q, order); };
  // The equations whose reactions the read-out shows: both of every
  // support's node.
  std::vector<int> supportEquations;
  for (int t = 1; t <= counts.numapoio; ++t)
    for (int d : {GlX(res.apoios[t].noapoio), GlY(res.apoios[t].noapoio)})
      supportEquations.push_back(d);
  auto accepted = [&](const std::vector<double>& r, const std::vector<double>& d) {
    return state.shownRight(cargas, supportEquations, r, d);
  };
  bool shown = order == 0;
  for (int round = 0; round < accuracy::kRefinementRounds && !shown; ++round)
    shown = plat::refineSolution(K, refined, accepted, hi.data(), lo.data());
  if (!shown) {
    if (negativeStiffness || swaysFreely()) throw notStable;
    throw plat::Error(illConditionedText());
  }

  for (int d = 1; d <= N; ++d) {
    const int f = system.equation(d);
    cargas[d] = f >= 0 ? plat::checkedResult(hi[f] + lo[f]) : 0.0;
  }
  res.deslnos.assign(n + 1, TDeslNo{});
  for (int m = 1; m <= n; ++m) res.deslnos[m] = TDeslNo{cargas[GlX(m)], cargas[GlY(m)]};

  // Each bar's force is its stiffness times its stretch, tension positive,
  // from the refined displacements in double-double.
  state.compute(hi.data(), lo.data());
  res.esforcos.assign(counts.numelem + 1, 0.0);
  for (int b = 1; b <= counts.numelem; ++b)
    res.esforcos[b] = plat::checkedResult(state.force[b].value());
  res.cargas = std::move(cargas);
  return res;
}

}  // namespace trusslab
