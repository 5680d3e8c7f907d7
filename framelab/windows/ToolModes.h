#pragma once

#include <QObject>
#include <Qt>

#include "framelab/core/Editor.h"

namespace plat {
class Canvas;
}  // namespace plat

namespace framelab {

class MainWindow;

// The tool modes of the canvas of the main window, as the window sees them:
// the mouse events of PaintBoxTela, the keys of EditCoord and the tool
// commands go to the main window's editor, and its answer goes to the
// canvas, the input tables, the status bar and the tool bars. All feedback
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
  void MMZoomRetClick();
  void MMPanClick();
  void CheckBoxDesGridClick();
  void CheckBoxSnpGridClick();

  // Draws again what follows the mouse (rubber rectangle or line, capture
  // mark) after a redraw has covered it, so that a figure is on the canvas
  // exactly while its flag is set and the next not-xor drawing erases it.
  void RedrawFeedback();

  // Shows an answer of the editor: tables, indicators, tool bars, canvas,
  // read-out, and last the window of a picked node or bar.
  void show(const EditorAnswer& answer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void connectCommands();
  plat::Canvas& canvas();
  void draw(const CanvasStep& step);
  void showModeLeft();
  void showReadOut(const ReadOut& r);

  MainWindow& w;
  QObject* coordBox_ = nullptr;  // EditCoord, whose keys are filtered
};

}  // namespace framelab
