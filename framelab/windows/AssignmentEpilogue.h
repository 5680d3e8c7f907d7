#pragma once

namespace framelab {

// The main window's side of the end of an assignment: once a dialog has
// given its values to the selected nodes (or bars) and cleared their
// selection, the assignment commands of that kind and its status panel go.
// The load dialogs always disable "Desfazer seleções" with its button and
// "Excluir barra(s)"; the other dialogs disable the deselection only when
// nothing of the other kind stays selected. The dialog then sets its
// overlay, redraws and closes.
void endNodeAssignment(bool loadDialog);
void endBarAssignment(bool loadDialog);

// The display options after a load assignment in case c: that case chosen,
// and its load box ticked and usable exactly when the case counts a loaded
// node (bar). A change of the tick runs the box's handler, so its value box
// follows.
void showNodalLoadsOf(int c);
void showBarLoadsOf(int c);

}  // namespace framelab
