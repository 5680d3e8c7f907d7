/*
 * Edits the 1-based node and bar tables in place and keeps every derived counter in step with
 * them: each node's bar count, section users, group bars, load-case counts, and the selection
 * totals nnosel and nbarsel. Additions append an entry and call resizeLoads so the load tables
 * match the new sizes. deleteSelectedBars first compacts the bars, then compacts the nodes left
 * without bars, then rewrites bar ends through a renumbering table built on the way. The selection
 * functions flip sel flags and move each total by one per flag changed.
 */
#include "framelab/core/ModelEdits.h"

#include <stdexcept>

#include "framelab/core/DefinitionEdits.h"
#include "framelab/core/Model.h"
#include "framelab/core/Picking.h"

namespace framelab {

namespace {

// A valid table number runs from 1 to count; when count is 0, no number passes.
bool inTable(int k, int count) {
  return k >= 1 && k <= count;
}

}  // namespace

int addNode(Model& model, double x, double y, int sx, int sy) {
  TNo n;
  n.x = x;
  n.y = y;
  n.xtela = sx;
  n.ytela = sy;
  model.nos.append(n);
  model.resizeLoads();
  return model.nnos();
}

int addBar(Model& model, int noi, int nof) {
  // Checked before anything changes: a bar must name two nodes that exist.
  if (!inTable(noi, model.nnos()) || !inTable(nof, model.nnos()))
    throw std::out_of_range("a bar must join two existing nodes");
  TBar b;
  b.noi = noi;
  b.nof = nof;
  b.isec = 1;
  b.igrp = 1;
  b.tipel = 1;
  model.barras.append(b);
  // The new bar's number is the new count, for example 5 after four bars.
  const int k = model.nbarras();
  model.barGeometry(k);
  model.resizeLoads();
  // Section 1 and group 1 must exist, since their counters are raised by index without a check.
  ++model.secoes[1].nuti;
  ++model.grupos[1].nbar;
  ++model.nos[noi].nbar;
  ++model.nos[nof].nbar;
  return k;
}

bool removeLastNode(Model& model) {
  const int n = model.nnos();
  if (n == 0) return false;
  for (int k = 1; k <= model.nbarras(); ++k)
    if (model.barras[k].noi == n || model.barras[k].nof == n) return false;
  // The node leaves the selection total before it goes, so nnosel still equals the number of
  // flagged nodes.
  if (model.nos[n].sel) --model.nnosel;
  model.nos.removeAt(n);
  model.resizeLoads();
  return true;
}

bool toggleNode(Model& model, int k) {
  TNo& n = model.nos[k];
  n.sel = !n.sel;
  // k must be a valid number, as it is indexed without a check; nnosel moves by exactly one either
  // way.
  model.nnosel += n.sel ? 1 : -1;
  return n.sel;
}

bool toggleBar(Model& model, int k) {
  TBar& b = model.barras[k];
  b.sel = !b.sel;
  model.nbarsel += b.sel ? 1 : -1;
  return b.sel;
}

void selectAll(Model& model) {
  for (int k = 1; k <= model.nnos(); ++k) model.nos[k].sel = true;
  for (int k = 1; k <= model.nbarras(); ++k) model.barras[k].sel = true;
  // The totals are assigned, not summed, so they come out right whatever they held before.
  model.nnosel = model.nnos();
  model.nbarsel = model.nbarras();
}

void clearSelection(Model& model) {
  clearNodeSelection(model);
  clearBarSelection(model);
}

void selectInRectangle(Model& model, int x1, int y1, int x2, int y2, bool nodes, bool bars) {
  const int nn = model.nnos();
  // Indexed by node number, with slot 0 unused. It is filled even when nodes is false, because
  // bars test their ends against it.
  std::vector<char> inside(static_cast<size_t>(nn) + 1, 0);
  for (int k = 1; k <= nn; ++k) {
    TNo& n = model.nos[k];
    inside[static_cast<size_t>(k)] = insideRectangle(n.xtela, n.ytela, x1, y1, x2, y2);
    // Nodes that are already selected are skipped, so nnosel counts each node once.
    if (nodes && inside[static_cast<size_t>(k)] && !n.sel) {
      n.sel = true;
      ++model.nnosel;
    }
  }
  if (!bars) return;
  for (int k = 1; k <= model.nbarras(); ++k) {
    TBar& b = model.barras[k];
    // A bar that names a node outside the table is skipped, so inside is never read out of range.
    if (!inTable(b.noi, nn) || !inTable(b.nof, nn)) continue;
    if (inside[static_cast<size_t>(b.noi)] && inside[static_cast<size_t>(b.nof)] && !b.sel) {
      b.sel = true;
      ++model.nbarsel;
    }
  }
}

Deletion deleteSelectedBars(Model& model) {
  Deletion out;
  const int ncarg = model.ncarg();
  // The load rows are brought to the model's sizes before they are read by case number below.
  model.resizeLoads();

  // Bars: the selected ones go and take their counters with them; the rest
  // move down in order, each with its row of bar loads.
  std::vector<char> sectionTouched(static_cast<size_t>(model.nsec()) + 1, 0);
  auto& bars = model.barras.items;
  auto& barLoads = model.cargd.rows;
  // kept is the next slot to fill. For example, with bars 1 to 4 and bar 2 selected, 3 moves to 2
  // and 4 moves to 3; kept ends at 4, and the resize leaves three bars.
  size_t kept = 1;
  for (size_t i = 1; i < bars.size(); ++i) {
    const TBar& b = bars[i];
    if (!b.sel) {
      if (kept != i) {
        bars[kept] = b;
        barLoads[kept] = std::move(barLoads[i]);
      }
      ++kept;
      continue;
    }
    ++out.bars;
    // Out-of-range section or group numbers are ignored rather than decremented.
    if (inTable(b.isec, model.nsec())) {
      --model.secoes[b.isec].nuti;
      sectionTouched[static_cast<size_t>(b.isec)] = 1;
    }
    if (inTable(b.igrp, model.ngrp())) --model.grupos[b.igrp].nbar;
    // A load case counts a bar whose entry is nonzero, so it loses one for each deleted loaded
    // bar.
    for (int c = 1; c <= ncarg; ++c)
      if (barLoads[i][static_cast<size_t>(c)] != 0) --model.carregamentos[c].nbar;
  }
  bars.resize(kept);
  barLoads.resize(kept);
  model.nbarsel = 0;
  for (int s = 1; s <= model.nsec(); ++s)
    if (sectionTouched[static_cast<size_t>(s)]) out.sections.push_back(s);

  model.measureLengthBounds();

  // Nodes: the bars that remain are counted at their ends; a node that none
  // names goes, with its row of nodal loads, and the later nodes move down.
  const int oldNodes = model.nnos();
  auto& nodes = model.nos.items;
  auto& nodeLoads = model.cargc.rows;
  std::vector<int> count(nodes.size(), 0);
  for (int k = 1; k <= model.nbarras(); ++k) {
    const TBar& b = model.barras[k];
    if (inTable(b.noi, model.nnos())) ++count[static_cast<size_t>(b.noi)];
    if (inTable(b.nof, model.nnos())) ++count[static_cast<size_t>(b.nof)];
  }
  // Maps each old node number to its new one, with 0 for a removed node. For example, with nodes 1
  // to 3 and node 2 unused, 1 maps to 1 and 3 maps to 2.
  std::vector<int> renumber(nodes.size(), 0);
  kept = 1;
  for (size_t i = 1; i < nodes.size(); ++i) {
    if (count[i] > 0) {
      renumber[i] = static_cast<int>(kept);
      if (kept != i) {
        nodes[kept] = nodes[i];
        nodeLoads[kept] = std::move(nodeLoads[i]);
      }
      // The stored bar count is replaced by the count of bars that remain.
      nodes[kept].nbar = count[i];
      ++kept;
      continue;
    }
    ++out.nodes;
    if (nodes[i].sel) --model.nnosel;
    for (int c = 1; c <= ncarg; ++c)
      if (!nodeLoads[i][static_cast<size_t>(c)].isZero()) --model.carregamentos[c].nno;
  }
  nodes.resize(kept);
  nodeLoads.resize(kept);
  for (int k = 1; k <= model.nbarras(); ++k) {
    TBar& b = model.barras[k];
    // Every in-range end was counted above, so its node survived and it never maps to 0.
    if (inTable(b.noi, oldNodes)) b.noi = renumber[static_cast<size_t>(b.noi)];
    if (inTable(b.nof, oldNodes)) b.nof = renumber[static_cast<size_t>(b.nof)];
  }
  return out;
}

}  // namespace framelab
