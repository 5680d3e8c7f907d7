// Guards the digits of every force and displacement a solve shows, against
// answers computed apart. Before, a pivot counted as zero below a trillionth
// of the stiffest diagonal in the truss, so a stable truss with a bar 3e11
// times stiffer than the rest (a rigid link, as students model one) was
// refused as a mechanism; the forces of such a bar, of a truss a ten
// thousandth as high as it is long, or of a bar across a huge load, lost
// digits to round-off (37499.363026 for 37500); and a vertical bar's
// direction came from the cosine of a right angle, 6e-17 instead of 0, which
// under a load of 1e16 put a force of about 1 into a bar that carries none.
// A truss beyond what the arithmetic can resolve is refused as such, not as
// a mechanism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "ExactTrusses.h"
#include "TrussFixtures.h"
#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"
#include "trusslab/core/TrussSolver.h"

using namespace trusslab;
using namespace trusslab::testing;

namespace {

// What a solve promises: every value shown right to this part of the
// largest of its kind.
constexpr long double kShown = 1e-6L;

struct TrussAccuracy : ::testing::Test {
  void SetUp() override { plat::setDecimalSeparator(QLatin1Char('.')); }
};

std::string errorOf(const TrussTables& t) {
  try {
    solveTruss(t, countsOf(t));
  } catch (const plat::Error& e) {
    return e.message().toStdString();
  }
  return "(solved)";
}

// The results, or a failure that names the refusal and the case.
std::optional<TrussResults> solved(const TrussTables& t, const std::string& what) {
  try {
    return solveTruss(t, countsOf(t));
  } catch (const plat::Error& e) {
    ADD_FAILURE() << what << " refused: " << e.message().toStdString();
  }
  return std::nullopt;
}

const std::string illConditioned =
    "A treliça é mal condicionada demais para ser resolvida com precisão: as rigidezes "
    "(E·A/L) de suas barras, ou as proporções de sua geometria, diferem demais entre si.";

// Two collinear bars on the x axis, node 1 (0, 0) pinned, nodes 2 (2, 0) and
// 3 (5, 0) on rollers, a pull of 10 at node 3: both bars carry 10, node 2
// moves by the first bar's stretch and node 3 by both.
TrussTables collinear(long double a1, long double a2) {
  TrussTables t;
  t.bars = {QStringList{"1", "1", "2", "1000", number(a1)},
            QStringList{"2", "2", "3", "1000", number(a2)}};
  t.nodes = rows({"1 0 0 0 0", "2 2 0 0 0", "3 5 0 10 0"});
  t.supports = rows({"1 FH", "2 MH", "3 MH"});
  return t;
}

}  // namespace

TEST_F(TrussAccuracy, ACollinearPairWithOneBarFarStifferIsSolvedToItsLastShownDigit) {
  // The stiff bar at the pin keeps its own pivot; between the two rollers
  // its stiffness cancels against itself down to the soft bar's.
  for (const long double ratio : {1e6L, 1e9L, 1e11L, 3e11L, 1e12L})
    for (const bool stiffFirst : {true, false}) {
      const long double a1 = stiffFirst ? ratio : 1, a2 = stiffFirst ? 1 : ratio;
      const TrussTables t = collinear(a1, a2);
      const std::string what =
          (stiffFirst ? "first bar " : "second bar ") + number(ratio).toStdString();
      const std::optional<TrussResults> solution = solved(t, what);
      if (!solution) continue;
      const TrussResults& r = *solution;
      EXPECT_NEAR(r.esforco(1), 10.0, double(kShown * 10)) << what;
      EXPECT_NEAR(r.esforco(2), 10.0, double(kShown * 10)) << what;
      const long double u2 = 10.0L * 2 / (1000 * a1), u3 = u2 + 10.0L * 3 / (1000 * a2);
      EXPECT_NEAR(r.desl(2).Dx, double(u2), double(kShown * u3)) << what;
      EXPECT_NEAR(r.desl(3).Dx, double(u3), double(kShown * u3)) << what;
      EXPECT_EQ(r.desl(2).Dy, 0.0) << what;
    }
}

TEST_F(TrussAccuracy, AHubOfTwoBarsWithOneFarStifferKeepsBothForcesAndItsDisplacement) {
  for (const long double ratio : {1e6L, 1e9L, 1e12L})
    for (const bool stiffFirst : {true, false}) {
      const Hub h = hub(stiffFirst ? ratio : 1, stiffFirst ? 1 : ratio);
      const std::string what =
          (stiffFirst ? "bar 1 " : "bar 2 ") + number(ratio).toStdString() + " times stiffer";
      const std::optional<TrussResults> solution = solved(h.tables, what);
      if (!solution) continue;
      const TrussResults& r = *solution;
      for (int b = 1; b <= 2; ++b)
        EXPECT_NEAR(r.esforco(b), double(h.force[b]), double(kShown * 8)) << what << ", bar " << b;
      const long double size = std::max(std::fabs(h.dx), std::fabs(h.dy));
      EXPECT_NEAR(r.desl(3).Dx, double(h.dx), double(kShown * size)) << what;
      EXPECT_NEAR(r.desl(3).Dy, double(h.dy), double(kShown * size)) << what;
    }
}

TEST_F(TrussAccuracy, PrattTrussesStiffenedOrFlattenedGiveTheForcesOfTheMethodOfSections) {
  // Four panels 3 wide, 10 hanging from each inner bottom node. Bar 1, the
  // first bottom chord, carries nothing; bar 2, the second, carries the
  // moment at the first panel point over the height; bar 14 is the first
  // diagonal. The flat ones are a ten thousandth and a hundred thousandth
  // as high as they are long.
  const struct {
    const char* what;
    long double height;
    std::vector<std::pair<int, long double>> areas;
    int panels = 4;
  } cases[] = {
      {"plain", 4, {}},
      {"idle chord 1e6 times stiffer", 4, {{1, 1e6L}}},
      {"idle chord 1e11 times stiffer", 4, {{1, 1e11L}}},
      {"idle chord 3e11 times stiffer", 4, {{1, 3e11L}}},
      {"idle chord 1e12 times stiffer", 4, {{1, 1e12L}}},
      {"loaded chord 1e12 times stiffer", 4, {{2, 1e12L}}},
      {"first diagonal 1e12 times stiffer", 4, {{14, 1e12L}}},
      {"rise over span 1e-4", 12e-4L, {}},
      {"rise over span 1e-5", 12e-5L, {}},
      {"rise over span 1e-6", 12e-6L, {}},
      {"rise over span 1e-4, idle chord 1e9 times stiffer", 12e-4L, {{1, 1e9L}}},
      // Two panels, bar 6 the middle vertical: refused as ill-conditioned
      // when the correction of the stiff bar's stretch grew larger than the
      // one before it, the sway of the flat truss being mended in turn.
      {"two panels, rise over span 8e-5, middle vertical 1e11 times stiffer",
       5e-4L,
       {{6, 1e11L}},
       2},
      {"six panels, rise over span 2e-6, first diagonal 1e12 times stiffer",
       3e-5L,
       {{14, 1e12L}},
       6},
  };
  for (const auto& c : cases) {
    const Pratt p = pratt(c.panels, 3, c.height, c.areas);
    const std::optional<TrussResults> solution = solved(p.tables, c.what);
    if (!solution) continue;
    const TrussResults& r = *solution;
    long double largest = 0;
    for (size_t b = 1; b < p.force.size(); ++b) largest = std::max(largest, std::fabs(p.force[b]));
    for (size_t b = 1; b < p.force.size(); ++b)
      EXPECT_NEAR(r.esforco(int(b)), double(p.force[b]), double(kShown * largest))
          << c.what << ", bar " << b;
    EXPECT_NEAR(r.desl(c.panels / 2 + 1).Dy, double(-p.sag), double(kShown * p.sag)) << c.what;
  }
  // The figures the flat truss showed wrong: 45 / 0.0012 in the second
  // bottom chord, and the shear 5 over the slope in the second diagonal of
  // the plain one.
  EXPECT_EQ(pratt(4, 3, 12e-4L).force[2], 37500);
  EXPECT_EQ(pratt(4, 3, 4).force[15], 6.25L);
}

// A flat truss of four panels (its rise 1.4e-5 of its span) pinned at both
// bottom corners, with bars 1.7e6 to 2.7e11 times stiffer than the rest and
// loads of a millionth: before, a solve took the forces as soon as its last
// correction moved none by more than a millionth of the largest, which the
// correction underestimated; the stiffest bar showed -1.88e-11 for
// -1.58e-11, 1.8e-6 of the largest force off. The answers come from a solve
// of the same equations to ninety digits.
TEST_F(TrussAccuracy, AFlatTrussWithFarStifferBarsShowsItsForcesRightToAMillionth) {
  TrussTables t;
  t.bars =
      rows({"1 4 9 1000 270688475874.59869", "2 5 4 1000 1", "3 3 8 1000 1", "4 5 10 1000 1",
            "5 7 1 1000 1", "6 6 1 1000 1", "7 4 3 1000 1", "8 9 5 1000 1", "9 7 2 1000 1",
            "10 8 9 1000 1", "11 6 7 1000 1", "12 4 8 1000 1", "13 3 7 1000 1", "14 10 9 1000 1",
            "15 3 2 1000 1", "16 7 8 1000 9298455075.8006268", "17 2 1 1000 53703116.51496473"});
  t.nodes =
      rows({"1 0 0 0 -6.9478271349002522e-06", "2 4.1383320473503087 0 0 0",
            "3 8.2766640947006174 0 0 0", "4 12.414996142050926 0 0 0",
            "5 16.553328189401235 0 0 -7.0256075512051811e-06", "6 0 5.9575077423664456e-05 0 0",
            "7 4.1383320473503087 5.9575077423664456e-05 -1.5648764567882179e-06 0",
            "8 8.2766640947006174 5.9575077423664456e-05 0 0",
            "9 12.414996142050926 5.9575077423664456e-05 -2.8221543491382609e-06 0",
            "10 16.553328189401235 5.9575077423664456e-05 0 0"});
  t.supports = rows({"1 FH", "5 FH"});
  const long double force[] = {0,
                               -1.5788830918631406e-11L,
                               1.0967577082891556e-6L,
                               -1.5788830918631406e-11L,
                               0,
                               -1.096757701595267e-6L,
                               0,
                               6.8075359681217069e-15L,
                               1.0967577015952671e-6L,
                               0,
                               -1.7253966476566411e-6L,
                               0,
                               1.096757701595267e-6L,
                               1.096757701595267e-6L,
                               0,
                               -1.0967576946740837e-6L,
                               -6.2863894617502147e-7L,
                               -1.0967576946740837e-6L};
  const long double largest = 1.7253966476566411e-6L;
  const std::optional<TrussResults> solution = solved(t, "the flat truss");
  if (!solution) return;
  for (int b = 1; b <= 17; ++b)
    EXPECT_NEAR(solution->esforco(b), double(force[b]), double(kShown * largest)) << "bar " << b;
  // Nodes 4 and 9, one over the other, sag furthest.
  const long double sag = -0.00052963440273326395L;
  EXPECT_NEAR(solution->desl(4).Dy, double(sag), double(kShown * -sag));
  EXPECT_NEAR(solution->desl(9).Dy, double(sag), double(kShown * -sag));
  EXPECT_NEAR(solution->desl(3).Dy, -0.00024799619013041472, double(kShown * -sag));
}

TEST_F(TrussAccuracy, AHugeLoadPutsNoForceIntoABarThatCarriesNone) {
  // A 3-4-5 triangle with a vertical side: node 1 (0, 0) pinned, node 2
  // (4, 0) on a roller, node 3 (4, 3) pushed sideways. The roller's only
  // free direction meets the bottom chord alone, so it carries nothing; the
  // hypotenuse takes P 5/4 and the vertical -P 3/4.
  for (const long double P : {1e3L, 1e16L, -1e16L, 1e100L}) {
    TrussTables t;
    t.bars = rows({"1 1 2 1000 1", "2 2 3 1000 1", "3 1 3 1000 1"});
    t.nodes = {QStringList{"1", "0", "0", "0", "0"}, QStringList{"2", "4", "0", "0", "0"},
               QStringList{"3", "4", "3", number(P), "0"}};
    t.supports = rows({"1 FH", "2 MH"});
    const std::optional<TrussResults> solution = solved(t, std::to_string(double(P)));
    if (!solution) continue;
    const TrussResults& r = *solution;
    // The vertical bar has no horizontal stiffness at all, so nothing
    // carries round-off into the chord.
    EXPECT_EQ(r.esforco(1), 0.0) << double(P);
    EXPECT_NEAR(r.esforco(2), double(-P * 3 / 4), double(kShown * std::fabs(P))) << double(P);
    EXPECT_NEAR(r.esforco(3), double(P * 5 / 4), double(kShown * std::fabs(P))) << double(P);
    // Each bar shortens or stretches by N L / E A: the vertical
    // gives node 3's rise, the hypotenuse along (4, 3) / 5 the rest.
    const long double up = -P * 3 / 4 * 3 / 1000, along = P * 5 / 4 * 5 / 1000;
    const long double dx = (along - 0.6L * up) / 0.8L;
    EXPECT_EQ(r.desl(2).Dx, 0.0) << double(P);
    EXPECT_NEAR(r.desl(3).Dy, double(up), double(kShown * std::fabs(dx))) << double(P);
    EXPECT_NEAR(r.desl(3).Dx, double(dx), double(kShown * std::fabs(dx))) << double(P);
  }
}

TEST_F(TrussAccuracy, AMechanismAmongVeryStiffBarsIsStillAMechanism) {
  // The swaying square, its bars a trillion times apart: no bar resists the
  // sway, whatever their stiffnesses.
  TrussTables t;
  t.bars = rows({"1 1 2 1000 1e12", "2 2 3 1000 1", "3 3 4 1000 1e12", "4 4 1 1000 1"});
  t.nodes = rows({"1 0 0 0 0", "2 1 0 0 0", "3 1 1 5 0", "4 0 1 0 0"});
  t.supports = rows({"1 FH", "2 FH"});
  EXPECT_EQ(errorOf(t), "Floating point division by zero");
  // The same square turned by 30 degrees, so that no bar lies along an axis
  // and round-off leaves the sway a pivot a little off zero, loaded along
  // its posts only: the posts carry the load, and nothing holds the sway.
  const long double c = std::sqrt(3.0L) / 2, h = 0.5L;
  auto node = [&](int m, long double x, long double y, long double px, long double py) {
    return QStringList{QString::number(m), number(x), number(y), number(px), number(py)};
  };
  t.bars = rows({"1 1 2 1000 1", "2 2 3 1000 1", "3 3 4 1000 1", "4 4 1 1000 1"});
  t.nodes = {node(1, 0, 0, 0, 0), node(2, c, h, 0, 0), node(3, c - h, h + c, -5 * h, 5 * c),
             node(4, -h, c, 0, 0)};
  EXPECT_EQ(errorOf(t), "Floating point division by zero");
  // A post on a roller pushed sideways, held by a bar of 1e12 area.
  t.bars = rows({"1 1 2 1000 1e12"});
  t.nodes = rows({"1 0 0 0 0", "2 0 3 1 0"});
  t.supports = rows({"1 FH", "2 MH"});
  EXPECT_EQ(errorOf(t), "Floating point division by zero");
}

// A Pratt truss with one diagonal left out sways in that panel, however
// flat. Before, round-off in the elimination of a flat one (a rise of a
// thousandth of its span) left the sway a pivot that did not count as a
// mechanism's, and the truss was refused as too ill-conditioned.
TEST_F(TrussAccuracy, AFlatPrattMissingADiagonalIsRefusedAsAMechanism) {
  const struct {
    int panels;
    long double height;
    int missing;  // the diagonal left out
    std::vector<std::pair<int, long double>> areas;
  } cases[] = {
      {4, 4, 15, {}},      {4, 12e-3L, 15, {}},
      {4, 12e-4L, 15, {}}, {4, 12e-3L, 15, {{1, 1e12L}}},
      {6, 12e-3L, 21, {}}, {6, 12e-3L, 24, {{14, 1e6L}}},
  };
  for (const auto& c : cases) {
    TrussTables t = pratt(c.panels, 3, c.height, c.areas).tables;
    t.bars.removeAt(c.missing - 1);
    EXPECT_EQ(errorOf(t), "Floating point division by zero")
        << c.panels << " panels " << double(c.height) << " high, without bar " << c.missing;
  }
}

TEST_F(TrussAccuracy, ATrussBeyondWhatTheArithmeticResolvesIsRefusedAsSuch) {
  // Between the two rollers, a bar 1e40 times stiffer than the first
  // stretches by a part of its ends' displacements that even thirty digits
  // do not hold: its force cannot be computed, and the truss is no
  // mechanism.
  EXPECT_EQ(errorOf(collinear(1, 1e40L)), illConditioned);
}
