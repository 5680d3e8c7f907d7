#pragma once

#include "framelab/core/Model.h"

namespace framelab {

// What the assignment dialogs give to the selected nodes and bars: loads of
// one load case, supports and hinges; and the move of one node with the
// bars at it. Each assignment runs over the selected items in number order,
// clears their selection and leaves the selection count of their kind at 0.
// Every value arrives converted, so a text that is not a number stops the
// dialog before anything here changes.

// What a load dialog does with the load an item already has in the case.
enum class LoadOption { Add = 0, Replace = 1, Delete = 2 };

// The loaded-item counters of a case (TCarg.nno, TCarg.nbar) count an item
// whose load was exactly zero before the assignment once more, whatever the
// option and also when the new load is zero; a delete then takes one off
// again, never below 0. So add or replace on an unloaded item counts +1,
// delete on a loaded one -1, and the rest leave the counter as it was: a
// counter can exceed the number of items that really carry a load.
//
// Both raise std::out_of_range, changing nothing, when c is not a load case.
void assignNodalLoads(Model& m, int c, LoadOption option, const TCargNo& value);
void assignBarLoads(Model& m, int c, LoadOption option, double qy);

// The translations and rotation a support type restrains. A roller (vinc 1)
// restrains the y translation when its angle is exactly 0 or 180 degrees and
// the x translation at any other angle (90, -90), as the analysis takes it.
struct Restraints {
  bool dx = false, dy = false, rz = false;
  bool operator==(const Restraints&) const = default;
};
bool rollerRestrainsY(double angvinc);
Restraints restraintsOf(int vinc, double angvinc);

// The prescribed values a support assignment gives its restrained components.
struct Settlements {
  double dx = 0, dy = 0, rz = 0;
};

// Every selected node gets the support type vinc (0 free .. 3 fixed) and the
// angle, a free node too; the prescribed values of the components the
// support restrains are set, the others keep theirs. Raises
// std::invalid_argument, changing nothing, for a type outside 0..3.
void assignSupports(Model& m, int vinc, double angvinc, const Settlements& s);

// The hinge type of the two end boxes: 1 none, 2 at the end node, 3 at the
// start node, 4 both.
int hingeType(bool atStart, bool atEnd);
// Every selected bar gets the hinge type tipel (1..4; std::invalid_argument
// otherwise, changing nothing).
void assignHinges(Model& m, int tipel);

// Moves node n to (x, y). Every bar at the node gets its length and angle
// anew, and the longest and shortest bar lengths are found again over all
// bars (a move can shorten the longest bar). Returns false, changing
// nothing, when both coordinates are exactly the ones the node has; raises
// std::out_of_range for a node that does not exist.
bool moveNode(Model& m, int n, double x, double y);

}  // namespace framelab
