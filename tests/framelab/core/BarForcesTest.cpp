// The bar window's read-out of one internal force: zero points, the extreme
// of the moment, the value at a position, and which results exist at all.
// Guards against: a double root shown twice, a root at an end dropped, the
// smaller root shown when only the larger lies on the bar, 0 / 0 for a bar
// without any moment, the self weight left out of the moment's load, and a
// result read for a bar or load case that the analysis did not compute.
#include <gtest/gtest.h>

#include <stdexcept>

#include "../AnalysisTestModels.h"
#include "framelab/core/Analysis.h"
#include "framelab/core/BarForces.h"

namespace framelab {
namespace {

using testmodels::Frame;

TEST(QuadRoots, givesBothRealRootsOrNone) {
  double r1 = 7, r2 = 7;
  ASSERT_TRUE(QuadRoots(1, -1, -2, r1, r2));
  EXPECT_EQ(r1, 2);
  EXPECT_EQ(r2, -1);
  ASSERT_TRUE(QuadRoots(1, -4, 4, r1, r2));
  EXPECT_EQ(r1, 2);
  EXPECT_EQ(r2, 2);
  r1 = r2 = 7;
  EXPECT_FALSE(QuadRoots(1, 0, 1, r1, r2));
  EXPECT_EQ(r1, 7);  // untouched
  EXPECT_EQ(r2, 7);
}

struct PointsCase {
  const char* what;
  ForceKind kind;
  double L, fi, ff, q;
  bool hasExtreme;
  double xe, fe;
  int zeroCount;
  double x01, x02;
};

const PointsCase kPointsTable[] = {
    {"opposite end forces", ForceKind::Normal, 4, -10, 10, 0, false, 0, 0, 1, 2, 0},
    {"equal end forces", ForceKind::Normal, 4, 5, 5, 0, false, 0, 0, 0, 0, 0},
    {"no force", ForceKind::Shear, 4, 0, 0, 0, false, 0, 0, 0, 0, 0},
    {"zero beyond the start", ForceKind::Shear, 4, 2, 4, 0, false, 0, 0, 0, 0, 0},
    {"zero at the end", ForceKind::Shear, 4, 10, 0, 0, false, 0, 0, 1, 4, 0},
    {"zero at the start", ForceKind::Normal, 4, 0, 3, 0, false, 0, 0, 1, 0, 0},
    // A load on the moment never makes N and V curve.
    {"load ignored by V", ForceKind::Shear, 4, 10, 10, 2, false, 0, 0, 0, 0, 0},
    {"parabola with roots at both ends", ForceKind::Moment, 4, 0, 0, 2, true, 2, -4, 2, 0, 4},
    {"double root", ForceKind::Moment, 4, 4, 4, 2, true, 2, 0, 1, 2, 0},
    {"only the larger root on the bar", ForceKind::Moment, 4, -2, 10, 2, true, 0.5, -2.25, 1, 2, 0},
    {"vertex outside, root at the start", ForceKind::Moment, 4, 0, 40, 2, false, 0, 0, 1, 0, 0},
    {"no real root", ForceKind::Moment, 4, 8, 8, 2, true, 2, 4, 0, 0, 0},
    {"moment without load or ends", ForceKind::Moment, 4, 0, 0, 0, false, 0, 0, 0, 0, 0},
    {"linear moment", ForceKind::Moment, 4, -6, 2, 0, false, 0, 0, 1, 3, 0},
};

TEST(DiagramPoints, zeroPointsAndExtremesOfTheTable) {
  for (const PointsCase& c : kPointsTable) {
    SCOPED_TRACE(c.what);
    const DiagramPoints p = diagramPoints({c.kind, c.L, c.fi, c.ff, c.q});
    EXPECT_EQ(p.hasExtreme, c.hasExtreme);
    if (c.hasExtreme) {
      EXPECT_DOUBLE_EQ(p.xe, c.xe);
      EXPECT_DOUBLE_EQ(p.fe, c.fe);
    }
    ASSERT_EQ(p.zeroCount, c.zeroCount);
    if (c.zeroCount > 0) {
      EXPECT_DOUBLE_EQ(p.zeros[0], c.x01);
    }
    if (c.zeroCount > 1) {
      EXPECT_DOUBLE_EQ(p.zeros[1], c.x02);
    }
  }
}

TEST(ForceDiagram, valuesAlongTheBarMeetTheEndValues) {
  const ForceDiagram n{ForceKind::Normal, 4, -10, 10, 0};
  EXPECT_EQ(n.at(0), -10);
  EXPECT_EQ(n.at(1), -5);
  EXPECT_EQ(n.at(4), 10);
  const ForceDiagram m{ForceKind::Moment, 4, 3, -1, 2};
  EXPECT_DOUBLE_EQ(m.at(0), 3);
  EXPECT_DOUBLE_EQ(m.at(4), -1);
  EXPECT_DOUBLE_EQ(m.at(1), 1 + (-1.0 - 4) * 1 + 3);
  for (const double x : {0.0, 4.0, 2.5}) EXPECT_TRUE(m.contains(x)) << x;
  for (const double x : {-0.001, 4.000001}) EXPECT_FALSE(m.contains(x)) << x;
}

TEST(TransverseLoad, theSelfWeightCaseAddsTheCrossPartOfTheWeight) {
  Frame f(2e11, 0.01, 1e-5, 7850);
  f.node(0, 0);
  f.node(4, 0);
  f.node(4, 3);
  f.bar(1, 2);  // horizontal: cosang 1
  f.bar(2, 3);  // vertical: cosang exactly 0
  f.loadCase(QStringLiteral("Vento"));
  f.m.cargpp = 1;
  f.barLoad(1, 2, -3);
  f.barLoad(2, 1, 5);
  EXPECT_DOUBLE_EQ(transverseLoad(f.m, 1, 1), -78.5);
  EXPECT_EQ(transverseLoad(f.m, 2, 1), 5);
  EXPECT_EQ(transverseLoad(f.m, 1, 2), -3);
  f.m.cargpp = -1;
  EXPECT_EQ(transverseLoad(f.m, 1, 1), 0);
}

// A simply supported beam of 4 under a downward load 10 in case 1; case 2
// has no load.
struct Beam : Frame {
  Analysis a;
  Beam() : Frame(2e11, 1e-3, 1e-5) {
    node(0, 0, 2);
    node(4, 0, 1);
    bar(1, 2);
    loadCase(QStringLiteral("Vazio"));
    barLoad(1, 1, -10);
    a.RunAnalysis(m);
  }
};

TEST(BarForceDiagram, theBeamMomentPeaksAtMidSpan) {
  Beam beam;
  const ForceDiagram d = barForceDiagram(beam.m, beam.a.results(), 1, 1, ForceKind::Moment);
  EXPECT_EQ(d.q, -10);
  EXPECT_EQ(d.L, 4);
  const DiagramPoints p = diagramPoints(d);
  ASSERT_TRUE(p.hasExtreme);
  EXPECT_NEAR(p.xe, 2, 1e-9);
  EXPECT_NEAR(p.fe, 20, 1e-9);  // q L^2 / 8, sagging positive
  const ForceDiagram v = barForceDiagram(beam.m, beam.a.results(), 1, 1, ForceKind::Shear);
  EXPECT_NEAR(v.fi, 20, 1e-9);
  EXPECT_NEAR(v.ff, -20, 1e-9);
  EXPECT_NEAR(diagramPoints(v).zeros[0], 2, 1e-9);
  // The unloaded case: no moment, no zero point, no 0 / 0.
  const ForceDiagram empty = barForceDiagram(beam.m, beam.a.results(), 1, 2, ForceKind::Moment);
  const DiagramPoints none = diagramPoints(empty);
  EXPECT_FALSE(none.hasExtreme);
  EXPECT_EQ(none.zeroCount, 0);
}

TEST(BarForceDiagram, resultsAreReadOnlyForWhatTheAnalysisComputed) {
  Beam beam;
  const AnalysisResults& r = beam.a.results();
  EXPECT_TRUE(resultsHoldBar(r, 1, 2));
  EXPECT_TRUE(resultsHoldNode(r, 2, 2));
  EXPECT_FALSE(resultsHoldBar(r, 2, 1));
  EXPECT_FALSE(resultsHoldBar(r, 0, 1));
  EXPECT_FALSE(resultsHoldBar(r, 1, 3));
  EXPECT_FALSE(resultsHoldBar(r, 1, 0));
  EXPECT_FALSE(resultsHoldNode(r, 3, 1));
  EXPECT_FALSE(resultsHoldNode(r, 1, 3));

  // A case added after the run has no results.
  beam.loadCase(QStringLiteral("Depois"));
  EXPECT_THROW(barForceDiagram(beam.m, r, 1, 3, ForceKind::Normal), std::out_of_range);

  beam.a.DiscardAnalysis(beam.m);
  EXPECT_FALSE(resultsHoldBar(r, 1, 1));
  EXPECT_FALSE(resultsHoldNode(r, 1, 1));
  EXPECT_THROW(barForceDiagram(beam.m, r, 1, 1, ForceKind::Moment), std::out_of_range);
}

}  // namespace
}  // namespace framelab
