// Guards the truss solve: the results of small trusses with known answers,
// the support codes and the orientation of bars, and the faults a solve must
// report instead of reading outside its arrays, reusing stale rows or showing
// the near-infinite displacements of a mechanism as a result.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>

#include "TrussFixtures.h"
#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"
#include "trusslab/core/TrussSolver.h"

using namespace trusslab;
using namespace trusslab::testing;

namespace {

struct DotSeparator : ::testing::Test {
  void SetUp() override { plat::setDecimalSeparator(QLatin1Char('.')); }
};

QString errorOf(const TrussTables& t) {
  try {
    solveTruss(t, countsOf(t));
  } catch (const plat::Error& e) {
    return e.message();
  }
  return QStringLiteral("(solved)");
}

using TrussSolve = DotSeparator;

}  // namespace

TEST_F(TrussSolve, OneBarPulledAlongItsAxisMovesAndStretchesAsHookeSays) {
  const TrussResults r = solveTruss(oneBar(), countsOf(oneBar()));
  EXPECT_DOUBLE_EQ(r.desl(2).Dx, 0.02);
  EXPECT_DOUBLE_EQ(r.desl(2).Dy, 0.0);
  EXPECT_DOUBLE_EQ(r.carga(3), 0.02);
  EXPECT_DOUBLE_EQ(r.esforco(1), 10.0);
}

TEST_F(TrussSolve, ABarEnteredFromItsRightEndHasTheSameForce) {
  TrussTables t = oneBar();
  t.bars = rows({"1 2 1 1000 1"});
  EXPECT_DOUBLE_EQ(solveTruss(t, countsOf(t)).esforco(1), 10.0);
}

TEST_F(TrussSolve, AVerticalBarCarriesItsLoadWhicheverColumnHoldsWhichNode) {
  for (const char* bar : {"1 1 2 300 1", "1 2 1 300 1"}) {
    TrussTables t;
    t.bars = rows({bar});
    t.nodes = rows({"1 0 0 0 0", "2 0 3 0 6"});
    t.supports = rows({"1 FH", "2 MV"});
    const TrussResults r = solveTruss(t, countsOf(t));
    EXPECT_NEAR(r.carga(4), 0.06, 1e-15) << bar;
    EXPECT_NEAR(r.esforco(1), 6.0, 1e-12) << bar;
  }
}

TEST_F(TrussSolve, ATriangleGivesTheForcesOfTheMethodOfJoints) {
  const TrussResults r = solveTruss(triangle(), countsOf(triangle()));
  EXPECT_NEAR(r.esforco(1), 20.0 / 3.0, 1e-12);
  EXPECT_NEAR(r.esforco(2), -25.0 / 3.0, 1e-12);
  EXPECT_NEAR(r.esforco(3), -25.0 / 3.0, 1e-12);
  EXPECT_DOUBLE_EQ(r.desl(1).Dx, 0.0);
  EXPECT_DOUBLE_EQ(r.desl(1).Dy, 0.0);
  EXPECT_DOUBLE_EQ(r.desl(2).Dy, 0.0);
  // The tie stretches by N L / E A and the roller moves by that much.
  EXPECT_NEAR(r.desl(2).Dx, 20.0 / 3.0 * 8.0 / 1000.0, 1e-15);
  EXPECT_LT(r.desl(3).Dy, 0.0);
}

TEST_F(TrussSolve, LoadCellsAreReadByRowAndOnlyExactZeroIsSkipped) {
  TrussTables t = oneBar();
  t.nodes = rows({"1 0 0 0.0 0", "2 2 0 10 0.0"});
  EXPECT_DOUBLE_EQ(solveTruss(t, countsOf(t)).esforco(1), 10.0);
  t.nodes[1][4] = QString();
  EXPECT_THROW(solveTruss(t, countsOf(t)), plat::ConvertError);
}

TEST(SupportCodes, OnlyTheSixteenLetterCaseFormsAreCodes) {
  const struct {
    const char* text;
    SupportCode code;
  } cases[] = {{"MH", SupportCode::MH}, {"mh", SupportCode::MH},    {"mH", SupportCode::MH},
               {"Mh", SupportCode::MH}, {"MV", SupportCode::MV},    {"mv", SupportCode::MV},
               {"mV", SupportCode::MV}, {"Mv", SupportCode::MV},    {"FH", SupportCode::FH},
               {"Fh", SupportCode::FH}, {"fH", SupportCode::FH},    {"fh", SupportCode::FH},
               {"FV", SupportCode::FV}, {"Fv", SupportCode::FV},    {"fV", SupportCode::FV},
               {"fv", SupportCode::FV}, {" FH", SupportCode::None}, {"FH ", SupportCode::None},
               {"", SupportCode::None}, {"F", SupportCode::None},   {"2", SupportCode::None}};
  for (const auto& c : cases)
    EXPECT_EQ(supportCodeOf(QString::fromLatin1(c.text)), c.code) << c.text;
}

TEST_F(TrussSolve, SupportCodesFreeTheDirectionTheirRollerRollsIn) {
  const struct {
    const char* code;
    int livrex, livrey;
  } cases[] = {{"mh", 1, 0}, {"Mv", 0, 1}, {"fH", 0, 0}, {"FV", 0, 0}};
  for (const auto& c : cases) {
    TrussTables t = oneBar();
    t.supports = rows({"1 FH", "2 MH"});
    t.supports[1][1] = QString::fromLatin1(c.code);
    // A roller that rolls vertically would leave the bar free to turn: brace it.
    t.supports << QStringList{"2", "MH"};
    const TrussResults r = solveTruss(t, countsOf(t));
    EXPECT_EQ(r.apoio(2).noapoio, 2) << c.code;
    EXPECT_EQ(r.apoio(2).livrex, c.livrex) << c.code;
    EXPECT_EQ(r.apoio(2).livrey, c.livrey) << c.code;
  }
}

TEST_F(TrussSolve, FaultyRowsAreReportedByRowBeforeAnythingIsComputed) {
  const struct {
    const char* what;
    std::function<void(TrussTables&)> change;
    const char* message;
  } cases[] = {
      {"unknown code", [](TrussTables& t) { t.supports[1][1] = " FH"; },
       "Apoio da linha 2: o código \" FH\" não é MH, MV, FH nem FV."},
      {"support node too high", [](TrussTables& t) { t.supports[1][0] = "3"; },
       "Apoio da linha 2: o nó 3 está fora do intervalo de 1 a 2."},
      {"support node zero", [](TrussTables& t) { t.supports[0][0] = "0"; },
       "Apoio da linha 1: o nó 0 está fora do intervalo de 1 a 2."},
      {"bar end too high", [](TrussTables& t) { t.bars[0][2] = "7"; },
       "Barra da linha 1: o nó 7 está fora do intervalo de 1 a 2."},
      {"bar end negative", [](TrussTables& t) { t.bars[0][1] = "-1"; },
       "Barra da linha 1: o nó -1 está fora do intervalo de 1 a 2."},
      {"bar end no row carries", [](TrussTables& t) { t.nodes[1][0] = "5"; },
       "Barra da linha 1: nenhuma linha da tabela de nós tem o nó 2."},
  };
  for (const auto& c : cases) {
    TrussTables t = oneBar();
    c.change(t);
    EXPECT_EQ(errorOf(t), QString::fromUtf8(c.message)) << c.what;
  }
}

// A message box lays out the whole of its text: a cell of a megabyte quoted
// whole froze the program.
TEST_F(TrussSolve, AnUnknownCodeIsQuotedByItsFirstFortyCharacters) {
  for (qsizetype size : {qsizetype(1) << 20, qsizetype(10) << 20}) {
    TrussTables t = oneBar();
    t.supports[1][1] = QString(size, QChar('M'));
    EXPECT_EQ(errorOf(t), QStringLiteral("Apoio da linha 2: o código \"") +
                              QString(40, QChar('M')) +
                              QStringLiteral("...\" não é MH, MV, FH nem FV."));
  }
}

TEST_F(TrussSolve, ANegativeCountIsRefused) {
  for (TrussCounts counts : {TrussCounts{-1, 2, 2}, TrussCounts{1, -2, 2}, TrussCounts{1, 2, -1}})
    EXPECT_THROW(solveTruss(oneBar(), counts), plat::Error);
}

// A count the tables cannot hold would size the solver's arrays beyond
// memory or overflow 2 * numnos; it is refused before anything is built.
TEST_F(TrussSolve, ACountBeyondTheLargestIsRefusedBeforeAnyArrayIsBuilt) {
  for (TrussCounts counts : {TrussCounts{maxCount + 1, 2, 2}, TrussCounts{1, 2147483647, 2},
                             TrussCounts{1, 2, 999999999}})
    EXPECT_THROW(solveTruss(oneBar(), counts), CountTooLarge);
}

TEST_F(TrussSolve, CountsBeyondTheTablesReadEmptyCellsAndStopOnConversion) {
  TrussCounts counts = countsOf(oneBar());
  counts.numelem = 2;
  EXPECT_THROW(solveTruss(oneBar(), counts), plat::ConvertError);
}

TEST_F(TrussSolve, ATrussWithoutSupportsStopsWithTheFloatingPointFault) {
  TrussTables t = oneBar();
  t.supports.clear();
  EXPECT_THROW(solveTruss(t, countsOf(t)), plat::FloatError);
}

TEST_F(TrussSolve, AMechanismIsReportedAsAZeroPivotNotAsHugeDisplacements) {
  // A post on a roller pushed sideways (it used to move about 1e31) and a
  // square of four pinned bars that sways are mechanisms whatever their
  // bars. A bar without axial stiffness holds nothing, and a node no bar
  // reaches is held by nothing.
  const struct {
    const char* what;
    QVector<QStringList> bars, nodes, supports;
  } cases[] = {
      {"post on a roller", rows({"1 1 2 100 1"}), rows({"1 0 0 0 0", "2 0 3 1 0"}),
       rows({"1 FH", "2 MH"})},
      {"square that sways", rows({"1 1 2 1000 1", "2 2 3 1000 1", "3 3 4 1000 1", "4 4 1 1000 1"}),
       rows({"1 0 0 0 0", "2 1 0 0 0", "3 1 1 5 0", "4 0 1 0 0"}), rows({"1 FH", "2 FH"})},
      {"tie without area", rows({"1 1 2 1000 0", "2 1 3 1000 1", "3 2 3 1000 1"}), triangle().nodes,
       triangle().supports},
      {"rafter without modulus", rows({"1 1 2 1000 1", "2 1 3 0 1", "3 2 3 1000 1"}),
       triangle().nodes, triangle().supports},
      {"node no bar reaches", triangle().bars,
       rows({"1 0 0 0 0", "2 8 0 0 0", "3 4 3 0 -10", "4 9 9 0 0"}), triangle().supports},
  };
  for (const auto& c : cases) {
    const TrussTables t{c.bars, c.nodes, c.supports};
    try {
      const TrussResults r = solveTruss(t, countsOf(t));
      ADD_FAILURE() << c.what << " was solved, node 2 moving " << r.desl(2).Dx;
    } catch (const plat::FloatError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("Floating point division by zero")) << c.what;
    }
  }
}

TEST_F(TrussSolve, ABarOfNegativeStiffnessMeetsTheSquareRootOfANegativePivot) {
  TrussTables t = oneBar();
  t.bars = rows({"1 1 2 -1000 1"});
  try {
    solveTruss(t, countsOf(t));
    FAIL();
  } catch (const plat::FloatError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Invalid floating point operation"));
  }
}

TEST_F(TrussSolve, StableTrussesWithVerticalBarsKeepTheirResults) {
  // The swaying square with one diagonal is stable: the diagonal takes the
  // whole sideways load.
  TrussTables t;
  t.bars = rows({"1 1 2 1000 1", "2 2 3 1000 1", "3 3 4 1000 1", "4 4 1 1000 1", "5 1 3 1000 1"});
  t.nodes = rows({"1 0 0 0 0", "2 1 0 0 0", "3 1 1 5 0", "4 0 1 0 0"});
  t.supports = rows({"1 FH", "2 FH"});
  const TrussResults r = solveTruss(t, countsOf(t));
  EXPECT_NEAR(r.esforco(5), 5.0 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(r.esforco(3), 0.0, 1e-9);
  // Very soft bars are not mistaken for a mechanism: a pivot is judged
  // against its own diagonal, not against the unit diagonals of the
  // supports.
  t.bars = rows({"1 1 2 1e-9 1", "2 2 3 1e-9 1", "3 3 4 1e-9 1", "4 4 1 1e-9 1", "5 1 3 1e-9 1"});
  EXPECT_NEAR(solveTruss(t, countsOf(t)).esforco(5), 5.0 * std::sqrt(2.0), 1e-6);
  // Nor very stiff ones: a support holds its direction outright instead of
  // by a unit spring that such bars would dwarf.
  t.bars = rows({"1 1 2 1e15 1", "2 2 3 1e15 1", "3 3 4 1e15 1", "4 4 1 1e15 1", "5 1 3 1e15 1"});
  EXPECT_NEAR(solveTruss(t, countsOf(t)).esforco(5), 5.0 * std::sqrt(2.0), 1e-9);
}

namespace {

// A Pratt truss of `panels` panels (an even number) 3 wide and 4 high:
// bottom node k at (3k, 0), top node k above it, verticals at every node,
// diagonals falling towards midspan, pinned at the left bottom corner, on a
// roller at the right one, 10 hanging from every inner bottom node. Node k of
// the plain numbering (bottom nodes 1..panels+1, then top nodes) is numbered
// number(k) and written on that number's row; bars go bottom chord, top
// chord, verticals, diagonals.
constexpr double panelWidth = 3, height = 4, load = 10;

TrussTables pratt(int panels, const std::function<int(int)>& number) {
  const int nodes = 2 * (panels + 1);
  TrussTables t;
  t.nodes.resize(nodes);
  for (int k = 0; k <= panels; ++k)
    for (int top = 0; top <= 1; ++top) {
      const int m = number(1 + k + top * (panels + 1));
      const bool loaded = top == 0 && k > 0 && k < panels;
      t.nodes[m - 1] = QStringList{QString::number(m), QString::number(panelWidth * k),
                                   QString::number(height * top), QStringLiteral("0"),
                                   loaded ? QString::number(-load) : QStringLiteral("0")};
    }
  auto bottom = [&](int k) { return number(1 + k); };
  auto top = [&](int k) { return number(2 + panels + k); };
  auto bar = [&](int i, int j) {
    t.bars << QStringList{QString::number(t.bars.size() + 1), QString::number(i),
                          QString::number(j), QStringLiteral("200000"), QStringLiteral("0.5")};
  };
  for (int k = 1; k <= panels; ++k) bar(bottom(k - 1), bottom(k));
  for (int k = 1; k <= panels; ++k) bar(top(k - 1), top(k));
  for (int k = 0; k <= panels; ++k) bar(bottom(k), top(k));
  for (int k = 1; k <= panels; ++k)
    k <= panels / 2 ? bar(top(k - 1), bottom(k)) : bar(bottom(k - 1), top(k));
  t.supports << QStringList{QString::number(bottom(0)), QStringLiteral("FH")}
             << QStringList{QString::number(bottom(panels)), QStringLiteral("MH")};
  return t;
}

int plainNumber(int k) {
  return k;
}

}  // namespace

TEST_F(TrussSolve, APrattTrussCarriesTheBeamMomentInItsChords) {
  // Statically determinate: a section through panel k balances the beam
  // moment M(x) = load x (span - x) / 2 (summed over the nodal loads) by the
  // chords. The bottom chord of panel k, left of midspan, meets the other two
  // cut bars at the top node k - 1: M at that node over the height, in
  // tension; the top chord meets them at bottom node k: the same in
  // compression.
  const int panels = 100;
  const TrussResults r =
      solveTruss(pratt(panels, plainNumber), countsOf(pratt(panels, plainNumber)));
  auto moment = [&](int k) { return load * panelWidth * k * (panels - k) / 2; };
  for (int k = 1; k <= panels / 2; ++k) {
    const double scale = moment(panels / 2) / height;
    EXPECT_NEAR(r.esforco(k), moment(k - 1) / height, 1e-8 * scale) << "bottom chord " << k;
    EXPECT_NEAR(r.esforco(panels + k), -moment(k) / height, 1e-8 * scale) << "top chord " << k;
    // The mirror half carries the same.
    EXPECT_NEAR(r.esforco(panels + 1 - k), r.esforco(k), 1e-8 * scale) << "bottom chord " << k;
  }
  // Each support takes half the load, through the vertical above it.
  EXPECT_NEAR(r.esforco(2 * panels + 1), -(panels - 1) * load / 2, 1e-8 * load * panels);
  EXPECT_EQ(r.desl(1).Dx, 0.0);
  EXPECT_LT(r.desl(1 + panels / 2).Dy, 0.0);
}

TEST_F(TrussSolve, NumberingTheNodesAnyOtherWayGivesTheSameResults) {
  const int panels = 30, nodes = 2 * (panels + 1);
  std::vector<int> numbers(nodes + 1);
  // A fixed shuffle (a multiplier prime to the count walks every number).
  for (int k = 1; k <= nodes; ++k) numbers[k] = 1 + (k * 37 + 11) % nodes;
  const TrussTables plain = pratt(panels, plainNumber);
  const TrussTables shuffled = pratt(panels, [&](int k) { return numbers[k]; });
  const TrussResults a = solveTruss(plain, countsOf(plain));
  const TrussResults b = solveTruss(shuffled, countsOf(shuffled));
  for (int bar = 1; bar <= plain.bars.size(); ++bar)
    EXPECT_NEAR(b.esforco(bar), a.esforco(bar), 1e-9 * std::abs(a.esforco(bar)) + 1e-9) << bar;
  const double sag = std::abs(a.desl(1 + panels / 2).Dy);
  for (int k = 1; k <= nodes; ++k) {
    EXPECT_NEAR(b.desl(numbers[k]).Dx, a.desl(k).Dx, 1e-9 * sag) << k;
    EXPECT_NEAR(b.desl(numbers[k]).Dy, a.desl(k).Dy, 1e-9 * sag) << k;
  }
}

// The threads of this process, as the kernel counts them.
int threadCount() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

TEST_F(TrussSolve, ALargeSolveRunsOnTheCallingThreadAlone) {
  // A square lattice large enough for the supernodal factorisation, whose
  // library would otherwise start a team of threads and keep it.
  const int side = 40;
  TrussTables t;
  auto number = [&](int c, int r) { return 1 + r * side + c; };
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c)
      t.nodes << QStringList{QString::number(number(c, r)), QString::number(c), QString::number(r),
                             QStringLiteral("1"), QStringLiteral("-1")};
  auto bar = [&](int i, int j) {
    t.bars << QStringList{QString::number(t.bars.size() + 1), QString::number(i),
                          QString::number(j), QStringLiteral("1000"), QStringLiteral("1")};
  };
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      if (c + 1 < side) bar(number(c, r), number(c + 1, r));
      if (r + 1 < side) bar(number(c, r), number(c, r + 1));
      if (c + 1 < side && r + 1 < side) bar(number(c, r), number(c + 1, r + 1));
    }
  t.supports << QStringList{QString::number(number(0, 0)), QStringLiteral("FH")}
             << QStringList{QString::number(number(side - 1, 0)), QStringLiteral("MH")};
  const int before = threadCount();
  const TrussResults r = solveTruss(t, countsOf(t));
  EXPECT_EQ(threadCount(), before);
  EXPECT_LT(r.desl(number(side - 1, side - 1)).Dy, 0.0);
}

TEST_F(TrussSolve, EveryNodeIsInEquilibriumInItsFreeDirectionsWhateverItsSupport) {
  // A braced square loaded at two corners, held by a pin and a roller in
  // turn at different corners, so that nodes with only their x or only
  // their y equation free sit beside nodes with both: at every node, in
  // every direction it is free to move, the bar forces balance the load.
  const QVector<QStringList> bars = rows({"1 1 2 1000 1", "2 2 3 1000 1", "3 3 4 1000 2",
                                          "4 4 1 1000 1", "5 1 3 1000 1", "6 2 4 500 1"});
  const QVector<QStringList> nodes = rows({"1 0 0 0 0", "2 4 0 0 -7", "3 4 3 5 -10", "4 0 3 0 0"});
  const double x[] = {0, 0, 4, 4, 0}, y[] = {0, 0, 0, 3, 3};
  const double px[] = {0, 0, 0, 5, 0}, py[] = {0, 0, -7, -10, 0};
  const char* layouts[][2] = {
      {"1 FH", "4 MV"}, {"1 FV", "2 MH"}, {"1 FH", "3 MV"}, {"2 FH", "4 MH"}};
  for (const auto& layout : layouts) {
    const TrussTables t{bars, nodes, rows({layout[0], layout[1]})};
    const TrussResults r = solveTruss(t, countsOf(t));
    for (int n = 1; n <= 4; ++n) {
      double fx = px[n], fy = py[n];
      for (const QStringList& bar : bars) {
        const int i = bar[1].toInt(), j = bar[2].toInt();
        if (i != n && j != n) continue;
        const int other = i == n ? j : i;
        const double L = std::hypot(x[other] - x[n], y[other] - y[n]);
        // A bar in tension pulls the node towards its other end.
        const double force = r.esforco(bar[0].toInt());
        fx += force * (x[other] - x[n]) / L;
        fy += force * (y[other] - y[n]) / L;
      }
      // Which directions the layout holds at this node.
      bool heldX = false, heldY = false;
      for (const char* support : layout) {
        const QStringList cells = QString::fromLatin1(support).split(QLatin1Char(' '));
        if (cells[0].toInt() != n) continue;
        heldX = cells[1] != QLatin1String("MH");
        heldY = cells[1] != QLatin1String("MV");
      }
      const QString where = QStringLiteral("%1, %2, node %3").arg(layout[0], layout[1]).arg(n);
      if (!heldX) EXPECT_NEAR(fx, 0.0, 1e-11) << where.toStdString();
      if (!heldY) EXPECT_NEAR(fy, 0.0, 1e-11) << where.toStdString();
    }
  }
}

TEST_F(TrussSolve, ABarOfZeroLengthRaisesTheInvalidOperation) {
  TrussTables t = oneBar();
  t.nodes[1][1] = "0";
  try {
    solveTruss(t, countsOf(t));
    FAIL();
  } catch (const plat::FloatError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Invalid floating point operation"));
  }
}

TEST(TrussResultsAccess, ReadingBeyondTheSolvedCountsGivesZero) {
  const TrussResults r = solveTruss(oneBar(), countsOf(oneBar()));
  EXPECT_EQ(r.esforco(0), 0.0);
  EXPECT_EQ(r.esforco(2), 0.0);
  EXPECT_EQ(r.desl(3).Dx, 0.0);
  EXPECT_EQ(r.carga(5), 0.0);
  EXPECT_EQ(r.apoio(3).noapoio, 0);
}

TEST(BarAngle, FollowsTheArcTangentAndIsVerticalAtZeroRun) {
  EXPECT_DOUBLE_EQ(AnguloBarra(0, 0, 0, 2), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(AnguloBarra(0, 0, 0, -2), -std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(AnguloBarra(0, 0, -1, -1), std::atan(1.0));
  EXPECT_DOUBLE_EQ(CompBarra(0, 0, 3, 4), 5.0);
  EXPECT_THROW(AnguloBarra(1, 1, 1, 1), plat::FloatError);
}
