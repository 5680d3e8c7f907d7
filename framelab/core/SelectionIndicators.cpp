/*
 * Builds the main-window switches for nodes and for bars from the selection totals. then merges
 * two sets, so that any switch set in the later set overrides the earlier one.
 */
#include "framelab/core/SelectionIndicators.h"

#include "framelab/core/Model.h"
#include "platform/core/Numbers.h"

namespace framelab {

namespace {

template <typename T>
void over(std::optional<T>& earlier, const std::optional<T>& later) {
  // An unset later switch leaves the earlier value alone.
  if (later) earlier = later;
}

}  // namespace

void SelectionIndicators::then(const SelectionIndicators& later) {
  over(deselect, later.deselect);
  over(deleteBars, later.deleteBars);
  over(nodeAssignments, later.nodeAssignments);
  over(barAssignments, later.barAssignments);
  over(nodePanel, later.nodePanel);
  over(barPanel, later.barPanel);
}

QString selectedNodesText(int n) {
  return plat::IntToStr(n) + QStringLiteral(" nó(s) selecionado(s)");
}

// "barras(s)" is the program's own spelling.
QString selectedBarsText(int n) {
  return plat::IntToStr(n) + QStringLiteral(" barras(s) selecionada(s)");
}

SelectionIndicators nodeIndicators(const Model& model) {
  SelectionIndicators s;
  const bool on = model.nnosel > 0;
  s.nodeAssignments = on;
  s.nodePanel = on ? selectedNodesText(model.nnosel) : QString();
  // Switching deselect off is left unset while bars are selected. For example, with nnosel 0 and
  // nbarsel 3, the bar indicators keep it on.
  if (on || model.nbarsel == 0) s.deselect = on;
  return s;
}

SelectionIndicators barIndicators(const Model& model) {
  SelectionIndicators s;
  const bool on = model.nbarsel > 0;
  s.deleteBars = on;
  s.barAssignments = on;
  s.barPanel = on ? selectedBarsText(model.nbarsel) : QString();
  if (on || model.nnosel == 0) s.deselect = on;
  return s;
}

}  // namespace framelab
