#include "platform/canvas/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <cmath>

namespace plat {

QFont Font::toQFont() const {
  static const QStringList serif = {"times new roman", "times", "serif"};
  static const QStringList mono = {"courier new", "courier", "fixedsys", "monospace"};
  const QString key = name.toLower();
  QString family = QStringLiteral("DejaVu Sans");
  if (serif.contains(key)) family = QStringLiteral("DejaVu Serif");
  if (mono.contains(key)) family = QStringLiteral("DejaVu Sans Mono");
  QFont f(family);
  // A positive height is the whole text cell; the glyphs take about 4/5 of it.
  int pixels = height > 0   ? static_cast<int>(std::lround(height * 0.8))
               : height < 0 ? -height
                            : static_cast<int>(std::lround(size * 96.0 / 72.0));
  f.setPixelSize(std::max(pixels, 1));
  f.setBold(bold);
  f.setItalic(italic);
  f.setStyleStrategy(QFont::NoAntialias);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

void Canvas::lineTo(int x, int y) {
  line(penPos_, QPoint(x, y));
  penPos_ = QPoint(x, y);
}

int Canvas::textWidth(const QString& text) const {
  return QFontMetrics(font.toQFont()).horizontalAdvance(text);
}

int Canvas::textHeight(const QString&) const {
  return QFontMetrics(font.toQFont()).height();
}

namespace {

QRect boxOf(int x1, int y1, int x2, int y2) {
  return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
               QSize(std::abs(x2 - x1), std::abs(y2 - y1)));
}

// Sets up a painter with the canvas's pen, brush and mode.
void preparePainter(QPainter& p, const Canvas& c, bool withBrush) {
  p.setRenderHint(QPainter::Antialiasing, false);
  if (c.pen.mode == PenMode::NotXor)
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  if (c.pen.style == PenStyle::Clear) {
    p.setPen(Qt::NoPen);
  } else {
    QPen qp(c.pen.color);
    qp.setWidth(c.pen.width <= 1 ? 0 : c.pen.width);
    qp.setCapStyle(Qt::FlatCap);
    qp.setJoinStyle(Qt::MiterJoin);
    if (c.pen.style == PenStyle::Dot) qp.setStyle(Qt::DotLine);
    if (c.pen.style == PenStyle::Dash) qp.setStyle(Qt::DashLine);
    p.setPen(qp);
    if (c.pen.style != PenStyle::Solid && c.brush.style == BrushStyle::Solid) {
      p.setBackgroundMode(Qt::OpaqueMode);
      p.setBackground(c.brush.color);
    }
  }
  if (withBrush && c.brush.style == BrushStyle::Solid)
    p.setBrush(c.brush.color);
  else
    p.setBrush(Qt::NoBrush);
}

// The box of an outline that covers x1..x2-1: Qt strokes one pixel more.
QRect outlineBox(const QRect& box) {
  return box.adjusted(0, 0, -1, -1);
}

}  // namespace

namespace {

// The pixels of a thin line as the original desktop sets them: from the start
// pixel up to, but not including, the end pixel, one pixel per step along the
// longer axis, the other coordinate rounded to the nearest pixel (an exact
// half to the smaller coordinate, so that a segment drawn either way covers
// the same pixels between its ends). Each pixel is paired with its index from
// the start, which places the dots and dashes of a styled pen. Only the steps
// that fall inside `bounds` are produced, so a line far beyond the image
// costs no more than one across it.
template <typename Visit>
void thinLinePixels(QPoint from, QPoint to, const QRect& bounds, Visit visit) {
  const qint64 dx = qint64(to.x()) - from.x();
  const qint64 dy = qint64(to.y()) - from.y();
  const qint64 n = std::max(std::abs(dx), std::abs(dy));
  if (n == 0) return;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const qint64 majorStart = xMajor ? from.x() : from.y();
  const qint64 majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const qint64 minorStart = xMajor ? from.y() : from.x();
  const qint64 minorDelta = xMajor ? dy : dx;
  const qint64 lo = xMajor ? bounds.left() : bounds.top();
  const qint64 hi = xMajor ? bounds.right() : bounds.bottom();
  // Steps k in 0..n-1 whose major coordinate lies in lo..hi.
  qint64 kFirst = majorStep > 0 ? lo - majorStart : majorStart - hi;
  qint64 kLast = majorStep > 0 ? hi - majorStart : majorStart - lo;
  kFirst = std::max<qint64>(kFirst, 0);
  kLast = std::min<qint64>(kLast, n - 1);
  for (qint64 k = kFirst; k <= kLast; ++k) {
    // minor offset = nearest integer to k * minorDelta / n, halves down:
    // ceil((2 * k * minorDelta - n) / (2 * n)).
    const __int128 num = __int128(2) * k * minorDelta - n;
    const __int128 den = __int128(2) * n;
    const __int128 q = num >= 0 ? (num + den - 1) / den : -((-num) / den);
    const qint64 major = majorStart + k * majorStep;
    const qint64 minor = minorStart + static_cast<qint64>(q);
    const qint64 x = xMajor ? major : minor;
    const qint64 y = xMajor ? minor : major;
    if (x < bounds.left() || x > bounds.right() || y < bounds.top() || y > bounds.bottom())
      continue;
    visit(QPoint(int(x), int(y)), k);
  }
}

// Whether the pixel at index k of a styled line is set by the pen; the
// others are the gaps. The patterns are those of the desktop's cosmetic
// pens: dots one pixel on and two off, dashes four on and two off.
bool penCovers(PenStyle style, qint64 k) {
  switch (style) {
    case PenStyle::Dot:
      return k % 3 == 0;
    case PenStyle::Dash:
      return k % 6 < 4;
    default:
      return true;
  }
}

}  // namespace

void ImageCanvas::thinLines(const QVector<QPoint>& points) {
  if (pen.style == PenStyle::Clear) return;
  QVector<QPoint> inked;
  QVector<QPoint> gaps;
  qint64 patternStart = 0;
  for (int i = 1; i < points.size(); ++i) {
    thinLinePixels(points[i - 1], points[i], image_->rect(), [&](QPoint p, qint64 k) {
      (penCovers(pen.style, patternStart + k) ? inked : gaps).append(p);
    });
    patternStart += std::max(std::abs(qint64(points[i].x()) - points[i - 1].x()),
                             std::abs(qint64(points[i].y()) - points[i - 1].y()));
  }
  QPainter p(image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  if (pen.mode == PenMode::NotXor) p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  auto paint = [&p](const QVector<QPoint>& pixels, const QColor& color) {
    if (pixels.isEmpty()) return;
    QPen dotPen(color);
    dotPen.setWidth(0);
    p.setPen(dotPen);
    p.drawPoints(pixels.data(), int(pixels.size()));
  };
  paint(inked, pen.color);
  // The gaps of a dotted or dashed pen take the fill colour while the brush
  // is solid, as the desktop's opaque background mode does.
  if (brush.style == BrushStyle::Solid) paint(gaps, brush.color);
  p.end();
}

void ImageCanvas::line(QPoint from, QPoint to) {
  if (from == to) return;  // a line to its own start draws nothing
  if (pen.width <= 1) {
    thinLines({from, to});
  } else {
    QPainter p(image_);
    preparePainter(p, *this, false);
    p.drawLine(from, to);
    p.end();
  }
  changed();
}

void ImageCanvas::polyline(const QVector<QPoint>& points) {
  if (points.size() < 2) return;
  const QPoint last = points.back();
  if (pen.width <= 1) {
    thinLines(points);
  } else {
    QPainter p(image_);
    preparePainter(p, *this, false);
    p.drawPolyline(points.data(), points.size());
    p.end();
  }
  moveTo(last.x(), last.y());
  changed();
}

void ImageCanvas::polygon(const QVector<QPoint>& points) {
  if (points.size() < 2) return;
  QPainter p(image_);
  preparePainter(p, *this, true);
  p.drawPolygon(points.data(), points.size());
  p.end();
  changed();
}

void ImageCanvas::rectangle(int x1, int y1, int x2, int y2) {
  const QRect box = boxOf(x1, y1, x2, y2);
  if (box.isEmpty()) return;
  QPainter p(image_);
  preparePainter(p, *this, true);
  if (pen.style == PenStyle::Clear) {
    if (brush.style == BrushStyle::Solid) p.fillRect(box, brush.color);
  } else {
    p.drawRect(outlineBox(box));
  }
  p.end();
  changed();
}

void ImageCanvas::fillRect(int x1, int y1, int x2, int y2) {
  const QRect box = boxOf(x1, y1, x2, y2);
  if (box.isEmpty() || brush.style == BrushStyle::Clear) return;
  QPainter p(image_);
  p.fillRect(box, brush.color);
  p.end();
  changed();
}

void ImageCanvas::ellipse(int x1, int y1, int x2, int y2) {
  const QRect box = boxOf(x1, y1, x2, y2);
  if (box.isEmpty()) return;
  QPainter p(image_);
  preparePainter(p, *this, true);
  p.drawEllipse(pen.style == PenStyle::Clear ? box : outlineBox(box));
  p.end();
  changed();
}

void ImageCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const QRect box = boxOf(x1, y1, x2, y2);
  if (box.isEmpty()) return;
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  const double start = std::atan2(-(y3 - cy), x3 - cx) * 180.0 / M_PI;
  const double end = std::atan2(-(y4 - cy), x4 - cx) * 180.0 / M_PI;
  double span = end - start;
  while (span <= 0.0) span += 360.0;
  QPainter p(image_);
  preparePainter(p, *this, false);
  p.drawArc(outlineBox(box), static_cast<int>(std::lround(start * 16)),
            static_cast<int>(std::lround(span * 16)));
  p.end();
  changed();
}

void ImageCanvas::setPixel(int x, int y, const QColor& color) {
  if (!image_->rect().contains(x, y)) return;
  image_->setPixel(x, y, color.rgb());
  changed();
}

void ImageCanvas::textOut(int x, int y, const QString& text) {
  QPainter p(image_);
  const QFont f = font.toQFont();
  p.setFont(f);
  const QFontMetrics fm(f);
  if (brush.style == BrushStyle::Solid)
    p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), brush.color);
  p.setPen(font.color);
  p.drawText(x, y + fm.ascent(), text);
  p.end();
  moveTo(x + fm.horizontalAdvance(text), y);
  changed();
}

void ImageCanvas::textOutRotated(int x, int y, const QString& text, double angleDeg) {
  QPainter p(image_);
  const QFont f = font.toQFont();
  p.setFont(f);
  p.setPen(font.color);
  p.translate(x, y);
  p.rotate(-angleDeg);
  p.drawText(0, QFontMetrics(f).ascent(), text);
  p.end();
  changed();
}

void ImageCanvas::draw(int x, int y, const QImage& image) {
  QPainter p(image_);
  p.drawImage(x, y, image);
  p.end();
  changed();
}

CanvasOp& RecordingCanvas::add(CanvasOp::Kind kind, QVector<QPoint> points) {
  CanvasOp op{kind, std::move(points), {}, 0.0, {}, {}, pen, brush, font};
  ops_.push_back(op);
  return ops_.back();
}

QVector<CanvasOp> RecordingCanvas::opsOf(CanvasOp::Kind kind) const {
  QVector<CanvasOp> out;
  for (const auto& op : ops_)
    if (op.kind == kind) out.push_back(op);
  return out;
}

QStringList RecordingCanvas::texts() const {
  QStringList out;
  for (const auto& op : ops_)
    if (op.kind == CanvasOp::Kind::Text || op.kind == CanvasOp::Kind::RotatedText) out << op.text;
  return out;
}

void RecordingCanvas::line(QPoint from, QPoint to) {
  add(CanvasOp::Kind::Line, {from, to});
}
void RecordingCanvas::polyline(const QVector<QPoint>& points) {
  add(CanvasOp::Kind::Polyline, points);
  if (!points.isEmpty()) moveTo(points.back().x(), points.back().y());
}
void RecordingCanvas::polygon(const QVector<QPoint>& points) {
  add(CanvasOp::Kind::Polygon, points);
}
void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2) {
  add(CanvasOp::Kind::Rectangle, {QPoint(x1, y1), QPoint(x2, y2)});
}
void RecordingCanvas::fillRect(int x1, int y1, int x2, int y2) {
  add(CanvasOp::Kind::FillRect, {QPoint(x1, y1), QPoint(x2, y2)});
}
void RecordingCanvas::ellipse(int x1, int y1, int x2, int y2) {
  add(CanvasOp::Kind::Ellipse, {QPoint(x1, y1), QPoint(x2, y2)});
}
void RecordingCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  add(CanvasOp::Kind::Arc, {QPoint(x1, y1), QPoint(x2, y2), QPoint(x3, y3), QPoint(x4, y4)});
}
void RecordingCanvas::setPixel(int x, int y, const QColor& color) {
  add(CanvasOp::Kind::Pixel, {QPoint(x, y)}).color = color;
}
void RecordingCanvas::textOut(int x, int y, const QString& text) {
  add(CanvasOp::Kind::Text, {QPoint(x, y)}).text = text;
  moveTo(x + textWidth(text), y);
}
void RecordingCanvas::textOutRotated(int x, int y, const QString& text, double angleDeg) {
  auto& op = add(CanvasOp::Kind::RotatedText, {QPoint(x, y)});
  op.text = text;
  op.angle = angleDeg;
}
void RecordingCanvas::draw(int x, int y, const QImage& image) {
  add(CanvasOp::Kind::Image, {QPoint(x, y)}).imageSize = image.size();
}

}  // namespace plat
