// Element level of the frame analysis: the local stiffness of each hinge
// type, the equivalent loads of a uniform load and of the self weight, and the
// turns between local and global axes. A wrong entry here shifts every result
// of every model silently, so the tables are checked entry by entry and the
// rotation against the matrix product it stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framelab/core/Analysis.h"
#include "platform/core/Errors.h"

using namespace framelab;

namespace {

// EI = 100 and L = 2 make every expected entry a short decimal, and E A / L = 300 is both the
// axial entry and, inverted, the 1/300 that appears in the tables below.
constexpr double E = 200.0, A = 3.0, I = 0.5, L = 2.0;
constexpr double a = E * A / L;  // 300

// Row 0 and column 0 stay empty, so k[j][k] uses the same 1-based indices as ElemMatrix; only
// entries with k <= j are filled and checked.
struct StiffCase {
  int tipel;
  // Lower triangle k(j, k), rows 1..6.
  double k[7][7];
};

// EI = 100: 12EI/L^3 = 150, 6EI/L^2 = 150, 4EI/L = 200, 3EI/L^3 = 37.5,
// 3EI/L^2 = 75, 3EI/L = 150, 1/a = 1/300.
const StiffCase kStiffCases[] = {
    {1,
     {{},
      {0, a},
      {0, 0, 150},
      {0, 0, 150, 200},
      {0, -a, 0, 0, a},
      {0, 0, -150, -150, 0, 150},
      {0, 0, 150, 100, 0, -150, 200}}},
    {2,
     {{},
      {0, a},
      {0, 0, 37.5},
      {0, 0, 75, 150},
      {0, -a, 0, 0, a},
      {0, 0, -37.5, -75, 0, 37.5},
      {0, 0, 0, 0, 0, 0, 1 / a}}},
    {3,
     {{},
      {0, a},
      {0, 0, 37.5},
      {0, 0, 0, 1 / a},
      {0, -a, 0, 0, a},
      {0, 0, -37.5, 0, 0, 37.5},
      {0, 0, 75, 0, 0, -75, 150}}},
    {4,
     {{},
      {0, a},
      {0, 0, 1 / a},
      {0, 0, 0, 1 / a},
      {0, -a, 0, 0, a},
      {0, 0, 0, 0, 0, 1 / a},
      {0, 0, 0, 0, 0, 0, 1 / a}}},
};

}  // namespace

// Only the lower triangle is compared, to an absolute 1e-12, since that is the part the table
// holds.
TEST(ElementStiffness, EachHingeTypeGivesItsTableOfEntries) {
  for (const StiffCase& t : kStiffCases) {
    ElemMatrix ke{};
    ElementStiffness(ke, t.tipel, E, A, I, L);
    for (int j = 1; j <= 6; ++j)
      for (int k = 1; k <= j; ++k)
        EXPECT_NEAR(ke[j][k], t.k[j][k], 1e-12) << "tipel " << t.tipel << " k" << j << k;
  }
}

// A hinge type outside 1..4 must leave the matrix as it was passed in, all zero here.
TEST(ElementStiffness, AnUnknownHingeTypeContributesNothing) {
  ElemMatrix ke{};
  ElementStiffness(ke, 7, E, A, I, L);
  for (int j = 1; j <= 6; ++j)
    for (int k = 1; k <= j; ++k) EXPECT_EQ(ke[j][k], 0.0);
}

// With A = 0 the 1/a entries of types 2, 3 and 4 divide by zero; type 1 has no such entry, so it
// is left out.
TEST(ElementStiffness, ZeroAxialStiffnessAtAReleasedEndIsADivisionByZero) {
  for (int tipel : {2, 3, 4}) {
    ElemMatrix ke{};
    try {
      ElementStiffness(ke, tipel, E, 0.0, I, L);
      ADD_FAILURE() << "tipel " << tipel << " did not fail";
    } catch (const plat::FloatError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("Floating point division by zero"));
    }
  }
}

namespace {
// fe1 and fe4, the axial entries, are expected to be exactly zero under a transverse load, so the
// table holds only the transverse ones.
struct LoadCase {
  int tipel;
  double fe2, fe3, fe5, fe6;  // per q = 1, L = 2
};
// q L = 2, q L^2 = 4.
const LoadCase kUniform[] = {
    {1, 1.0, 4.0 / 12, 1.0, -4.0 / 12},
    {2, 1.25, 0.5, 0.75, 0},
    {3, 0.75, 0, 1.25, -0.5},
    {4, 1.0, 0, 1.0, 0},
};
}  // namespace

TEST(ElementLoads, AUniformLoadGivesTheFixedEndForcesOfEachHingeType) {
  for (const LoadCase& t : kUniform) {
    // A negative q checks that every entry scales linearly, sign included.
    for (double q : {1.0, -3.0}) {
      ElemVector fe{};
      ElementLoads(fe, t.tipel, L, 0.0, 1.0, q, false, 0.0);
      EXPECT_EQ(fe[1], 0.0);
      EXPECT_EQ(fe[4], 0.0);
      EXPECT_DOUBLE_EQ(fe[2], q * t.fe2) << t.tipel;
      // Adding 1 to both sides lets the ULP comparison accept the zero moments of released ends,
      // which would otherwise need an exact zero.
      EXPECT_DOUBLE_EQ(fe[3] + 1.0, q * t.fe3 + 1.0) << t.tipel;
      EXPECT_DOUBLE_EQ(fe[5], q * t.fe5) << t.tipel;
      EXPECT_DOUBLE_EQ(fe[6] + 1.0, q * t.fe6 + 1.0) << t.tipel;
    }
  }
}

// On a bar at angle 0.6 the weight per length w splits into -w s along the axis, split half to
// each end (-0.5 w L s), and -w c across it, which follows the uniform-load table.
TEST(ElementLoads, SelfWeightSplitsIntoAxialHalvesAndTheTransverseTable) {
  const double ang = 0.6, s = std::sin(ang), c = std::cos(ang), w = 5.0;
  for (const LoadCase& t : kUniform) {
    ElemVector fe{};
    ElementLoads(fe, t.tipel, L, s, c, 0.0, true, w);
    const double wt = -w * c;
    EXPECT_DOUBLE_EQ(fe[1], -0.5 * w * L * s);
    EXPECT_DOUBLE_EQ(fe[4], -0.5 * w * L * s);
    EXPECT_NEAR(fe[2], wt * t.fe2, 1e-12);
    EXPECT_NEAR(fe[3], wt * t.fe3, 1e-12);
    EXPECT_NEAR(fe[5], wt * t.fe5, 1e-12);
    EXPECT_NEAR(fe[6], wt * t.fe6, 1e-12);
  }
}

// With s = 1 and c = 0 the whole weight is axial: -0.5 * 5 * 2 * 1 = -5 at each end, and every
// transverse entry is exactly zero.
TEST(ElementLoads, AVerticalBarCarriesItsSelfWeightPurelyAlongItsAxis) {
  ElemVector fe{};
  ElementLoads(fe, 1, L, 1.0, 0.0, 0.0, true, 5.0);
  EXPECT_DOUBLE_EQ(fe[1], -5.0);
  EXPECT_DOUBLE_EQ(fe[4], -5.0);
  for (int k : {2, 3, 5, 6}) EXPECT_EQ(fe[k], 0.0);
}

// On a horizontal bar (s = 0, c = 1) the weight w = 3 acts as a transverse load of -3, so together
// with q = 2 it should match a single load of -1.
TEST(ElementLoads, SelfWeightAndAUniformLoadAddUp) {
  ElemVector both{}, one{};
  ElementLoads(both, 1, L, 0.0, 1.0, 2.0, true, 3.0);
  ElementLoads(one, 1, L, 0.0, 1.0, -1.0, false, 0.0);  // 2 - 3 along local y
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(both[k], one[k], 1e-12);
}

namespace {
using Full = std::array<std::array<double, 6>, 6>;

// Expands the stored lower triangle into a full 0-based symmetric matrix, so the explicit product
// can run over all 36 entries.
Full symmetric(const ElemMatrix& ke) {
  Full k{};
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= j; ++i) k[j - 1][i - 1] = k[i - 1][j - 1] = ke[j][i];
  return k;
}

// T turns global displacements to local ones: [c s 0; -s c 0; 0 0 1] twice.
Full rotation(double s, double c) {
  Full t{};
  for (int o : {0, 3}) {
    t[o][o] = c;
    t[o][o + 1] = s;
    t[o + 1][o] = -s;
    t[o + 1][o + 1] = c;
    t[o + 2][o + 2] = 1;
  }
  return t;
}
}  // namespace

// kt = K T, then tkt = T^T kt; the angles include a quarter turn, a half turn and a negative
// angle, so every sign pattern of s and c is used.
TEST(RotateStiffness, EqualsTheExplicitProductTransposeOfTTimesKTimesT) {
  for (int tipel = 1; tipel <= 4; ++tipel) {
    for (double ang : {0.3, std::numbers::pi / 2, -2.2, std::numbers::pi}) {
      const double s = std::sin(ang), c = std::cos(ang);
      ElemMatrix ke{};
      ElementStiffness(ke, tipel, E, A, I, L);
      const Full k = symmetric(ke), t = rotation(s, c);
      Full kt{}, tkt{};
      for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
          for (int m = 0; m < 6; ++m) kt[i][j] += k[i][m] * t[m][j];
      for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
          for (int m = 0; m < 6; ++m) tkt[i][j] += t[m][i] * kt[m][j];
      RotateStiffness(ke, s, c);
      for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= j; ++i)
          EXPECT_NEAR(ke[j][i], tkt[j - 1][i - 1], 1e-9)
              << "tipel " << tipel << " angle " << ang << " K" << j << i;
    }
  }
}

// With s = 1 and c = 0 the turn only permutes the translations and multiplies by 0 or 1, so exact
// equality holds.
TEST(RotateStiffness, AVerticalBarSwapsTheTranslationDiagonals) {
  ElemMatrix ke{};
  StiffRigid(ke, E, A, I, L);
  const double k11 = ke[1][1], k22 = ke[2][2];
  RotateStiffness(ke, 1.0, 0.0);
  EXPECT_EQ(ke[1][1], k22);
  EXPECT_EQ(ke[2][2], k11);
}

TEST(LoadToGlobal, TurnsForcePairsAndKeepsMoments) {
  ElemVector fe{0, 1, 2, 3, 4, 5, 6};
  const double s = 0.6, c = 0.8;
  LoadToGlobal(fe, s, c);
  EXPECT_DOUBLE_EQ(fe[1], 0.8 * 1 - 0.6 * 2);
  EXPECT_DOUBLE_EQ(fe[2], 0.6 * 1 + 0.8 * 2);
  EXPECT_EQ(fe[3], 3);
  EXPECT_DOUBLE_EQ(fe[4], 0.8 * 4 - 0.6 * 5);
  EXPECT_DOUBLE_EQ(fe[5], 0.6 * 4 + 0.8 * 5);
  EXPECT_EQ(fe[6], 6);
  DispToLocal(fe, s, c);  // the inverse turn
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(fe[k], k, 1e-12);
}
