#include "framelab/windows/SelectionCommands.h"

#include <QAction>
#include <QToolButton>

#include "framelab/core/ModelEdits.h"
#include "framelab/windows/InputTableRows.h"
#include "framelab/windows/MainWindow.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Guard.h"

namespace framelab {

namespace {

const QString kDeletePrompt = QStringLiteral("Deseja excluir a(s) barras(s) selecionada(s)?");

QString nodesText(int n) {
  return plat::IntToStr(n) + QStringLiteral(" nó(s) selecionado(s)");
}

QString barsText(int n) {
  return plat::IntToStr(n) + QStringLiteral(" barras(s) selecionada(s)");
}

}  // namespace

SelectionCommands::SelectionCommands(MainWindow& window) : QObject(&window), w(window) {
  auto on = [this](QAction* item, void (SelectionCommands::*handler)()) {
    connect(item, &QAction::triggered, this,
            plat::guarded([this, handler] { (this->*handler)(); }));
  };
  on(w.MMSelTudo, &SelectionCommands::MMSelTudoClick);
  on(w.MMDesfSel, &SelectionCommands::MMDesfSelClick);
  on(w.MMExclEnt, &SelectionCommands::MMExclEntClick);
}

void SelectionCommands::setNodeCommands(bool enabled) {
  w.MMAtribRestr->setEnabled(enabled);
  w.MMAtribCarg->setEnabled(enabled);
}

void SelectionCommands::setBarCommands(bool enabled) {
  for (QAction* a : {w.MMExclEnt, w.MMAtribSec, w.MMAtribCarreg, w.MMAtribArt, w.MMAtribGrup})
    a->setEnabled(enabled);
  w.SpeedButtonExcl->setEnabled(enabled);
}

void SelectionCommands::setDeselectCommands(bool enabled) {
  w.MMDesfSel->setEnabled(enabled);
  w.SpeedButtonDsel->setEnabled(enabled);
}

void SelectionCommands::RefreshNodeIndicators() {
  const Model& m = w.model;
  if (m.nnosel > 0) {
    setDeselectCommands(true);
    setNodeCommands(true);
    w.StatusBar1->setPanelText(0, nodesText(m.nnosel));
  } else {
    setNodeCommands(false);
    w.StatusBar1->setPanelText(0, QString());
    if (m.nbarsel == 0) setDeselectCommands(false);
  }
}

void SelectionCommands::RefreshBarIndicators() {
  const Model& m = w.model;
  if (m.nbarsel > 0) {
    setBarCommands(true);
    setDeselectCommands(true);
    w.StatusBar1->setPanelText(1, barsText(m.nbarsel));
  } else {
    setBarCommands(false);
    w.StatusBar1->setPanelText(1, QString());
    if (m.nnosel == 0) setDeselectCommands(false);
  }
}

void SelectionCommands::MMSelTudoClick() {
  Model& m = w.model;
  if (m.nnos() == 0 && m.nbarras() == 0) return;
  w.LeaveToolMode();
  setDeselectCommands(true);
  selectAll(m);
  // Both panels and both kinds of commands, whatever the counts: a model of
  // nodes without bars shows 0 bars selected.
  setNodeCommands(true);
  w.StatusBar1->setPanelText(0, nodesText(m.nnosel));
  setBarCommands(true);
  w.StatusBar1->setPanelText(1, barsText(m.nbarsel));
  w.RedrawScreen();
}

void SelectionCommands::ClearSelection() {
  Model& m = w.model;
  if (m.nnosel > 0) {
    setNodeCommands(false);
    w.StatusBar1->setPanelText(0, QString());
  }
  if (m.nbarsel > 0) {
    setBarCommands(false);
    w.StatusBar1->setPanelText(1, QString());
  }
  clearSelection(m);
  w.MMExclEnt->setEnabled(false);
  w.SpeedButtonExcl->setEnabled(false);
  setDeselectCommands(false);
  w.RedrawScreen();
}

void SelectionCommands::MMDesfSelClick() {
  w.LeaveToolMode();
  ClearSelection();
}

void SelectionCommands::MMExclEntClick() {
  w.LeaveToolMode();
  if (plat::messageBox(kDeletePrompt, plat::MsgButtons::OkCancel, plat::MsgIcon::Question) !=
      plat::MsgResult::Ok)
    return;
  DeleteSelectedBars();
  // No bar stays selected; a selected node may have gone with its bars.
  RefreshNodeIndicators();
  RefreshBarIndicators();
  w.RedrawScreen();
}

void SelectionCommands::DeleteSelectedBars() {
  const Deletion d = deleteSelectedBars(w.model);
  for (int s : d.sections) WriteSectionUsage(w, s);
  // The tables end as if emptied and refilled: headers, one row per item,
  // the rows after them empty.
  if (d.nodes > 0) {
    WriteNodeCount(w);
    for (int k = 1; k <= w.model.nnos(); ++k) WriteNodeRow(w, k);
    ClearRowsAfter(w.StringGridNo, w.model.nnos());
  }
  if (d.bars > 0) {
    WriteBarCount(w);
    for (int k = 1; k <= w.model.nbarras(); ++k) WriteBarRow(w, k);
    ClearRowsAfter(w.StringGridBar, w.model.nbarras());
  }
}

}  // namespace framelab
