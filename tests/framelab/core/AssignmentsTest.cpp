// The assignments of the load, support and hinge dialogs and the move of a
// node. Guards against: a loaded-item counter that drifts from the rule the
// load-case dialog relies on to allow a deletion (or goes below 0); an
// assignment that touches unselected items or leaves the selection count
// stale; a roller that restrains the wrong translation for its angle; a
// moved node whose bars keep their old length and angle, or a longest bar
// length that no longer exists after the move.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "../AnalysisTestModels.h"
#include "framelab/core/Assignments.h"

namespace framelab {
namespace {

using testmodels::Frame;

// Three nodes in a row and two bars, two load cases.
Frame row() {
  Frame f(2e11, 1e-3, 1e-5);
  f.node(0, 0);
  f.node(4, 0);
  f.node(8, 0);
  f.bar(1, 2);
  f.bar(2, 3);
  f.loadCase(QStringLiteral("Vento"));
  return f;
}

void selectNode(Model& m, int n) {
  m.nos[n].sel = true;
  ++m.nnosel;
}

void selectBar(Model& m, int b) {
  m.barras[b].sel = true;
  ++m.nbarsel;
}

// The net change of a case's counter for one selected item, by its load
// before and the option, with the value given; the load afterwards.
struct CounterCase {
  double before;
  LoadOption option;
  double value;
  int counterBefore;
  double after;
  int counterAfter;
};

const CounterCase kCounterTable[] = {
    // zero load: add and replace count it, even with a zero value
    {0, LoadOption::Add, 3, 0, 3, 1},
    {0, LoadOption::Add, 0, 0, 0, 1},
    {0, LoadOption::Replace, 3, 2, 3, 3},
    {0, LoadOption::Replace, 0, 2, 0, 3},
    // zero load: delete adds one and takes it off again
    {0, LoadOption::Delete, 3, 2, 0, 2},
    {0, LoadOption::Delete, 3, 0, 0, 0},
    // a load: add and replace leave the counter, also when the result is 0
    {5, LoadOption::Add, 1, 1, 6, 1},
    {5, LoadOption::Add, -5, 1, 0, 1},
    {5, LoadOption::Replace, 0, 1, 0, 1},
    {5, LoadOption::Replace, 2, 1, 2, 1},
    // a load: delete takes one off, never below 0
    {5, LoadOption::Delete, 1, 2, 0, 1},
    {5, LoadOption::Delete, 1, 0, 0, 0},
};

TEST(LoadAssignment, nodalAndBarLoadsFollowTheCounterTable) {
  for (const CounterCase& k : kCounterTable) {
    SCOPED_TRACE(testing::Message()
                 << "before " << k.before << " option " << static_cast<int>(k.option) << " value "
                 << k.value << " counter " << k.counterBefore);
    Frame f = row();
    Model& m = f.m;
    m.cargc[2][2] = {k.before, 0, 0};
    m.cargd[1][2] = k.before;
    m.carregamentos[2].nno = k.counterBefore;
    m.carregamentos[2].nbar = k.counterBefore;
    selectNode(m, 2);
    selectBar(m, 1);

    assignNodalLoads(m, 2, k.option, {k.value, 0, 0});
    EXPECT_EQ(m.cargc[2][2].px, k.after);
    EXPECT_EQ(m.carregamentos[2].nno, k.counterAfter);
    assignBarLoads(m, 2, k.option, k.value);
    EXPECT_EQ(m.cargd[1][2], k.after);
    EXPECT_EQ(m.carregamentos[2].nbar, k.counterAfter);
    // The other case is untouched.
    EXPECT_EQ(m.carregamentos[1].nno, 0);
    EXPECT_EQ(m.carregamentos[1].nbar, 0);
  }
}

TEST(LoadAssignment, aNodalLoadWithAnyNonZeroComponentIsALoad) {
  for (const TCargNo before : {TCargNo{0, 1, 0}, TCargNo{0, 0, -1}}) {
    Frame f = row();
    Model& m = f.m;
    m.cargc[1][1] = before;
    m.carregamentos[1].nno = 1;
    selectNode(m, 1);
    assignNodalLoads(m, 1, LoadOption::Replace, {2, 3, 4});
    EXPECT_EQ(m.carregamentos[1].nno, 1);
    EXPECT_EQ(m.cargc[1][1].px, 2);
    EXPECT_EQ(m.cargc[1][1].py, 3);
    EXPECT_EQ(m.cargc[1][1].mz, 4);
  }
}

TEST(LoadAssignment, addingToTwoNodesCountsOnlyTheUnloadedOne) {
  Frame f = row();
  Model& m = f.m;
  m.cargc[1][1] = {5, 0, 0};
  m.carregamentos[1].nno = 1;
  selectNode(m, 1);
  selectNode(m, 3);
  assignNodalLoads(m, 1, LoadOption::Add, {1, 0, 0});
  EXPECT_EQ(m.cargc[1][1].px, 6);
  EXPECT_EQ(m.cargc[3][1].px, 1);
  EXPECT_EQ(m.cargc[2][1].px, 0);
  EXPECT_EQ(m.carregamentos[1].nno, 2);
}

TEST(LoadAssignment, aCaseStaysCountedAfterAZeroLoadIsAddedAndDeleted) {
  Frame f = row();
  Model& m = f.m;
  const auto once = [&m](LoadOption o, double px) {
    selectNode(m, 2);
    assignNodalLoads(m, 1, o, {px, 0, 0});
    return m.carregamentos[1].nno;
  };
  EXPECT_EQ(once(LoadOption::Add, 0), 1);
  EXPECT_EQ(once(LoadOption::Delete, 0), 1);
  EXPECT_EQ(once(LoadOption::Replace, 0), 2);
  EXPECT_EQ(once(LoadOption::Add, 4), 3);
  EXPECT_EQ(once(LoadOption::Delete, 0), 2);
}

TEST(LoadAssignment, onlyTheSelectedItemsOfItsKindChangeAndLoseTheirSelection) {
  Frame f = row();
  Model& m = f.m;
  selectNode(m, 1);
  selectNode(m, 3);
  selectBar(m, 2);
  assignNodalLoads(m, 1, LoadOption::Replace, {0, -10, 0});
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(m.nos[n].sel);
  EXPECT_EQ(m.nnosel, 0);
  EXPECT_EQ(m.cargc[2][1].py, 0);
  EXPECT_EQ(m.cargc[3][1].py, -10);
  EXPECT_TRUE(m.barras[2].sel);
  EXPECT_EQ(m.nbarsel, 1);

  assignBarLoads(m, 2, LoadOption::Replace, -3);
  EXPECT_FALSE(m.barras[2].sel);
  EXPECT_EQ(m.nbarsel, 0);
  EXPECT_EQ(m.cargd[1][2], 0);
  EXPECT_EQ(m.cargd[2][2], -3);
  EXPECT_EQ(m.cargd[2][1], 0);
}

TEST(LoadAssignment, nothingSelectedChangesNoLoadAndNoCounter) {
  Frame f = row();
  Model& m = f.m;
  assignNodalLoads(m, 1, LoadOption::Add, {1, 1, 1});
  assignBarLoads(m, 1, LoadOption::Add, 1);
  EXPECT_EQ(m.carregamentos[1].nno, 0);
  EXPECT_EQ(m.carregamentos[1].nbar, 0);
  EXPECT_EQ(m.cargc[1][1].px, 0);
  EXPECT_EQ(m.cargd[1][1], 0);
}

TEST(LoadAssignment, aCaseThatDoesNotExistChangesNothing) {
  for (const int c : {0, 3, -1}) {
    Frame f = row();
    Model& m = f.m;
    selectNode(m, 1);
    selectBar(m, 1);
    EXPECT_THROW(assignNodalLoads(m, c, LoadOption::Add, {1, 0, 0}), std::out_of_range);
    EXPECT_THROW(assignBarLoads(m, c, LoadOption::Add, 1), std::out_of_range);
    EXPECT_TRUE(m.nos[1].sel);
    EXPECT_TRUE(m.barras[1].sel);
    EXPECT_EQ(m.nnosel, 1);
    EXPECT_EQ(m.nbarsel, 1);
  }
}

TEST(SupportAssignment, theRollerRestrainsYOnlyAtZeroAndHalfATurn) {
  struct Case {
    int vinc;
    double angle;
    Restraints r;
  };
  const Case cases[] = {
      {0, 0, {false, false, false}}, {0, 90, {false, false, false}},
      {1, 0, {false, true, false}},  {1, 180, {false, true, false}},
      {1, 90, {true, false, false}}, {1, -90, {true, false, false}},
      {2, 0, {true, true, false}},   {2, 90, {true, true, false}},
      {3, -90, {true, true, true}},  {3, 180, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vinc " << c.vinc << " angle " << c.angle);
    EXPECT_EQ(restraintsOf(c.vinc, c.angle), c.r);
  }
  EXPECT_TRUE(rollerRestrainsY(0));
  EXPECT_TRUE(rollerRestrainsY(180));
  EXPECT_FALSE(rollerRestrainsY(90));
  EXPECT_FALSE(rollerRestrainsY(-90));
  EXPECT_FALSE(rollerRestrainsY(-180));
}

TEST(SupportAssignment, onlyTheRestrainedComponentsTakeTheirPrescribedValue) {
  struct Case {
    int vinc;
    double angle;
    double recdx, recdy, recrz;  // afterwards, from 7, 8, 9 and settlements 1, 2, 3
  };
  const Case cases[] = {
      {0, 90, 7, 8, 9},  {1, 0, 7, 2, 9}, {1, 180, 7, 2, 9}, {1, 90, 1, 8, 9},
      {1, -90, 1, 8, 9}, {2, 0, 1, 2, 9}, {3, 0, 1, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vinc " << c.vinc << " angle " << c.angle);
    Frame f = row();
    Model& m = f.m;
    for (int n : {1, 2}) {
      m.nos[n].recdx = 7;
      m.nos[n].recdy = 8;
      m.nos[n].recrz = 9;
      m.nos[n].vinc = 3;
    }
    selectNode(m, 2);
    assignSupports(m, c.vinc, c.angle, {1, 2, 3});
    const TNo& no = m.nos[2];
    EXPECT_EQ(no.vinc, c.vinc);
    EXPECT_EQ(no.angvinc, c.angle);  // a free node takes the angle too
    EXPECT_EQ(no.recdx, c.recdx);
    EXPECT_EQ(no.recdy, c.recdy);
    EXPECT_EQ(no.recrz, c.recrz);
    EXPECT_FALSE(no.sel);
    EXPECT_EQ(m.nnosel, 0);
    EXPECT_EQ(m.nos[1].vinc, 3);  // not selected
  }
}

TEST(SupportAssignment, anUnknownSupportTypeChangesNothing) {
  Frame f = row();
  selectNode(f.m, 1);
  EXPECT_THROW(assignSupports(f.m, 4, 0, {}), std::invalid_argument);
  EXPECT_THROW(assignSupports(f.m, -1, 0, {}), std::invalid_argument);
  EXPECT_TRUE(f.m.nos[1].sel);
  EXPECT_EQ(f.m.nos[1].vinc, 0);
}

TEST(HingeAssignment, theTwoBoxesGiveTheHingeTypeOfEverySelectedBar) {
  struct Case {
    bool atStart, atEnd;
    int tipel;
  };
  const Case cases[] = {{true, true, 4}, {true, false, 3}, {false, true, 2}, {false, false, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(hingeType(c.atStart, c.atEnd), c.tipel);
    Frame f = row();
    Model& m = f.m;
    m.barras[1].tipel = 4;
    m.barras[2].tipel = 4;
    selectBar(m, 2);
    assignHinges(m, hingeType(c.atStart, c.atEnd));
    EXPECT_EQ(m.barras[2].tipel, c.tipel);
    EXPECT_EQ(m.barras[1].tipel, 4);
    EXPECT_FALSE(m.barras[2].sel);
    EXPECT_EQ(m.nbarsel, 0);
  }
  Frame f = row();
  selectBar(f.m, 1);
  EXPECT_THROW(assignHinges(f.m, 0), std::invalid_argument);
  EXPECT_THROW(assignHinges(f.m, 5), std::invalid_argument);
  EXPECT_TRUE(f.m.barras[1].sel);
}

// A star: node 1 in the middle, bars to nodes 2, 3, 4 (two ending, one
// starting at the middle), and one bar 4-5 away from it.
Frame star() {
  Frame f(2e11, 1e-3, 1e-5);
  f.node(0, 0);
  f.node(-3, 0);
  f.node(0, 5);
  f.node(2, 0);
  f.node(2, 2);
  f.bar(2, 1);
  f.bar(1, 3);
  f.bar(4, 1);
  f.bar(4, 5);
  return f;
}

TEST(NodeMove, everyBarAtTheNodeGetsItsNewGeometry) {
  Frame f = star();
  Model& m = f.m;
  const TBar away = m.barras[4];
  ASSERT_TRUE(moveNode(m, 1, 0, 2));

  // The same as bars measured afresh from the new position.
  Model fresh = m;
  for (int b = 1; b <= 4; ++b) fresh.barGeometry(b);
  for (int b = 1; b <= 4; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(m.barras[b].compr, fresh.barras[b].compr);
    EXPECT_EQ(m.barras[b].angbar, fresh.barras[b].angbar);
    EXPECT_EQ(m.barras[b].cosang, fresh.barras[b].cosang);
    EXPECT_EQ(m.barras[b].senang, fresh.barras[b].senang);
  }
  EXPECT_DOUBLE_EQ(m.barras[1].compr, std::sqrt(13.0));
  EXPECT_EQ(m.barras[2].compr, 3);
  EXPECT_EQ(m.barras[2].cosang, 0);  // now vertical: exactly 0
  EXPECT_EQ(m.barras[2].angbar, std::numbers::pi / 2);
  EXPECT_EQ(m.barras[3].compr, std::sqrt(8.0));
  EXPECT_EQ(m.barras[4].compr, away.compr);
  EXPECT_EQ(m.barras[4].angbar, away.angbar);
  EXPECT_EQ(m.nos[1].x, 0);
  EXPECT_EQ(m.nos[1].y, 2);
}

TEST(NodeMove, theLongestAndShortestBarsAreFoundAgain) {
  Frame f = star();
  Model& m = f.m;
  ASSERT_EQ(m.lmax, 5);
  ASSERT_EQ(m.lmin, 2);
  // The longest bar (1-3) shrinks to 1 and becomes the shortest.
  ASSERT_TRUE(moveNode(m, 1, 0, 4));
  EXPECT_EQ(m.barras[2].compr, 1);
  EXPECT_EQ(m.lmin, 1);
  EXPECT_DOUBLE_EQ(m.lmax, 5);  // bar 2-1: from (-3, 0) to (0, 4)
  ASSERT_TRUE(moveNode(m, 1, 0, 1));
  EXPECT_EQ(m.lmax, 4);  // bar 1-3
  EXPECT_EQ(m.lmin, 2);  // bar 4-5
}

TEST(NodeMove, theSamePositionChangesNothing) {
  Frame f = star();
  Model& m = f.m;
  m.barras[1].compr = 99;  // a stale length would show if it were measured again
  EXPECT_FALSE(moveNode(m, 1, 0, 0));
  EXPECT_EQ(m.barras[1].compr, 99);
  EXPECT_THROW(moveNode(m, 6, 0, 0), std::out_of_range);
  EXPECT_THROW(moveNode(m, 0, 0, 0), std::out_of_range);
}

}  // namespace
}  // namespace framelab
