// Guards the reactions the drawing shows of trusses whose bars lie many
// orders of stiffness apart, against the joints' answers computed apart.
// Before, a hub whose one bar was a trillion times stiffer than the other
// showed -6.25057 and 8.33410 for -6.25 and 8.33333: the reactions follow
// the bar forces, and the stiff bar's force had lost its digits. A roller
// under a vertical bar carrying 1e16 showed a sideways pull of 0.5 from the
// cosine of a right angle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ExactTrusses.h"
#include "platform/core/Numbers.h"
#include "trusslab/drawing/TrussDrawing.h"

using namespace trusslab;
using namespace trusslab::testing;

TEST(StiffTrussReactions, AHubWithOneBarFarStifferShowsTheReactionsOfItsJoints) {
  plat::setDecimalSeparator(QLatin1Char('.'));
  for (const long double ratio : {1.0L, 1e6L, 1e9L, 1e12L})
    for (const bool stiffFirst : {true, false}) {
      const Hub h = hub(stiffFirst ? ratio : 1, stiffFirst ? 1 : ratio);
      const std::string what =
          (stiffFirst ? "bar 1 " : "bar 2 ") + number(ratio).toStdString() + " times stiffer";
      const TrussResults r = solveTruss(h.tables, countsOf(h.tables));
      // A millionth of the largest reaction, 6.4.
      const double allowed = 6.4e-6;
      for (int s = 1; s <= 2; ++s) {
        double rx, ry;
        reactionOf(DrawInput{h.tables, countsOf(h.tables), r}, s, rx, ry);
        EXPECT_NEAR(rx, double(h.rx[s]), allowed) << what << ", support " << s;
        EXPECT_NEAR(ry, double(h.ry[s]), allowed) << what << ", support " << s;
      }
    }
}

TEST(StiffTrussReactions, AStiffenedOrFlatPrattRestsHalfItsLoadOnEachSupport) {
  plat::setDecimalSeparator(QLatin1Char('.'));
  // 30 hangs from the three inner nodes; the pin takes no horizontal force.
  const struct {
    const char* what;
    long double height;
    std::vector<std::pair<int, long double>> areas;
  } cases[] = {{"idle chord 3e11 times stiffer", 4, {{1, 3e11L}}},
               {"loaded chord 1e12 times stiffer", 4, {{2, 1e12L}}},
               {"rise over span 1e-4", 12e-4L, {}},
               {"rise over span 1e-5", 12e-5L, {}}};
  for (const auto& c : cases) {
    const Pratt p = pratt(4, 3, c.height, c.areas);
    const TrussResults r = solveTruss(p.tables, countsOf(p.tables));
    for (int s = 1; s <= 2; ++s) {
      double rx, ry;
      reactionOf(DrawInput{p.tables, countsOf(p.tables), r}, s, rx, ry);
      EXPECT_NEAR(rx, 0.0, 15e-6) << c.what << ", support " << s;
      EXPECT_NEAR(ry, 15.0, 15e-6) << c.what << ", support " << s;
    }
  }
}

TEST(StiffTrussReactions, ARollerUnderAVerticalBarTakesNoSidewaysPullHoweverLargeTheLoad) {
  plat::setDecimalSeparator(QLatin1Char('.'));
  // A 3-4-5 triangle: node 1 (0, 0) pinned, node 2 (4, 0) on a roller under
  // the vertical bar to node 3 (4, 3), which is pushed sideways by P. By
  // statics the pin takes -P across and -3P/4 up, the roller 3P/4 up.
  for (const double P : {1e3, 1e16, -1e16, 1e100}) {
    TrussTables t;
    t.bars = rows({"1 1 2 1000 1", "2 2 3 1000 1", "3 1 3 1000 1"});
    t.nodes = {QStringList{"1", "0", "0", "0", "0"}, QStringList{"2", "4", "0", "0", "0"},
               QStringList{"3", "4", "3", number(P), "0"}};
    t.supports = rows({"1 FH", "2 MH"});
    const TrussResults r = solveTruss(t, countsOf(t));
    const DrawInput in{t, countsOf(t), r};
    double rx, ry;
    reactionOf(in, 2, rx, ry);
    EXPECT_EQ(rx, 0.0) << P;
    EXPECT_NEAR(ry, 0.75 * P, 1e-6 * std::fabs(P)) << P;
    reactionOf(in, 1, rx, ry);
    EXPECT_NEAR(rx, -P, 1e-6 * std::fabs(P)) << P;
    EXPECT_NEAR(ry, -0.75 * P, 1e-6 * std::fabs(P)) << P;
  }
}
