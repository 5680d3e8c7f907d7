/*
 * Connects the main window's tool menu items, grid check boxes, canvas mouse events and
 * coordinate-box keys to the editor of the main window. Each handler passes the editor's
 * EditorAnswer to show(), which applies its parts in a fixed order: leaving the mode, cursor,
 * tables, indicators, canvas steps, read-out, and last the node or bar window. draw() turns each
 * CanvasStep into calls on PaintBoxTela's canvas, and RedrawFeedback replays the steps the editor
 * says must stand again after a redraw. The coordinate box is reached through an event filter that
 * keeps its own pointer to it.
 */
#include "framelab/windows/ToolModes.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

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

// The rubber-band pen: grey, dotted, not-xor, no fill.
void setRubberPen(plat::Canvas& c) {
  c.pen = plat::Pen{colors::gray, 1, plat::PenStyle::Dot, plat::PenMode::NotXor};
  // With a clear brush, a rubber rectangle inverts only its outline and leaves the area inside
  // untouched.
  c.brush.style = plat::BrushStyle::Clear;
}

MouseButton buttonOf(Qt::MouseButton b) {
  // Any button other than left and right, the middle one for example, becomes Other.
  return b == Qt::LeftButton    ? MouseButton::Left
         : b == Qt::RightButton ? MouseButton::Right
                                : MouseButton::Other;
}

QColor colorOf(ReadOutColor c) {
  // Black, and any value not listed, falls through to black.
  switch (c) {
    case ReadOutColor::Red:
      return colors::red;
    case ReadOutColor::Blue:
      return colors::blue;
    case ReadOutColor::Black:
      break;
  }
  return colors::black;
}

void setCanvasCursor(QWidget* box, CanvasCursor c) {
  switch (c) {
    case CanvasCursor::Arrow:
      // Arrow drops the box's own cursor instead of setting one.
      box->unsetCursor();
      break;
    case CanvasCursor::Hand:
      box->setCursor(Qt::OpenHandCursor);
      break;
    case CanvasCursor::Drag:
      box->setCursor(Qt::DragCopyCursor);
      break;
    case CanvasCursor::UpArrow:
      box->setCursor(Qt::UpArrowCursor);
      break;
    case CanvasCursor::Hidden:
      box->setCursor(Qt::BlankCursor);
      break;
  }
}

// A table ends as if emptied and refilled: the caption, one row per item,
// the rows after them empty; the row count stays.
void writeNodeTable(MainWindow& w) {
  // For 3 nodes, rows 1 to 3 are written and every row after 3 is emptied.
  WriteNodeCount(w);
  for (int k = 1; k <= w.model.nnos(); ++k) WriteNodeRow(w, k);
  ClearRowsAfter(w.StringGridNo, w.model.nnos());
}

void writeBarTable(MainWindow& w) {
  WriteBarCount(w);
  for (int k = 1; k <= w.model.nbarras(); ++k) WriteBarRow(w, k);
  ClearRowsAfter(w.StringGridBar, w.model.nbarras());
}

}  // namespace

ToolModes::ToolModes(MainWindow& window) : QObject(&window), w(window) {
  connectCommands();
}

void ToolModes::connectCommands() {
  // Every menu handler runs inside plat::guarded, like the dialog buttons.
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
  // The modifiers are dropped; the editor gets only button and position.
  box->onMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    PaintBoxTelaMouseDown(b, x, y);
  };
  box->onMouseMove = [this](Qt::KeyboardModifiers, int x, int y) { PaintBoxTelaMouseMove(x, y); };
  box->onMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    PaintBoxTelaMouseUp(b, x, y);
  };
  coordBox_ = w.EditCoord;
  // Only key releases are looked at, in eventFilter.
  coordBox_->installEventFilter(this);
}

bool ToolModes::eventFilter(QObject* watched, QEvent* event) {
  // The box is known by the pointer kept here: its last events arrive while
  // the main window is being destroyed, when its members may no longer be
  // read.
  if (event->type() == QEvent::KeyRelease && watched == coordBox_) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return and keypad Enter both give 13, Escape gives 27, and any other key gives 0 and is
    // ignored.
    const int code = key == Qt::Key_Return || key == Qt::Key_Enter ? 13
                     : key == Qt::Key_Escape                       ? 27
                                                                   : 0;
    if (code != 0) plat::guard([this, code] { EditCoordKeyUp(code); });
  }
  // The event always goes on to the box, so typing there works as usual.
  return QObject::eventFilter(watched, event);
}

plat::Canvas& ToolModes::canvas() {
  return w.PaintBoxTela->canvas();
}

void ToolModes::draw(const CanvasStep& s) {
  plat::Canvas& c = canvas();
  switch (s.kind) {
    case CanvasStep::RubberRectangle:
      setRubberPen(c);
      // a and b are opposite corners of the rubber rectangle.
      c.rectangle(s.a.x(), s.a.y(), s.b.x(), s.b.y());
      break;
    case CanvasStep::RubberLine:
      setRubberPen(c);
      c.moveTo(s.a.x(), s.a.y());
      c.lineTo(s.b.x(), s.b.y());
      break;
    case CanvasStep::CaptureMark:
      DrawCaptureMark(c, s.a.x(), s.a.y());
      break;
    case CanvasStep::NodeDot:
      DrawNodeDot(c, s.a.x(), s.a.y(), colors::blue);
      break;
    case CanvasStep::BarLine:
      setPen(c, colors::blue);
      c.moveTo(s.a.x(), s.a.y());
      c.lineTo(s.b.x(), s.b.y());
      break;
    case CanvasStep::Redraw:
      // A full redraw covers all not-xor feedback; RedrawFeedback puts it back.
      w.RedrawScreen();
      break;
    case CanvasStep::RedrawArea:
      w.RedrawArea(s.area);
      break;
  }
}

void ToolModes::RedrawFeedback() {
  // The editor lists the steps; the feedback flags stay with the editor.
  for (const CanvasStep& s : w.editor.redrawn()) draw(s);
}

void ToolModes::showModeLeft() {
  // Back to the select button, and the coordinate box is silver, disabled and emptied.
  w.SpeedButtonSel1->setChecked(true);
  w.LabelCoord->setEnabled(false);
  w.EditCoord->setEnabled(false);
  setSilver(w.EditCoord);
  w.EditCoord->clear();
}

void ToolModes::showReadOut(const ReadOut& r) {
  const QColor color = colorOf(r.color);
  setTextColor(w.LabelX, color, QPalette::WindowText);
  setTextColor(w.LabelY, color, QPalette::WindowText);
  w.LabelX->setText(r.x);
  w.LabelY->setText(r.y);
  if (r.node.isEmpty()) {
    w.LabelNoCapt->hide();
  } else {
    w.LabelNoCapt->setText(r.node);
    w.LabelNoCapt->show();
  }
}

void ToolModes::show(const EditorAnswer& a) {
  // Leaving the old mode comes before anything else of the answer is shown.
  if (a.leaveModeFirst) w.LeaveToolMode();
  if (a.cursor) setCanvasCursor(w.PaintBoxTela, *a.cursor);
  if (a.modeLeft) showModeLeft();
  if (a.snapBoxEnabled) w.CheckBoxSnpGrid->setEnabled(*a.snapBoxEnabled);
  for (int k : a.nodeRows) WriteNodeRow(w, k);
  // Zero or less means no row is cleared.
  if (a.clearedNodeRow > 0) ClearNodeRow(w, a.clearedNodeRow);
  if (a.nodeCount) WriteNodeCount(w);
  for (int s : a.sectionUsage) WriteSectionUsage(w, s);
  for (int k : a.barRows) WriteBarRow(w, k);
  if (a.barCount) WriteBarCount(w);
  // Whole tables are written after the single rows and counts, so a full rewrite has the last
  // word.
  if (a.nodeTable) writeNodeTable(w);
  if (a.barTable) writeBarTable(w);
  // Called for every answer; indicators the answer leaves unset keep their state.
  w.selection->ShowIndicators(a.indicators);
  for (const CanvasStep& s : a.canvas) draw(s);
  if (a.readOut) showReadOut(*a.readOut);
  // The node or bar window comes last, after the tables and canvas are up to date.
  if (a.showNode > 0) FNo->ShowNode(a.showNode);
  if (a.showBar > 0) FBar->ShowBar(a.showBar);
}

// ---------------------------------------------------------------- modes

void ToolModes::SpeedButtonSel1Click() {
  show(w.editor.leaveMode());
}

void ToolModes::MMDesBarraClick() {
  // The editor answer is taken first and shown last, after the coordinate box is enabled, whitened
  // and focused so a point can be typed at once.
  const EditorAnswer a = w.editor.enterBarDrawing();
  w.LabelCoord->setEnabled(true);
  w.EditCoord->setEnabled(true);
  QPalette p = w.EditCoord->palette();
  p.setColor(QPalette::Base, colors::white);
  w.EditCoord->setPalette(p);
  w.EditCoord->setFocus();
  w.SpeedButtonBar->setChecked(true);
  show(a);
}

void ToolModes::MMSeqBarClick() {
  // The MMDesBarra item enters bar drawing first; only then is the sequence switched on.
  plat::clickAction(w.MMDesBarra);
  w.editor.drawSequence();
  w.SpeedButtonSeqBar->setChecked(true);
}

void ToolModes::MMRetSelNoBarClick() {
  show(w.editor.enterRectangle(RectangleUse::NodesAndBars));
  w.SpeedButtonSelRet->setChecked(true);
}

void ToolModes::MMRetSelNoClick() {
  show(w.editor.enterRectangle(RectangleUse::Nodes));
  w.SpeedButtonSelRet->setChecked(true);
}

void ToolModes::MMRetSelBarClick() {
  show(w.editor.enterRectangle(RectangleUse::Bars));
  w.SpeedButtonSelRet->setChecked(true);
}

void ToolModes::MMZoomRetClick() {
  show(w.editor.enterRectangle(RectangleUse::Zoom));
  w.SpeedButtonZoom->setChecked(true);
}

void ToolModes::MMPanClick() {
  // The window leaves the current tool mode before the editor enters pan.
  w.LeaveToolMode();
  show(w.editor.enterPan());
  w.SpeedButtonPan->setChecked(true);
}

void ToolModes::CheckBoxDesGridClick() {
  show(w.editor.showGrid(w.CheckBoxDesGrid->isChecked()));
}

void ToolModes::CheckBoxSnpGridClick() {
  // Only the editor's snap setting changes; nothing is redrawn or shown here.
  w.editor.checkSnapGrid(w.CheckBoxSnpGrid->isChecked());
}

// ---------------------------------------------------------------- mouse and keys

void ToolModes::PaintBoxTelaMouseDown(Qt::MouseButton button, int X, int Y) {
  show(w.editor.press(buttonOf(button), X, Y));
}

void ToolModes::PaintBoxTelaMouseMove(int X, int Y) {
  show(w.editor.move(X, Y));
}

void ToolModes::PaintBoxTelaMouseUp(Qt::MouseButton button, int X, int Y) {
  // Only the release passes the canvas size on to the editor.
  show(w.editor.release(buttonOf(button), X, Y, w.PaintBoxTela->size()));
}

void ToolModes::EditCoordKeyUp(int key) {
  // Enter does nothing unless the editor is in a state that takes a typed point.
  if (key == 13 && w.editor.takesTypedPoint()) {
    // The text stays selected, so the next point typed replaces it.
    w.EditCoord->selectAll();
    // The system decimal separator goes along so the editor parses the typed numbers as the user
    // writes them.
    show(w.editor.typedPoint(w.EditCoord->text(), plat::decimalSeparator()));
  } else if (key == 27) {
    show(w.editor.escape());
  }
}

}  // namespace framelab
