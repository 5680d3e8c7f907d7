#pragma once

#include <QObject>

namespace framelab {

class MainWindow;

// The selection of the main window: "Tudo", "Desfazer seleções" and
// "Excluir barra(s)", and the indicators (menu items, tool buttons, status
// panels) that follow the numbers of selected nodes and bars.
class SelectionCommands : public QObject {
  Q_OBJECT
 public:
  explicit SelectionCommands(MainWindow& window);

  void MMSelTudoClick();
  void MMDesfSelClick();
  void MMExclEntClick();

  // Deselects everything, with the indicators, and redraws; the tool mode
  // stays as it is.
  void ClearSelection();
  // Deletes the selected bars and the nodes left without bars, and rewrites
  // the input tables.
  void DeleteSelectedBars();

  // The node indicators from nnosel, the bar indicators from nbarsel.
  void RefreshNodeIndicators();
  void RefreshBarIndicators();

  // The commands that act on the selected nodes (bars): their menu items
  // and tool buttons on or off; and those that undo the selection.
  void setNodeCommands(bool enabled);
  void setBarCommands(bool enabled);
  void setDeselectCommands(bool enabled);

 private:
  MainWindow& w;
};

}  // namespace framelab
