// The analysis shows a solution only when it solves the frame: an ordinary
// frame keeps its first solution as it was, springs of released ends and
// all; frames whose stiffnesses lie many orders apart are refined to the
// frame's own answer (the springs left out), and a mechanism is still
// refused with the singular system's text.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AnalysisTestModels.h"
#include "framelab/core/Analysis.h"
#include "platform/core/Errors.h"

using namespace framelab;
using framelab::testmodels::Frame;
using framelab::testmodels::smallUnitsFrame;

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

// A portal of fixed feet in N and m, pushed sideways and loaded on its beam.
Frame rigidPortal() {
  Frame f = framelab::testmodels::fixedPortal();
  f.nodalLoad(2, 1, 10000, 0, 0);
  f.barLoad(2, 1, -20000);
  return f;
}

// Two bays and two storeys of columns fixed at their feet, the beams hinged
// (at both ends, at one or the other), a pinned brace in the first bay;
// pushed sideways at each floor and loaded on every beam. force is the unit
// of force against the newton and stress the unit of E against the pascal.
Frame hingedGrid(double force, double stress) {
  Frame f(2.1e11 / stress, 0.01, 1e-4);
  int at[3][3];
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) at[j][i] = f.node(5.0 * i, 3.0 * j, j == 0 ? 3 : 0);
  for (int j = 1; j < 3; ++j)
    for (int i = 0; i < 3; ++i) f.bar(at[j - 1][i], at[j][i]);
  static constexpr int kBeamHinges[2][2] = {{4, 2}, {3, 4}};
  for (int j = 1; j < 3; ++j)
    for (int i = 0; i < 2; ++i) {
      const int b = f.bar(at[j][i], at[j][i + 1], kBeamHinges[j - 1][i]);
      f.barLoad(b, 1, -20000 / force);
    }
  f.bar(at[0][0], at[1][1], 4);
  f.nodalLoad(at[1][0], 1, 10000 / force, 0, 0);
  f.nodalLoad(at[2][0], 1, 5000 / force, 0, 0);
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
// of 1000 and a shear of 1137 in an unloaded pin-ended brace. A brace of
// 1e-8 keeps its first solution: its springs hold a few millionths of its
// stiffness (L / (E A) against E A / L), as those of the small-numbered
// frame below hold of its beams, and its results are that close.
TEST(AnalysisSolutionCheck, ABracedSquareOfHingedBarsSwaysAsTheTrussWhateverTheBraceArea) {
  struct Case {
    double area, within;
  };
  for (const Case& t : {Case{1e-4, 1e-9}, Case{1e-8, 2e-5}, Case{1e-11, 1e-9}, Case{1e-13, 1e-9},
                        Case{1e-16, 1e-9}}) {
    const Frame f = bracedSquare(t.area);
    Analysis a;
    a.RunAnalysis(f.m);
    const AnalysisResults& r = a.results();
    const double sway = bracedSquareSway(t.area);
    EXPECT_NEAR(r.disp(2, 1, 1), sway, t.within * sway) << t.area;
    EXPECT_NEAR(horizontalReactions(f.m, r), -kPush, t.within * kPush) << t.area;
    EXPECT_NEAR(r.endForce(4, 1, 1), kPush * 5 / 3, t.within * kPush) << t.area;
    for (int b = 1; b <= 4; ++b)
      for (const int k : {2, 3, 5, 6})
        EXPECT_NEAR(r.endForce(b, k, 1), 0.0, t.within * kPush) << t.area << " bar " << b;
  }
  EXPECT_NEAR(bracedSquareSway(1e-11), 6613.7566, 0.0001);
}

// Frames the first solution already solves keep it exactly, springs of
// released ends and all: these values are those the analysis gave before
// any solution was checked or refined. The springs' moment at the hinge of
// the small-numbered frame (3.8e-5) shows they were kept.
TEST(AnalysisSolutionCheck, OrdinaryFramesKeepTheirFirstSolutionToTheLastDigits) {
  enum Kind { Displacement, Reaction, EndForce };
  struct Value {
    Kind kind;
    int at, k, c;  // equation (k unused) or bar and end force
    double want;
  };
  struct Case {
    const char* name;
    Frame frame;
    std::vector<Value> values;
  };
  const Case cases[] = {
      {"rigid, N and m",
       rigidPortal(),
       {{Displacement, 4, 0, 1, 0.78929149270437904},
        {Displacement, 5, 0, 1, -0.0048852419035929403},
        {Displacement, 6, 0, 1, -0.84501947795255705},
        {Reaction, 1, 0, 1, 4691.1932494924349},
        {Reaction, 2, 0, 1, 36932.428791162631},
        {Reaction, 3, 0, 1, -819.98157494169027},
        {EndForce, 2, 3, 1, -13253.598173535625},
        {EndForce, 2, 6, 1, -25523.88300888511}}},
      {"hinged, N and m",
       hingedGrid(1, 1),
       {{Displacement, 10, 0, 1, 0.00031026116538554086},
        {Displacement, 19, 0, 1, -0.00012481779721458939},
        {Displacement, 21, 0, 1, 0.00023078543616941876},
        {Displacement, 23, 0, 1, -0.00048358158459247866},
        {Reaction, 1, 0, 1, -28183.176157032129},
        {Reaction, 2, 0, 1, 77599.762080604793},
        {EndForce, 3, 3, 1, -3717.1155264845538},
        {EndForce, 3, 6, 1, 3416.9580300390867},
        {EndForce, 4, 3, 1, 3601.8828427137655},
        {EndForce, 8, 3, 1, -45508.042929051211}}},
      {"hinged, kN and m",
       hingedGrid(1000, 1000),
       {{Displacement, 10, 0, 1, 0.00031026116537749771},
        {Displacement, 19, 0, 1, -0.00012481779706628192},
        {Displacement, 21, 0, 1, 0.00023078543607819049},
        {Displacement, 23, 0, 1, -0.00048358158458719508},
        {Reaction, 1, 0, 1, -28.183176155183677},
        {Reaction, 2, 0, 1, 77.599762080693381},
        {EndForce, 3, 3, 1, -3.7171155261821158},
        {EndForce, 3, 6, 1, 3.4169580295464002},
        {EndForce, 4, 3, 1, 3.6018828421700664},
        {EndForce, 8, 3, 1, -45.508042930474488}}},
      {"small numbers",
       smallUnitsFrame(),
       {{Displacement, 4, 0, 1, 0.04322497359143946},
        {Displacement, 6, 0, 1, 0.0018906911600690488},
        {Displacement, 7, 0, 1, 0.012645737125055829},
        {Displacement, 9, 0, 1, -0.010690230242843298},
        {Reaction, 3, 0, 1, -10.766489138481862},
        {Reaction, 10, 0, 1, -1.0462694465282123},
        {Reaction, 11, 0, 1, -5.8722810930040703},
        {EndForce, 2, 3, 1, 9.5340103512478453},
        {EndForce, 2, 6, 1, 3.8108098637265654e-05},
        {EndForce, 4, 3, 1, 0.00021380460485686596},
        {Displacement, 4, 0, 2, -0.0145942652645805},
        {Displacement, 6, 0, 2, 0.00057018885314664796},
        {Displacement, 9, 0, 2, 0.0017015328832544665},
        {Reaction, 3, 0, 2, 5.7002403969664242},
        {Reaction, 11, 0, 2, 2.6912031583736176},
        {EndForce, 2, 3, 2, -5.0073045863318661},
        {EndForce, 2, 6, 2, 1.1492523748187567e-05}}},
  };
  for (const Case& t : cases) {
    Analysis a;
    a.RunAnalysis(t.frame.m);
    const AnalysisResults& r = a.results();
    for (const Value& v : t.values) {
      const double got = v.kind == Displacement ? r.fg(v.at, v.c)
                         : v.kind == Reaction   ? r.reac(v.at, v.c)
                                                : r.endForce(v.at, v.k, v.c);
      EXPECT_NEAR(got, v.want, 1e-12 * std::fabs(v.want))
          << t.name << ": kind " << v.kind << " at " << v.at << " " << v.k << " case " << v.c;
    }
  }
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
