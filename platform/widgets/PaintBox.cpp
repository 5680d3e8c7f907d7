/*
 * Paints the window only from the screen image. Canvas drawing writes into that image and counts a
 * change through onChanged, while runPaintHandler resizes it, fills it with the background and
 * runs onPaint inside the guard. dirty_ defers that refill to the next paint event.
 */
#include "platform/widgets/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/widgets/Guard.h"

namespace plat {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A 1×1 image gives the canvas a valid target before the first paint. runPaintHandler replaces
  // it once the widget has a non-empty size.
  screen_ = QImage(1, 1, QImage::Format_RGB32);
  screen_.fill(background_);
  canvas_ = std::make_unique<ImageCanvas>(&screen_);
  canvas_->onChanged = [this] {
    ++changes_;
    update();
  };
}

PaintBox::~PaintBox() = default;

Canvas& PaintBox::canvas() {
  return *canvas_;
}

void PaintBox::setBackgroundColor(const QColor& color) {
  background_ = color;
  invalidate();
}

void PaintBox::invalidate() {
  dirty_ = true;
  update();
}

void PaintBox::repaintNow() {
  runPaintHandler();
  // dirty_ has just been cleared, so the synchronous paint only copies the freshly drawn image.
  repaint();
}

void PaintBox::copyPart(const QImage& picture, const QRect& area) {
  const QRect r = area & screen_.rect() & picture.rect();
  ++changes_;
  // The count moves even when nothing overlaps.
  if (r.isEmpty()) return;
  QPainter p(&screen_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(r.topLeft(), picture, r);
  p.end();
  update(r);
}

void PaintBox::runPaintHandler() {
  dirty_ = false;
  ++changes_;
  if (screen_.size() != size() && !size().isEmpty()) {
    screen_ = QImage(size(), QImage::Format_RGB32);
  }
  screen_.fill(background_);
  if (onPaint) guard(onPaint);
}

void PaintBox::paintEvent(QPaintEvent*) {
  if (dirty_) runPaintHandler();
  QPainter p(this);
  p.drawImage(0, 0, screen_);
}

void PaintBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only marks the box; the handler runs at the paint event that follows the resize.
  dirty_ = true;
}

void PaintBox::mousePressEvent(QMouseEvent* e) {
  if (onMouseDown) {
    const QPoint p = e->position().toPoint();
    guard([&] { onMouseDown(e->button(), e->modifiers(), p.x(), p.y()); });
  }
}

void PaintBox::mouseReleaseEvent(QMouseEvent* e) {
  if (onMouseUp) {
    const QPoint p = e->position().toPoint();
    guard([&] { onMouseUp(e->button(), e->modifiers(), p.x(), p.y()); });
  }
}

void PaintBox::mouseMoveEvent(QMouseEvent* e) {
  if (onMouseMove) {
    const QPoint p = e->position().toPoint();
    guard([&] { onMouseMove(e->modifiers(), p.x(), p.y()); });
  }
}

}  // namespace plat
