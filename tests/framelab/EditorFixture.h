#pragma once

// A framelab with a model on the default drawing grid (8 x 4 spaces of 1.0
// on the 500 x 392 canvas: grid point (i, j) at pixel (30 + 55 i, 306 - 55 j)),
// and the mouse and keys sent to the canvas and the coordinate box as real
// events.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "ProgramFixture.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/windows/GridDialog.h"
#include "framelab/windows/InputTableRows.h"
#include "framelab/windows/ToolModes.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/PaintBox.h"

namespace framelab {

class EditorTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    plat::clickAction(FBase->MMDesenho);
    plat::clickButton(FGrid->BitBtnOk);
    ASSERT_TRUE(FBase->modelo);
    ASSERT_TRUE(FBase->isEnabled());
    // The canvas gets its size and the first picture.
    FBase->PaintBoxTela->repaintNow();
  }

  static QPoint grid(int i, int j) { return {30 + 55 * i, 306 - 55 * j}; }

  void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    QMouseEvent e(type, QPointF(p), FBase->PaintBoxTela->mapToGlobal(QPointF(p)), button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(FBase->PaintBoxTela, &e);
  }
  void move(QPoint p) { mouse(QEvent::MouseMove, p, Qt::NoButton); }
  // A click where the mouse came to rest first: a capture released on the
  // way is looked for again at the next move, as a hand moving across the
  // canvas makes many.
  void click(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    move(p);
    move(p);
    mouse(QEvent::MouseButtonPress, p, button);
    mouse(QEvent::MouseButtonRelease, p, button);
  }
  void rightClick(QPoint p) { click(p, Qt::RightButton); }
  void key(int qtKey) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(FBase->EditCoord, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QApplication::sendEvent(FBase->EditCoord, &release);
  }
  void type(const char* text) {
    FBase->EditCoord->setText(QString::fromUtf8(text));
    key(Qt::Key_Return);
  }
  // A node at a grid position and a bar, straight into the model.
  int node(double x, double y) {
    return addNode(model(), x, y, FBase->view.screenX(x), FBase->view.screenY(y));
  }
  int bar(int a, int b) { return addBar(model(), a, b); }
  const QImage& screen() const { return FBase->PaintBoxTela->screen(); }
};

}  // namespace framelab
