// The analysis shows a solution only when it solves the frame: an ordinary
// frame keeps its first solution as it was; frames whose stiffnesses lie
// many orders apart are refined to the frame's own answer, and a mechanism
// is still refused with the singular system's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "AnalysisTestModels.h"
#include "ExactFrameSolution.h"
#include "framelab/core/Analysis.h"
#include "framelab/core/Mechanism.h"
#include "framelab/core/SolutionCheck.h"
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
// 1e-8, whose springs hold a few millionths of its stiffness (L / (E A)
// against E A / L), was kept with them and shown that far off.
TEST(AnalysisSolutionCheck, ABracedSquareOfHingedBarsSwaysAsTheTrussWhateverTheBraceArea) {
  struct Case {
    double area, within;
  };
  for (const Case& t : {Case{1e-4, 1e-9}, Case{1e-8, 1e-9}, Case{1e-11, 1e-9}, Case{1e-13, 1e-9},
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

// Frames the first solution already solves keep it exactly: these values
// are those the analysis gave before any solution was checked or refined,
// and the springs of released ends, which it no longer solves with, held
// nothing to speak of in steel in N and m.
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
      // The same frame in kN: the springs of its released ends, L / (E A)
      // a thousand times larger against moments a thousand times smaller,
      // moved its moments by 1e-10 of themselves; the frame without them
      // gives the values in N over a thousand.
      {"hinged, kN and m",
       hingedGrid(1000, 1000),
       {{Displacement, 10, 0, 1, 0.00031026116538554086},
        {Displacement, 19, 0, 1, -0.00012481779721458939},
        {Displacement, 21, 0, 1, 0.00023078543616941876},
        {Displacement, 23, 0, 1, -0.00048358158459247866},
        {Reaction, 1, 0, 1, -28.183176157032129},
        {Reaction, 2, 0, 1, 77.599762080604793},
        {EndForce, 3, 3, 1, -3.7171155264845538},
        {EndForce, 3, 6, 1, 3.4169580300390867},
        {EndForce, 4, 3, 1, 3.6018828427137655},
        {EndForce, 8, 3, 1, -45.508042929051211}}},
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

namespace {

// ------------------------------------------------- frames with a verdict

// A portal 4 wide and 3 high on fixed feet whose beam's I is `ratio` times
// its columns', pushed sideways in case 1 and loaded down in case 2.
Frame stiffBendingPortal(double ratio) {
  Frame f = framelab::testmodels::fixedPortal();
  f.m.secoes.append({QStringLiteral("Viga"), 1, 0, 0.00108, 1.051e-06 * ratio});
  f.m.barras[2].isec = 2;
  f.nodalLoad(2, 1, kPush, 0, 0);
  f.loadCase(QStringLiteral("Vertical"));
  f.barLoad(2, 2, -kPush);
  f.nodalLoad(3, 2, 0, -kPush, 0);
  return f;
}

// The same portal with a beam of `ratio` times the columns' area.
Frame stiffAreaPortal(double ratio) {
  Frame f = stiffBendingPortal(1);
  f.m.secoes[2].are *= ratio;
  return f;
}

// The same portal with a beam whose material is `ratio` times stiffer, with
// a vertical case as well.
Frame stiffMaterialPortal(double ratio) {
  Frame f = stiffBeamPortal(ratio);
  f.loadCase(QStringLiteral("Vertical"));
  f.barLoad(2, 2, -kPush);
  return f;
}

// A simple beam 6 long of rigid joints, pinned at its feet or on rollers
// only (a mechanism sideways), loaded down and, when given, pushed.
Frame beamOn(int leftSupport, double push) {
  Frame f(kSteel, kBarArea, 1e-4);
  const int a = f.node(0, 0, leftSupport), b = f.node(3, 0), c = f.node(6, 0, 1);
  f.bar(a, b);
  f.bar(b, c);
  f.nodalLoad(b, 1, push, -kPush, 0);
  return f;
}

// A portal on two rollers under its self weight.
Frame portalOnRollers() {
  Frame f = framelab::testmodels::fixedPortal(77000);
  f.m.nos[1].vinc = f.m.nos[4].vinc = 1;
  f.m.cargpp = 1;
  return f;
}

// Three hinges in a line: two bars pinned at their far ends and hinged to
// each other, pushed along the line. Raised at the middle hinge, a shallow
// three-hinged arch: stable, however little it rises.
Frame threeHingesInALine(double rise = 0) {
  Frame f(kSteel, kBarArea, 1e-4);
  f.node(0, 0, 2);
  f.node(2, rise);
  f.node(4, 0, 2);
  f.bar(1, 2, 2);
  f.bar(2, 3, 3);
  f.nodalLoad(2, 1, kPush, 0, 0);
  return f;
}

// A cantilever with two hinges before its roller: one hinge too many for a
// Gerber beam, loaded along its axis.
Frame gerberWithAHingeTooMany() {
  Frame f(kSteel, kBarArea, 1e-4);
  f.node(0, 0, 3);
  f.node(2, 0);
  f.node(4, 0);
  f.node(6, 0, 1);
  f.bar(1, 2, 2);
  f.bar(2, 3, 3);
  f.bar(3, 4, 3);
  f.nodalLoad(4, 1, -kPush, 0, 0);
  return f;
}

// A square of four pin-ended bars on two pins, loaded down at its top.
Frame squareOfFourHinges() {
  Frame f(kSteel, kBarArea, 1e-4);
  f.node(0, 0, 2);
  f.node(0, 3);
  f.node(4, 3);
  f.node(4, 0, 2);
  f.bar(1, 2, 4);
  f.bar(2, 3, 4);
  f.bar(4, 3, 4);
  f.nodalLoad(2, 1, 0, -kPush, 0);
  f.nodalLoad(3, 1, 0, -kPush, 0);
  return f;
}

// Two pin-ended bars in a line between two pins, pushed along the line.
Frame pinEndedChain(double px, double py, double mz) {
  Frame f(kSteel, kBarArea, 1e-4);
  f.node(0, 0, 2);
  f.node(2, 0);
  f.node(4, 0, 2);
  f.bar(1, 2, 4);
  f.bar(2, 3, 4);
  f.nodalLoad(2, 1, px, py, mz);
  return f;
}

// A triangle of pin-ended bars on a pin and a roller, with a moment on its
// top pin, where only released ends meet.
Frame momentOnAPin() {
  Frame f(kSteel, kBarArea, 1e-4);
  f.node(0, 0, 2);
  f.node(4, 0, 1);
  f.node(2, 2);
  f.bar(1, 2, 4);
  f.bar(2, 3, 4);
  f.bar(1, 3, 4);
  f.nodalLoad(3, 1, 0, -kPush, 10);
  return f;
}

// A portal in N and mm: E 210000 N/mm2, a 300 x 300 section, 4 m bays.
Frame portalInNewtonMillimetre() {
  Frame f(210000, 9e4, 6.75e8);
  f.node(0, 0, 3);
  f.node(0, 3000);
  f.node(4000, 3000);
  f.node(4000, 0, 2);
  f.bar(1, 2);
  f.bar(2, 3, 2);
  f.bar(4, 3);
  f.nodalLoad(2, 1, 20000, 0, 0);
  f.barLoad(2, 1, -15);
  return f;
}

// The same in kN and m.
Frame portalInKilonewtonMetre() {
  Frame f(2.1e8, 0.09, 6.75e-4);
  f.node(0, 0, 3);
  f.node(0, 3);
  f.node(4, 3);
  f.node(4, 0, 2);
  f.bar(1, 2);
  f.bar(2, 3, 2);
  f.bar(4, 3);
  f.nodalLoad(2, 1, 20, 0, 0);
  f.barLoad(2, 1, -15);
  return f;
}

// A truss of seven pin-ended bars, loaded at its lower joints.
Frame warrenTruss() {
  Frame f(kSteel, 0.002, 0);
  f.node(0, 0, 2);
  f.node(4, 0);
  f.node(8, 0, 1);
  f.node(2, 3);
  f.node(6, 3);
  for (const auto& [a, b] : {std::pair{1, 2}, {2, 3}, {1, 4}, {4, 2}, {2, 5}, {5, 3}, {4, 5}})
    f.bar(a, b, 4);
  f.nodalLoad(2, 1, 0, -30000, 0);
  f.nodalLoad(5, 1, 5000, 0, 0);
  return f;
}

// n x n bays of 4 by 3 on fixed feet, beams of a material `ratio` times
// stiffer than the columns', loaded down on the beams in case 1 and pushed
// sideways at every floor in case 2: the cancellation of a tall frame's
// sway against its beams loses more digits than one portal.
Frame stiffBays(int n, double ratio) {
  Frame f(2.1e10, 0.00108, 1.051e-06);
  f.m.materiais.append({QStringLiteral("Rígido"), 2.1e10 * ratio, 0, 1});
  f.m.secoes.append({QStringLiteral("Viga"), 2, 0, 0.00108, 1.051e-06});
  f.loadCase(QStringLiteral("Vento"));
  std::vector<std::vector<int>> at(n + 1, std::vector<int>(n + 1));
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) at[j][i] = f.node(4.0 * i, 3.0 * j, j == 0 ? 3 : 0);
  for (int j = 1; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) f.bar(at[j - 1][i], at[j][i]);
    for (int i = 0; i < n; ++i) {
      const int b = f.bar(at[j][i], at[j][i + 1]);
      f.m.barras[b].isec = 2;
      f.barLoad(b, 1, -10000);
    }
    f.nodalLoad(at[j][0], 2, 5000, 0, 0);
  }
  return f;
}

// Every value the analysis shows within a millionth of the largest exact
// value of its kind in its case: translations, rotations, forces, moments.
void expectExact(const char* name, const Model& m, const AnalysisResults& r) {
  const exact::Solution x = exact::solve(m);
  ASSERT_TRUE(x.solvable) << name;
  for (int c = 1; c <= r.ncarg; ++c) {
    double largest[4] = {};  // translation, rotation, force, moment
    for (int e = 1; e <= r.neq; ++e) {
      double& to = largest[e % 3 == 0 ? 1 : 0];
      to = std::max(to, std::fabs(x.disp(e, c)));
      double& reaction = largest[e % 3 == 0 ? 3 : 2];
      reaction = std::max(reaction, std::fabs(x.reaction(e, c)));
    }
    for (int b = 1; b <= r.nbarras; ++b)
      for (int k = 1; k <= 6; ++k) {
        double& to = largest[k % 3 == 0 ? 3 : 2];
        to = std::max(to, std::fabs(x.endForce(b, k, c)));
      }
    // A kind the frame does not use (the moments of a three-hinged arch)
    // shows round-off of the other: 1e-12 of it, over or times a bar.
    double shortest = 1e300, longest = 0;
    for (int b = 1; b <= r.nbarras; ++b) {
      shortest = std::min(shortest, m.barras[b].compr);
      longest = std::max(longest, m.barras[b].compr);
    }
    const double translation = largest[0], force = largest[2];
    largest[0] = std::max(largest[0], 1e-6 * largest[1] * shortest);
    largest[1] = std::max(largest[1], 1e-6 * translation / longest);
    largest[2] = std::max(largest[2], 1e-6 * largest[3] / longest);
    largest[3] = std::max(largest[3], 1e-6 * force * shortest);
    for (int e = 1; e <= r.neq; ++e) {
      const int kind = e % 3 == 0 ? 1 : 0;
      // The rotation of a node that only hinged ends meet is no value of
      // the frame's: the reference leaves it at 0.
      if (!(x.disp(e, c) == 0 && kind == 1))
        EXPECT_NEAR(r.fg(e, c), x.disp(e, c), 1e-6 * largest[kind])
            << name << ": displacement " << e << " case " << c;
    }
    for (int i = 1; i <= r.nres; ++i) {
      const int e = r.ires[i];
      EXPECT_NEAR(r.reac(e, c), x.reaction(e, c), 1e-6 * largest[e % 3 == 0 ? 3 : 2])
          << name << ": reaction " << e << " case " << c;
    }
    for (int b = 1; b <= r.nbarras; ++b)
      for (int k = 1; k <= 6; ++k)
        EXPECT_NEAR(r.endForce(b, k, c), x.endForce(b, k, c), 1e-6 * largest[k % 3 == 0 ? 3 : 2])
            << name << ": bar " << b << " end force " << k << " case " << c;
  }
}

bool refused(const Model& m, QString* text = nullptr) {
  Analysis a;
  try {
    a.RunAnalysis(m);
  } catch (const plat::FloatError& e) {
    if (text) *text = e.message();
    return true;
  }
  return false;
}

// The places of the four nodes A (0, 0), B (4, 0), C (2, 3) and D (d, d)
// of bracedTriangle: the node numbered k + 1 stands at place order[k].
using Numbering = std::array<int, 4>;

// A rigid triangle of pin-ended bars A, B, C with a fourth node D close to
// A, braced to all three; pinned at A and, when heldAtB, on a roller at B
// as well; pushed along x at B. Pinned at A alone it turns about A: a
// mechanism whose shift stood beside D's soft stable motion across the
// short bar DA, which the shifted iteration could not tell apart.
Frame bracedTriangle(double d, const Numbering& order, bool heldAtB) {
  Frame f(2.05e11, 1e-3, 1e-4);
  const double x[4] = {0, 4, 2, d}, y[4] = {0, 0, 3, d};
  const int vinc[4] = {2, heldAtB ? 1 : 0, 0, 0};
  int node[4] = {};
  for (int k = 0; k < 4; ++k) node[order[k]] = f.node(x[order[k]], y[order[k]], vinc[order[k]]);
  for (const auto& [a, b] : {std::pair{0, 1}, {1, 2}, {2, 0}, {3, 0}, {3, 1}, {3, 2}})
    f.bar(node[a], node[b], 4);
  f.nodalLoad(node[1], 1, 1000, 0, 0);
  return f;
}

// Every numbering of the four nodes of bracedTriangle.
std::vector<Numbering> everyNumbering() {
  std::vector<Numbering> all;
  Numbering order{0, 1, 2, 3};
  do all.push_back(order);
  while (std::next_permutation(order.begin(), order.end()));
  return all;
}

// Adds to f, apart from what it holds, a beam 6 long of rigid joints from
// (x0, -10), loaded down at its middle: on two rollers (free to slide) or,
// with pinned, pinned at its left end.
void addBeam(Frame& f, double x0, bool pinned) {
  const int a = f.node(x0, -10, pinned ? 2 : 1), b = f.node(x0 + 3, -10),
            c = f.node(x0 + 6, -10, 1);
  f.bar(a, b);
  f.bar(b, c);
  f.nodalLoad(b, 1, 0, -kPush, 0);
}

// The beam of addBeam beside a frame, added before or after it: before,
// the frame's nodes, bars, sections and loads of case 1 follow the beam's.
Frame beside(Frame (*frame)(), bool beamFirst, bool pinned) {
  if (!beamFirst) {
    Frame f = frame();
    addBeam(f, 20, pinned);
    return f;
  }
  const Frame other = frame();
  Frame f(kSteel, kBarArea, 1e-4);
  f.m.materiais = other.m.materiais;
  f.m.secoes = other.m.secoes;
  addBeam(f, 20, pinned);
  std::vector<int> node(other.m.nnos() + 1);
  for (int n = 1; n <= other.m.nnos(); ++n) {
    const TNo& no = other.m.nos[n];
    node[n] = f.node(no.x, no.y, no.vinc, no.angvinc);
    const TCargNo& p = other.m.cargc[n][1];
    if (p.px != 0 || p.py != 0 || p.mz != 0) f.nodalLoad(node[n], 1, p.px, p.py, p.mz);
  }
  for (int b = 1; b <= other.m.nbarras(); ++b) {
    const TBar& bar = other.m.barras[b];
    const int k = f.bar(node[bar.noi], node[bar.nof], bar.tipel);
    f.m.barras[k].isec = bar.isec;
    if (other.m.cargd[b][1] != 0) f.barLoad(k, 1, other.m.cargd[b][1]);
  }
  return f;
}

Frame archRising3e7() {
  return threeHingesInALine(3e-7);
}
Frame archRising1e6() {
  return threeHingesInALine(1e-6);
}
Frame squareBracedBy1e16() {
  return bracedSquare(1e-16);
}
Frame portalOfStiffBeam() {
  return stiffMaterialPortal(1e12);
}
Frame portalOfStiffI() {
  return stiffBendingPortal(1e12);
}
// 6 x 6 bays whose beams, 1e10 times stiffer than the columns, are pinned
// at both ends: the columns alone hold the frame sideways.
Frame hingedStiffBays() {
  Frame f = stiffBays(6, 1e10);
  for (int b = 1; b <= f.m.nbarras(); ++b)
    if (f.m.barras[b].angbar == 0) f.m.barras[b].tipel = 4;
  return f;
}

}  // namespace

// Mechanisms are refused whatever their loads: the loads that do not push
// them, and a push of a millionth of the load, were shown with a rigid
// drift after the pivot retry. A moment on a pin only hinged ends meet is
// refused as well: nothing of the frame resists it.
TEST(AnalysisSolutionCheck, AMechanismIsRefusedWhateverItsLoads) {
  struct Case {
    const char* name;
    Frame frame;
  };
  const Case cases[] = {
      {"beam on two rollers, loaded down", beamOn(1, 0)},
      {"beam on two rollers, pushed a little", beamOn(1, 1e-3)},
      {"portal on rollers under self weight", portalOnRollers()},
      {"three hinges in a line", threeHingesInALine()},
      {"Gerber beam with a hinge too many", gerberWithAHingeTooMany()},
      {"square of four hinges", squareOfFourHinges()},
      {"pin-ended chain along its axis", pinEndedChain(10, 0, 0)},
      {"pin-ended chain across", pinEndedChain(0, -10, 0)},
      {"pin-ended chain unloaded", pinEndedChain(0, 0, 0)},
      {"moment on a pin", momentOnAPin()},
      {"beam on rollers after an arch rising 3e-7", beside(archRising3e7, false, false)},
      {"beam on rollers before an arch rising 3e-7", beside(archRising3e7, true, false)},
      {"beam on rollers beside an arch rising 1e-6", beside(archRising1e6, false, false)},
      {"beam on rollers beside a square braced by 1e-16", beside(squareBracedBy1e16, false, false)},
      {"beam on rollers beside a portal of a beam E x 1e12",
       beside(portalOfStiffBeam, true, false)},
      {"beam on rollers beside a portal of a beam I x 1e12", beside(portalOfStiffI, false, false)},
  };
  for (const Case& t : cases) {
    QString text;
    EXPECT_TRUE(refused(t.frame.m, &text)) << t.name;
    EXPECT_EQ(text, QStringLiteral("Invalid floating point operation")) << t.name;
  }
  // The same frames held: the beam pinned, the square braced.
  EXPECT_FALSE(refused(beamOn(2, 1e-3).m));
  Frame braced = squareOfFourHinges();
  braced.bar(1, 3, 4);
  EXPECT_FALSE(refused(braced.m));
}

// Every value shown against the exact solution of the frame's own
// equations: stiff beams in E and in I, braces of next to no area, trusses,
// and N mm and kN m. Up to a stiffness ratio of 1e12 a frame is solved;
// past it, it may be refused, but is never shown wrong.
TEST(AnalysisSolutionCheck, EveryShownValueIsRightToAMillionthOrTheFrameIsRefused) {
  struct Case {
    std::string name;
    Frame frame;
    bool mayRefuse = false;
  };
  std::vector<Case> cases;
  for (const double ratio : {1e3, 1e6, 1e8, 1e9, 1e10, 1e11, 1e12}) {
    cases.push_back({"E x " + std::to_string(ratio), stiffMaterialPortal(ratio)});
    cases.push_back({"I x " + std::to_string(ratio), stiffBendingPortal(ratio)});
    cases.push_back({"A x " + std::to_string(ratio), stiffAreaPortal(ratio)});
  }
  cases.push_back({"E x 1e14", stiffMaterialPortal(1e14), true});
  cases.push_back({"I x 1e14", stiffBendingPortal(1e14), true});
  cases.push_back({"A x 1e14", stiffAreaPortal(1e14), true});
  for (const double area : {1e-4, 1e-8, 1e-11, 1e-16})
    cases.push_back({"brace " + std::to_string(area), bracedSquare(area)});
  cases.push_back({"Warren truss", warrenTruss()});
  cases.push_back({"hinged grid, N m", hingedGrid(1, 1)});
  cases.push_back({"hinged grid, kN m", hingedGrid(1000, 1000)});
  cases.push_back({"portal, N mm", portalInNewtonMillimetre()});
  cases.push_back({"portal, kN m", portalInKilonewtonMetre()});
  cases.push_back({"small numbers", smallUnitsFrame()});
  cases.push_back({"rigid portal", rigidPortal()});
  cases.push_back({"three-hinged arch rising 1e-3", threeHingesInALine(1e-3)});
  cases.push_back({"6 x 6 bays, beams E x 1e10", stiffBays(6, 1e10)});
  cases.push_back({"6 x 6 bays, beams E x 1e12", stiffBays(6, 1e12)});
  cases.push_back({"pinned beam beside an arch rising 3e-7", beside(archRising3e7, false, true)});
  cases.push_back({"pinned beam before an arch rising 3e-7", beside(archRising3e7, true, true)});
  for (const Case& t : cases) {
    Analysis a;
    try {
      a.RunAnalysis(t.frame.m);
    } catch (const plat::FloatError&) {
      EXPECT_TRUE(t.mayRefuse) << t.name << " was refused";
      continue;
    }
    expectExact(t.name.c_str(), t.frame.m, a.results());
  }
  // The beam of the portal pushed by 1000 carries half of it to the far
  // column, -500, which a beam 1e12 times stiffer showed as -448.
  Analysis a;
  a.RunAnalysis(stiffMaterialPortal(1e12).m);
  EXPECT_NEAR(a.results().endForce(2, 1, 1), -500, 1e-3);
}

// The check reads only the values shown: a node out of balance by more than
// a millionth of the forces meeting there, or a spring of a released end
// carrying a visible force, is found; round-off is not.
TEST(AnalysisSolutionCheck, TheCheckFindsAShownValueOffByAMillionth) {
  const Frame f = smallUnitsFrame();
  Analysis a;
  a.RunAnalysis(f.m);
  const AnalysisResults good = a.results();
  EXPECT_TRUE(CheckSolution(f.m, good, false).ok());

  // The largest end moment and end force of a case.
  auto largest = [&good](int c, bool moments) {
    double m = 0;
    for (int b = 1; b <= good.nbarras; ++b)
      for (int k = 1; k <= 6; ++k)
        if ((k % 3 == 0) == moments) m = std::max(m, std::fabs(good.endForce(b, k, c)));
    return m;
  };
  // Bar 1's end moment at node 2.
  for (const auto& [shift, found] : {std::pair{1e-8, false}, {5e-6, true}}) {
    AnalysisResults r = good;
    r.esf(1, 6) += shift * largest(1, true);
    const CheckFinding c = CheckSolution(f.m, r, false);
    EXPECT_EQ(c.ok(), !found) << shift;
    if (found) {
      EXPECT_EQ(c.kind, CheckFinding::Kind::NodeEquilibrium);
      EXPECT_EQ(c.node, f.m.barras[1].nof);
      EXPECT_EQ(c.equation, 3 * f.m.barras[1].nof);
      EXPECT_EQ(c.loadCase, 1);
    }
  }
  // A reaction out of balance, in the second case.
  AnalysisResults r = good;
  r.reac(r.ires[1], 2) += 1e-4 * largest(2, false);
  EXPECT_EQ(CheckSolution(f.m, r, false).loadCase, 2);

  // Had the springs been kept, the turn of the hinged end of bar 2 (at
  // node 2) times its spring L / (E A) would be a moment the bar does not
  // have: why this frame of small numbers is solved without them.
  const CheckFinding c = CheckSolution(f.m, good, true);
  EXPECT_EQ(c.kind, CheckFinding::Kind::SpringForce);
  EXPECT_EQ(c.bar, 2);
  EXPECT_EQ(c.equation, 6);
  // In steel the springs hold nothing to speak of.
  const Frame steel = hingedGrid(1, 1);
  a.RunAnalysis(steel.m);
  EXPECT_TRUE(CheckSolution(steel.m, a.results(), true).ok());
}

// The frame decides whether it is a mechanism, not its stiffnesses: the
// test on the frame alone, as the analysis numbers its equations.
TEST(AnalysisSolutionCheck, AMechanismIsToldFromAStiffFrameByTheFrame) {
  struct Case {
    const char* name;
    Frame frame;
    bool mechanism;
  };
  const Case cases[] = {
      {"beam on rollers", beamOn(1, 0), true},
      {"pinned beam", beamOn(2, 0), false},
      {"portal on rollers", portalOnRollers(), true},
      {"beam 1e14 times stiffer", stiffMaterialPortal(1e14), false},
      {"beam of I 1e14 times", stiffBendingPortal(1e14), false},
      {"three hinges in a line", threeHingesInALine(), true},
      {"three-hinged arch rising 1e-3", threeHingesInALine(1e-3), false},
      {"three-hinged arch rising 1e-6", threeHingesInALine(1e-6), false},
      {"Gerber beam", gerberWithAHingeTooMany(), true},
      {"square of hinges", squareOfFourHinges(), true},
      {"chain", pinEndedChain(0, 0, 0), true},
      {"moment on a pin", momentOnAPin(), false},
      {"brace of 1e-16", bracedSquare(1e-16), false},
      {"Warren truss", warrenTruss(), false},
      {"small numbers", smallUnitsFrame(), false},
      {"beam on rollers beside an arch rising 3e-7", beside(archRising3e7, false, false), true},
      {"pinned beam beside an arch rising 3e-7", beside(archRising3e7, false, true), false},
      {"pinned beam before an arch rising 3e-7", beside(archRising3e7, true, true), false},
      {"pinned beam beside a square braced by 1e-16", beside(squareBracedBy1e16, true, true),
       false},
      {"beam on rollers beside a portal of I x 1e12", beside(portalOfStiffI, true, false), true},
      {"pinned beam beside a portal of I x 1e12", beside(portalOfStiffI, true, true), false},
      {"beam on rollers beside hinged bays", beside(hingedStiffBays, false, false), true},
      {"beam on rollers before hinged bays", beside(hingedStiffBays, true, false), true},
      {"pinned beam beside hinged bays", beside(hingedStiffBays, false, true), false},
  };
  for (const Case& t : cases) {
    Analysis a;
    a.AssembleSystem(t.frame.m);
    std::vector<int> freeRow(a.results().neq + 1, -1);
    for (int e = 1; e <= a.results().neq; ++e) freeRow[e] = a.freeRow(e);
    EXPECT_EQ(FrameIsMechanism(t.frame.m, freeRow, a.kg()), t.mechanism) << t.name;
  }
}

namespace {

// Two bars hinged at both ends from two pins to a free apex loaded down:
// half span S, rise h, load P.
struct ShallowTruss {
  const char* name;
  double S, h, E, A, I, P;
};

Frame shallowTruss(const ShallowTruss& t) {
  Frame f(t.E, t.A, t.I);
  const int n1 = f.node(0, 0, 2), n2 = f.node(t.S, t.h), n3 = f.node(2 * t.S, 0, 2);
  f.bar(n1, n2, 4);
  f.bar(n2, n3, 4);
  f.nodalLoad(n2, 1, 0, -t.P, 0);
  return f;
}

}  // namespace

// The springs that kept a node of released ends solvable tied the apex to
// the ground across its bars: a shallow truss in N and mm showed -125048.892
// for -125050, pins holding 4999.956 of a load of 10000 and a shear of
// 0.0443 in bars hinged at both ends. Statics gives the answer: each bar
// carries -P L / (2 h), L its length; the pins hold P / 2 up and P S / (2 h)
// inwards; the apex sinks by P L^3 / (2 h^2 E A) (virtual work of a unit
// load at the apex).
TEST(AnalysisSolutionCheck, AShallowTrussOfPinEndedBarsShowsTheForcesOfStatics) {
  const ShallowTruss cases[] = {
      {"N mm, 1:25", 24990, 1000, 210000, 1000, 1e6, 10000},
      {"N mm, 1:10", 25000, 2500, 210000, 1000, 1e6, 10000},
      {"N mm, 1:100", 25000, 250, 210000, 1000, 1e6, 10000},
      {"N mm, 1:1000", 25000, 25, 210000, 1000, 1e6, 10000},
      {"kN m, 1:10", 25, 2.5, 2.1e8, 1e-3, 1e-6, 10},
      {"kN m, 1:100", 25, 0.25, 2.1e8, 1e-3, 1e-6, 10},
      {"kN m, 1:1000", 25, 0.025, 2.1e8, 1e-3, 1e-6, 10},
      {"rise 0.02 over 20, E A 5e5", 10, 0.02, 5e5, 1, 1, 1},
  };
  for (const ShallowTruss& t : cases) {
    const Frame f = shallowTruss(t);
    Analysis a;
    a.RunAnalysis(f.m);
    const AnalysisResults& r = a.results();
    const long double S = t.S, h = t.h, P = t.P;
    const long double L = std::sqrt(S * S + h * h);
    const double N = static_cast<double>(-P * L / (2 * h));
    const double sag = static_cast<double>(-P * L * L * L / (2 * h * h * t.E * t.A));
    const double push = static_cast<double>(P * S / (2 * h));
    for (int b = 1; b <= 2; ++b) {
      EXPECT_NEAR(r.endForce(b, 1, 1), N, 1e-8 * std::fabs(N)) << t.name << " bar " << b;
      EXPECT_NEAR(r.endForce(b, 4, 1), N, 1e-8 * std::fabs(N)) << t.name << " bar " << b;
      // No shear in an unloaded bar hinged at both ends, no moment at a
      // released end: round-off of the forces at most.
      for (const int k : {2, 3, 5, 6})
        EXPECT_NEAR(r.endForce(b, k, 1), 0.0, 1e-12 * std::fabs(N)) << t.name << " bar " << b;
    }
    EXPECT_NEAR(r.disp(2, 2, 1), sag, 1e-8 * std::fabs(sag)) << t.name;
    EXPECT_NEAR(r.disp(2, 1, 1), 0.0, 1e-8 * std::fabs(sag)) << t.name;
    EXPECT_NEAR(r.reaction(1, 1, 1), push, 1e-8 * push) << t.name;
    EXPECT_NEAR(r.reaction(3, 1, 1), -push, 1e-8 * push) << t.name;
    for (const int n : {1, 3}) EXPECT_NEAR(r.reaction(n, 2, 1), t.P / 2, 1e-8 * t.P) << t.name;
    // Nothing turns the nodes that only released ends meet.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(r.disp(n, 3, 1), 0.0) << t.name << " node " << n;
  }
}

// The hinged ends of a frame of beams hinged at one end or both carry no
// moment, in N and in kN, and its pin-ended brace no shear.
TEST(AnalysisSolutionCheck, AReleasedEndCarriesNoMomentInAnyUnits) {
  for (const double unit : {1.0, 1000.0}) {
    const Frame f = hingedGrid(unit, unit);
    Analysis a;
    a.RunAnalysis(f.m);
    const AnalysisResults& r = a.results();
    const double scale = r.mmaxabs;
    ASSERT_GT(scale, 0);
    for (int b = 1; b <= f.m.nbarras(); ++b) {
      const int tipel = f.m.barras[b].tipel;
      if (tipel == 3 || tipel == 4) EXPECT_NEAR(r.endForce(b, 3, 1), 0.0, 1e-12 * scale) << b;
      if (tipel == 2 || tipel == 4) EXPECT_NEAR(r.endForce(b, 6, 1), 0.0, 1e-12 * scale) << b;
      if (tipel == 4 && f.m.barLoad(b, 1) == 0)
        for (const int k : {2, 5})
          EXPECT_NEAR(r.endForce(b, k, 1), 0.0, 1e-12 * r.vmaxabs) << unit << " bar " << b;
    }
  }
}

namespace {

// A portal 12 wide and 5 high on fixed feet, columns of steel (A 0.01,
// I 1e-4) and a beam of I `ratio` times theirs; node 2 pushed by (10000,
// -5000) and the beam loaded by -8000.
Frame stiffBeamOfI(double ratio) {
  Frame f(2.1e11, 0.01, 1e-4);
  f.m.secoes.append({QStringLiteral("Viga"), 1, 0, 0.01, 1e-4 * ratio});
  f.node(0, 0, 3);
  f.node(0, 5);
  f.node(12, 5);
  f.node(12, 0, 3);
  f.bar(1, 2);
  f.m.barras[f.bar(2, 3)].isec = 2;
  f.bar(4, 3);
  f.nodalLoad(2, 1, 10000, -5000, 0);
  f.barLoad(2, 1, -8000);
  return f;
}

}  // namespace

// The check balanced the forces at every node and never read the
// displacements: with a beam 6.31e11 times stiffer than its columns in I,
// every force was right to 7e-8 while the rotation at node 2 showed
// 1.65298796e-7 for 1.65297954e-7, 5e-6 of the largest rotation. Past the
// reach of the arithmetic a frame may be refused, but is never shown wrong.
TEST(AnalysisSolutionCheck, APortalWithABeamFarStifferInBendingShowsItsRotationsRight) {
  struct Case {
    double ratio;
    bool mayRefuse;
  };
  for (const Case& t : {Case{1e11, false}, Case{2.5e11, false}, Case{6.31e11, false},
                        Case{1e12, false}, Case{1e14, true}, Case{1e16, true}}) {
    const Frame f = stiffBeamOfI(t.ratio);
    const std::string name = "beam I x " + std::to_string(t.ratio);
    Analysis a;
    try {
      a.RunAnalysis(f.m);
    } catch (const plat::FloatError&) {
      EXPECT_TRUE(t.mayRefuse) << name << " was refused";
      continue;
    }
    expectExact(name.c_str(), f.m, a.results());
  }
  // The value of the report, against the reference.
  const Frame f = stiffBeamOfI(6.31e11);
  Analysis a;
  a.RunAnalysis(f.m);
  const double want = exact::solve(f.m).disp(6, 1);
  EXPECT_NEAR(want, 1.65297954e-7, 1e-15);
  EXPECT_NEAR(a.results().disp(2, 3, 1), want, 1e-6 * want);
}

// A rigid triangle held by one pin turns about it, however its nodes are
// numbered and however close its fourth node stands to the pin; on a
// roller as well it is stable, and solved.
TEST(AnalysisSolutionCheck, ATriangleTurningAboutItsOnlyPinIsRefusedInEveryNumbering) {
  for (const auto& [d, at] :
       {std::pair{1e-6, "D at 1e-6"}, {1e-7, "D at 1e-7"}, {1e-8, "D at 1e-8"}}) {
    for (const Numbering& order : everyNumbering()) {
      const std::string name = std::string(at) + ", numbering " + std::to_string(order[0]) +
                               std::to_string(order[1]) + std::to_string(order[2]) +
                               std::to_string(order[3]);
      QString text;
      EXPECT_TRUE(refused(bracedTriangle(d, order, false).m, &text)) << name;
      EXPECT_EQ(text, QStringLiteral("Invalid floating point operation")) << name;

      const Frame held = bracedTriangle(d, order, true);
      Analysis a;
      a.AssembleSystem(held.m);
      std::vector<int> freeRow(a.results().neq + 1, -1);
      for (int e = 1; e <= a.results().neq; ++e) freeRow[e] = a.freeRow(e);
      EXPECT_FALSE(FrameIsMechanism(held.m, freeRow, a.kg())) << name << ", held at B";
      Analysis solved;
      solved.RunAnalysis(held.m);
      expectExact((name + ", held at B").c_str(), held.m, solved.results());
    }
  }
}

namespace {

// A determinate frame that its supports move without deforming it: a
// column pinned at its foot (node 1 at the origin, node 3 at height h), a
// column fixed at its foot (node 2 at (w, 0), node 4 at (w, h)), and a beam
// hinged at both ends from 3 to 4. A support that settles, turns or slides
// moves it rigidly, and no bar carries a force.
struct Settlement {
  const char* name;
  double unit;          // of length: 1 for m, 1000 for mm
  int node;             // the support that moves
  double dx, dy, rz;    // its prescribed displacements
  double motion[4][3];  // the rigid motion of nodes 1 to 4, worked out by hand
};

}  // namespace

// The check measured each node's balance against the forces meeting there
// only: a frame whose forces are all round-off (1e-46 after the refinement)
// balanced to nothing but that round-off, and the analysis was refused
// with the floating-point error box. Its round-off is now measured against
// the stiffness times the displacements the forces are summed from.
TEST(AnalysisSolutionCheck, ADeterminateFrameWhoseSupportSettlesMovesWithoutForces) {
  // Column 1 turns about its pin as node 3 moves sideways: (u3 - u1) / h.
  // The fixed foot turned by t moves node 4, and with the beam node 3, by
  // -t h sideways. Node 4 settling by v turns the beam by v / w, which its
  // hinges leave to the nodes.
  const double h = 3, w = 5;
  const Settlement cases[] = {
      {"pin slides", 1, 1, 0.01, 0, 0, {{0.01, 0, 0.01 / h}, {}, {0, 0, 0.01 / h}, {}}},
      {"pin settles", 1, 1, 0, -0.01, 0, {{0, -0.01, 0}, {}, {0, -0.01, 0}, {}}},
      {"fixed foot settles", 1, 2, 0, -0.02, 0, {{}, {0, -0.02, 0}, {}, {0, -0.02, 0}}},
      {"fixed foot turns",
       1,
       2,
       0,
       0,
       0.001,
       {{0, 0, 0.001}, {0, 0, 0.001}, {-0.001 * h, 0, 0.001}, {-0.001 * h, 0, 0.001}}},
      {"fixed foot slides",
       1,
       2,
       0.01,
       0,
       0,
       {{0, 0, -0.01 / h}, {0.01, 0, 0}, {0.01, 0, -0.01 / h}, {0.01, 0, 0}}},
      {"fixed foot turns, in mm",
       1000,
       2,
       0,
       0,
       0.001,
       {{0, 0, 0.001}, {0, 0, 0.001}, {-0.001 * h, 0, 0.001}, {-0.001 * h, 0, 0.001}}},
  };
  for (const Settlement& t : cases) {
    SCOPED_TRACE(t.name);
    const double u = t.unit;
    Frame f(2.05e11 / (u * u), 0.01 * u * u, 1e-4 * u * u * u * u);
    f.node(0, 0, 2);
    f.node(w * u, 0, 3);
    f.node(0, h * u);
    f.node(w * u, h * u);
    f.bar(1, 3);
    f.bar(2, 4);
    f.bar(3, 4, 4);
    f.m.nos[t.node].recdx = t.dx * u;
    f.m.nos[t.node].recdy = t.dy * u;
    f.m.nos[t.node].recrz = t.rz;
    Analysis a;
    try {
      a.RunAnalysis(f.m);
    } catch (const plat::FloatError&) {
      ADD_FAILURE() << "refused";
      continue;
    }
    const AnalysisResults& r = a.results();
    for (int n = 1; n <= 4; ++n)
      for (int k = 1; k <= 3; ++k) {
        const double want = t.motion[n - 1][k - 1] * (k < 3 ? u : 1);
        EXPECT_NEAR(r.disp(n, k, 1), want, 1e-12 * (k < 3 ? 0.01 * u : 0.01)) << n << " " << k;
        EXPECT_LT(std::fabs(r.reaction(n, k, 1)), 1e-9) << n << " " << k;
      }
    for (int b = 1; b <= 3; ++b)
      for (int k = 1; k <= 6; ++k) EXPECT_LT(std::fabs(r.endForce(b, k, 1)), 1e-9) << b << " " << k;
  }
}
