#include "framelab/windows/ToolModes.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "framelab/core/ModelEdits.h"
#include "framelab/core/Picking.h"
#include "framelab/core/TypedCoordinates.h"
#include "framelab/drawing/ModelDrawing.h"
#include "framelab/windows/BarWindow.h"
#include "framelab/windows/InputTableRows.h"
#include "framelab/windows/MainWindow.h"
#include "framelab/windows/NodeWindow.h"
#include "framelab/windows/SelectionCommands.h"
#include "platform/core/Numbers.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/PaintBox.h"

namespace framelab {

namespace {

const QString kCoordMask = QStringLiteral("0.000");

// The rubber-band pen: grey, dotted, not-xor, no fill.
void setRubberPen(plat::Canvas& c) {
  c.pen = plat::Pen{colors::gray, 1, plat::PenStyle::Dot, plat::PenMode::NotXor};
  c.brush.style = plat::BrushStyle::Clear;
}

}  // namespace

ToolModes::ToolModes(MainWindow& window) : QObject(&window), w(window) {
  connectCommands();
}

void ToolModes::connectCommands() {
  auto on = [this](QAction* item, void (ToolModes::*handler)()) {
    connect(item, &QAction::triggered, this,
            plat::guarded([this, handler] { (this->*handler)(); }));
  };
  on(w.MMDesBarra, &ToolModes::MMDesBarraClick);
  on(w.MMSeqBar, &ToolModes::MMSeqBarClick);
  on(w.MMRetSelNoBar, &ToolModes::MMRetSelNoBarClick);
  on(w.MMRetSelNo, &ToolModes::MMRetSelNoClick);
  on(w.MMRetSelBar, &ToolModes::MMRetSelBarClick);
  // Also when a command sets the check box: toggled follows every change.
  connect(w.CheckBoxDesGrid, &QCheckBox::toggled, this,
          plat::guarded([this] { CheckBoxDesGridClick(); }));
  connect(w.CheckBoxSnpGrid, &QCheckBox::toggled, this,
          plat::guarded([this] { CheckBoxSnpGridClick(); }));

  plat::PaintBox* box = w.PaintBoxTela;
  box->setMouseTracking(true);  // the read-out and the rubber bands follow every move
  box->onMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    PaintBoxTelaMouseDown(b, x, y);
  };
  box->onMouseMove = [this](Qt::KeyboardModifiers, int x, int y) { PaintBoxTelaMouseMove(x, y); };
  box->onMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    PaintBoxTelaMouseUp(b, x, y);
  };
  coordBox_ = w.EditCoord;
  coordBox_->installEventFilter(this);
}

bool ToolModes::eventFilter(QObject* watched, QEvent* event) {
  // The box is known by the pointer kept here: its last events arrive while
  // the main window is being destroyed, when its members may no longer be
  // read.
  if (event->type() == QEvent::KeyRelease && watched == coordBox_) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int code = key == Qt::Key_Return || key == Qt::Key_Enter ? 13
                     : key == Qt::Key_Escape                       ? 27
                                                                   : 0;
    if (code != 0) plat::guard([this, code] { EditCoordKeyUp(code); });
  }
  return QObject::eventFilter(watched, event);
}

plat::Canvas& ToolModes::canvas() {
  return w.PaintBoxTela->canvas();
}

void ToolModes::drawRubberRectangle(int x1, int y1, int x2, int y2) {
  plat::Canvas& c = canvas();
  setRubberPen(c);
  c.rectangle(x1, y1, x2, y2);
}

void ToolModes::drawRubberLine(int x1, int y1, int x2, int y2) {
  plat::Canvas& c = canvas();
  setRubberPen(c);
  c.moveTo(x1, y1);
  c.lineTo(x2, y2);
}

void ToolModes::drawCaptureMark(int x, int y) {
  DrawCaptureMark(canvas(), x, y);
}

void ToolModes::markNode(int k) {
  if (k > 0 && k <= w.model.nnos()) drawCaptureMark(w.model.nos[k].xtela, w.model.nos[k].ytela);
}

void ToolModes::markGridPoint(int k) {
  if (k > 0 && k <= w.model.npgrid())
    drawCaptureMark(w.model.pgrid[k].xtela, w.model.pgrid[k].ytela);
}

void ToolModes::RedrawFeedback() {
  if (w.retvis) drawRubberRectangle(w.xanc, w.yanc, w.xret, w.yret);
  if (w.linvis) drawRubberLine(w.xanc, w.yanc, w.xlin, w.ylin);
  if (w.modo != 4) return;
  markNode(w.nocapt);
  markGridPoint(w.pgcapt);
}

// ---------------------------------------------------------------- modes

void ToolModes::SpeedButtonSel1Click() {
  w.modo = 0;
  w.PaintBoxTela->unsetCursor();
  w.SpeedButtonSel1->setChecked(true);
  w.LabelCoord->setEnabled(false);
  w.EditCoord->setEnabled(false);
  setSilver(w.EditCoord);
  w.EditCoord->clear();
  w.retzoom = w.retnos = w.retbarras = w.retnosbarras = false;
  if (w.retvis) {
    w.retvis = false;
    drawRubberRectangle(w.xanc, w.yanc, w.xret, w.yret);
  }
  if (w.linvis) {
    w.linvis = false;
    drawRubberLine(w.xanc, w.yanc, w.xlin, w.ylin);
  }
  w.capturano = false;
  w.CheckBoxSnpGrid->setEnabled(false);
  w.model.snapgrid = false;
  w.nocapt = 0;
  w.pgcapt = 0;
}

void ToolModes::MMDesBarraClick() {
  w.modo = 4;
  w.seqbar = false;
  w.capturano = true;
  w.CheckBoxSnpGrid->setEnabled(true);
  if (w.CheckBoxSnpGrid->isChecked()) w.model.snapgrid = true;
  w.PaintBoxTela->setCursor(Qt::UpArrowCursor);
  w.LabelCoord->setEnabled(true);
  w.EditCoord->setEnabled(true);
  QPalette p = w.EditCoord->palette();
  p.setColor(QPalette::Base, colors::white);
  w.EditCoord->setPalette(p);
  w.EditCoord->setFocus();
  w.SpeedButtonBar->setChecked(true);
  if (w.model.nnosel > 0 || w.model.nbarsel > 0) w.selection->ClearSelection();
}

void ToolModes::MMSeqBarClick() {
  plat::clickAction(w.MMDesBarra);
  w.seqbar = true;
  w.SpeedButtonSeqBar->setChecked(true);
}

void ToolModes::enterRectangleMode() {
  w.modo = 3;
  w.SpeedButtonSelRet->setChecked(true);
  w.PaintBoxTela->setCursor(Qt::DragCopyCursor);
}

void ToolModes::MMRetSelNoBarClick() {
  enterRectangleMode();
  w.retnosbarras = true;
}

void ToolModes::MMRetSelNoClick() {
  enterRectangleMode();
  w.retnos = true;
}

void ToolModes::MMRetSelBarClick() {
  enterRectangleMode();
  w.retbarras = true;
}

void ToolModes::CheckBoxDesGridClick() {
  w.model.gridvis = w.CheckBoxDesGrid->isChecked();
  // Without a model nothing is drawn: the canvas shows the grey panel.
  if (w.modelo) w.RedrawScreen();
  const bool snap = w.modo == 4 && w.CheckBoxDesGrid->isChecked();
  w.CheckBoxSnpGrid->setEnabled(snap);
  if (!snap) w.model.snapgrid = false;
  if (w.CheckBoxSnpGrid->isEnabled() && w.CheckBoxSnpGrid->isChecked()) w.model.snapgrid = true;
}

void ToolModes::CheckBoxSnpGridClick() {
  w.model.snapgrid = w.CheckBoxSnpGrid->isChecked();
}

// ---------------------------------------------------------------- mouse

void ToolModes::PaintBoxTelaMouseDown(Qt::MouseButton button, int X, int Y) {
  if (w.modo == 1 && button == Qt::LeftButton) {
    w.arrastepan = true;
    w.xpan = X;
    w.ypan = Y;
  }
}

void ToolModes::panStep(int X, int Y) {
  w.dxpan = X - w.xpan;
  w.dypan = Y - w.ypan;
  // Whole-pixel shifts of the stored positions: no mapping is recomputed.
  for (int k = 1; k <= w.model.npgrid(); ++k) {
    w.model.pgrid[k].xtela += w.dxpan;
    w.model.pgrid[k].ytela += w.dypan;
  }
  for (int k = 1; k <= w.model.nnos(); ++k) {
    w.model.nos[k].xtela += w.dxpan;
    w.model.nos[k].ytela += w.dypan;
  }
  w.view.xorig += w.dxpan;
  w.view.yorig += w.dypan;
  w.RedrawScreen();
  w.xpan = X;
  w.ypan = Y;
}

void ToolModes::showReadOut() {
  const QString x = plat::FormatFloat(kCoordMask, w.xmouse);
  const QString y = plat::FormatFloat(kCoordMask, w.ymouse);
  setTextColor(w.LabelX, colors::black, QPalette::WindowText);
  setTextColor(w.LabelY, colors::black, QPalette::WindowText);
  w.LabelNoCapt->hide();
  if (w.modo == 4 && w.nocapt > 0) {
    const TNo& n = w.model.nos[w.nocapt];
    setTextColor(w.LabelX, colors::red, QPalette::WindowText);
    setTextColor(w.LabelY, colors::red, QPalette::WindowText);
    w.LabelX->setText(plat::FormatFloat(kCoordMask, n.x));
    w.LabelY->setText(plat::FormatFloat(kCoordMask, n.y));
    w.LabelNoCapt->setText(QStringLiteral("Nó ") + plat::IntToStr(w.nocapt));
    w.LabelNoCapt->show();
  } else if (w.modo == 4 && w.pgcapt > 0) {
    const TPtGrid& p = w.model.pgrid[w.pgcapt];
    setTextColor(w.LabelX, colors::blue, QPalette::WindowText);
    setTextColor(w.LabelY, colors::blue, QPalette::WindowText);
    w.LabelX->setText(plat::FormatFloat(kCoordMask, p.x));
    w.LabelY->setText(plat::FormatFloat(kCoordMask, p.y));
  } else {
    w.LabelX->setText(x);
    w.LabelY->setText(y);
  }
}

void ToolModes::PaintBoxTelaMouseMove(int X, int Y) {
  if (w.arrastepan) panStep(X, Y);
  if (w.retvis) {
    drawRubberRectangle(w.xanc, w.yanc, w.xret, w.yret);
    drawRubberRectangle(w.xanc, w.yanc, X, Y);
    w.xret = X;
    w.yret = Y;
  }
  if (w.modo == 4) TrackSnapTarget(X, Y);
  if (w.modelo) {
    const QPointF world = w.view.toWorld(X, Y);
    w.xmouse = world.x();
    w.ymouse = world.y();
    showReadOut();
  }
  w.xalvo = X;
  w.yalvo = Y;
  if (w.modo == 4) {
    if (w.nocapt > 0) {
      w.xalvo = w.model.nos[w.nocapt].xtela;
      w.yalvo = w.model.nos[w.nocapt].ytela;
    } else if (w.pgcapt > 0) {
      w.xalvo = w.model.pgrid[w.pgcapt].xtela;
      w.yalvo = w.model.pgrid[w.pgcapt].ytela;
    }
  }
  if (w.linvis) {
    w.xret = w.xalvo;
    w.yret = w.yalvo;
    drawRubberLine(w.xanc, w.yanc, w.xlin, w.ylin);
    drawRubberLine(w.xanc, w.yanc, w.xret, w.yret);
    w.xlin = w.xret;
    w.ylin = w.yret;
  }
}

void ToolModes::PaintBoxTelaMouseUp(Qt::MouseButton button, int X, int Y) {
  if (!w.modelo) return;
  const bool left = button == Qt::LeftButton, right = button == Qt::RightButton;
  switch (w.modo) {
    case 1:
      if (left) w.arrastepan = false;
      break;
    case 3:
      if (left && !w.retvis) {
        w.retvis = true;
        w.xanc = w.xret = X;
        w.yanc = w.yret = Y;
      } else if (left) {
        completeRectangle();
      } else if (right && w.retvis) {
        w.retvis = false;
        drawRubberRectangle(w.xanc, w.yanc, w.xret, w.yret);
      }
      break;
    case 4:
      // The results hold exactly the bars they were computed for: no bar
      // is drawn while they are shown.
      if (w.analise) break;
      if (left && !w.linvis)
        startBarClick(X, Y);
      else if (left)
        endBarClick(X, Y);
      else if (right)
        cancelBarClick();
      break;
    case 0:
      if (left && !w.analise) {
        ToggleNodeAt(X, Y);
        if (!w.clicno) ToggleBarAt(X, Y);
      } else if (right) {
        ShowNodeAt(X, Y);
        if (w.nocapt == 0) ShowBarAt(X, Y);
      }
      break;
    default:
      break;
  }
}

void ToolModes::completeRectangle() {
  w.retvis = false;
  if (w.retnos || w.retnosbarras) {
    w.retnos = false;
    selectInRectangle(w.model, w.xanc, w.yanc, w.xret, w.yret, true, false);
    if (w.model.nnosel > 0) w.selection->RefreshNodeIndicators();
  }
  if (w.retbarras || w.retnosbarras) {
    w.retbarras = false;
    w.retnosbarras = false;
    selectInRectangle(w.model, w.xanc, w.yanc, w.xret, w.yret, false, true);
    if (w.model.nbarsel > 0) w.selection->RefreshBarIndicators();
  }
  if (w.retzoom && w.view.zoomWindow(w.xanc, w.yanc, w.xret, w.yret, w.PaintBoxTela->width(),
                                     w.PaintBoxTela->height()))
    w.UpdateScreenCoords();
  // Always, whatever the state of the select button.
  SpeedButtonSel1Click();
  w.RedrawScreen();
}

// ---------------------------------------------------------------- capture and picking

void ToolModes::TrackSnapTarget(int X, int Y) {
  Model& m = w.model;
  // A captured item is released as soon as the mouse is beyond its reach,
  // even while the other kind is held: a click must never take an item the
  // mouse has left. A grid point is not captured beside a held node: the
  // node, looked at first, wins.
  if (w.nocapt > 0 && nodeReleased(m, w.nocapt, X, Y)) {
    releaseNodeCapture();
  } else if (w.capturano && w.nocapt == 0) {
    const int k = captureNode(m, X, Y);
    if (k > 0) {
      w.nocapt = k;
      markNode(k);
      w.PaintBoxTela->setCursor(Qt::BlankCursor);
      m.snapgrid = false;
    }
  }
  if (w.pgcapt > 0 && gridPointReleased(m, w.pgcapt, X, Y)) {
    markGridPoint(w.pgcapt);
    w.pgcapt = 0;
    w.PaintBoxTela->setCursor(Qt::UpArrowCursor);
    w.capturano = true;
  } else if (m.snapgrid && w.pgcapt == 0 && w.nocapt == 0) {
    const int k = captureGridPoint(m, X, Y);
    if (k > 0) {
      w.pgcapt = k;
      markGridPoint(k);
      w.PaintBoxTela->setCursor(Qt::BlankCursor);
      w.capturano = false;
    }
  }
}

void ToolModes::releaseNodeCapture() {
  markNode(w.nocapt);
  w.nocapt = 0;
  w.PaintBoxTela->setCursor(Qt::UpArrowCursor);
  if (w.CheckBoxSnpGrid->isChecked()) w.model.snapgrid = true;
}

void ToolModes::ToggleNodeAt(int X, int Y) {
  w.clicno = false;
  const int k = pickNode(w.model, X, Y);
  if (k == 0) return;
  w.clicno = true;
  toggleNode(w.model, k);
  w.selection->RefreshNodeIndicators();
  // Only the node's dot changes colour.
  const TNo& n = w.model.nos[k];
  w.RedrawArea(QRect(n.xtela - 4, n.ytela - 4, 9, 9));
}

void ToolModes::ToggleBarAt(int X, int Y) {
  const int k = pickBar(w.model, X, Y);
  if (k > 0) {
    toggleBar(w.model, k);
    // Only the bar's line changes; its hinge dots stand within 6 pixels of
    // its ends.
    const TNo& a = w.model.nos[w.model.barras[k].noi];
    const TNo& b = w.model.nos[w.model.barras[k].nof];
    w.RedrawArea(QRect(QPoint(a.xtela, a.ytela), QPoint(b.xtela, b.ytela))
                     .normalized()
                     .adjusted(-10, -10, 10, 10));
  }
  w.selection->RefreshBarIndicators();
}

void ToolModes::ShowNodeAt(int X, int Y) {
  const int k = pickNode(w.model, X, Y);
  if (k > 0) FNo->ShowNode(k);
}

void ToolModes::ShowBarAt(int X, int Y) {
  w.barcapt = 0;
  const int k = pickBar(w.model, X, Y);
  if (k > 0) FBar->ShowBar(k);
}

// ---------------------------------------------------------------- bar drawing

int ToolModes::newNode(double x, double y, int sx, int sy) {
  const int k = addNode(w.model, x, y, sx, sy);
  DrawNodeDot(canvas(), sx, sy, colors::blue);
  WriteNodeRow(w, k);
  WriteNodeCount(w);
  return k;
}

int ToolModes::barEndNode(const BarEnd& e) {
  if (e.node > 0) return e.node;
  const int k = newNode(e.x, e.y, e.xs, e.ys);
  w.model.snapgrid = false;
  w.capturano = true;
  w.nocapt = k;
  w.pgcapt = 0;
  return k;
}

void ToolModes::newBar() {
  const int k = addBar(w.model, w.noipend, w.nofpend);
  WriteSectionUsage(w, 1);
  WriteBarRow(w, k);
  WriteBarCount(w);
  plat::Canvas& c = canvas();
  setPen(c, colors::blue);
  c.moveTo(w.xanc, w.yanc);
  c.lineTo(w.xret, w.yret);
}

void ToolModes::startNextBarAtEnd() {
  w.noicriado = false;
  w.noipend = w.nofpend;
  w.xini = w.xfim;
  w.yini = w.yfim;
  w.xanc = w.xret;
  w.yanc = w.yret;
}

void ToolModes::removeCreatedStartNode() {
  const int k = w.noipend;
  if (k != w.model.nnos() || !removeLastNode(w.model)) return;
  ClearNodeRow(w, k);
  WriteNodeCount(w);
  // A capture of the node just removed would be read at the next mouse
  // move and could end a bar at a node that no longer exists. The release
  // draws no mark for a node that is gone.
  if (w.nocapt == k) releaseNodeCapture();
}

// Where a click of bar drawing lands: on the captured node, else on the
// captured grid point (the grid-point rule comes after the node rule, so it
// decides when both are captured), else under the mouse. The mark of a
// captured item is drawn at once.
ToolModes::BarEnd ToolModes::barEndAt(int X, int Y) {
  const Model& m = w.model;
  BarEnd e{0, X, Y, w.xmouse, w.ymouse};
  if (w.nocapt > 0) {
    const TNo& n = m.nos[w.nocapt];
    e = {w.nocapt, n.xtela, n.ytela, n.x, n.y};
    drawCaptureMark(e.xs, e.ys);
  }
  if (w.pgcapt > 0) {
    const TPtGrid& p = m.pgrid[w.pgcapt];
    // A node already standing on the grid point is that point: a second
    // node there would not be joined to the first.
    e = {nodeAt(m, p.x, p.y), p.xtela, p.ytela, p.x, p.y};
    drawCaptureMark(e.xs, e.ys);
  }
  return e;
}

ToolModes::BarEnd ToolModes::typedEndAt(double x, double y) {
  const Model& m = w.model;
  if (const int k = nodeAt(m, x, y); k > 0) return {k, m.nos[k].xtela, m.nos[k].ytela, x, y};
  return {0, w.view.screenX(x), w.view.screenY(y), x, y};
}

void ToolModes::startBarClick(int X, int Y) {
  w.linvis = true;
  const BarEnd e = barEndAt(X, Y);
  w.noicriado = e.node == 0;
  w.noipend = barEndNode(e);
  w.xanc = e.xs;
  w.yanc = e.ys;
  w.xini = e.x;
  w.yini = e.y;
  if (w.nocapt > 0 || w.pgcapt > 0) drawCaptureMark(w.xanc, w.yanc);
  w.xlin = w.xanc;
  w.ylin = w.yanc;
}

void ToolModes::endBarClick(int X, int Y) {
  w.linvis = false;
  // The end takes its screen point even on the start node itself, so that
  // the mark drawn again below stays.
  const BarEnd e = barEndAt(X, Y);
  w.nofpend = barEndNode(e);
  w.xret = e.xs;
  w.yret = e.ys;
  w.xfim = e.x;
  w.yfim = e.y;
  const bool added = w.nofpend != w.noipend;
  if (added)
    newBar();
  else
    w.linvis = true;
  if (w.nocapt > 0 || w.pgcapt > 0) drawCaptureMark(w.xret, w.yret);
  if (w.seqbar) {
    w.linvis = true;
    if (added) {
      startNextBarAtEnd();
      // The bar covered the old rubber line; the new one starts at no length.
      w.xlin = w.xret;
      w.ylin = w.yret;
    }
  }
}

// A right click drops the bar begun as Esc does, except while the mouse
// holds the bar's start node.
void ToolModes::cancelBarClick() {
  if (!w.linvis || w.nocapt == w.noipend) return;
  escapeBar();
}

void ToolModes::EditCoordKeyUp(int key) {
  if (key == 13 && w.modo == 4 && !w.analise)
    typedPoint();
  else if (key == 27 && w.linvis)
    escapeBar();
}

void ToolModes::typedPoint() {
  w.EditCoord->selectAll();
  // Both numbers are read before anything changes.
  const TypedPoint p = parseTypedPoint(w.EditCoord->text(), plat::decimalSeparator());
  w.relativo = p.relativo;
  if (!w.linvis) {
    // A start point is always absolute.
    w.linvis = true;
    const BarEnd e = typedEndAt(p.vx, p.vy);
    w.noicriado = e.node == 0;
    w.noipend = e.node > 0 ? e.node : newNode(e.x, e.y, e.xs, e.ys);
    w.xanc = e.xs;
    w.yanc = e.ys;
    w.xini = e.x;
    w.yini = e.y;
    drawRubberLine(w.xanc, w.yanc, w.xalvo, w.yalvo);
    w.xlin = w.xalvo;
    w.ylin = w.yalvo;
    return;
  }
  w.linvis = false;
  const BarEnd e = typedEndAt(w.relativo ? w.xini + p.vx : p.vx, w.relativo ? w.yini + p.vy : p.vy);
  w.nofpend = e.node > 0 ? e.node : newNode(e.x, e.y, e.xs, e.ys);
  w.xret = e.xs;
  w.yret = e.ys;
  w.xfim = e.x;
  w.yfim = e.y;
  const bool added = w.nofpend != w.noipend;
  if (added) {
    // The rubber line goes as it was last drawn; the bar takes its place.
    drawRubberLine(w.xanc, w.yanc, w.xlin, w.ylin);
    newBar();
  } else {
    w.linvis = true;
  }
  if (w.seqbar) {
    w.linvis = true;
    if (added) {
      startNextBarAtEnd();
      drawRubberLine(w.xanc, w.yanc, w.xalvo, w.yalvo);
      w.xlin = w.xalvo;
      w.ylin = w.yalvo;
    }
  }
}

void ToolModes::escapeBar() {
  w.linvis = false;
  if (w.noicriado) removeCreatedStartNode();
  // The redraw wipes the rubber line and puts the mark of a captured item
  // back where it is.
  w.RedrawScreen();
}

}  // namespace framelab
