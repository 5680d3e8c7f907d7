// The analysis shows a solution only when it solves the frame: frames whose
// stiffnesses lie many orders apart are refined to the frame's own answer
// (the springs of released ends left out), and a mechanism is still refused
// with the singular system's text.
#include <gtest/gtest.h>

#include <cmath>

#include "AnalysisTestModels.h"
#include "framelab/core/Analysis.h"
#include "platform/core/Errors.h"

using namespace framelab;
using framelab::testmodels::Frame;

namespace {

constexpr double kSteel = 2.1e11, kBarArea = 0.01, kPush = 1000;

// A square 3 wide and 4 high, pinned at both feet, every bar hinged at
// both ends, made stable only by the brace from the left foot to the top
// right node, pushed to the right at the top left node.
Frame bracedSquare(double braceArea) {
  Frame f(kSteel, kBarArea, 1e-4);
  f.m.secoes.append({QStringLiteral("Diagonal"), 1, 0, braceArea, 1e-4});
  const int n1 = f.node(0, 0, 2), n2 = f.node(0, 4), n3 = f.node(3, 4), n4 = f.node(3, 0, 2);
  f.bar(n1, n2, 4);
  f.bar(n2, n3, 4);
  f.bar(n4, n3, 4);
  f.m.barras[f.bar(n1, n3, 4)].isec = 2;
  f.nodalLoad(n2, 1, kPush, 0, 0);
  return f;
}

// The same square solved as a truss by hand: the brace carries the push,
// 5/3 of it, and the top moves by the stretch of all four bars.
double bracedSquareSway(double braceArea) {
  const double brace = kPush * 5 / 3, column = -kPush * 4 / 3;
  const double a = kSteel * kBarArea;
  // Virtual work of a unit push at the top left node.
  return brace * (5.0 / 3) * 5 / (kSteel * braceArea) + kPush * 3 / a + column * (-4.0 / 3) * 4 / a;
}

// A portal 4 wide and 3 high on fixed feet whose beam is of a material
// `ratio` times stiffer than its columns', pushed sideways at the top.
Frame stiffBeamPortal(double ratio) {
  Frame f = framelab::testmodels::fixedPortal();
  f.m.materiais.append({QStringLiteral("Rígido"), 2.1e10 * ratio, 0, 1});
  f.m.secoes.append({QStringLiteral("Viga"), 2, 0, 0.00108, 1.051e-06});
  f.m.barras[2].isec = 2;
  f.nodalLoad(2, 1, kPush, 0, 0);
  return f;
}

double horizontalReactions(const Model& m, const AnalysisResults& r) {
  double sum = 0;
  for (int n = 1; n <= m.nnos(); ++n)
    if (m.nos[n].vinc >= 2) sum += r.reaction(n, 1, 1);
  return sum;
}

}  // namespace

// With the springs of its hinged ends the brace of no area to speak of was
// outweighed by them: 597 in place of 6613.76, reactions of -90 for a push
// of 1000 and a shear of 1137 in an unloaded pin-ended brace.
TEST(AnalysisSolutionCheck, ABracedSquareOfHingedBarsSwaysAsTheTrussWhateverTheBraceArea) {
  for (const double area : {1e-4, 1e-8, 1e-11, 1e-13, 1e-16}) {
    const Frame f = bracedSquare(area);
    Analysis a;
    a.RunAnalysis(f.m);
    const AnalysisResults& r = a.results();
    const double sway = bracedSquareSway(area);
    EXPECT_NEAR(r.disp(2, 1, 1), sway, 1e-9 * sway) << area;
    EXPECT_NEAR(horizontalReactions(f.m, r), -kPush, 1e-9 * kPush) << area;
    EXPECT_NEAR(r.endForce(4, 1, 1), kPush * 5 / 3, 1e-9 * kPush) << area;
    for (int b = 1; b <= 4; ++b)
      for (const int k : {2, 3, 5, 6})
        EXPECT_NEAR(r.endForce(b, k, 1), 0.0, 1e-9 * kPush) << area << " bar " << b;
  }
  EXPECT_NEAR(bracedSquareSway(1e-11), 6613.76, 0.01);
}

// The pivots of a beam a trillion times stiffer than its columns lose
// their digits to cancellation; the frame is stable and solves to the
// rigid-beam portal's sway.
TEST(AnalysisSolutionCheck, APortalWithABeamATrillionTimesStifferSolvesAndBalances) {
  Analysis a;
  a.RunAnalysis(stiffBeamPortal(1e9).m);
  const double reference = a.results().disp(2, 1, 1);
  for (const double ratio : {1e10, 1e11, 1e12}) {
    const Frame f = stiffBeamPortal(ratio);
    a.RunAnalysis(f.m);
    const AnalysisResults& r = a.results();
    EXPECT_NEAR(r.disp(2, 1, 1), reference, 1e-8 * reference) << ratio;
    EXPECT_NEAR(r.disp(3, 1, 1), reference, 1e-8 * reference) << ratio;
    EXPECT_NEAR(horizontalReactions(f.m, r), -kPush, 1e-8 * kPush) << ratio;
  }
}

// Springs stay what keeps a frame of hinged bars solvable where nothing is
// asked of them: a moment on a node that only hinged ends meet has nothing
// to resist it, and a bar's sideways load where a straight chain of hinged
// bars meets has nothing either.
TEST(AnalysisSolutionCheck, ALoadOnlyTheSpringsCouldCarryIsRefused) {
  struct Case {
    const char* name;
    double px, py, mz;
  };
  for (const Case& t : {Case{"moment on the pin", 0, 0, 10}, Case{"sideways", 0, -10, 0},
                        Case{"along the chain", 10, 0, 0}}) {
    Frame f(kSteel, kBarArea, 1e-4);
    f.node(0, 0, 2);
    f.node(2, 0);
    f.node(4, 0, 2);
    f.bar(1, 2, 4);
    f.bar(2, 3, 4);
    f.nodalLoad(2, 1, t.px, t.py, t.mz);
    Analysis a;
    if (t.px != 0) {
      a.RunAnalysis(f.m);
      EXPECT_NEAR(a.results().reaction(1, 1, 1) + a.results().reaction(3, 1, 1), -t.px, 1e-9);
      continue;
    }
    try {
      a.RunAnalysis(f.m);
      ADD_FAILURE() << t.name << " was solved";
    } catch (const plat::FloatError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("Invalid floating point operation")) << t.name;
    }
  }
}
