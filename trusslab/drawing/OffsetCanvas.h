/*
 * Draws onto a target canvas in the coordinates of a larger surface. Each call reads the offset
 * function once, shifts every coordinate by that amount, copies this canvas's pen, brush and font
 * onto the target, then forwards the call. Because the offset is a function rather than a stored
 * point, an owner that scrolls can keep one instance, and the shift follows the scroll position at
 * every call.
 */
#pragma once

#include "platform/canvas/Canvas.h"

namespace trusslab {

// A canvas whose coordinates are those of a larger surface of which `target`
// shows only a part: every point is moved by `offset` (the target's position
// of the surface's origin) before it is drawn. Pen, brush and font are
// passed on with each call.
class OffsetCanvas : public plat::Canvas {
 public:
  // Only a reference to the target is kept, so the target canvas must outlive this object.
  OffsetCanvas(plat::Canvas& target, std::function<QPoint()> offset)
      : target_(target), offset_(std::move(offset)) {}

  void polyline(const QVector<QPoint>& points) override { sync().polyline(moved(points)); }
  void polygon(const QVector<QPoint>& points) override { sync().polygon(moved(points)); }
  void rectangle(int x1, int y1, int x2, int y2) override {
    const QPoint o = offset_();
    sync().rectangle(x1 + o.x(), y1 + o.y(), x2 + o.x(), y2 + o.y());
  }
  void fillRect(int x1, int y1, int x2, int y2) override {
    const QPoint o = offset_();
    sync().fillRect(x1 + o.x(), y1 + o.y(), x2 + o.x(), y2 + o.y());
  }
  void ellipse(int x1, int y1, int x2, int y2) override {
    const QPoint o = offset_();
    sync().ellipse(x1 + o.x(), y1 + o.y(), x2 + o.x(), y2 + o.y());
  }
  void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    const QPoint o = offset_();
    sync().arc(x1 + o.x(), y1 + o.y(), x2 + o.x(), y2 + o.y(), x3 + o.x(), y3 + o.y(), x4 + o.x(),
               y4 + o.y());
  }
  void setPixel(int x, int y, const QColor& color) override {
    const QPoint o = offset_();
    sync().setPixel(x + o.x(), y + o.y(), color);
  }
  void textOut(int x, int y, const QString& text) override {
    const QPoint o = offset_();
    sync().textOut(x + o.x(), y + o.y(), text);
  }
  void textOutRotated(int x, int y, const QString& text, double angleDeg) override {
    const QPoint o = offset_();
    sync().textOutRotated(x + o.x(), y + o.y(), text, angleDeg);
  }
  void draw(int x, int y, const QImage& image) override {
    const QPoint o = offset_();
    sync().draw(x + o.x(), y + o.y(), image);
  }

 protected:
  // Only moveTo goes through sync(), because the target already carries this canvas's pen by the
  // time lineTo runs. Example: with offset (-347, -1265), a line from (400, 1300) to (410, 1300)
  // is drawn from (53, 35) to (63, 35).
  void line(QPoint from, QPoint to) override {
    const QPoint o = offset_();
    sync().moveTo(from.x() + o.x(), from.y() + o.y());
    target_.lineTo(to.x() + o.x(), to.y() + o.y());
  }

 private:
  // Anything set on the target directly is overwritten here, so drawing style must be set on this
  // canvas and not on the target.
  plat::Canvas& sync() {
    target_.pen = pen;
    target_.brush = brush;
    target_.font = font;
    return target_;
  }
  // The offset is read once per call, so every point of one list moves by the same amount.
  QVector<QPoint> moved(const QVector<QPoint>& points) {
    const QPoint o = offset_();
    QVector<QPoint> out;
    out.reserve(points.size());
    for (const QPoint& p : points) out << p + o;
    return out;
  }
  plat::Canvas& target_;
  std::function<QPoint()> offset_;
};

}  // namespace trusslab
