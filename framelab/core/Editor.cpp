#include "framelab/core/Editor.h"

#include <utility>

#include "framelab/core/Model.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/core/Picking.h"
#include "framelab/core/TypedCoordinates.h"
#include "framelab/core/View.h"
#include "platform/core/Numbers.h"

namespace framelab {

namespace {

const QString kCoordMask = QStringLiteral("0.000");

CanvasStep figure(CanvasStep::Kind kind, int x1, int y1, int x2, int y2) {
  return {kind, QPoint(x1, y1), QPoint(x2, y2), QRect()};
}

CanvasStep mark(int x, int y) {
  return {CanvasStep::CaptureMark, QPoint(x, y), QPoint(), QRect()};
}

CanvasStep redraw() {
  return {CanvasStep::Redraw, QPoint(), QPoint(), QRect()};
}

CanvasStep redrawArea(const QRect& area) {
  return {CanvasStep::RedrawArea, QPoint(), QPoint(), area};
}

}  // namespace

Editor::Editor(Model& model, View& view, const bool& modelo, const bool& analise)
    : model_(model), view_(view), modelo_(modelo), analise_(analise) {}

void Editor::reset() {
  modo = ToolMode::Select;
  nocapt = pgcapt = barcapt = 0;
  retvis = retzoom = retnos = retbarras = retnosbarras = false;
  arrastepan = capturano = clicno = false;
  linvis = noicriado = seqbar = relativo = false;
  xanc = yanc = xret = yret = xpan = ypan = dxpan = dypan = 0;
  xalvo = yalvo = xlin = ylin = 0;
  xtelaini = ytelaini = xtelafim = ytelafim = 0;
  marcano_ = marcapg_ = Mark();
  noipend = nofpend = 0;
  xini = yini = xfim = yfim = 0;
  xmouse = ymouse = 0;
  snapBoxChecked = false;
}

QPoint Editor::nodeScreen(int k) const {
  return QPoint(model_.nos[k].xtela, model_.nos[k].ytela);
}

QPoint Editor::gridScreen(int k) const {
  return QPoint(model_.pgrid[k].xtela, model_.pgrid[k].ytela);
}

void Editor::showMark(Mark& m, QPoint at, std::vector<CanvasStep>& steps) {
  hideMark(m, steps);
  steps.push_back(mark(at.x(), at.y()));
  m = {true, at};
}

void Editor::hideMark(Mark& m, std::vector<CanvasStep>& steps) {
  if (!m.shown) return;
  steps.push_back(mark(m.at.x(), m.at.y()));
  m.shown = false;
}

// The marks of the items held now, each drawn once.
void Editor::markHeldItems(std::vector<CanvasStep>& steps) {
  if (nocapt > 0 && nocapt <= model_.nnos() && !marcano_.shown)
    showMark(marcano_, nodeScreen(nocapt), steps);
  if (pgcapt > 0 && pgcapt <= model_.npgrid() && !marcapg_.shown)
    showMark(marcapg_, gridScreen(pgcapt), steps);
}

std::vector<CanvasStep> Editor::feedback() const {
  std::vector<CanvasStep> steps;
  if (retvis) steps.push_back(figure(CanvasStep::RubberRectangle, xanc, yanc, xret, yret));
  if (linvis) steps.push_back(rubberLine());
  if (marcano_.shown) steps.push_back(mark(marcano_.at.x(), marcano_.at.y()));
  if (marcapg_.shown) steps.push_back(mark(marcapg_.at.x(), marcapg_.at.y()));
  return steps;
}

std::vector<CanvasStep> Editor::redrawn() {
  marcano_ = marcapg_ = Mark();
  // A mode chosen over bar drawing keeps its capture, and its mark.
  std::vector<CanvasStep> drawnByFeedback;
  if (modo != ToolMode::Select) markHeldItems(drawnByFeedback);
  return feedback();
}

// A node or a bar is drawn over the picture itself, and a rubber rectangle
// kept on the canvas by bar drawing would mark it for good when erased
// across it: the rectangle goes while they are drawn and comes back.
void Editor::keepRectangleOver(EditorAnswer& a) const {
  if (!retvis) return;
  bool drawsOver = false;
  for (const CanvasStep& s : a.canvas) {
    if (s.kind == CanvasStep::Redraw) return;
    drawsOver = drawsOver || s.kind == CanvasStep::NodeDot || s.kind == CanvasStep::BarLine;
  }
  if (!drawsOver) return;
  const CanvasStep r = figure(CanvasStep::RubberRectangle, xanc, yanc, xret, yret);
  a.canvas.insert(a.canvas.begin(), r);
  a.canvas.push_back(r);
}

// ---------------------------------------------------------------- modes

EditorAnswer Editor::leaveMode() {
  EditorAnswer a;
  modo = ToolMode::Select;
  a.cursor = CanvasCursor::Arrow;
  a.modeLeft = true;
  retzoom = retnos = retbarras = retnosbarras = false;
  if (retvis) {
    retvis = false;
    a.canvas.push_back(figure(CanvasStep::RubberRectangle, xanc, yanc, xret, yret));
  }
  if (linvis) {
    linvis = false;
    a.canvas.push_back(rubberLine());
  }
  // The marks stay until the next redraw.
  capturano = false;
  a.snapBoxEnabled = false;
  model_.snapgrid = false;
  nocapt = 0;
  pgcapt = 0;
  return a;
}

EditorAnswer Editor::enterBarDrawing() {
  EditorAnswer a;
  // A mark left when the mode was left would be drawn over by the next
  // capture of its item; one of an item still held stays.
  if (!nodeHeld()) hideMark(marcano_, a.canvas);
  if (!gridPointHeld()) hideMark(marcapg_, a.canvas);
  modo = ToolMode::BarDrawing;
  seqbar = false;
  capturano = true;
  a.snapBoxEnabled = true;
  if (snapBoxChecked) model_.snapgrid = true;
  a.cursor = CanvasCursor::UpArrow;
  if (model_.nnosel > 0 || model_.nbarsel > 0) {
    EditorAnswer cleared = clearSelection();
    a.indicators = cleared.indicators;
    a.canvas.insert(a.canvas.end(), cleared.canvas.begin(), cleared.canvas.end());
  }
  return a;
}

EditorAnswer Editor::enterRectangle(RectangleUse use) {
  EditorAnswer a;
  modo = ToolMode::Rectangle;
  a.cursor = CanvasCursor::Drag;
  switch (use) {
    case RectangleUse::Zoom:
      retzoom = true;
      break;
    case RectangleUse::NodesAndBars:
      retnosbarras = true;
      break;
    case RectangleUse::Nodes:
      retnos = true;
      break;
    case RectangleUse::Bars:
      retbarras = true;
      break;
  }
  return a;
}

EditorAnswer Editor::enterPan() {
  EditorAnswer a;
  modo = ToolMode::Pan;
  a.cursor = CanvasCursor::Hand;
  return a;
}

EditorAnswer Editor::showGrid(bool shown) {
  EditorAnswer a;
  model_.gridvis = shown;
  // Without a model nothing is drawn: the canvas shows the grey panel.
  if (modelo_) a.canvas.push_back(redraw());
  const bool snap = modo == ToolMode::BarDrawing && shown;
  a.snapBoxEnabled = snap;
  if (!snap) model_.snapgrid = false;
  if (snap && snapBoxChecked) model_.snapgrid = true;
  return a;
}

void Editor::checkSnapGrid(bool checked) {
  snapBoxChecked = checked;
  model_.snapgrid = checked;
}

// ---------------------------------------------------------------- mouse

EditorAnswer Editor::press(MouseButton button, int X, int Y) {
  if (modo == ToolMode::Pan && button == MouseButton::Left) {
    arrastepan = true;
    xpan = X;
    ypan = Y;
  }
  return {};
}

void Editor::panStep(int X, int Y, EditorAnswer& a) {
  dxpan = X - xpan;
  dypan = Y - ypan;
  // Whole-pixel shifts of the stored positions: no mapping is recomputed.
  for (int k = 1; k <= model_.npgrid(); ++k) {
    model_.pgrid[k].xtela += dxpan;
    model_.pgrid[k].ytela += dypan;
  }
  for (int k = 1; k <= model_.nnos(); ++k) {
    model_.nos[k].xtela += dxpan;
    model_.nos[k].ytela += dypan;
  }
  view_.xorig += dxpan;
  view_.yorig += dypan;
  a.viewChanged = true;
  a.canvas.push_back(redraw());
  xpan = X;
  ypan = Y;
}

ReadOut Editor::readOut() const {
  ReadOut r;
  if (modo == ToolMode::BarDrawing && nocapt > 0) {
    const TNo& n = model_.nos[nocapt];
    r.color = ReadOutColor::Red;
    r.x = plat::FormatFloat(kCoordMask, n.x);
    r.y = plat::FormatFloat(kCoordMask, n.y);
    r.node = QStringLiteral("Nó ") + plat::IntToStr(nocapt);
  } else if (modo == ToolMode::BarDrawing && pgcapt > 0) {
    const TPtGrid& p = model_.pgrid[pgcapt];
    r.color = ReadOutColor::Blue;
    r.x = plat::FormatFloat(kCoordMask, p.x);
    r.y = plat::FormatFloat(kCoordMask, p.y);
  } else {
    r.x = plat::FormatFloat(kCoordMask, xmouse);
    r.y = plat::FormatFloat(kCoordMask, ymouse);
  }
  return r;
}

EditorAnswer Editor::move(int X, int Y) {
  EditorAnswer a;
  if (arrastepan) panStep(X, Y, a);
  if (retvis) {
    a.canvas.push_back(figure(CanvasStep::RubberRectangle, xanc, yanc, xret, yret));
    a.canvas.push_back(figure(CanvasStep::RubberRectangle, xanc, yanc, X, Y));
    xret = X;
    yret = Y;
  }
  if (modo == ToolMode::BarDrawing) TrackSnapTarget(X, Y, a);
  if (modelo_) {
    const QPointF world = view_.toWorld(X, Y);
    xmouse = world.x();
    ymouse = world.y();
    a.readOut = readOut();
  }
  xalvo = X;
  yalvo = Y;
  if (modo == ToolMode::BarDrawing) {
    if (nocapt > 0) {
      xalvo = model_.nos[nocapt].xtela;
      yalvo = model_.nos[nocapt].ytela;
    } else if (pgcapt > 0) {
      xalvo = model_.pgrid[pgcapt].xtela;
      yalvo = model_.pgrid[pgcapt].ytela;
    }
  }
  if (linvis) {
    a.canvas.push_back(rubberLine());
    a.canvas.push_back(figure(CanvasStep::RubberLine, xtelaini, ytelaini, xalvo, yalvo));
    xlin = xalvo;
    ylin = yalvo;
  }
  return a;
}

EditorAnswer Editor::release(MouseButton button, int X, int Y, QSize canvas) {
  EditorAnswer a;
  if (!modelo_) return a;
  const bool left = button == MouseButton::Left, right = button == MouseButton::Right;
  switch (modo) {
    case ToolMode::Pan:
      if (left) arrastepan = false;
      break;
    case ToolMode::Rectangle:
      if (left && !retvis) {
        retvis = true;
        xanc = xret = X;
        yanc = yret = Y;
      } else if (left) {
        completeRectangle(canvas, a);
      } else if (right && retvis) {
        retvis = false;
        a.canvas.push_back(figure(CanvasStep::RubberRectangle, xanc, yanc, xret, yret));
      }
      break;
    case ToolMode::BarDrawing:
      // The results hold exactly the bars they were computed for: no bar
      // is drawn while they are shown.
      if (analise_) break;
      if (left && !linvis)
        startBarClick(X, Y, a);
      else if (left)
        endBarClick(X, Y, a);
      else if (right)
        cancelBarClick(a);
      keepRectangleOver(a);
      break;
    case ToolMode::Select:
      if (left && !analise_) {
        ToggleNodeAt(X, Y, a);
        if (!clicno) ToggleBarAt(X, Y, a);
      } else if (right) {
        ShowNodeAt(X, Y, a);
        if (nocapt == 0) ShowBarAt(X, Y, a);
      }
      break;
  }
  return a;
}

void Editor::completeRectangle(QSize canvas, EditorAnswer& a) {
  retvis = false;
  if (retnos || retnosbarras) {
    retnos = false;
    selectInRectangle(model_, xanc, yanc, xret, yret, true, false);
    if (model_.nnosel > 0) a.indicators.then(nodeIndicators(model_));
  }
  if (retbarras || retnosbarras) {
    retbarras = false;
    retnosbarras = false;
    selectInRectangle(model_, xanc, yanc, xret, yret, false, true);
    if (model_.nbarsel > 0) a.indicators.then(barIndicators(model_));
  }
  if (retzoom && view_.zoomWindow(xanc, yanc, xret, yret, canvas.width(), canvas.height())) {
    view_.updateScreenCoords(model_);
    a.viewChanged = true;
  }
  // Always, whatever the state of the select button.
  const EditorAnswer left = leaveMode();
  a.canvas.insert(a.canvas.end(), left.canvas.begin(), left.canvas.end());
  a.cursor = left.cursor;
  a.modeLeft = true;
  a.snapBoxEnabled = left.snapBoxEnabled;
  a.canvas.push_back(redraw());
}

// ---------------------------------------------------------------- selection commands

EditorAnswer Editor::selectAll() {
  EditorAnswer a;
  if (model_.nnos() == 0 && model_.nbarras() == 0) return a;
  a.leaveModeFirst = modo != ToolMode::Select;
  framelab::selectAll(model_);
  // Both panels and both kinds of commands, whatever the counts: a model of
  // nodes without bars shows 0 bars selected, with the bar commands on.
  SelectionIndicators& s = a.indicators;
  s.deselect = true;
  s.nodeAssignments = true;
  s.nodePanel = selectedNodesText(model_.nnosel);
  s.deleteBars = true;
  s.barAssignments = true;
  s.barPanel = selectedBarsText(model_.nbarsel);
  a.canvas.push_back(redraw());
  return a;
}

EditorAnswer Editor::deselectAll() {
  const bool leave = modo != ToolMode::Select;
  EditorAnswer a = clearSelection();
  a.leaveModeFirst = leave;
  return a;
}

EditorAnswer Editor::clearSelection() {
  EditorAnswer a;
  SelectionIndicators& s = a.indicators;
  // A kind without a count keeps its assignments and its panel: the bar
  // panel that "Tudo" wrote over a model without bars stays.
  if (model_.nnosel > 0) {
    s.nodeAssignments = false;
    s.nodePanel = QString();
  }
  if (model_.nbarsel > 0) {
    s.barAssignments = false;
    s.barPanel = QString();
  }
  framelab::clearSelection(model_);
  s.deleteBars = false;
  s.deselect = false;
  a.canvas.push_back(redraw());
  return a;
}

EditorAnswer Editor::deleteSelectedBars() {
  EditorAnswer a;
  const Deletion d = framelab::deleteSelectedBars(model_);
  a.sectionUsage = d.sections;
  if (d.nodes > 0) {
    a.nodeTable = true;
    a.indicators.nodePanel = model_.nnosel > 0 ? selectedNodesText(model_.nnosel) : QString();
  }
  if (d.bars > 0) {
    a.barTable = true;
    a.indicators.barPanel = QString();
  }
  return a;
}

EditorAnswer Editor::deleteConfirmed() {
  EditorAnswer a = deleteSelectedBars();
  // No bar stays selected; a selected node that kept a bar stays selected
  // with its commands on, one that went takes them along when it was the
  // last.
  a.indicators.then(nodeIndicators(model_));
  a.indicators.then(barIndicators(model_));
  a.canvas.push_back(redraw());
  return a;
}

// ---------------------------------------------------------------- capture and picking

void Editor::TrackSnapTarget(int X, int Y, EditorAnswer& a) {
  // A captured item is released as soon as the mouse is beyond its reach,
  // even while the other kind is held: a click must never take an item the
  // mouse has left. A grid point is not captured beside a held node: the
  // node, looked at first, wins.
  if (nocapt > 0 && nodeReleased(model_, nocapt, X, Y)) {
    releaseNodeCapture(a);
  } else if (capturano && nocapt == 0) {
    const int k = captureNode(model_, X, Y);
    if (k > 0) {
      nocapt = k;
      showMark(marcano_, nodeScreen(k), a.canvas);
      a.cursor = CanvasCursor::Hidden;
      model_.snapgrid = false;
    }
  }
  if (pgcapt > 0 && gridPointReleased(model_, pgcapt, X, Y)) {
    hideMark(marcapg_, a.canvas);
    pgcapt = 0;
    a.cursor = CanvasCursor::UpArrow;
    capturano = true;
  } else if (model_.snapgrid && pgcapt == 0 && nocapt == 0) {
    const int k = captureGridPoint(model_, X, Y);
    if (k > 0) {
      pgcapt = k;
      showMark(marcapg_, gridScreen(k), a.canvas);
      a.cursor = CanvasCursor::Hidden;
      capturano = false;
    }
  }
}

void Editor::releaseNodeCapture(EditorAnswer& a) {
  hideMark(marcano_, a.canvas);
  nocapt = 0;
  a.cursor = CanvasCursor::UpArrow;
  if (snapBoxChecked) model_.snapgrid = true;
}

void Editor::ToggleNodeAt(int X, int Y, EditorAnswer& a) {
  clicno = false;
  const int k = pickNode(model_, X, Y);
  if (k == 0) return;
  clicno = true;
  toggleNode(model_, k);
  a.indicators.then(nodeIndicators(model_));
  // Only the node's dot changes colour.
  const TNo& n = model_.nos[k];
  a.canvas.push_back(redrawArea(QRect(n.xtela - 4, n.ytela - 4, 9, 9)));
}

void Editor::ToggleBarAt(int X, int Y, EditorAnswer& a) {
  const int k = pickBar(model_, X, Y);
  if (k > 0) {
    toggleBar(model_, k);
    // Only the bar's line changes; its hinge dots stand within 6 pixels of
    // its ends.
    const TNo& n1 = model_.nos[model_.barras[k].noi];
    const TNo& n2 = model_.nos[model_.barras[k].nof];
    a.canvas.push_back(redrawArea(QRect(QPoint(n1.xtela, n1.ytela), QPoint(n2.xtela, n2.ytela))
                                      .normalized()
                                      .adjusted(-10, -10, 10, 10)));
  }
  a.indicators.then(barIndicators(model_));
}

void Editor::ShowNodeAt(int X, int Y, EditorAnswer& a) {
  const int k = pickNode(model_, X, Y);
  if (k == 0) return;
  nocapt = k;
  a.showNode = k;
}

void Editor::ShowBarAt(int X, int Y, EditorAnswer& a) {
  barcapt = 0;
  const int k = pickBar(model_, X, Y);
  if (k == 0) return;
  barcapt = k;
  a.showBar = k;
}

// ---------------------------------------------------------------- bar drawing

int Editor::newNode(double x, double y, int sx, int sy, EditorAnswer& a) {
  const int k = addNode(model_, x, y, sx, sy);
  a.canvas.push_back({CanvasStep::NodeDot, QPoint(sx, sy), QPoint(), QRect()});
  a.nodeRows.push_back(k);
  a.nodeCount = true;
  return k;
}

int Editor::barEndNode(const BarEnd& e, EditorAnswer& a) {
  if (e.node > 0) return e.node;
  const int k = newNode(e.x, e.y, e.xs, e.ys, a);
  model_.snapgrid = false;
  capturano = true;
  nocapt = k;
  pgcapt = 0;
  return k;
}

void Editor::newBar(EditorAnswer& a) {
  const int k = addBar(model_, noipend, nofpend);
  a.sectionUsage.push_back(1);
  a.barRows.push_back(k);
  a.barCount = true;
  a.canvas.push_back(figure(CanvasStep::BarLine, xtelaini, ytelaini, xtelafim, ytelafim));
}

void Editor::startNextBarAtEnd() {
  noicriado = false;
  noipend = nofpend;
  xini = xfim;
  yini = yfim;
  xtelaini = xtelafim;
  ytelaini = ytelafim;
}

void Editor::removeCreatedStartNode(EditorAnswer& a) {
  const int k = noipend;
  if (k != model_.nnos() || !removeLastNode(model_)) return;
  a.clearedNodeRow = k;
  a.nodeCount = true;
  // A capture of the node just removed would be read at the next mouse
  // move and could end a bar at a node that no longer exists. Its mark goes
  // with the redraw that follows.
  if (nocapt == k) {
    marcano_ = Mark();
    releaseNodeCapture(a);
  }
}

// Where a click of bar drawing lands: on the captured node, else on the
// captured grid point (the grid-point rule comes after the node rule, so it
// decides when both are captured), else under the mouse. The marks of the
// captured items are erased, to be drawn again over what the click draws.
Editor::BarEnd Editor::barEndAt(int X, int Y, EditorAnswer& a) {
  const Model& m = model_;
  BarEnd e{0, X, Y, xmouse, ymouse};
  if (nocapt > 0) {
    const TNo& n = m.nos[nocapt];
    e = {nocapt, n.xtela, n.ytela, n.x, n.y};
    hideMark(marcano_, a.canvas);
  }
  if (pgcapt > 0) {
    const TPtGrid& p = m.pgrid[pgcapt];
    // A node already standing on the grid point is that point: a second
    // node there would not be joined to the first.
    e = {nodeAt(m, p.x, p.y), p.xtela, p.ytela, p.x, p.y};
    hideMark(marcapg_, a.canvas);
  }
  return e;
}

Editor::BarEnd Editor::typedEndAt(double x, double y) const {
  const Model& m = model_;
  if (const int k = nodeAt(m, x, y); k > 0) return {k, m.nos[k].xtela, m.nos[k].ytela, x, y};
  return {0, view_.screenX(x), view_.screenY(y), x, y};
}

void Editor::startBarClick(int X, int Y, EditorAnswer& a) {
  linvis = true;
  const BarEnd e = barEndAt(X, Y, a);
  noicriado = e.node == 0;
  noipend = barEndNode(e, a);
  placeBarStart(e);
  markHeldItems(a.canvas);
  xlin = xtelaini;
  ylin = ytelaini;
}

void Editor::placeBarStart(const BarEnd& e) {
  xtelaini = e.xs;
  ytelaini = e.ys;
  xini = e.x;
  yini = e.y;
}

void Editor::endBarAt(const BarEnd& e, bool added, EditorAnswer& a) {
  xtelafim = e.xs;
  ytelafim = e.ys;
  xfim = e.x;
  yfim = e.y;
  if (added)
    newBar(a);
  else
    linvis = true;
}

CanvasStep Editor::rubberLine() const {
  return figure(CanvasStep::RubberLine, xtelaini, ytelaini, xlin, ylin);
}

void Editor::endBarClick(int X, int Y, EditorAnswer& a) {
  linvis = false;
  // The end takes its screen point even on the start node itself, so that
  // the mark drawn again below stays.
  const BarEnd e = barEndAt(X, Y, a);
  // A point that is not the start node is a new node or another node.
  const bool added = e.node != noipend;
  // The bar takes the place of the rubber line, which goes as it was last
  // drawn, whether or not the button came up where the mouse last moved.
  if (added) a.canvas.push_back(rubberLine());
  nofpend = barEndNode(e, a);
  endBarAt(e, added, a);
  markHeldItems(a.canvas);
  if (seqbar) {
    linvis = true;
    if (added) {
      startNextBarAtEnd();
      // The new rubber line starts at no length.
      xlin = xtelaini;
      ylin = ytelaini;
    }
  }
}

// A right click drops the bar begun as Esc does, except while the mouse
// holds the bar's start node.
void Editor::cancelBarClick(EditorAnswer& a) {
  if (!linvis || nocapt == noipend) return;
  dropBar(a);
}

bool Editor::takesTypedPoint() const {
  return modo == ToolMode::BarDrawing && !analise_;
}

EditorAnswer Editor::typedPoint(const QString& text, QChar separator) {
  EditorAnswer a;
  if (!takesTypedPoint()) return a;
  // Both numbers are read before anything changes.
  const TypedPoint p = parseTypedPoint(text, separator);
  relativo = p.relativo;
  if (!linvis) {
    // A start point is always absolute.
    linvis = true;
    const BarEnd e = typedEndAt(p.vx, p.vy);
    noicriado = e.node == 0;
    noipend = e.node > 0 ? e.node : newNode(e.x, e.y, e.xs, e.ys, a);
    placeBarStart(e);
    keepRectangleOver(a);
    a.canvas.push_back(figure(CanvasStep::RubberLine, xtelaini, ytelaini, xalvo, yalvo));
    xlin = xalvo;
    ylin = yalvo;
    return a;
  }
  linvis = false;
  const BarEnd e = typedEndAt(relativo ? xini + p.vx : p.vx, relativo ? yini + p.vy : p.vy);
  const bool added = e.node != noipend;
  // The rubber line goes as it was last drawn; the bar takes its place.
  if (added) a.canvas.push_back(rubberLine());
  nofpend = e.node > 0 ? e.node : newNode(e.x, e.y, e.xs, e.ys, a);
  endBarAt(e, added, a);
  keepRectangleOver(a);
  if (seqbar) {
    linvis = true;
    if (added) {
      startNextBarAtEnd();
      a.canvas.push_back(figure(CanvasStep::RubberLine, xtelaini, ytelaini, xalvo, yalvo));
      xlin = xalvo;
      ylin = yalvo;
    }
  }
  return a;
}

EditorAnswer Editor::escape() {
  EditorAnswer a;
  if (linvis) dropBar(a);
  return a;
}

void Editor::dropBar(EditorAnswer& a) {
  linvis = false;
  if (noicriado) removeCreatedStartNode(a);
  // The redraw wipes the rubber line and puts the mark of a captured item
  // back where it is.
  a.canvas.push_back(redraw());
}

}  // namespace framelab
