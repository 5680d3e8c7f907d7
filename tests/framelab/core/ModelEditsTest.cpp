// The edits of the canvas change the node and bar tables, and every other
// table names their entries by number: the load tables hold one row per node
// and bar, the sections, groups and load cases count their users. A deletion
// that renumbers the nodes but forgets a bar, a load row or a counter leaves
// a model that analyses the wrong structure or that the dialogs refuse to
// clean up; one that trusts a node's stored bar count removes a node a bar
// still names.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AnalysisTestModels.h"
#include "framelab/core/ModelEdits.h"

namespace framelab {
namespace {

using testmodels::Frame;

Frame emptyFrame() {
  Frame f(2.1e10, 0.001, 1e-6);
  f.loadCase(QStringLiteral("Vento"));
  f.loadCase(QStringLiteral("Neve"));
  return f;
}

// Nodes at (x, 0) for each x, bars between neighbours.
Frame chain(std::initializer_list<double> xs) {
  Frame f = emptyFrame();
  for (double x : xs) f.node(x, 0);
  for (int k = 2; k <= f.m.nnos(); ++k) f.bar(k - 1, k);
  return f;
}

struct Load {
  int item, loadCase;
  double value;
};

// Nodes and bars as they should remain, with their loads and counters.
struct Remains {
  std::vector<double> nodeXs;
  std::vector<std::pair<int, int>> bars;
  std::vector<Load> nodalLoads;  // px of (node, case)
  std::vector<Load> barLoads;    // qy of (bar, case)
  std::vector<int> nno, nbar;    // of load cases 1..3
  double lmax, lmin;
};

struct DeletionCase {
  const char* what;
  std::vector<double> xs;
  std::vector<Load> nodalLoads, barLoads;
  std::vector<int> deleted;
  Remains expect;
};

TEST(DeleteSelectedBarsTest, ChainsKeepEveryReferenceLoadAndCounter) {
  const DeletionCase cases[] = {
      {"the only bar: nothing remains",
       {0, 1},
       {{1, 1, 3}},
       {{1, 2, 5}},
       {1},
       {{}, {}, {}, {}, {0, 0, 0}, {0, 0, 0}, 0, 0}},
      {"the second bar of 1-2-3: node 3 goes, node 2 stays",
       {0, 1, 3},
       {{3, 2, 4}},
       {},
       {2},
       {{0, 1}, {{1, 2}}, {}, {}, {0, 0, 0}, {0, 0, 0}, 1, 1}},
      {"the first bar of three: the rest move down with their loads",
       {0, 1, 3, 6},
       {{1, 2, 7}, {2, 2, 5}},
       {{1, 1, 2}, {1, 3, 9}, {3, 1, -4}},
       {1},
       {{1, 3, 6}, {{1, 2}, {2, 3}}, {{1, 2, 5}}, {{2, 1, -4}}, {0, 1, 0}, {1, 0, 0}, 3, 2}},
      {"the middle bar: every node is still named",
       {0, 1, 3, 6},
       {{3, 1, 1}},
       {{3, 2, 8}},
       {2},
       {{0, 1, 3, 6}, {{1, 2}, {3, 4}}, {{3, 1, 1}}, {{2, 2, 8}}, {1, 0, 0}, {0, 1, 0}, 3, 1}},
      {"the shortest and the longest: lmin rises, lmax falls",
       {0, 1, 3, 6, 10},
       {{5, 3, 2}},
       {},
       {1, 4},
       {{1, 3, 6}, {{1, 2}, {2, 3}}, {}, {}, {0, 0, 0}, {0, 0, 0}, 3, 2}},
  };
  for (const DeletionCase& c : cases) {
    SCOPED_TRACE(c.what);
    Frame f = emptyFrame();
    for (double x : c.xs) f.node(x, 0);
    for (int k = 2; k <= f.m.nnos(); ++k) f.bar(k - 1, k);
    for (const Load& l : c.nodalLoads) f.nodalLoad(l.item, l.loadCase, l.value, 0, 0);
    for (const Load& l : c.barLoads) f.barLoad(l.item, l.loadCase, l.value);
    for (int b : c.deleted) toggleBar(f.m, b);

    const Deletion d = deleteSelectedBars(f.m);

    const Model& m = f.m;
    EXPECT_EQ(d.bars, static_cast<int>(c.deleted.size()));
    EXPECT_EQ(d.nodes, static_cast<int>(c.xs.size() - c.expect.nodeXs.size()));
    ASSERT_EQ(m.nnos(), static_cast<int>(c.expect.nodeXs.size()));
    for (int k = 1; k <= m.nnos(); ++k) EXPECT_EQ(m.nos[k].x, c.expect.nodeXs[k - 1]) << k;
    ASSERT_EQ(m.nbarras(), static_cast<int>(c.expect.bars.size()));
    for (int k = 1; k <= m.nbarras(); ++k) {
      EXPECT_EQ(m.barras[k].noi, c.expect.bars[k - 1].first) << k;
      EXPECT_EQ(m.barras[k].nof, c.expect.bars[k - 1].second) << k;
    }
    // Every node counts exactly the bars at it.
    for (int k = 1; k <= m.nnos(); ++k) {
      int at = 0;
      for (int b = 1; b <= m.nbarras(); ++b) at += (m.barras[b].noi == k) + (m.barras[b].nof == k);
      EXPECT_EQ(m.nos[k].nbar, at) << k;
    }
    ASSERT_EQ(m.cargc.rowCount(), m.nnos() + 1);
    ASSERT_EQ(m.cargd.rowCount(), m.nbarras() + 1);
    int nodalLoads = 0, barLoads = 0;
    for (int k = 1; k <= m.nnos(); ++k)
      for (int c2 = 1; c2 <= m.ncarg(); ++c2) nodalLoads += m.cargc[k][c2].px != 0;
    for (int k = 1; k <= m.nbarras(); ++k)
      for (int c2 = 1; c2 <= m.ncarg(); ++c2) barLoads += m.cargd[k][c2] != 0;
    EXPECT_EQ(nodalLoads, static_cast<int>(c.expect.nodalLoads.size()));
    EXPECT_EQ(barLoads, static_cast<int>(c.expect.barLoads.size()));
    for (const Load& l : c.expect.nodalLoads) EXPECT_EQ(m.cargc[l.item][l.loadCase].px, l.value);
    for (const Load& l : c.expect.barLoads) EXPECT_EQ(m.cargd[l.item][l.loadCase], l.value);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(m.carregamentos[k].nno, c.expect.nno[k - 1]) << "case " << k;
      EXPECT_EQ(m.carregamentos[k].nbar, c.expect.nbar[k - 1]) << "case " << k;
    }
    EXPECT_EQ(m.secoes[1].nuti, m.nbarras());
    EXPECT_EQ(m.grupos[1].nbar, m.nbarras());
    EXPECT_EQ(m.nbarsel, 0);
    EXPECT_DOUBLE_EQ(m.lmax, c.expect.lmax);
    EXPECT_DOUBLE_EQ(m.lmin, c.expect.lmin);
  }
}

TEST(DeleteSelectedBarsTest, StoredBarCountsAtNodesAreNotTrusted) {
  // A data file may hold wrong counts: node 2 claims no bar though bar 2
  // still names it, node 4 claims two though no bar names it.
  Frame f = chain({0, 1, 3});
  f.node(9, 9);
  f.m.nos[2].nbar = 0;
  f.m.nos[4].nbar = 2;
  toggleBar(f.m, 1);
  const Deletion d = deleteSelectedBars(f.m);
  EXPECT_EQ(d.nodes, 2);  // node 1, and the node 4 no bar names
  ASSERT_EQ(f.m.nnos(), 2);
  EXPECT_EQ(f.m.nos[1].x, 1);
  EXPECT_EQ(f.m.nos[2].x, 3);
  ASSERT_EQ(f.m.nbarras(), 1);
  EXPECT_EQ(f.m.barras[1].noi, 1);
  EXPECT_EQ(f.m.barras[1].nof, 2);
  EXPECT_EQ(f.m.nos[1].nbar, 1);
  EXPECT_EQ(f.m.nos[2].nbar, 1);
}

TEST(DeleteSelectedBarsTest, SelectedNodesAndOtherSectionsAndGroups) {
  Frame f = chain({0, 1, 3, 6});
  f.m.secoes.append({QStringLiteral("Seção 2"), 1, 0, 0.002, 2e-6});
  f.m.grupos.append({QStringLiteral("Grupo 2"), 0, 0});
  f.m.barras[3].isec = 2;
  f.m.barras[3].igrp = 2;
  --f.m.secoes[1].nuti;
  ++f.m.secoes[2].nuti;
  --f.m.grupos[1].nbar;
  ++f.m.grupos[2].nbar;
  selectAll(f.m);
  toggleBar(f.m, 1);  // bar 1 stays, with its two selected nodes
  ASSERT_EQ(f.m.nnosel, 4);
  ASSERT_EQ(f.m.nbarsel, 2);

  const Deletion d = deleteSelectedBars(f.m);

  EXPECT_EQ(d.sections, (std::vector<int>{1, 2}));
  EXPECT_EQ(f.m.secoes[1].nuti, 1);
  EXPECT_EQ(f.m.secoes[2].nuti, 0);
  EXPECT_EQ(f.m.grupos[1].nbar, 1);
  EXPECT_EQ(f.m.grupos[2].nbar, 0);
  EXPECT_EQ(f.m.nnos(), 2);
  EXPECT_EQ(f.m.nnosel, 2);  // the two nodes of bar 1 stay selected
  EXPECT_TRUE(f.m.nos[1].sel && f.m.nos[2].sel);
}

TEST(AddBarTest, NodesAndBarsKeepTablesAndCountersInStep) {
  Frame f = emptyFrame();
  const int a = addNode(f.m, 0, 0, 30, 300);
  const int b = addNode(f.m, 0, 5, 30, 100);
  const int c = addNode(f.m, -2, 5, 10, 100);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(f.m.nos[b].xtela, 30);
  EXPECT_EQ(f.m.nos[b].ytela, 100);
  EXPECT_EQ(f.m.cargc.rowCount(), 4);
  EXPECT_EQ(f.m.cargc.colCount(), 4);

  const int k1 = addBar(f.m, a, b);
  EXPECT_EQ(f.m.barras[k1].cosang, 0.0);  // vertical: exactly 0
  EXPECT_DOUBLE_EQ(f.m.lmax, 5);
  EXPECT_DOUBLE_EQ(f.m.lmin, 5);
  const int k2 = addBar(f.m, b, c);
  EXPECT_EQ(f.m.barras[k2].senang, 0.0);  // horizontal: exactly 0
  EXPECT_DOUBLE_EQ(f.m.lmax, 5);
  EXPECT_DOUBLE_EQ(f.m.lmin, 2);
  EXPECT_EQ(f.m.barras[k2].isec, 1);
  EXPECT_EQ(f.m.barras[k2].igrp, 1);
  EXPECT_EQ(f.m.barras[k2].tipel, 1);
  EXPECT_EQ(f.m.nos[a].nbar, 1);
  EXPECT_EQ(f.m.nos[b].nbar, 2);
  EXPECT_EQ(f.m.secoes[1].nuti, 2);
  EXPECT_EQ(f.m.grupos[1].nbar, 2);
  EXPECT_EQ(f.m.cargd.rowCount(), 3);
  EXPECT_EQ(f.m.cargd.colCount(), 4);
  for (int k : {1, 2, 3}) EXPECT_EQ(f.m.carregamentos[k].nbar, 0);

  EXPECT_THROW(addBar(f.m, a, 9), std::out_of_range);
  EXPECT_EQ(f.m.nbarras(), 2);
  EXPECT_EQ(f.m.secoes[1].nuti, 2);
}

TEST(RemoveLastNodeTest, TakesBackAFreeNodeButNeverOneABarNames) {
  Frame f = chain({0, 1});
  EXPECT_FALSE(removeLastNode(f.m));
  EXPECT_EQ(f.m.nnos(), 2);
  addNode(f.m, 7, 7, 0, 0);
  toggleNode(f.m, 3);
  EXPECT_TRUE(removeLastNode(f.m));
  EXPECT_EQ(f.m.nnos(), 2);
  EXPECT_EQ(f.m.nnosel, 0);
  EXPECT_EQ(f.m.cargc.rowCount(), 3);
}

TEST(SelectionTest, RectanglesOnlyAddAndCountWhatTheyAdd) {
  Frame f = chain({0, 1, 2});
  const int xs[] = {10, 20, 30};
  for (int k = 1; k <= 3; ++k) {
    f.m.nos[k].xtela = xs[k - 1];
    f.m.nos[k].ytela = 50;
  }
  toggleNode(f.m, 1);
  // Nodes 1 and 2 inside; node 3 on the right edge.
  selectInRectangle(f.m, 30, 60, 5, 40, true, true);
  EXPECT_EQ(f.m.nnosel, 2);
  EXPECT_EQ(f.m.nbarsel, 1);
  EXPECT_TRUE(f.m.barras[1].sel);
  EXPECT_FALSE(f.m.barras[2].sel);
  EXPECT_FALSE(f.m.nos[3].sel);
  // Bars only: the nodes stay as they are.
  clearSelection(f.m);
  selectInRectangle(f.m, 0, 0, 100, 100, false, true);
  EXPECT_EQ(f.m.nnosel, 0);
  EXPECT_EQ(f.m.nbarsel, 2);
  // A rectangle without height selects nothing.
  clearSelection(f.m);
  selectInRectangle(f.m, 0, 50, 100, 50, true, true);
  EXPECT_EQ(f.m.nnosel + f.m.nbarsel, 0);
}

TEST(SelectionTest, TogglesFlipOneItemAndSelectAllCountsEverything) {
  Frame f = chain({0, 1, 2, 3, 4});
  toggleNode(f.m, 2);
  toggleNode(f.m, 4);
  selectAll(f.m);
  EXPECT_EQ(f.m.nnosel, 5);
  EXPECT_EQ(f.m.nbarsel, 4);
  EXPECT_FALSE(toggleBar(f.m, 3));
  EXPECT_EQ(f.m.nbarsel, 3);
  clearSelection(f.m);
  EXPECT_EQ(f.m.nnosel, 0);
  EXPECT_EQ(f.m.nbarsel, 0);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(f.m.nos[k].sel);
}

}  // namespace
}  // namespace framelab
