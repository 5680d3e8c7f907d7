#pragma once

#include <QObject>

namespace framelab {

class MainWindow;
struct SelectionIndicators;

// The selection commands of the main window: "Tudo", "Desfazer seleções"
// and "Excluir barra(s)". The editor decides what they select, clear and
// delete and which indicators (menu items, tool buttons, status panels)
// follow; this shows its answers.
class SelectionCommands : public QObject {
  Q_OBJECT
 public:
  explicit SelectionCommands(MainWindow& window);

  void MMSelTudoClick();
  void MMDesfSelClick();
  void MMExclEntClick();

  // Deletes the selected bars and the nodes left without bars, and rewrites
  // the input tables; no redraw.
  void DeleteSelectedBars();

  // Shows the switches of the indicators; those not set stay as they are.
  void ShowIndicators(const SelectionIndicators& s);
  // The node indicators from nnosel, the bar indicators from nbarsel.
  void RefreshNodeIndicators();
  void RefreshBarIndicators();

  // The commands that act on the selected nodes (bars, deletion included):
  // their menu items and tool buttons on or off; and those that undo the
  // selection.
  void setNodeCommands(bool enabled);
  void setBarCommands(bool enabled);
  void setDeselectCommands(bool enabled);

 private:
  void setDeleteCommands(bool enabled);
  void setBarAssignments(bool enabled);

  MainWindow& w;
};

}  // namespace framelab
