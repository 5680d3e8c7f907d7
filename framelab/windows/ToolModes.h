#pragma once

#include <QObject>
#include <Qt>

namespace plat {
class Canvas;
class StringGrid;
}  // namespace plat

namespace framelab {

class MainWindow;

// The tool modes of the canvas of the main window: select and pick (mode 0),
// pan (1), a dragged rectangle for a zoom window or a selection (3) and bar
// drawing by clicks or typed points (4). It takes the mouse events of
// PaintBoxTela and the keys of EditCoord, keeps the main window's editor
// fields (modo, the rubber rectangle and line, the captures, the bar being
// drawn) and calls the model edits, the view and the drawing. All feedback
// that follows the mouse is drawn straight onto the canvas in not-xor, so
// that drawing it again erases it; only the pan drag redraws the picture.
class ToolModes : public QObject {
  Q_OBJECT
 public:
  explicit ToolModes(MainWindow& window);

  // ---- canvas and coordinate box
  void PaintBoxTelaMouseDown(Qt::MouseButton button, int X, int Y);
  void PaintBoxTelaMouseMove(int X, int Y);
  void PaintBoxTelaMouseUp(Qt::MouseButton button, int X, int Y);
  // Enter (13) in bar drawing takes a typed point; Esc (27) cancels a
  // started bar.
  void EditCoordKeyUp(int key);

  // ---- entering and leaving the modes
  // Leaves the current tool mode: select mode, rubber band and line erased,
  // bar drawing and both captures ended. Neither redraws nor touches the
  // selection.
  void SpeedButtonSel1Click();
  void MMDesBarraClick();
  void MMSeqBarClick();
  void MMRetSelNoBarClick();
  void MMRetSelNoClick();
  void MMRetSelBarClick();
  void CheckBoxDesGridClick();
  void CheckBoxSnpGridClick();

  // Draws again what follows the mouse (rubber rectangle or line, capture
  // mark) after a redraw has covered it, so that a figure is on the canvas
  // exactly while its flag is set and the next not-xor drawing erases it.
  void RedrawFeedback();

  // ---- capture and picking
  void TrackSnapTarget(int X, int Y);
  void ToggleNodeAt(int X, int Y);
  void ToggleBarAt(int X, int Y);
  void ShowNodeAt(int X, int Y);
  void ShowBarAt(int X, int Y);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void connectCommands();
  plat::Canvas& canvas();
  void drawRubberRectangle(int x1, int y1, int x2, int y2);
  void drawRubberLine(int x1, int y1, int x2, int y2);
  void drawCaptureMark(int x, int y);
  // The capture mark of node (grid point) k; none for a number the model
  // does not hold (0 or an item removed since).
  void markNode(int k);
  void markGridPoint(int k);
  void enterRectangleMode();
  void completeRectangle();
  void showReadOut();
  void panStep(int X, int Y);

  // A bar end: its node (0 when none stands there yet), screen point and
  // world point.
  struct BarEnd {
    int node;
    int xs, ys;
    double x, y;
  };
  BarEnd barEndAt(int X, int Y);
  // Where a typed point (x, y) puts a bar end: the node standing there, else
  // the point's place on the canvas.
  BarEnd typedEndAt(double x, double y);
  // Bar drawing: the start and end clicks, the right-click cancel, the
  // typed points and Esc.
  void startBarClick(int X, int Y);
  void endBarClick(int X, int Y);
  void cancelBarClick();
  void typedPoint();
  void escapeBar();
  // New node at (x, y) shown at (sx, sy): model, dot on the canvas, row of
  // the node table. Returns its number.
  int newNode(double x, double y, int sx, int sy);
  // The node a clicked bar end stands on: the one found there, else a new
  // node made there, which becomes the captured one.
  int barEndNode(const BarEnd& e);
  // New bar from noipend to nofpend: model, row of the bar table, status of
  // section 1 in the sections dialog, its line on the canvas from the anchor
  // to the end point.
  void newBar();
  // A sequence of bars goes on: the end just placed starts the next bar.
  void startNextBarAtEnd();
  // Takes back the start node made for a cancelled bar and, when it is the
  // captured node, releases the capture.
  void removeCreatedStartNode();
  void releaseNodeCapture();

  MainWindow& w;
  QObject* coordBox_ = nullptr;  // EditCoord, whose keys are filtered
};

}  // namespace framelab
