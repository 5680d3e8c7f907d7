// The analysis run over whole frames: textbook structures whose displacements,
// reactions and end forces have closed forms, global equilibrium of a portal
// frame, invariance under renumbering of the nodes, the band width, the
// failure texts of a singular system and a second run after a failure. These
// guard the assembly into the sparse matrix, the supports with prescribed
// values, the single factorisation shared by all load cases, the reactions
// summed from the end forces and the sign conventions of the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AnalysisTestModels.h"
#include "framelab/core/Analysis.h"
#include "framelab/core/ElementMatrices.h"
#include "platform/core/Errors.h"

using namespace framelab;
using framelab::testmodels::Frame;
using framelab::testmodels::trussWithoutBendingStiffness;

namespace {

constexpr double kE = 1.0e4, kI = 2.0, kA = 1.0e6, kEI = kE * kI;

// Relative closeness for values of the size of ref.
void expectClose(double got, double ref, const char* what) {
  EXPECT_NEAR(got, ref, 1e-8 * std::max(1.0, std::fabs(ref))) << what;
}

// Resultant of every load of case c: force X, force Y and moment about the
// origin (counter-clockwise).
struct Resultant {
  double fx = 0, fy = 0, mz = 0;
};

Resultant loadsOf(const Model& m, int c) {
  Resultant r;
  auto force = [&r](double x, double y, double px, double py) {
    r.fx += px;
    r.fy += py;
    r.mz += x * py - y * px;
  };
  for (int n = 1; n <= m.nnos(); ++n) {
    const TCargNo& p = m.cargc[n][c];
    force(m.nos[n].x, m.nos[n].y, p.px, p.py);
    r.mz += p.mz;
  }
  for (int b = 1; b <= m.nbarras(); ++b) {
    const TBar& bar = m.barras[b];
    const double xm = (m.nos[bar.noi].x + m.nos[bar.nof].x) / 2;
    const double ym = (m.nos[bar.noi].y + m.nos[bar.nof].y) / 2;
    const double q = m.cargd[b][c] * bar.compr;
    force(xm, ym, -std::sin(bar.angbar) * q, std::cos(bar.angbar) * q);
    if (c == m.cargpp) {
      const TSec& s = m.secoes[bar.isec];
      force(xm, ym, 0, -m.materiais[s.imat].pesp * s.are * bar.compr);
    }
  }
  return r;
}

Resultant reactionsOf(const Model& m, const AnalysisResults& r, int c) {
  Resultant t;
  for (int n = 1; n <= m.nnos(); ++n) {
    const double fx = r.reaction(n, 1, c), fy = r.reaction(n, 2, c);
    t.fx += fx;
    t.fy += fy;
    t.mz += m.nos[n].x * fy - m.nos[n].y * fx + r.reaction(n, 3, c);
  }
  return t;
}

void expectEquilibrium(const Model& m, const AnalysisResults& r, int c, double within = 1e-7) {
  const Resultant l = loadsOf(m, c), s = reactionsOf(m, r, c);
  EXPECT_NEAR(l.fx + s.fx, 0, within * (1 + std::fabs(l.fx))) << "case " << c;
  EXPECT_NEAR(l.fy + s.fy, 0, within * (1 + std::fabs(l.fy))) << "case " << c;
  EXPECT_NEAR(l.mz + s.mz, 0, within * (1 + std::fabs(l.mz))) << "case " << c;
}

// Every frame analysed here is also held to statics: its reactions balance
// its loads in every case, whatever else the test looks at.
void analyse(Analysis& a, const Model& m) {
  a.RunAnalysis(m);
  for (int c = 1; c <= m.ncarg(); ++c) expectEquilibrium(m, a.results(), c);
}

AnalysisResults run(const Model& m) {
  Analysis a;
  analyse(a, m);
  return a.results();
}

}  // namespace

TEST(AnalysisRun, ACantileverUnderATipLoadAndAUniformLoadMatchesTheTextbook) {
  const double L = 3, P = 7, w = 2;
  Frame f(kE, kA, kI);
  const int n1 = f.node(0, 0, 3), n2 = f.node(L, 0);
  const int b = f.bar(n1, n2);
  f.loadCase(QStringLiteral("q"));
  f.nodalLoad(n2, 1, 0, -P, 0);
  f.barLoad(b, 2, -w);
  const AnalysisResults r = run(f.m);

  expectClose(r.disp(n2, 2, 1), -P * L * L * L / (3 * kEI), "tip deflection P");
  expectClose(r.disp(n2, 3, 1), -P * L * L / (2 * kEI), "tip rotation P");
  expectClose(r.reaction(n1, 2, 1), P, "Fy P");
  expectClose(r.reaction(n1, 3, 1), P * L, "Mz P");
  expectClose(r.endForce(b, 3, 1), -P * L, "Mi P");
  expectClose(r.endForce(b, 6, 1), 0, "Mf P");
  expectClose(r.endForce(b, 2, 1), P, "Vi P");
  expectClose(r.endForce(b, 5, 1), P, "Vf P");

  expectClose(r.disp(n2, 2, 2), -w * std::pow(L, 4) / (8 * kEI), "tip deflection q");
  expectClose(r.disp(n2, 3, 2), -w * std::pow(L, 3) / (6 * kEI), "tip rotation q");
  expectClose(r.reaction(n1, 2, 2), w * L, "Fy q");
  expectClose(r.reaction(n1, 3, 2), w * L * L / 2, "Mz q");
  expectClose(r.endForce(b, 3, 2), -w * L * L / 2, "Mi q");
  expectClose(r.endForce(b, 2, 2), w * L, "Vi q");
  expectClose(r.endForce(b, 5, 2), 0, "Vf q");
  // Rotations never count in the largest displacement.
  expectClose(r.dmax, std::max(P * L * L * L / (3 * kEI), w * std::pow(L, 4) / (8 * kEI)), "dmax");
}

TEST(AnalysisRun, AFixedFixedBeamUnderUniformLoadHasTheKnownMidspanAndEndValues) {
  const double L = 4, w = 3;
  Frame f(kE, kA, kI);
  const int n1 = f.node(0, 0, 3), n2 = f.node(L / 2, 0), n3 = f.node(L, 0, 3);
  const int b1 = f.bar(n1, n2), b2 = f.bar(n2, n3);
  f.barLoad(b1, 1, -w);
  f.barLoad(b2, 1, -w);
  const AnalysisResults r = run(f.m);
  expectClose(r.disp(n2, 2, 1), -w * std::pow(L, 4) / (384 * kEI), "midspan deflection");
  expectClose(r.disp(n2, 3, 1), 0, "midspan rotation");
  expectClose(r.reaction(n1, 2, 1), w * L / 2, "Fy left");
  expectClose(r.reaction(n3, 2, 1), w * L / 2, "Fy right");
  expectClose(r.reaction(n1, 3, 1), w * L * L / 12, "Mz left");
  expectClose(r.reaction(n3, 3, 1), -w * L * L / 12, "Mz right");
  expectClose(r.endForce(b1, 3, 1), -w * L * L / 12, "end moment");
  expectClose(r.endForce(b1, 6, 1), w * L * L / 24, "midspan moment");
  expectEquilibrium(f.m, r, 1);
}

TEST(AnalysisRun, ASimplySupportedBeamUnderUniformLoadHasTheKnownDeflectionAndRotations) {
  const double L = 6, w = 1.5;
  Frame f(kE, kA, kI);
  const int n1 = f.node(0, 0, 2), n2 = f.node(L / 2, 0), n3 = f.node(L, 0, 1, 180);
  const int b1 = f.bar(n1, n2), b2 = f.bar(n2, n3);
  f.barLoad(b1, 1, -w);
  f.barLoad(b2, 1, -w);
  const AnalysisResults r = run(f.m);
  expectClose(r.disp(n2, 2, 1), -5 * w * std::pow(L, 4) / (384 * kEI), "midspan deflection");
  expectClose(r.disp(n1, 3, 1), -w * std::pow(L, 3) / (24 * kEI), "left rotation");
  expectClose(r.disp(n3, 3, 1), w * std::pow(L, 3) / (24 * kEI), "right rotation");
  expectClose(r.reaction(n1, 2, 1), w * L / 2, "Fy left");
  expectClose(r.reaction(n3, 2, 1), w * L / 2, "Fy right");
  expectClose(r.reaction(n1, 1, 1), 0, "Fx left");
  expectClose(r.endForce(b1, 3, 1), 0, "Mi at the pin");
  expectClose(r.endForce(b1, 6, 1), w * L * L / 8, "midspan moment");
}

TEST(AnalysisRun, AProppedCantileverSharesItsLoadFiveEighthsToThreeEighths) {
  const double L = 5, w = 2;
  Frame f(kE, kA, kI);
  const int n1 = f.node(0, 0, 3), n2 = f.node(L, 0, 1);
  const int b = f.bar(n1, n2);
  f.barLoad(b, 1, -w);
  const AnalysisResults r = run(f.m);
  expectClose(r.reaction(n1, 2, 1), 5 * w * L / 8, "Fy fixed end");
  expectClose(r.reaction(n2, 2, 1), 3 * w * L / 8, "Fy prop");
  expectClose(r.reaction(n1, 3, 1), w * L * L / 8, "Mz fixed end");
  expectClose(r.endForce(b, 3, 1), -w * L * L / 8, "Mi");
  expectClose(r.endForce(b, 6, 1), 0, "Mf");
  expectClose(r.disp(n2, 3, 1), w * std::pow(L, 3) / (48 * kEI), "rotation at the prop");
}

namespace {
// Portal 4 wide, 3 high, fixed feet; the right column is drawn downwards so
// the coupling block of a bar with noi > nof is used.
Frame portal() {
  Frame f(kE, 0.01, kI, 50.0);
  const int n1 = f.node(0, 0, 3), n2 = f.node(0, 3), n3 = f.node(4, 3), n4 = f.node(4, 0, 3);
  f.bar(n1, n2);
  const int beam = f.bar(n2, n3);
  f.bar(n3, n4);
  f.loadCase(QStringLiteral("Peso próprio"));
  f.m.cargpp = 2;
  f.nodalLoad(n2, 1, 10, 0, 0);
  f.nodalLoad(n3, 1, 0, -4, 1.5);
  f.barLoad(beam, 1, -6);
  return f;
}
}  // namespace

TEST(AnalysisRun, APortalFrameIsInEquilibriumInEveryLoadCase) {
  Frame f = portal();
  const AnalysisResults r = run(f.m);
  for (int c = 1; c <= 2; ++c) {
    expectEquilibrium(f.m, r, c);
    // The base of the left column: its normal force balances the vertical
    // reaction, its end moment the reaction moment.
    EXPECT_NEAR(r.endForce(1, 1, c), -r.reaction(1, 2, c), 1e-7);
    // Free equations only carry residuals.
    for (int e = 4; e <= 9; ++e) EXPECT_NEAR(r.reac(e, c), 0, 1e-7) << e;
  }
  EXPECT_GT(std::fabs(r.disp(2, 1, 1)), 0);
}

TEST(AnalysisRun, TheSameFrameWithItsNodesNumberedAnotherWayGivesTheSameResults) {
  Frame f = portal();
  // Old node k becomes node perm[k].
  const int perm[] = {0, 3, 1, 4, 2};
  Model m2 = f.m;
  for (int k = 1; k <= 4; ++k) m2.nos[perm[k]] = f.m.nos[k];
  for (int k = 1; k <= 4; ++k) m2.cargc[perm[k]] = f.m.cargc[k];
  for (int b = 1; b <= 3; ++b) {
    m2.barras[b].noi = perm[f.m.barras[b].noi];
    m2.barras[b].nof = perm[f.m.barras[b].nof];
  }
  const AnalysisResults r1 = run(f.m), r2 = run(m2);
  for (int c = 1; c <= 2; ++c) {
    for (int n = 1; n <= 4; ++n)
      for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(r1.disp(n, k, c), r2.disp(perm[n], k, c), 1e-12);
        EXPECT_NEAR(r1.reaction(n, k, c), r2.reaction(perm[n], k, c), 1e-8);
      }
    for (int b = 1; b <= 3; ++b)
      for (int k = 1; k <= 6; ++k) EXPECT_NEAR(r1.endForce(b, k, c), r2.endForce(b, k, c), 1e-8);
  }
}

namespace {
// n x n bays, fixed feet, beams under load and self weight in case 1,
// horizontal loads in case 2; nodes numbered row by row or column by column.
Frame bays(int nx, int ny, bool byRows) {
  Frame f(2.1e8, 0.01, 1e-4, 78.5);
  auto number = [nx, ny, byRows](int i, int j) {
    return byRows ? j * (nx + 1) + i + 1 : i * (ny + 1) + j + 1;
  };
  std::vector<std::pair<double, double>> at((nx + 1) * (ny + 1) + 1);
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) at[number(i, j)] = {4.0 * i, 3.0 * j};
  for (int k = 1; k < static_cast<int>(at.size()); ++k)
    f.node(at[k].first, at[k].second, at[k].second == 0 ? 3 : 0);
  f.loadCase(QStringLiteral("Vento"));
  f.m.cargpp = 1;
  for (int j = 1; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      f.bar(number(i, j - 1), number(i, j));
      if (i > 0) f.barLoad(f.bar(number(i - 1, j), number(i, j)), 1, -12.0);
    }
  for (int j = 1; j <= ny; ++j) f.nodalLoad(number(0, j), 2, 5.0, 0, 0);
  return f;
}
Frame bays(int n, bool byRows) {
  return bays(n, n, byRows);
}
}  // namespace

TEST(AnalysisRun, AMultiBayFrameIsInEquilibriumWhicheverWayItsNodesAreNumbered) {
  const int n = 6;
  const Frame rows = bays(n, true), cols = bays(n, false);
  const AnalysisResults r1 = run(rows.m), r2 = run(cols.m);
  EXPECT_EQ(r1.lband, 3 * (n + 2));
  for (int c = 1; c <= 2; ++c) {
    expectEquilibrium(rows.m, r1, c);
    expectEquilibrium(cols.m, r2, c);
    // Bars come in the same order in both, so their end forces match.
    for (int b = 1; b <= rows.m.nbarras(); ++b)
      for (int k = 1; k <= 6; ++k)
        EXPECT_NEAR(r1.endForce(b, k, c), r2.endForce(b, k, c),
                    1e-9 * (1 + std::fabs(r1.endForce(b, k, c))));
  }
  EXPECT_NEAR(r1.dmax, r2.dmax, 1e-12);
}

TEST(AnalysisRun, TheSizeOfTheFactorDoesNotFollowTheNodeNumbering) {
  // Twelve bays wide, two high: numbered along the floors the band is
  // three times narrower than numbered up the columns; the factor, built
  // in an order of its own, stays the same size either way.
  const Frame rows = bays(12, 2, true), cols = bays(12, 2, false);
  double entries[2] = {};
  int band[2] = {};
  for (int k = 0; k < 2; ++k) {
    Analysis a;
    a.AssembleSystem((k == 0 ? rows : cols).m);
    a.kg().analyse();
    entries[k] = a.kg().factorEntries();
    band[k] = a.results().lband;
  }
  EXPECT_EQ(band[0], 3 * (12 + 2));
  EXPECT_EQ(band[1], 3 * (2 + 2));
  EXPECT_GT(entries[0], 0);
  EXPECT_NEAR(entries[1], entries[0], 0.1 * entries[0]);
}

TEST(AnalysisRun, AnInternalHingeCarriesNoMomentAndSplitsTheLoad) {
  const double a = 2, P = 8;
  Frame f(kE, kA, kI);
  const int n1 = f.node(0, 0, 3), n2 = f.node(a, 0), n3 = f.node(2 * a, 0, 3);
  const int b1 = f.bar(n1, n2, 2), b2 = f.bar(n2, n3, 1);
  f.nodalLoad(n2, 1, 0, -P, 0);
  const AnalysisResults r = run(f.m);
  expectClose(r.disp(n2, 2, 1), -P * a * a * a / (6 * kEI), "deflection at the hinge");
  EXPECT_NEAR(r.endForce(b1, 6, 1), 0, 1e-9);
  EXPECT_NEAR(r.endForce(b2, 3, 1), 0, 1e-9);
  expectClose(r.reaction(n1, 2, 1), P / 2, "Fy left");
  expectClose(r.reaction(n3, 2, 1), P / 2, "Fy right");
  expectClose(r.reaction(n1, 3, 1), P * a / 2, "Mz left");
  expectClose(r.reaction(n3, 3, 1), -P * a / 2, "Mz right");
}

TEST(AnalysisRun, ARollerRestrainsYAtZeroAndHalfTurnAndXAtQuarterTurns) {
  const struct {
    double angvinc;
    int equation;  // of node 1
  } cases[] = {{0, 2}, {180, 2}, {90, 1}, {-90, 1}};
  for (const auto& t : cases) {
    Frame f(kE, kA, kI);
    f.node(0, 0, 1, t.angvinc);
    Analysis a;
    a.AssembleSystem(f.m);
    ASSERT_EQ(a.results().nres, 1);
    EXPECT_EQ(a.results().ires[1], t.equation) << t.angvinc;
  }
}

TEST(AnalysisRun, AColumnOnAPinWithAQuarterTurnedRollerOnTopActsAsASimpleBeam) {
  const double L = 4, P = 6;
  for (double ang : {90.0, -90.0}) {
    Frame f(kE, kA, kI);
    const int n1 = f.node(0, 0, 2), n2 = f.node(0, L / 2), n3 = f.node(0, L, 1, ang);
    f.bar(n1, n2);
    f.bar(n2, n3);
    f.nodalLoad(n2, 1, P, 0, 0);
    const AnalysisResults r = run(f.m);
    expectClose(r.disp(n2, 1, 1), P * L * L * L / (48 * kEI), "midheight sway");
    expectClose(r.reaction(n1, 1, 1), -P / 2, "Fx foot");
    expectClose(r.reaction(n3, 1, 1), -P / 2, "Fx top");
    expectClose(r.reaction(n3, 2, 1), 0, "Fy top");
    expectEquilibrium(f.m, r, 1);
  }
}

TEST(AnalysisRun, APrescribedSettlementHoldsInEveryCaseAndBendsTheBeam) {
  const double L = 4, d = 0.01;
  Frame f(kE, kA, kI);
  const int n1 = f.node(0, 0, 3), n2 = f.node(L / 2, 0), n3 = f.node(L, 0, 3);
  f.m.nos[n3].recdy = -d;
  const int b1 = f.bar(n1, n2), b2 = f.bar(n2, n3);
  f.loadCase(QStringLiteral("2"));
  const AnalysisResults r = run(f.m);
  for (int c = 1; c <= 2; ++c) {
    EXPECT_EQ(r.disp(n3, 2, c), -d);
    expectClose(r.disp(n2, 2, c), -d / 2, "midspan follows the cubic");
    expectClose(r.disp(n2, 3, c), -1.5 * d / L, "midspan slope");
    expectClose(r.endForce(b1, 3, c), -6 * kEI * d / (L * L), "Mi");
    expectClose(r.endForce(b2, 6, c), 6 * kEI * d / (L * L), "Mf");
    expectClose(r.endForce(b1, 2, c), 12 * kEI * d / (L * L * L), "V");
    expectClose(r.reaction(n1, 2, c), 12 * kEI * d / (L * L * L), "Fy left");
    expectClose(r.reaction(n3, 2, c), -12 * kEI * d / (L * L * L), "Fy right");
  }
}

TEST(AnalysisRun, SelfWeightOnAnInclinedFixedBarSplitsIntoAxialAndBendingParts) {
  // L = 5, sine 0.8, cosine 0.6, w = pesp * are = 5.
  Frame f(kE, 0.5, kI, 10.0);
  const int n1 = f.node(0, 0, 3), n2 = f.node(3, 4, 3);
  const int b = f.bar(n1, n2);
  f.m.cargpp = 1;
  const AnalysisResults r = run(f.m);
  const double w = 5, L = 5, s = 0.8, c = 0.6;
  expectClose(r.endForce(b, 1, 1), -w * s * L / 2, "Ni");
  expectClose(r.endForce(b, 4, 1), w * s * L / 2, "Nf");
  expectClose(r.endForce(b, 3, 1), -w * c * L * L / 12, "Mi");
  expectClose(r.endForce(b, 6, 1), -w * c * L * L / 12, "Mf");
  expectClose(r.endForce(b, 2, 1), w * c * L / 2, "Vi");
  expectClose(r.endForce(b, 5, 1), -w * c * L / 2, "Vf");
  expectClose(r.reaction(n1, 2, 1), w * L / 2, "Fy bottom");
  expectClose(r.reaction(n2, 2, 1), w * L / 2, "Fy top");
  expectClose(r.reaction(n1, 1, 1), 0, "Fx bottom");
}

TEST(AnalysisRun, WithoutASelfWeightCaseNoCaseCarriesSelfWeight) {
  Frame f(kE, 0.5, kI, 10.0);
  f.node(0, 0, 3);
  f.node(3, 4, 3);
  f.bar(1, 2);
  f.loadCase(QStringLiteral("2"));
  f.m.cargpp = -1;
  const AnalysisResults r = run(f.m);
  for (int c = 1; c <= 2; ++c)
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(r.endForce(1, k, c), 0.0);
}

TEST(AnalysisRun, ABarLoadCountsEvenWhenItsCaseCounterSaysNone) {
  // A counter read from a file can disagree with the table; the loads enter
  // the solution and the end forces alike, so equilibrium holds.
  Frame f(kE, kA, kI);
  f.node(0, 0, 3);
  f.node(3, 0);
  f.bar(1, 2);
  f.m.cargd[1][1] = -2;
  ASSERT_EQ(f.m.carregamentos[1].nbar, 0);
  const AnalysisResults r = run(f.m);
  expectClose(r.reaction(1, 2, 1), 6, "Fy");
  expectClose(r.endForce(1, 3, 1), -9, "Mi");
  expectClose(r.endForce(1, 6, 1), 0, "Mf");
}

TEST(AnalysisRun, TheBandWidthFollowsTheLargestNodeDifferenceOfABar) {
  const struct {
    int noi, nof, lband;
  } cases[] = {{0, 0, 6}, {1, 2, 6}, {2, 1, 6}, {1, 10, 30}, {10, 1, 30}, {3, 7, 15}};
  for (const auto& t : cases) {
    Frame f(kE, kA, kI);
    for (int k = 0; k < 10; ++k) f.node(k, 0, 3);
    if (t.noi) f.bar(t.noi, t.nof);
    Analysis a;
    a.AssembleSystem(f.m);
    EXPECT_EQ(a.results().lband, t.lband) << t.noi << "-" << t.nof;
    EXPECT_EQ(a.results().neq, 30);
  }
}

TEST(AnalysisRun, ExtremesStartAtZeroSoAnAllCompressedFrameKeepsNmaxZero) {
  const double P = 9;
  Frame f(kE, kA, kI);
  f.node(0, 0, 3);
  f.node(0, 3);
  f.bar(1, 2);
  f.nodalLoad(2, 1, 0, -P, 0);
  const AnalysisResults r = run(f.m);
  EXPECT_EQ(r.nmax, 0.0);
  expectClose(r.nmin, -P, "nmin");
  expectClose(r.nmaxabs, P, "nmaxabs");
  EXPECT_GE(r.vmax, 0.0);
  EXPECT_LE(r.vmin, 0.0);
  EXPECT_GE(r.mmax, 0.0);
  EXPECT_LE(r.mmin, 0.0);
}

namespace {
Frame singleFreeBar() {
  // E A / L = 4, so the first pivots are exact and the fifth is exactly 0.
  Frame f(4, 1, 0.25);
  f.node(0, 0);
  f.node(1, 0);
  f.bar(1, 2);
  f.nodalLoad(2, 1, 0, 1, 0);
  return f;
}
Frame cantileverWithPinnedLooseNode() {
  // The loose node's rotation is the last equation and has no stiffness.
  Frame f(kE, kA, kI);
  f.node(0, 0, 3);
  f.node(2, 0);
  f.bar(1, 2);
  f.node(5, 5, 2);
  f.nodalLoad(3, 1, 0, 0, 2);
  return f;
}
Frame hingedBarWithoutArea() {
  Frame f(kE, 0, kI);
  f.node(0, 0, 3);
  f.node(2, 0);
  f.bar(1, 2, 2);
  return f;
}
Frame unloadedLooseNode() {
  Frame f = cantileverWithPinnedLooseNode();
  f.m.cargc[3][1] = {};
  return f;
}
Frame inclinedFreeBar() {
  // Its rigid-body pivots come out as round-off of either sign, not 0.
  Frame f(kE, kA, kI);
  f.node(0, 0);
  f.node(3 * std::cos(0.3), 3 * std::sin(0.3));
  f.bar(1, 2);
  f.nodalLoad(2, 1, 1, 1, 0);
  return f;
}
Frame columnOnAPin() {
  // Free to turn about its pin under a side load, whichever equation the
  // elimination meets last.
  Frame f(kE, kA, kI);
  f.node(0, 0, 2);
  f.node(0, 3);
  f.bar(1, 2);
  f.nodalLoad(2, 1, 1, 0, 0);
  return f;
}
}  // namespace

TEST(AnalysisRun, ASingularSystemStopsWithTheFloatingPointText) {
  const struct {
    const char* name;
    Frame frame;
    const char* text;
  } cases[] = {
      {"bar without supports", singleFreeBar(), "Invalid floating point operation"},
      {"rotation without stiffness", cantileverWithPinnedLooseNode(),
       "Floating point division by zero"},
      {"E*A = 0 at a hinge", hingedBarWithoutArea(), "Floating point division by zero"},
      {"unloaded rotation without stiffness", unloadedLooseNode(),
       "Invalid floating point operation"},
      {"inclined bar without supports", inclinedFreeBar(), "Invalid floating point operation"},
      {"column turning about its pin", columnOnAPin(), "Invalid floating point operation"},
  };
  for (const auto& t : cases) {
    Analysis a;
    try {
      a.RunAnalysis(t.frame.m);
      ADD_FAILURE() << t.name << " did not fail";
    } catch (const plat::FloatError& e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(t.text)) << t.name;
    }
  }
}

TEST(AnalysisRun, ATrussOfBarsHingedAtBothEndsWithSteelStiffnessSolves) {
  // E A / L about 1.5e9: the rotations are held only by the springs
  // 1 / (E A / L), eighteen orders below the axial stiffness.
  const double E = 2.1e11, A = 0.01, P = 1000;
  Frame f(E, A, 1e-4);
  const int n1 = f.node(0, 0, 2), n2 = f.node(2, 0, 2), n3 = f.node(1, 1);
  const int b1 = f.bar(n1, n3, 4), b2 = f.bar(n3, n2, 4);
  f.nodalLoad(n3, 1, 0, -P, 0);
  const AnalysisResults r = run(f.m);
  const double L = std::sqrt(2.0);
  expectClose(r.endForce(b1, 1, 1), -P / L, "N left");
  expectClose(r.endForce(b2, 1, 1), -P / L, "N right");
  EXPECT_NEAR(r.disp(n3, 2, 1), -P * L / (E * A), 1e-9 * P * L / (E * A));
  EXPECT_NEAR(r.disp(n3, 1, 1), 0, 1e-12 * P * L / (E * A));
  expectClose(r.reaction(n1, 2, 1), P / 2, "Fy left");
  expectClose(r.reaction(n2, 2, 1), P / 2, "Fy right");
  expectEquilibrium(f.m, r, 1);
}

namespace {
// K u - fgo at every equation from a dense matrix built bar by bar here,
// the definition of the reactions; K with or without the springs of
// released ends.
std::vector<double> residualOf(const Model& m, const AnalysisResults& r, int c, bool springs) {
  const int neq = r.neq;
  std::vector<double> k(static_cast<size_t>(neq + 1) * (neq + 1), 0.0);
  for (int b = 1; b <= m.nbarras(); ++b) {
    const TBar& bar = m.barras[b];
    const BarData d = barData(m, b);
    ElemMatrix ke{};
    ElementStiffness(ke, bar.tipel, d.E, d.A, d.I, d.L);
    if (!springs) RemoveReleaseSprings(ke, bar.tipel);
    if (bar.angbar != 0) RotateStiffness(ke, bar.senang, bar.cosang);
    auto eq = [&bar](int j) { return j <= 3 ? 3 * bar.noi - 3 + j : 3 * bar.nof - 6 + j; };
    for (int j = 1; j <= 6; ++j)
      for (int i = 1; i <= 6; ++i)
        k[static_cast<size_t>(eq(j)) * (neq + 1) + eq(i)] += i <= j ? ke[j][i] : ke[i][j];
  }
  std::vector<double> res(static_cast<size_t>(neq) + 1, 0.0);
  for (int i = 1; i <= neq; ++i) {
    double s = -r.fgo(i, c);
    for (int j = 1; j <= neq; ++j) s += k[static_cast<size_t>(i) * (neq + 1) + j] * r.fg(j, c);
    res[static_cast<size_t>(i)] = s;
  }
  return res;
}
}  // namespace

TEST(AnalysisRun, TheReactionsAreKTimesTheDisplacementsLessTheLoadsAtEveryEquation) {
  // Inclined and reversed bars, hinges, a roller, a settlement and a fixed
  // rotation, self weight in a second case. Its small numbers would give
  // the springs of released ends a visible share of the moments; the
  // reactions are those of the bars alone.
  Frame f = framelab::testmodels::smallUnitsFrame();
  Analysis a;
  a.RunAnalysis(f.m);
  const AnalysisResults& r = a.results();
  for (int c = 1; c <= 2; ++c) {
    const std::vector<double> want = residualOf(f.m, r, c, false);
    for (int e = 1; e <= r.neq; ++e)
      EXPECT_NEAR(r.reac(e, c), want[static_cast<size_t>(e)], 1e-9 * (1 + std::fabs(want[e])))
          << "equation " << e << " case " << c;
    expectEquilibrium(f.m, r, c, 1e-9);
  }
  // A frame whose first solution stands: the same definition.
  const Frame p = portal();
  a.RunAnalysis(p.m);
  for (int c = 1; c <= p.m.ncarg(); ++c) {
    const std::vector<double> want = residualOf(p.m, a.results(), c, true);
    for (int e = 1; e <= a.results().neq; ++e)
      EXPECT_NEAR(a.results().reac(e, c), want[static_cast<size_t>(e)],
                  1e-9 * (1 + std::fabs(want[e])))
          << "portal equation " << e << " case " << c;
  }
}

TEST(AnalysisRun, RunningAgainAfterAFailureGivesTheSameResultsAsAFirstRun) {
  Frame good = portal();
  Analysis a;
  EXPECT_THROW(a.RunAnalysis(singleFreeBar().m), plat::FloatError);
  analyse(a, good.m);
  const AnalysisResults fresh = run(good.m);
  const AnalysisResults& again = a.results();
  ASSERT_EQ(again.neq, fresh.neq);
  ASSERT_EQ(again.nres, fresh.nres);
  for (int c = 1; c <= 2; ++c) {
    for (int e = 1; e <= fresh.neq; ++e) {
      EXPECT_EQ(again.fg(e, c), fresh.fg(e, c));
      EXPECT_EQ(again.reac(e, c), fresh.reac(e, c));
    }
    for (int b = 1; b <= 3; ++b)
      for (int k = 1; k <= 6; ++k) EXPECT_EQ(again.endForce(b, k, c), fresh.endForce(b, k, c));
  }
  EXPECT_EQ(again.nmax, fresh.nmax);
  EXPECT_EQ(again.mmin, fresh.mmin);
}

TEST(AnalysisRun, DiscardLeavesEmptyArraysSizedForTheModel) {
  Frame good = portal();
  Analysis a;
  analyse(a, good.m);
  a.DiscardAnalysis(good.m);
  const AnalysisResults& r = a.results();
  EXPECT_EQ(r.neq, 0);
  EXPECT_EQ(r.nres, 0);
  EXPECT_EQ(r.fg.rows(), 1);
  EXPECT_EQ(r.fg.cols(), 3);
  EXPECT_EQ(r.esf.rows(), 4);
  EXPECT_EQ(r.esf.cols(), 13);
  EXPECT_EQ(r.nmax, 0.0);
  EXPECT_EQ(r.mmin, 0.0);
  // Reading a node that the arrays do not hold is refused, not garbage.
  EXPECT_THROW((void)r.disp(1, 1, 1), std::out_of_range);
}

namespace {

// The reference searches of the diagrams' maxima, each on its own: every
// bar in every case sampled at k / n of its length, k = 0..n, n its
// segment count (its two ends when n is 0, nothing when n is negative), the
// deflection from dX and dY, the moment from M.
template <class F>
void sampleEveryBar(const Model& model, const AnalysisResults& res, int nseg, F visit) {
  const int nb = std::min(model.nbarras(), res.nbarras);
  for (int b = 1; b <= nb; ++b) {
    const TBar& bar = model.barras[b];
    const int n = segmentCount(bar.compr, model.lmin, nseg);
    if (n < 0) continue;
    for (int c = 1; c <= res.ncarg; ++c) {
      const BarCurve k = barCurve(model, res, b, c, bar.cosang, bar.senang);
      if (n == 0) {
        visit(k, 0.0);
        visit(k, k.L);
      } else {
        for (int i = 0; i <= n; ++i) visit(k, static_cast<double>(i) / n * k.L);
      }
    }
  }
}

double deflectionMaximum(const Model& model, const AnalysisResults& res, int nseg, double dmax) {
  sampleEveryBar(model, res, nseg, [&dmax](const BarCurve& k, double x) {
    dmax = std::max({dmax, std::fabs(k.dX(x)), std::fabs(k.dY(x))});
  });
  return dmax;
}

double momentMaximum(const Model& model, const AnalysisResults& res, int nseg, double mmaxabs) {
  sampleEveryBar(model, res, nseg, [&mmaxabs](const BarCurve& k, double x) {
    mmaxabs = std::max(mmaxabs, std::fabs(k.M(x)));
  });
  return mmaxabs;
}

}  // namespace

TEST(AnalysisMaxima, ASpanMomentLargerThanTheEndMomentsSetsTheMomentScale) {
  const double L = 4, w = 3;
  Frame f(kE, kA, kI);
  f.node(0, 0, 2);
  f.node(L, 0, 1);
  f.bar(1, 2);
  f.barLoad(1, 1, -w);
  Analysis a;
  analyse(a, f.m);
  const AnalysisResults& r = a.results();
  EXPECT_LT(r.mmaxabs, 1e-9);
  expectClose(momentMaximum(f.m, r, 10, r.mmaxabs), w * L * L / 8, "span moment");
  expectClose(deflectionMaximum(f.m, r, 10, r.dmax), 5 * w * std::pow(L, 4) / (384 * kEI),
              "span deflection");
  // The search only raises: a larger start stays.
  EXPECT_EQ(momentMaximum(f.m, r, 10, 100.0), 100.0);
}

TEST(AnalysisMaxima, SegmentCountsRoundHalvesToEven) {
  EXPECT_EQ(segmentCount(1.0, 1.0, 10), 10);
  EXPECT_EQ(segmentCount(1.4, 1.0, 1), 1);
  EXPECT_EQ(segmentCount(1.5, 1.0, 1), 2);
  EXPECT_EQ(segmentCount(2.5, 1.0, 1), 2);
  EXPECT_EQ(segmentCount(3.0, 1.5, 5), 10);
}

// A bar a billion times longer than the shortest asked for the largest
// integer of samples in every load case and froze the analysis command for
// minutes. The samples of one bar are bounded by what a screen can show;
// ordinary ratios keep their counts exactly.
TEST(AnalysisMaxima, SegmentCountsAreBoundedButOrdinaryModelsKeepTheirs) {
  const struct {
    double L, lmin;
    int nseg, expected;
  } cases[] = {
      {100.0, 1.0, 10, 1000},
      {1000.0, 1.0, 10, kMaxBarSegments},
      {1.0, 1.0, kMaxBarSegments, kMaxBarSegments},
      {1000.5, 1.0, 10, kMaxBarSegments},
      {1e9, 1.0, 10, kMaxBarSegments},
      {1.0, 1e-300, 10, kMaxBarSegments},
      {1.0, 1.0, 2147483647, kMaxBarSegments},
      {1e9, 1.0, -1, -1000000000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(segmentCount(c.L, c.lmin, c.nseg), c.expected) << c.L << " / " << c.lmin;
  EXPECT_LE(kMaxBarSegments, 10000);
}

// The maxima of a model with such a bar: its span moment is still found, at
// the samples of the bounded count.
TEST(AnalysisMaxima, ABarABillionTimesTheShortestIsSearchedAtTheBoundedSamples) {
  const double L = 4, w = 3;
  Frame f(kE, kA, kI);
  f.node(0, 0, 2);
  f.node(L, 0, 1);
  // On a roller, or the short bar would swing about the beam's end.
  f.node(L + L * 1e-9, 0, 1);
  f.bar(1, 2);
  // Hinged at both ends, so it adds no bending stiffness a billion billion
  // times the beam's, which no double could solve beside it.
  f.bar(2, 3, 4);
  f.barLoad(1, 1, -w);
  Analysis a;
  analyse(a, f.m);
  const AnalysisResults& r = a.results();
  // The stiff short bar costs the solution a few digits.
  EXPECT_NEAR(momentMaximum(f.m, r, 10, r.mmaxabs), w * L * L / 8, 1e-5);
}

// The analysis command finds both diagram maxima in one sampling of the
// bars; they must be exactly those of the two reference searches apart, whatever the
// segment count (none: the two ends only), the load cases (self weight on
// inclined and upright bars), and the starting values (a larger start
// stays, for each maximum on its own).
TEST(AnalysisMaxima, OneSamplingFindsExactlyTheMaximaOfTheTwoSearches) {
  const std::vector<Frame> frames = {portal(), bays(3, true), bays(3, false)};
  for (size_t i = 0; i < frames.size(); ++i) {
    const Model& m = frames[i].m;
    Analysis a;
    analyse(a, m);
    const AnalysisResults& r = a.results();
    for (const int nseg : {0, 1, 3, 10}) {
      for (const DiagramMaxima start : {DiagramMaxima{r.dmax, r.mmaxabs}, DiagramMaxima{0, 0},
                                        DiagramMaxima{1e9, 0}, DiagramMaxima{0, 1e9}}) {
        const DiagramMaxima both = ComputeDiagramMaxima(m, r, nseg, start);
        EXPECT_EQ(both.dmax, deflectionMaximum(m, r, nseg, start.dmax))
            << i << " nseg " << nseg << " start " << start.dmax;
        EXPECT_EQ(both.mmaxabs, momentMaximum(m, r, nseg, start.mmaxabs))
            << i << " nseg " << nseg << " start " << start.mmaxabs;
      }
    }
  }
  // A truss without bending stiffness solves, but its curves divide by E*I:
  // the one sampling stops with the text the deflection search gives.
  const Frame truss = trussWithoutBendingStiffness(kE, kA);
  Analysis a;
  analyse(a, truss.m);
  auto text = [&](auto search) {
    try {
      search();
    } catch (const plat::FloatError& e) {
      return e.message();
    }
    return QStringLiteral("no fault");
  };
  const QString expected = text([&] { deflectionMaximum(truss.m, a.results(), 10, 0); });
  EXPECT_NE(expected, QStringLiteral("no fault"));
  EXPECT_EQ(text([&] { ComputeDiagramMaxima(truss.m, a.results(), 10, {}); }), expected);
}

TEST(AnalysisMaxima, TheBarCurveReproducesTheEndForcesAndDisplacements) {
  Frame f = portal();
  Analysis a;
  analyse(a, f.m);
  const AnalysisResults& r = a.results();
  for (int b = 1; b <= 3; ++b)
    for (int c = 1; c <= 2; ++c) {
      const TBar& bar = f.m.barras[b];
      const BarCurve k = barCurve(f.m, r, b, c, bar.cosang, bar.senang);
      EXPECT_NEAR(k.M(0), r.endForce(b, 3, c), 1e-7);
      EXPECT_NEAR(k.M(k.L), r.endForce(b, 6, c), 1e-7);
      EXPECT_NEAR(k.V(k.L), r.endForce(b, 5, c), 1e-7);
      EXPECT_NEAR(k.dX(k.L), r.disp(bar.nof, 1, c), 1e-9);
      EXPECT_NEAR(k.dY(k.L), r.disp(bar.nof, 2, c), 1e-9);
    }
}
