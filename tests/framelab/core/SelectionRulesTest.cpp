// The selection commands of the editor without a window: what "Tudo",
// "Desfazer seleções", a pick, a rectangle, bar drawing and "Excluir
// barra(s)" select, clear and delete, and which commands and status panels
// the window is told to switch. A command left on with nothing to act on
// offers an assignment to nothing; one switched off while its items are
// still selected hides them from the user; a panel that keeps an old count
// misleads, and a deletion that forgets a selected node that went leaves a
// count of items that do not exist.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "framelab/core/DrawingGrid.h"
#include "framelab/core/Editor.h"
#include "framelab/core/Model.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/core/SelectionIndicators.h"
#include "framelab/core/View.h"

namespace framelab {

// gtest finds this printer by argument-dependent lookup, hence the framelab namespace. It prints
// only the switches an answer sets, so a failure shows what the answer changed and leaves the
// unset ones out.
void PrintTo(const SelectionIndicators& s, std::ostream* os) {
  auto sw = [os](const char* name, const std::optional<bool>& v) {
    if (v) *os << name << (*v ? " on, " : " off, ");
  };
  sw("deselect", s.deselect);
  sw("delete", s.deleteBars);
  sw("node assignments", s.nodeAssignments);
  sw("bar assignments", s.barAssignments);
  if (s.nodePanel) *os << "node panel \"" << s.nodePanel->toStdString() << "\", ";
  if (s.barPanel) *os << "bar panel \"" << s.barPanel->toStdString() << "\"";
}

namespace {

// What the window shows of the selection after the answers switched it, from
// a window where every such control is off and both panels are empty.
struct Shown {
  bool deselect = false, deleteBars = false, nodeAssignments = false, barAssignments = false;
  QString nodePanel, barPanel;

  // value_or keeps the previous state for any field the answer leaves unset, so a sequence builds
  // up the window's state answer by answer. For example, an answer that sets only the bar panel
  // leaves the node panel as the last answer wrote it.
  void show(const SelectionIndicators& s) {
    deselect = s.deselect.value_or(deselect);
    deleteBars = s.deleteBars.value_or(deleteBars);
    nodeAssignments = s.nodeAssignments.value_or(nodeAssignments);
    barAssignments = s.barAssignments.value_or(barAssignments);
    nodePanel = s.nodePanel.value_or(nodePanel);
    barPanel = s.barPanel.value_or(barPanel);
  }
  // The defaulted equality compares all six fields, which EXPECT_EQ on the whole shown state
  // relies on.
  bool operator==(const Shown&) const = default;
};

// Booleans print as 0 and 1, in the field order of Shown.
void PrintTo(const Shown& s, std::ostream* os) {
  *os << "{deselect " << s.deselect << ", delete " << s.deleteBars << ", node assignments "
      << s.nodeAssignments << ", bar assignments " << s.barAssignments << ", \""
      << s.nodePanel.toStdString() << "\", \"" << s.barPanel.toStdString() << "\"}";
}

// The expected state when nothing was ever switched on, or everything was switched back off.
const Shown kNothing{};

// All four commands on, with the two panel texts given, in the field order of Shown.
Shown allOn(const char* nodes, const char* bars) {
  return {true, true, true, true, QString::fromUtf8(nodes), QString::fromUtf8(bars)};
}

// One command of a sequence; `k` is the node or bar clicked.
struct Cmd {
  enum Kind {
    SelectAll,
    Deselect,
    Delete,
    ClickNode,
    ClickBar,
    RectangleAroundAll,
    RectangleAroundNothing,
    DrawBars,
  };
  Kind kind;
  int k = 0;
};

// The models the sequences start from.
enum class Layout {
  Empty,
  FiveNodes,  // five nodes without bars
  OneBar,     // 1: 1-2
  Chain,      // 1: 1-2, 2: 2-3
  Triangle,   // 1: 1-2, 2: 2-3, 3: 3-1
};

class SelectionRules : public ::testing::Test {
 protected:
  // The grid is built into the reset model before the view takes its extents from it and fits them
  // to the canvas. Screen coordinates come last, from the fitted view. The loops below call SetUp
  // again to restart from an empty model; the editor is not rebuilt and keeps referring to the
  // same model and view.
  void SetUp() override {
    model.resetToNew();
    buildDrawingGrid(model, 1.0, 1.0, 8, 4);
    view.reset(kCanvas.width(), kCanvas.height());
    view.computeGridExtents(model);
    view.fit(kCanvas.width(), kCanvas.height());
    view.updateScreenCoords(model);
  }

  // World coordinates go through the fitted view to screen pixels, so a release at at(k) lands
  // exactly on node k.
  int node(double x, double y) { return addNode(model, x, y, view.screenX(x), view.screenY(y)); }

  void build(Layout layout) {
    switch (layout) {
      case Layout::Empty:
        break;
      case Layout::FiveNodes:
        for (int i = 0; i < 5; ++i) node(i, 3);
        break;
      case Layout::OneBar:
        node(1, 1);
        node(2, 1);
        addBar(model, 1, 2);
        break;
      case Layout::Chain:
        node(1, 1);
        node(2, 1);
        node(3, 1);
        addBar(model, 1, 2);
        addBar(model, 2, 3);
        break;
      case Layout::Triangle:
        // The triangle's nodes at (1,1), (3,1) and (2,3) each carry two bars, so deleting any one
        // side still leaves every node on a bar.
        node(1, 1);
        node(3, 1);
        node(2, 3);
        addBar(model, 1, 2);
        addBar(model, 2, 3);
        addBar(model, 3, 1);
        break;
    }
  }

  QPoint at(int k) const { return {model.nos[k].xtela, model.nos[k].ytela}; }

  // Every click is sent as a left-button release alone.
  EditorAnswer leftRelease(QPoint p) {
    return editor.release(MouseButton::Left, p.x(), p.y(), kCanvas);
  }

  // The first release fixes one corner, the move drags to the other and the second release closes
  // the rectangle. Only the closing answer is returned, so runAll shows nothing from the first
  // release.
  EditorAnswer rectangle(QPoint a, QPoint b) {
    editor.enterRectangle(RectangleUse::NodesAndBars);
    leftRelease(a);
    editor.move(b.x(), b.y());
    return leftRelease(b);
  }

  EditorAnswer run(const Cmd& c) {
    switch (c.kind) {
      case Cmd::SelectAll:
        return editor.selectAll();
      case Cmd::Deselect:
        return editor.deselectAll();
      case Cmd::Delete:
        return editor.deleteConfirmed();
      case Cmd::ClickNode:
        return leftRelease(at(c.k));
      case Cmd::ClickBar: {
        const TBar& b = model.barras[c.k];
        // The rounded midpoint of the end nodes' screen positions lies on the bar, with its foot
        // strictly between the ends as barHit requires.
        return leftRelease((at(b.noi) + at(b.nof)) / 2);
      }
      case Cmd::RectangleAroundAll:
        // Corners one pixel inside the canvas enclose every drawn item under the strict rectangle
        // bound.
        return rectangle(QPoint(1, 1), QPoint(kCanvas.width() - 1, kCanvas.height() - 1));
      case Cmd::RectangleAroundNothing:
        // A 9-by-9 square at the canvas corner, which the fitted layouts leave empty, as the
        // expectations show.
        return rectangle(QPoint(1, 1), QPoint(10, 10));
      case Cmd::DrawBars:
        return editor.enterBarDrawing();
    }
    return {};
  }

  // Runs the commands, each answer shown in turn, as the window shows them.
  void runAll(const std::vector<Cmd>& commands) {
    for (const Cmd& c : commands) shown.show(run(c).indicators);
  }

  // Read from the sel flags in ascending number, apart from nnosel and nbarsel, so the test can
  // check those counters against the flags.
  std::vector<int> selectedNodes() const {
    std::vector<int> out;
    for (int k = 1; k <= model.nnos(); ++k)
      if (model.nos[k].sel) out.push_back(k);
    return out;
  }
  std::vector<int> selectedBars() const {
    std::vector<int> out;
    for (int k = 1; k <= model.nbarras(); ++k)
      if (model.barras[k].sel) out.push_back(k);
    return out;
  }

  static constexpr QSize kCanvas{500, 392};
  Model model;
  View view;
  bool modelo = true, analise = false;
  // Members are constructed in declaration order, so the model, view and both flags exist before
  // the editor is given them.
  Editor editor{model, view, modelo, analise};
  Shown shown;
};

// ---------------------------------------------------------------- the two rules

TEST_F(SelectionRules, TheIndicatorsOfEachKindFollowItsCount) {
  const QString empty;
  struct Case {
    int nnosel, nbarsel;
    SelectionIndicators nodes, bars;
  } cases[] = {
      // Nothing selected: everything off, "Desfazer seleções" too.
      {0, 0, {false, {}, false, {}, empty, {}}, {false, false, {}, false, {}, empty}},
      // Nodes only: the bar rule keeps "Desfazer seleções" on by leaving it.
      {2,
       0,
       {true, {}, true, {}, QStringLiteral("2 nó(s) selecionado(s)"), {}},
       {{}, false, {}, false, {}, empty}},
      // Bars only: the node rule leaves "Desfazer seleções" alone.
      {0,
       3,
       {{}, {}, false, {}, empty, {}},
       {true, true, {}, true, {}, QStringLiteral("3 barras(s) selecionada(s)")}},
      {12,
       1,
       {true, {}, true, {}, QStringLiteral("12 nó(s) selecionado(s)"), {}},
       {true, true, {}, true, {}, QStringLiteral("1 barras(s) selecionada(s)")}},
  };
  // Only the counters are set, no sel flag, so the rules are shown to read the counts alone. Both
  // rules turn "Desfazer seleções" on for their own nonzero count and off only when both counts
  // are 0. With 2 nodes and 0 bars, the bar rule switches its other controls off but leaves that
  // switch to the node rule.
  for (const Case& c : cases) {
    model.nnosel = c.nnosel;
    model.nbarsel = c.nbarsel;
    EXPECT_EQ(nodeIndicators(model), c.nodes) << c.nnosel << " " << c.nbarsel;
    EXPECT_EQ(barIndicators(model), c.bars) << c.nnosel << " " << c.nbarsel;
  }
}

// ---------------------------------------------------------------- command sequences

struct SequenceCase {
  // The expected end state: the selected numbers in ascending order, the table sizes and the
  // accumulated window state.
  const char* name;
  Layout layout;
  std::vector<Cmd> commands;
  std::vector<int> nodes, bars;  // selected at the end
  int nnos, nbarras;
  Shown shown;
};

// Only the name prints, so a failing case is known by its description rather than by the index in
// its test name.
void PrintTo(const SequenceCase& c, std::ostream* os) {
  *os << c.name;
}

class SelectionSequence : public SelectionRules,
                          public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SelectionSequence, LeavesTheSelectionAndTheIndicatorsAsTheCommandsSay) {
  const SequenceCase& c = GetParam();
  // Each case starts from the model SetUp built, with its layout added and the window state at
  // kNothing.
  build(c.layout);
  runAll(c.commands);
  EXPECT_EQ(model.nnos(), c.nnos);
  EXPECT_EQ(model.nbarras(), c.nbarras);
  EXPECT_EQ(selectedNodes(), c.nodes);
  EXPECT_EQ(selectedBars(), c.bars);
  // The counts are those of the flags, whatever removed or moved them.
  EXPECT_EQ(model.nnosel, int(c.nodes.size()));
  EXPECT_EQ(model.nbarsel, int(c.bars.size()));
  EXPECT_EQ(shown, c.shown);
}

using C = Cmd;

// Traced for the chain: after ClickNode 1, ClickNode 3 and ClickBar 2, deleting bar 2 (2-3) leaves
// node 3 without a bar. Node 3 goes and takes its selection with it, while bar 1 keeps nodes 1 and
// 2. So node 1 stays selected with the node panel at 1, and nnosel drops to the count of what
// stays.
INSTANTIATE_TEST_SUITE_P(
    SelectionRules, SelectionSequence,
    ::testing::Values(
        SequenceCase{"Tudo counts every node, also those selected before",
                     Layout::FiveNodes,
                     {{C::ClickNode, 2}, {C::ClickNode, 4}, {C::SelectAll}},
                     {1, 2, 3, 4, 5},
                     {},
                     5,
                     0,
                     // No bar: the bar panel shows 0 and the bar commands
                     // are on all the same.
                     allOn("5 nó(s) selecionado(s)", "0 barras(s) selecionada(s)")},
        SequenceCase{"Tudo over nodes and bars",
                     Layout::Chain,
                     {{C::SelectAll}},
                     {1, 2, 3},
                     {1, 2},
                     3,
                     2,
                     allOn("3 nó(s) selecionado(s)", "2 barras(s) selecionada(s)")},
        SequenceCase{"Tudo in an empty model does nothing",
                     Layout::Empty,
                     {{C::SelectAll}},
                     {},
                     {},
                     0,
                     0,
                     kNothing},
        SequenceCase{"Desfazer seleções after Tudo switches everything off",
                     Layout::Chain,
                     {{C::SelectAll}, {C::Deselect}},
                     {},
                     {},
                     3,
                     2,
                     kNothing},
        SequenceCase{"Desfazer seleções leaves the bar assignments and panel that Tudo gave a "
                     "model without bars",
                     Layout::FiveNodes,
                     {{C::SelectAll}, {C::Deselect}},
                     {},
                     {},
                     5,
                     0,
                     {false, false, false, true, "", "0 barras(s) selecionada(s)"}},
        SequenceCase{"a picked node and a picked bar",
                     Layout::Chain,
                     {{C::ClickNode, 1}, {C::ClickBar, 2}},
                     {1},
                     {2},
                     3,
                     2,
                     allOn("1 nó(s) selecionado(s)", "1 barras(s) selecionada(s)")},
        SequenceCase{"the last node let go keeps Desfazer seleções on for the bar",
                     Layout::Chain,
                     {{C::ClickNode, 1}, {C::ClickBar, 2}, {C::ClickNode, 1}},
                     {},
                     {2},
                     3,
                     2,
                     {true, true, false, true, "", "1 barras(s) selecionada(s)"}},
        SequenceCase{"the last bar let go keeps Desfazer seleções on for the node",
                     Layout::Chain,
                     {{C::ClickNode, 1}, {C::ClickBar, 2}, {C::ClickBar, 2}},
                     {1},
                     {},
                     3,
                     2,
                     {true, false, true, false, "1 nó(s) selecionado(s)", ""}},
        SequenceCase{"both let go",
                     Layout::Chain,
                     {{C::ClickNode, 1}, {C::ClickBar, 2}, {C::ClickNode, 1}, {C::ClickBar, 2}},
                     {},
                     {},
                     3,
                     2,
                     kNothing},
        SequenceCase{"a rectangle around everything",
                     Layout::Triangle,
                     {{C::RectangleAroundAll}},
                     {1, 2, 3},
                     {1, 2, 3},
                     3,
                     3,
                     allOn("3 nó(s) selecionado(s)", "3 barras(s) selecionada(s)")},
        SequenceCase{"a rectangle around nothing adds nothing and switches nothing",
                     Layout::Chain,
                     {{C::ClickNode, 2}, {C::RectangleAroundNothing}},
                     {2},
                     {},
                     3,
                     2,
                     {true, false, true, false, "1 nó(s) selecionado(s)", ""}},
        SequenceCase{"bar drawing clears the selection",
                     Layout::Chain,
                     {{C::SelectAll}, {C::DrawBars}},
                     {},
                     {},
                     3,
                     2,
                     kNothing},
        SequenceCase{"deleting the only bar after Tudo leaves nothing",
                     Layout::OneBar,
                     {{C::SelectAll}, {C::Delete}},
                     {},
                     {},
                     0,
                     0,
                     kNothing},
        SequenceCase{"selected nodes that keep a bar stay selected with their commands",
                     Layout::Chain,
                     {{C::SelectAll}, {C::ClickBar, 1}, {C::Delete}},
                     {1, 2},
                     {},
                     2,
                     1,
                     {true, false, true, false, "2 nó(s) selecionado(s)", ""}},
        SequenceCase{"a selected node that goes with its bar takes its commands along",
                     Layout::Chain,
                     {{C::ClickNode, 3}, {C::ClickBar, 2}, {C::Delete}},
                     {},
                     {},
                     2,
                     1,
                     kNothing},
        SequenceCase{"a selected node that goes leaves the count of those that stay",
                     Layout::Chain,
                     {{C::ClickNode, 1}, {C::ClickNode, 3}, {C::ClickBar, 2}, {C::Delete}},
                     {1},
                     {},
                     2,
                     1,
                     {true, false, true, false, "1 nó(s) selecionado(s)", ""}},
        SequenceCase{"Excluir after Tudo over nodes without bars removes every node",
                     Layout::FiveNodes,
                     {{C::SelectAll}, {C::Delete}},
                     {},
                     {},
                     0,
                     0,
                     kNothing},
        SequenceCase{"a deletion that removes no node keeps the triangle's other bars",
                     Layout::Triangle,
                     {{C::ClickBar, 1}, {C::Delete}},
                     {},
                     {},
                     3,
                     2,
                     kNothing}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) {
      // gtest test names allow only letters, digits and underscores, so the descriptive names
      // become case0, case1 and onward in listing order.
      return "case" + std::to_string(info.index);
    });

// ---------------------------------------------------------------- what the window is told

TEST_F(SelectionRules, TheCommandsLeaveAnotherToolModeFirst) {
  struct Case {
    Layout layout;
    ToolMode mode;
    bool selectAllLeaves, deselectLeaves;
  } cases[] = {
      {Layout::Chain, ToolMode::Select, false, false},
      {Layout::Chain, ToolMode::BarDrawing, true, true},
      {Layout::Chain, ToolMode::Rectangle, true, true},
      {Layout::Chain, ToolMode::Pan, true, true},
      // "Tudo" with nothing to select does not even leave the mode.
      {Layout::Empty, ToolMode::BarDrawing, false, true},
  };
  for (const Case& c : cases) {
    // SetUp resets the model and view so each case starts fresh; the editor keeps its references,
    // and setting modo next puts it in a tool mode without a window click.
    SetUp();
    build(c.layout);
    editor.modo = c.mode;
    EXPECT_EQ(editor.selectAll().leaveModeFirst, c.selectAllLeaves) << int(c.mode);
    // Select mode never asks to leave first; the other modes do for both commands, except Tudo
    // when there is nothing to select.
    EXPECT_EQ(editor.deselectAll().leaveModeFirst, c.deselectLeaves) << int(c.mode);
    // Leaving the mode is the window's click: the editor keeps its mode.
    EXPECT_EQ(editor.modo, c.mode);
  }
}

TEST_F(SelectionRules, TudoInAnEmptyModelAnswersNothing) {
  editor.modo = ToolMode::BarDrawing;
  // With no node or bar, nothing is switched, drawn or left, so the window keeps bar drawing as it
  // was.
  const EditorAnswer a = editor.selectAll();
  EXPECT_TRUE(a.indicators.empty());
  EXPECT_TRUE(a.canvas.empty());
  EXPECT_FALSE(a.leaveModeFirst);
}

TEST_F(SelectionRules, EachCommandThatChangesTheSelectionRedrawsOnce) {
  build(Layout::Chain);
  for (Cmd::Kind k : {Cmd::SelectAll, Cmd::Deselect, Cmd::SelectAll, Cmd::Delete}) {
    // The Delete follows a second SelectAll, so it acts on the whole chain; that answer too
    // carries exactly one Redraw.
    const EditorAnswer a = run({k});
    ASSERT_EQ(a.canvas.size(), 1u) << int(k);
    EXPECT_EQ(a.canvas[0].kind, CanvasStep::Redraw) << int(k);
  }
  // Bar drawing without a selection has nothing to clear or redraw.
  const EditorAnswer bars = editor.enterBarDrawing();
  EXPECT_TRUE(bars.canvas.empty());
  EXPECT_TRUE(bars.indicators.empty());
}

TEST_F(SelectionRules, TheDeletionRewritesTheTablesOfWhatWent) {
  struct Case {
    const char* name;
    Layout layout;
    int bar;
    bool nodeTable;
    int nnos;
  } cases[] = {
      {"the end bar of a chain takes its end node", Layout::Chain, 2, true, 2},
      {"a side of a triangle takes no node", Layout::Triangle, 1, false, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    build(c.layout);
    // Counted before the deletion, since the expectations compare against one bar fewer.
    const int bars = model.nbarras();
    // Selecting straight in the model, with no click, leaves the deletion's answer as the only one
    // checked.
    toggleBar(model, c.bar);
    // Chain bar 2 (2-3) leaves node 3 without a bar, so node 3 goes too. Triangle side 1 (1-2)
    // leaves nodes 1 and 2 on bars 3 and 2.
    const EditorAnswer a = editor.deleteSelectedBars();
    EXPECT_EQ(model.nnos(), c.nnos) << c.name;
    EXPECT_EQ(model.nbarras(), bars - 1) << c.name;
    EXPECT_EQ(a.nodeTable, c.nodeTable) << c.name;
    EXPECT_TRUE(a.barTable) << c.name;
    // The node panel is written only when nodes went; the bar panel always.
    EXPECT_EQ(a.indicators.nodePanel.has_value(), c.nodeTable) << c.name;
    // The panel is written empty rather than left unset, since no bar stays selected after the
    // deletion.
    EXPECT_EQ(a.indicators.barPanel, QString()) << c.name;
    // Every bar drawn used section 1, which lost one.
    EXPECT_EQ(a.sectionUsage, std::vector<int>{1}) << c.name;
    EXPECT_EQ(model.secoes[1].nuti, bars - 1) << c.name;
    // The deletion itself does not redraw; the command does once it is done.
    EXPECT_TRUE(a.canvas.empty()) << c.name;
  }
}

TEST_F(SelectionRules, DeletingNothingSelectedRemovesOnlyNodesWithoutBars) {
  build(Layout::OneBar);
  node(5, 3);  // a node no bar reaches
  // With nothing selected, the command still removes node 3, which no bar reaches. Bar 1 and its
  // two nodes stay, the bar table is untouched and no section count changes.
  const EditorAnswer a = editor.deleteConfirmed();
  EXPECT_EQ(model.nnos(), 2);
  EXPECT_EQ(model.nbarras(), 1);
  EXPECT_TRUE(a.nodeTable);
  EXPECT_FALSE(a.barTable);
  EXPECT_TRUE(a.sectionUsage.empty());
}

}  // namespace
}  // namespace framelab
