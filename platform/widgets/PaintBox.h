#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/canvas/Canvas.h"

namespace plat {

// A drawing surface with a Windows canvas: what the paint handler draws
// and what commands draw directly outside it (rubber bands, capture marks,
// blinking points) both land in one persistent screen image, which Qt's paint
// event only copies to the window. The paint handler runs when the box was
// invalidated (shown, resized, invalidate()), never merely because Qt asks for
// an exposed region again, so direct drawing survives until the next
// invalidation, as on the Windows desktop.
class PaintBox : public QWidget {
  Q_OBJECT
 public:
  explicit PaintBox(QWidget* parent = nullptr);
  ~PaintBox() override;

  Canvas& canvas();
  const QImage& screen() const { return screen_; }
  void setBackgroundColor(const QColor& color);

  // Invalidate: the paint handler runs at the next paint event.
  void invalidate();
  // Repaint: the paint handler runs now (inside the handler guard).
  void repaintNow();

  // Counts every change of the screen image (drawing calls, the paint
  // handler's fill): a picture copied onto it is still shown whole, with
  // nothing drawn over it, while the count has not moved since.
  quint64 changeCount() const { return changes_; }
  // Copies the part `area` of `picture` onto the screen image at the same
  // place and shows that part again.
  void copyPart(const QImage& picture, const QRect& area);

  std::function<void()> onPaint;
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> onMouseDown;
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> onMouseUp;
  std::function<void(Qt::KeyboardModifiers, int x, int y)> onMouseMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void runPaintHandler();
  QImage screen_;
  std::unique_ptr<ImageCanvas> canvas_;
  QColor background_ = Qt::white;
  bool dirty_ = true;
  quint64 changes_ = 0;
};

}  // namespace plat
