#pragma once

#include <vector>

namespace framelab {

struct Model;

// The edits of the node and bar tables made on the canvas: adding a node and
// a bar, taking back a node made for a cancelled bar, the selection flags and
// the deletion of the selected bars. Each keeps the load tables at the
// model's sizes and every usage counter in step.

// A new node at (x, y), shown at (sx, sy): free, no bars, not selected, with
// an empty row of nodal loads. Returns its number.
int addNode(Model& model, double x, double y, int sx, int sy);

// A new bar from node noi to node nof: section 1, group 1, no hinge, its
// geometry (with lmax and lmin), an empty row of bar loads, one more user of
// section 1 and group 1 and one more bar at each end node. Returns its number.
int addBar(Model& model, int noi, int nof);

// Takes back the last node, made for a bar that was then cancelled. A node
// that some bar names is kept (returns false): removing it would leave that
// bar naming a node that does not exist.
bool removeLastNode(Model& model);

// ---- selection flags; nnosel and nbarsel follow them.

// Flips the selection of node or bar k; returns its new state.
bool toggleNode(Model& model, int k);
bool toggleBar(Model& model, int k);
// Selects every node and bar.
void selectAll(Model& model);
// Deselects every node and bar.
void clearSelection(Model& model);
// Adds to the selection the nodes, and the bars with both ends, strictly
// inside the screen rectangle of corners (x1, y1) and (x2, y2).
void selectInRectangle(Model& model, int x1, int y1, int x2, int y2, bool nodes, bool bars);

// What a deletion of the selected bars removed.
struct Deletion {
  int bars = 0;
  int nodes = 0;
  // The sections that lost users, in increasing order.
  std::vector<int> sections;
};

// Deletes the selected bars, then every node that no remaining bar names;
// the later bars and nodes move down with their rows of loads and the bars
// are renumbered to the new node numbers. The usage counters of sections,
// groups and load cases lose what went; nbarsel becomes 0, nnosel loses the
// removed selected nodes, lmax and lmin are measured on what remains.
// The bars at a node are counted from the bars themselves, not taken from
// its stored count (a data file may hold a wrong one), and every node's
// count is set to what remains. Runs in time linear in the model's size.
Deletion deleteSelectedBars(Model& model);

}  // namespace framelab
