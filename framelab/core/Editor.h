#pragma once

#include <QChar>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "framelab/core/SelectionIndicators.h"

namespace framelab {

struct Model;
struct View;

// The tool mode of the canvas: what a click does there.
enum class ToolMode { Select, Pan, Rectangle, BarDrawing };

enum class MouseButton { Left, Right, Other };

// The cursor over the canvas: the default arrow, the hand of the pan, the
// drag cursor of a rectangle, the up arrow of bar drawing, none while an item
// is captured.
enum class CanvasCursor { Arrow, Hand, Drag, UpArrow, Hidden };

// What a completed rectangle does; several may be chosen before it is drawn.
enum class RectangleUse { Zoom, NodesAndBars, Nodes, Bars };

enum class ReadOutColor { Black, Red, Blue };

// The coordinate read-out under the canvas: the two values, their colour,
// and the captured node's label ("Nó 3"), empty while it is hidden.
struct ReadOut {
  QString x, y;
  ReadOutColor color = ReadOutColor::Black;
  QString node;
  bool operator==(const ReadOut&) const = default;
};

// One thing to do on the canvas. The rubber figures and the capture mark are
// drawn in not-xor, so that drawing one again erases it; the node dot and the
// bar line of a new item are drawn in blue over the picture; a redraw
// replaces the whole picture, or the part `area` of it.
struct CanvasStep {
  enum Kind { RubberRectangle, RubberLine, CaptureMark, NodeDot, BarLine, Redraw, RedrawArea };
  Kind kind = Redraw;
  QPoint a, b;  // corners, ends, or the centre of a mark or dot in `a`
  QRect area;
  bool operator==(const CanvasStep&) const = default;
};

// What the window must show after an event of the editor. The canvas steps
// run in their order; everything else may follow them in any order.
struct EditorAnswer {
  std::vector<CanvasStep> canvas;
  std::optional<CanvasCursor> cursor;
  std::optional<ReadOut> readOut;
  // A command of the selection given over another tool mode: the window
  // leaves that mode, clicking the select button, before it shows the rest.
  bool leaveModeFirst = false;
  // The tool mode was left: the select button down, the coordinate box off.
  bool modeLeft = false;
  // The snap-grid box is to be enabled (true) or disabled (false).
  std::optional<bool> snapBoxEnabled;
  // The menu items, tool buttons and status panels that follow the
  // selection.
  SelectionIndicators indicators;
  // Rows of the input tables written, the node row emptied (0 none), the
  // captions above the tables, and the sections whose use count changed.
  std::vector<int> nodeRows, barRows;
  int clearedNodeRow = 0;
  bool nodeCount = false, barCount = false;
  // A table written whole: its caption, a row per item, the rows below the
  // last emptied.
  bool nodeTable = false, barTable = false;
  std::vector<int> sectionUsage;
  // The window of this node or bar is to be opened (0 none).
  int showNode = 0, showBar = 0;
  // The view moved: the screen positions of the tables follow it.
  bool viewChanged = false;
};

// The editor of the canvas: the tool modes (select and pick, pan, a dragged
// rectangle for a zoom window or a selection, bar drawing by clicks or typed
// points), the capture of nodes and grid points while bars are drawn, and
// the state all of them keep between events. It takes the events in pixels
// of the canvas and in model terms, edits the model and the view through the
// model edits and picking, and answers what the window must show: the
// feedback on the canvas, the cursor, the read-out, the table rows.
//
// The window's own facts the rules look at, whether a model exists and
// whether results are shown, are read from the window's fields.
class Editor {
 public:
  Editor(Model& model, View& view, const bool& modelo, const bool& analise);

  // ---- state (all 0 or false in a window without a model)
  ToolMode modo = ToolMode::Select;
  // The rectangle: first corner placed (rubber rectangle shown), its anchor
  // and moving corner, and what it does once completed. A rectangle and a
  // bar may be begun one over the other, each in its own mode: each keeps
  // its own points, so that each is erased where it was drawn.
  bool retvis = false;
  int xanc = 0, yanc = 0, xret = 0, yret = 0;
  bool retzoom = false, retnos = false, retbarras = false, retnosbarras = false;
  // The pan drag.
  bool arrastepan = false;
  int xpan = 0, ypan = 0, dxpan = 0, dypan = 0;
  // World point under the mouse and the target of the rubber line.
  double xmouse = 0, ymouse = 0;
  int xalvo = 0, yalvo = 0;
  // Captured node (in select mode: the node whose window is open), captured
  // grid point, picked bar; node capture on; the last pick hit a node.
  int nocapt = 0, pgcapt = 0, barcapt = 0;
  bool capturano = false, clicno = false;
  // Bar drawing: a bar started, its start node made for it, a sequence of
  // bars, the last typed point relative; the end nodes, the world points,
  // their screen points (the start is the anchor of the rubber line) and the
  // screen end of the rubber line as last drawn.
  bool linvis = false, noicriado = false, seqbar = false, relativo = false;
  int noipend = 0, nofpend = 0;
  double xini = 0, yini = 0, xfim = 0, yfim = 0;
  int xtelaini = 0, ytelaini = 0, xtelafim = 0, ytelafim = 0;
  int xlin = 0, ylin = 0;
  // Whether the snap-grid box is checked, as its clicks report it.
  bool snapBoxChecked = false;

  // Back to the state of a window without a model.
  void reset();

  // ---- entering and leaving the modes
  // Leaves the current tool mode: select mode, rubber rectangle and line
  // erased, bar drawing and both captures ended. Neither redraws nor touches
  // the selection.
  EditorAnswer leaveMode();
  // Bar drawing over the current mode, without leaving it; a selection is
  // cleared, with its indicators and a redraw. A sequence of bars goes on from the end of each bar.
  EditorAnswer enterBarDrawing();
  void drawSequence() { seqbar = true; }
  // A rectangle over the current mode, keeping the rectangle uses chosen
  // before.
  EditorAnswer enterRectangle(RectangleUse use);
  // The pan; the window leaves the current mode first.
  EditorAnswer enterPan();
  // The drawing grid shown or hidden; grid capture only while it shows.
  EditorAnswer showGrid(bool shown);
  void checkSnapGrid(bool checked);

  // ---- events of the canvas and the coordinate box
  EditorAnswer press(MouseButton button, int X, int Y);
  EditorAnswer move(int X, int Y);
  // `canvas` is the size a zoom window fills.
  EditorAnswer release(MouseButton button, int X, int Y, QSize canvas);
  // Whether Enter in the coordinate box takes a point now: while bars are
  // drawn and no results are shown.
  bool takesTypedPoint() const;
  // A typed point, "X,Y" or "@X,Y" with the given decimal separator. A text
  // that is not a point raises the conversion error before anything changes.
  EditorAnswer typedPoint(const QString& text, QChar separator);
  // Esc: a started bar is dropped.
  EditorAnswer escape();

  // What stands on the canvas in not-xor now: the rubber rectangle, the
  // rubber line, the capture marks, each where it was drawn.
  std::vector<CanvasStep> feedback() const;
  // The picture was drawn again over the canvas, wiping the feedback: a mark
  // left behind when the mode was left is gone for good; what still follows
  // the mouse is answered, to be drawn again over the new picture.
  std::vector<CanvasStep> redrawn();

  // ---- the selection commands
  // "Tudo": every node and bar selected, and both panels written and both
  // kinds of commands on whatever the counts. Nothing at all, not even the
  // mode left, in a model without nodes and bars.
  EditorAnswer selectAll();
  // "Desfazer seleções": the tool mode left, then the selection cleared.
  EditorAnswer deselectAll();
  // The selection cleared within the current mode: the assignments and the
  // panel of each kind that had a count off, the deletion and "Desfazer
  // seleções" off, and a redraw.
  EditorAnswer clearSelection();
  // The selected bars deleted with every node left without bars, the tables
  // of what went written again with the panel of each; no redraw.
  EditorAnswer deleteSelectedBars();
  // "Excluir barra(s)" once confirmed (the window leaves the mode before it
  // asks): the deletion, the indicators of what stays selected, a redraw.
  EditorAnswer deleteConfirmed();

  // ---- capture and picking
  void TrackSnapTarget(int X, int Y, EditorAnswer& a);
  void ToggleNodeAt(int X, int Y, EditorAnswer& a);
  void ToggleBarAt(int X, int Y, EditorAnswer& a);
  void ShowNodeAt(int X, int Y, EditorAnswer& a);
  void ShowBarAt(int X, int Y, EditorAnswer& a);

 private:
  // A bar end: its node (0 when none stands there yet), screen point and
  // world point.
  struct BarEnd {
    int node;
    int xs, ys;
    double x, y;
  };
  BarEnd barEndAt(int X, int Y, EditorAnswer& a);
  BarEnd typedEndAt(double x, double y) const;
  void completeRectangle(QSize canvas, EditorAnswer& a);
  void panStep(int X, int Y, EditorAnswer& a);
  ReadOut readOut() const;
  void startBarClick(int X, int Y, EditorAnswer& a);
  void endBarClick(int X, int Y, EditorAnswer& a);
  void cancelBarClick(EditorAnswer& a);
  void dropBar(EditorAnswer& a);
  int newNode(double x, double y, int sx, int sy, EditorAnswer& a);
  int barEndNode(const BarEnd& e, EditorAnswer& a);
  void newBar(EditorAnswer& a);
  // The bar begun takes e as its start, or ends at e: a bar added when the
  // end is not the start node, else the bar stays begun.
  void placeBarStart(const BarEnd& e);
  void endBarAt(const BarEnd& e, bool added, EditorAnswer& a);
  // The rubber line as it was last drawn.
  CanvasStep rubberLine() const;
  void startNextBarAtEnd();
  void removeCreatedStartNode(EditorAnswer& a);
  void releaseNodeCapture(EditorAnswer& a);
  void keepRectangleOver(EditorAnswer& a) const;

  // A capture mark as it stands on the canvas. Leaving the mode lets go of
  // the captured item but not of its mark, which stays until the next
  // redraw; a mark is erased only where it was drawn.
  struct Mark {
    bool shown = false;
    QPoint at;
  };
  QPoint nodeScreen(int k) const;
  QPoint gridScreen(int k) const;
  bool nodeHeld() const { return modo != ToolMode::Select && nocapt > 0; }
  bool gridPointHeld() const { return modo != ToolMode::Select && pgcapt > 0; }
  static void showMark(Mark& m, QPoint at, std::vector<CanvasStep>& steps);
  static void hideMark(Mark& m, std::vector<CanvasStep>& steps);
  void markHeldItems(std::vector<CanvasStep>& steps);
  Mark marcano_, marcapg_;  // of the captured node and grid point

  Model& model_;
  View& view_;
  const bool& modelo_;
  const bool& analise_;
};

}  // namespace framelab
