#pragma once

#include <QString>
#include <optional>

namespace framelab {

struct Model;

// The controls of the main window that follow the numbers of selected nodes
// and bars, as switches: a control left unset keeps its state. Each switch
// names the menu items and tool buttons that go together.
struct SelectionIndicators {
  // "Desfazer seleções" with its tool button.
  std::optional<bool> deselect;
  // "Excluir barra(s)" with its tool button.
  std::optional<bool> deleteBars;
  // The assignments to nodes (supports, nodal loads) and to bars (sections,
  // bar loads, hinges, groups).
  std::optional<bool> nodeAssignments, barAssignments;
  // The status panels of the node and the bar counts; an empty text empties
  // the panel.
  std::optional<QString> nodePanel, barPanel;

  bool empty() const { return *this == SelectionIndicators{}; }
  // The switches of `later` over these, as when both are shown in turn.
  void then(const SelectionIndicators& later);
  bool operator==(const SelectionIndicators&) const = default;
};

// The status-panel texts of n selected nodes and n selected bars.
QString selectedNodesText(int n);
QString selectedBarsText(int n);

// The indicators of the nodes from nnosel, and of the bars from nbarsel:
// on with a count above 0; off with none, "Desfazer seleções" only when
// nothing of the other kind is selected either.
SelectionIndicators nodeIndicators(const Model& model);
SelectionIndicators barIndicators(const Model& model);

}  // namespace framelab
