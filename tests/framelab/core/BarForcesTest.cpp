// The bar window's read-out of one internal force: zero points, the extreme
// of the moment, the value at a position, and which results exist at all.
// Guards against: a double root shown twice, a root at an end dropped, the
// smaller root shown when only the larger lies on the bar, 0 / 0 for a bar
// without any moment, the self weight left out of the moment's load, and a
// result read for a bar or load case that the analysis did not compute, and
// a zero at a bar's end shown or lost by the sign of the round-off in the
// end value.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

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
  ASSERT_TRUE(QuadRoots(1, 3, -4, r1, r2));  // b > 0: root1 is still the + root
  EXPECT_EQ(r1, 1);
  EXPECT_EQ(r2, -4);
  ASSERT_TRUE(QuadRoots(-2, 0, 0, r1, r2));
  EXPECT_EQ(r1, 0);
  EXPECT_EQ(r2, 0);
  // x^2 - 1e8 x + 1: the small root is 1e-8 to all its digits, where
  // -b - sqrt(d) over 2a cancels to 7.45e-9.
  ASSERT_TRUE(QuadRoots(1, -1e8, 1, r1, r2));
  EXPECT_DOUBLE_EQ(r1, 1e8);
  EXPECT_DOUBLE_EQ(r2, 1e-8);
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

// End values of a force zero at a bar's end come out of the analysis as
// round-off of either sign (3.6e-15 on a simple beam of 6 under 10, 2.3e-8
// at a released end once carried by a small spring); a zero there was
// shown or lost by that sign, and so was the extreme of a cantilever's
// moment, whose vertex lies on its free end. Each row is tried with the
// noise of both signs at each noisy end; the zeros and extremes are exact.
TEST(DiagramPoints, aZeroAtABarsEndIsShownAtThatEndWhateverTheSignOfItsNoise) {
  const struct {
    const char* what;
    ForceKind kind;
    double L, fi, ff, q;
    double noise;  // added to the ends marked below
    bool noisyStart, noisyEnd;
    std::vector<double> zeros;  // exact
    double xe = -1, fe = 0;     // the extreme, exact; xe -1 for none
  } cases[] = {
      {"simple beam of 6, q = -10",
       ForceKind::Moment,
       6,
       0,
       0,
       -10,
       3.6e-15,
       true,
       true,
       {0, 6},
       3,
       45},
      {"span of 3 from a hinge to a roller, q = -4",
       ForceKind::Moment,
       3,
       0,
       0,
       -4,
       2.3e-8,
       true,
       true,
       {0, 3},
       1.5,
       4.5},
      // M = q/2 (x - L)^2: a double root at the free end, its discriminant
      // round-off of either sign.
      {"cantilever of 2 fixed at its start, q = -5",
       ForceKind::Moment,
       2,
       -10,
       0,
       -5,
       1e-15,
       false,
       true,
       {2},
       2,
       0},
      {"cantilever of 2 fixed at its end, q = 3",
       ForceKind::Moment,
       2,
       0,
       6,
       3,
       4e-15,
       true,
       false,
       {0},
       0,
       0},
      {"cantilever, stiff frame's round-off",
       ForceKind::Moment,
       2,
       -10,
       0,
       -5,
       1e-9,
       false,
       true,
       {2},
       2,
       0},
      // Fixed at 0, on a roller at 4: M = q (-L^2/8 + 5 L x / 8 - x^2 / 2).
      {"propped cantilever of 4, q = 2",
       ForceKind::Moment,
       4,
       -4,
       0,
       -2,
       5e-15,
       false,
       true,
       {1, 4},
       2.5,
       2.25},
      {"a moment without load, zero at the end",
       ForceKind::Moment,
       5,
       7,
       0,
       0,
       2e-15,
       false,
       true,
       {5}},
      {"shear of the cantilever, zero at the free end",
       ForceKind::Shear,
       2,
       10,
       0,
       0,
       1e-15,
       false,
       true,
       {2}},
      {"normal force, zero at the start", ForceKind::Normal, 4, 0, -12, 0, 1e-14, true, false, {0}},
  };
  for (const auto& c : cases) {
    for (const double startSign : {-1.0, 1.0})
      for (const double endSign : {-1.0, 1.0}) {
        SCOPED_TRACE(std::string(c.what) + (startSign < 0 ? ", start -" : ", start +") +
                     (endSign < 0 ? ", end -" : ", end +"));
        const double fi = c.fi + (c.noisyStart ? startSign * c.noise : 0);
        const double ff = c.ff + (c.noisyEnd ? endSign * c.noise : 0);
        const DiagramPoints p = diagramPoints({c.kind, c.L, fi, ff, c.q});
        EXPECT_EQ(p.zeroCount, int(c.zeros.size()));
        if (p.zeroCount != int(c.zeros.size())) continue;
        for (size_t k = 0; k < c.zeros.size(); ++k) {
          const double exact = c.zeros[k];
          if (exact == 0 || exact == c.L)
            EXPECT_EQ(p.zeros[k], exact);
          else
            EXPECT_NEAR(p.zeros[k], exact, 1e-12);
        }
        EXPECT_EQ(p.hasExtreme, c.xe >= 0);
        if (!p.hasExtreme || c.xe < 0) continue;
        if (c.xe == 0 || c.xe == c.L)
          EXPECT_EQ(p.xe, c.xe);
        else  // the vertex inside moves by the noise over q L
          EXPECT_NEAR(p.xe, c.xe, 1e-12 * c.L + 2 * c.noise / std::fabs(c.q * c.L));
        // The vertex's value moves with the end values by their noise at most.
        EXPECT_NEAR(p.fe, c.fe, 1e-12 * std::fabs(c.fe) + 2 * c.noise);
      }
  }
}

// Only round-off is taken for an end: a zero a thousandth of the length in
// from an end, or beyond it, stays where it is; a parabola that clears zero
// by more than round-off has no root.
TEST(DiagramPoints, aZeroNearButNotAtAnEndStaysWhereItIs) {
  const double L = 4;
  // V from 10 to -39990: zero at L / 4000.
  const DiagramPoints inside = diagramPoints({ForceKind::Shear, L, 10, -39990, 0});
  ASSERT_EQ(inside.zeroCount, 1);
  EXPECT_DOUBLE_EQ(inside.zeros[0], 0.001);
  const DiagramPoints nearEnd = diagramPoints({ForceKind::Shear, L, 39990, -10, 0});
  ASSERT_EQ(nearEnd.zeroCount, 1);
  EXPECT_DOUBLE_EQ(nearEnd.zeros[0], L - 0.001);
  // Zero at -L / 3998, before the start.
  EXPECT_EQ(diagramPoints({ForceKind::Shear, L, 10, 39990, 0}).zeroCount, 0);
  // M = (x - 2)^2 + 1e-4 on L = 4: no real root, vertex 1e-4 above zero.
  EXPECT_EQ(diagramPoints({ForceKind::Moment, L, 4.0001, 4.0001, 2}).zeroCount, 0);
  // M = (x - 2)^2 - 1e-4: two roots 0.02 apart, both shown.
  const DiagramPoints pair = diagramPoints({ForceKind::Moment, L, 3.9999, 3.9999, 2});
  ASSERT_EQ(pair.zeroCount, 2);
  EXPECT_NEAR(pair.zeros[0], 1.99, 1e-12);
  EXPECT_NEAR(pair.zeros[1], 2.01, 1e-12);
}

// A position typed as the window shows the length ("3.606" for a bar of
// the square root of 13) was refused as beyond the bar.
TEST(ForceDiagram, aTypedPositionWithinHalfAShownUnitOfAnEndIsThatEnd) {
  const ForceDiagram d{ForceKind::Moment, std::sqrt(13.0), 1, 2, 3};
  const struct {
    double typed, position;  // -1: refused
  } cases[] = {
      {3.606, std::sqrt(13.0)},
      {3.6055, 3.6055},
      {3.607, -1},
      {3.61, -1},
      {2.5, 2.5},
      {0, 0},
      {-0.0004, 0},
      {-0.0005, 0},
      {-0.001, -1},
      {-1, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(d.typedPosition(c.typed, 0.0005), c.position) << c.typed;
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

// Frames whose bars have zeros at their ends, solved: every zero at an end
// is shown exactly there, once, and the zeros inside lie where the closed
// forms put them. Before, 15 of 33 such zeros were lost to the sign of the
// end value's round-off.
TEST(BarForceDiagram, zerosAtTheEndsOfSolvedBarsAreShownAtTheirEnds) {
  struct Case {
    const char* what;
    Frame frame;
    int bar;
    ForceKind kind;
    std::vector<double> zeros;  // exact at the ends
  };
  const auto simpleBeam = [] {
    Frame f(2.1e10, 0.00108, 1.051e-06);
    f.node(0, 0, 2);
    f.node(6, 0, 1);
    f.bar(1, 2);
    f.barLoad(1, 1, -10);
    return f;
  };
  // A fixed column of 3, and a span of 3 hinged to its top and on a roller.
  const auto hingeToRoller = [] {
    Frame f(2.1e10, 0.00108, 1.051e-06);
    f.node(0, 0, 3);
    f.node(0, 3);
    f.node(3, 3, 1);
    f.bar(1, 2);
    f.bar(2, 3, 3);
    f.barLoad(2, 1, -4);
    return f;
  };
  const auto cantilever = [] {
    Frame f(2.1e10, 0.00108, 1.051e-06);
    f.node(0, 0, 3);
    f.node(2, 0);
    f.bar(1, 2);
    f.barLoad(1, 1, -5);
    return f;
  };
  const auto propped = [] {
    Frame f(2.1e10, 0.00108, 1.051e-06);
    f.node(0, 0, 3);
    f.node(4, 0, 1);
    f.bar(1, 2);
    f.barLoad(1, 1, -2);
    return f;
  };
  const Case cases[] = {
      {"simple beam, M", simpleBeam(), 1, ForceKind::Moment, {0, 6}},
      {"simple beam, V", simpleBeam(), 1, ForceKind::Shear, {3}},
      {"span from a hinge to a roller, M", hingeToRoller(), 2, ForceKind::Moment, {0, 3}},
      {"span from a hinge to a roller, V", hingeToRoller(), 2, ForceKind::Shear, {1.5}},
      {"cantilever, M", cantilever(), 1, ForceKind::Moment, {2}},
      {"cantilever, V", cantilever(), 1, ForceKind::Shear, {2}},
      {"propped cantilever, M", propped(), 1, ForceKind::Moment, {1, 4}},
      {"propped cantilever, V", propped(), 1, ForceKind::Shear, {2.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Analysis a;
    a.RunAnalysis(c.frame.m);
    const ForceDiagram d = barForceDiagram(c.frame.m, a.results(), c.bar, 1, c.kind);
    const DiagramPoints p = diagramPoints(d);
    EXPECT_EQ(p.zeroCount, int(c.zeros.size()));
    if (p.zeroCount != int(c.zeros.size())) continue;
    for (size_t k = 0; k < c.zeros.size(); ++k) {
      const double exact = c.zeros[k];
      if (exact == 0 || exact == d.L)
        EXPECT_EQ(p.zeros[k], exact);
      else
        EXPECT_NEAR(p.zeros[k], exact, 1e-9);
    }
  }
}

// A cantilever's moment, q / 2 (x - L)^2 from its fixed start, has its
// vertex on the free end: the extreme there, 0, and the zero there, once,
// whichever end is fixed. The round-off of the free end's moment put the
// vertex beyond the bar in 26 of 80 such cantilevers, and the extreme was
// not shown.
TEST(BarForceDiagram, theExtremeAtACantileversFreeEndIsShownThere) {
  for (const double L : {1.0, 2.5, 3.0, std::sqrt(13.0), 4.7, 6.0, 7.3})
    for (const double q : {-10.0, -6.0, 3.3})
      for (const bool fixedAtStart : {true, false}) {
        SCOPED_TRACE(std::to_string(L) + ", q " + std::to_string(q) +
                     (fixedAtStart ? ", fixed at its start" : ", fixed at its end"));
        Frame f(2.1e10, 0.00108, 1.051e-06);
        f.node(0, 0, fixedAtStart ? 3 : 0);
        f.node(L, 0, fixedAtStart ? 0 : 3);
        f.bar(1, 2);
        f.barLoad(1, 1, q);
        Analysis a;
        a.RunAnalysis(f.m);
        const ForceDiagram d = barForceDiagram(f.m, a.results(), 1, 1, ForceKind::Moment);
        const DiagramPoints p = diagramPoints(d);
        const double freeEnd = fixedAtStart ? d.L : 0;
        // q L^2 / 2 at the fixed end.
        const double fixedMoment = std::fabs(q) * L * L / 2;
        EXPECT_TRUE(p.hasExtreme);
        EXPECT_EQ(p.xe, freeEnd);
        EXPECT_NEAR(p.fe, 0.0, 1e-12 * fixedMoment);
        ASSERT_EQ(p.zeroCount, 1);
        EXPECT_EQ(p.zeros[0], freeEnd);
      }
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
