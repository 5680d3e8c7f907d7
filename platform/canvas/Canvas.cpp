#include "platform/canvas/Canvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <optional>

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

struct Canvas::FontCache {
  Font face;  // the font the cache was made for; its colour plays no part
  QFont font;
  std::optional<QFontMetrics> metrics;
};

namespace {
bool sameFace(const Font& a, const Font& b) {
  return a.name == b.name && a.size == b.size && a.height == b.height && a.bold == b.bold &&
         a.italic == b.italic;
}
}  // namespace

const Canvas::FontCache& Canvas::fontCache() const {
  if (!fontCache_ || !sameFace(fontCache_->face, font)) {
    auto cache = std::make_shared<FontCache>();
    cache->face = font;
    cache->font = font.toQFont();
    cache->metrics.emplace(cache->font);
    fontCache_ = std::move(cache);
  }
  return *fontCache_;
}

int Canvas::textWidth(const QString& text) const {
  return fontCache().metrics->horizontalAdvance(text);
}

int Canvas::textHeight(const QString&) const {
  return fontCache().metrics->height();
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

// The pixels of a thin line as the Windows desktop sets them: from the start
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

// The pixels of the thin segments of a polyline, each paired with its index
// along the whole polyline, so that the pen's dots and dashes run on from one
// segment into the next.
template <typename Visit>
void thinPolylinePixels(const QPoint* points, int count, const QRect& bounds, Visit visit) {
  qint64 patternStart = 0;
  for (int i = 1; i < count; ++i) {
    thinLinePixels(points[i - 1], points[i], bounds,
                   [&](QPoint p, qint64 k) { visit(p, patternStart + k); });
    patternStart += std::max(std::abs(qint64(points[i].x()) - points[i - 1].x()),
                             std::abs(qint64(points[i].y()) - points[i - 1].y()));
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

// The painter of every call that is not drawn pixel by pixel, limited to the
// clip.
void ImageCanvas::begin(QPainter& p) const {
  if (!clip_.isNull()) p.setClipRect(clip_);
}

QRect ImageCanvas::bounds() const {
  return clip_.isNull() ? image_->rect() : image_->rect() & clip_;
}

bool ImageCanvas::directPixels() const {
  if (painterOnly || pen.mode != PenMode::Copy) return false;
  switch (image_->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      return true;
    default:
      return false;
  }
}

namespace {

// An opaque colour as a 32-bit pixel; painting it by plain copy writes it
// as it is in all three formats of the direct paths.
bool opaquePixel(const QColor& color, QRgb& pixel) {
  if (!color.isValid() || color.alpha() != 255) return false;
  pixel = color.rgb();
  return true;
}

}  // namespace

bool ImageCanvas::thinLinesDirect(const QPoint* points, int count) {
  if (!directPixels()) return false;
  QRgb ink = 0, gap = 0;
  if (!opaquePixel(pen.color, ink)) return false;
  const bool styled = pen.style == PenStyle::Dot || pen.style == PenStyle::Dash;
  const bool withGaps = styled && brush.style == BrushStyle::Solid;
  if (withGaps && !opaquePixel(brush.color, gap)) return false;
  const QRect b = bounds();
  if (b.isEmpty()) return true;
  uchar* const bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  // As the painter does it: first every inked pixel, then every gap, so that
  // where a polyline crosses itself a gap covers the ink under it.
  for (int pass = 0; pass < (withGaps ? 2 : 1); ++pass) {
    const bool inked = pass == 0;
    const QRgb value = inked ? ink : gap;
    thinPolylinePixels(points, count, b, [&](QPoint p, qint64 k) {
      if (styled && penCovers(pen.style, k) != inked) return;
      reinterpret_cast<QRgb*>(bits + p.y() * stride)[p.x()] = value;
    });
  }
  return true;
}

void ImageCanvas::thinLines(const QPoint* points, int count) {
  if (pen.style == PenStyle::Clear) return;
  if (thinLinesDirect(points, count)) return;
  QVector<QPoint> inked;
  QVector<QPoint> gaps;
  thinPolylinePixels(points, count, bounds(), [&](QPoint p, qint64 k) {
    (penCovers(pen.style, k) ? inked : gaps).append(p);
  });
  QPainter p(image_);
  begin(p);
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
    const QPoint ends[2] = {from, to};
    thinLines(ends, 2);
  } else if (clip_.isNull()) {
    QPainter p(image_);
    preparePainter(p, *this, false);
    p.drawLine(from, to);
    p.end();
  } else {
    // The painter cuts a wide line at its clip before stroking it, which
    // moves its pixels: the whole line is drawn on a copy of the part of
    // the image it reaches, and only the clipped part is taken back. The
    // copy ends where the image ends, so the line is cut there as it is
    // without a clip.
    const int reach = pen.width + 2;
    const QRect area =
        QRect(from, to).normalized().adjusted(-reach, -reach, reach, reach) & image_->rect();
    const QRect back = area & clip_;
    if (!back.isEmpty()) {
      QImage part = image_->copy(area);
      QPainter p(&part);
      p.translate(-area.topLeft());
      preparePainter(p, *this, false);
      p.drawLine(from, to);
      p.end();
      QPainter q(image_);
      q.setCompositionMode(QPainter::CompositionMode_Source);
      q.drawImage(back.topLeft(), part, back.translated(-area.topLeft()));
      q.end();
    }
  }
  changed();
}

void ImageCanvas::polyline(const QVector<QPoint>& points) {
  if (points.size() < 2) return;
  const QPoint last = points.back();
  if (pen.width <= 1) {
    thinLines(points.data(), int(points.size()));
  } else {
    QPainter p(image_);
    begin(p);
    preparePainter(p, *this, false);
    p.drawPolyline(points.data(), points.size());
    p.end();
  }
  moveTo(last.x(), last.y());
  changed();
}

// Whether a call whose pixels all lie within `reach` (widened by the pen)
// can touch the image within the clip: a call far from it is not handed to
// the painter at all.
bool ImageCanvas::reaches(const QRect& reach) const {
  const int m = std::max(pen.width, 1) + 2;
  return reach.adjusted(-m, -m, m, m).intersects(bounds());
}

void ImageCanvas::polygon(const QVector<QPoint>& points) {
  if (points.size() < 2) return;
  if (!reaches(QPolygon(points).boundingRect())) {
    changed();
    return;
  }
  QPainter p(image_);
  begin(p);
  preparePainter(p, *this, true);
  p.drawPolygon(points.data(), points.size());
  p.end();
  changed();
}

void ImageCanvas::rectangle(int x1, int y1, int x2, int y2) {
  const QRect box = boxOf(x1, y1, x2, y2);
  if (box.isEmpty()) return;
  if (!reaches(box)) {
    changed();
    return;
  }
  QPainter p(image_);
  begin(p);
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
  begin(p);
  p.fillRect(box, brush.color);
  p.end();
  changed();
}

namespace {

// The pixels the painter sets for an ellipse in a box of a given size, as
// offsets from the box's top-left corner: those of the outline and those of
// the fill. A box moved by whole pixels gets the same pixels moved alike.
struct EllipsePattern {
  bool valid = false;
  QVector<QPoint> outline;
  QVector<QPoint> fill;
};

const EllipsePattern& ellipsePattern(QSize size, bool withPen, bool withBrush) {
  thread_local QHash<quint64, EllipsePattern> cache;
  const quint64 key = (quint64(size.width()) << 32) | (quint64(size.height()) << 2) |
                      (withPen ? 2u : 0u) | (withBrush ? 1u : 0u);
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  // Drawn once by the painter, with the pen and the fill in two colours that
  // tell them apart, at a margin inside a transparent image.
  const int margin = 4;
  QImage scratch(size.width() + 2 * margin, size.height() + 2 * margin,
                 QImage::Format_ARGB32_Premultiplied);
  scratch.fill(Qt::transparent);
  const QRgb penMark = qRgb(255, 0, 0), fillMark = qRgb(0, 0, 255);
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (withPen) {
      QPen qp{QColor(penMark)};
      qp.setWidth(0);
      qp.setCapStyle(Qt::FlatCap);
      qp.setJoinStyle(Qt::MiterJoin);
      p.setPen(qp);
    } else {
      p.setPen(Qt::NoPen);
    }
    if (withBrush)
      p.setBrush(QColor(fillMark));
    else
      p.setBrush(Qt::NoBrush);
    const QRect box(QPoint(margin, margin), size);
    p.drawEllipse(withPen ? outlineBox(box) : box);
  }
  EllipsePattern pattern;
  pattern.valid = true;
  for (int y = 0; y < scratch.height(); ++y)
    for (int x = 0; x < scratch.width(); ++x) {
      const QRgb v = scratch.pixel(x, y);
      const QPoint offset(x - margin, y - margin);
      if (v == penMark)
        pattern.outline.append(offset);
      else if (v == fillMark)
        pattern.fill.append(offset);
      else if (qAlpha(v) != 0)
        pattern.valid = false;  // blended: left to the painter
    }
  return *cache.insert(key, pattern);
}

}  // namespace

bool ImageCanvas::ellipseDirect(const QRect& box) {
  const int kLargest = 32;  // node dots and hinge marks are 4 pixels wide
  if (!directPixels() || pen.width > 1 || box.width() > kLargest || box.height() > kLargest)
    return false;
  const bool withPen = pen.style == PenStyle::Solid;
  const bool withBrush = brush.style == BrushStyle::Solid;
  if (!withPen && pen.style != PenStyle::Clear) return false;
  QRgb outline = 0, fill = 0;
  if (withPen && !opaquePixel(pen.color, outline)) return false;
  if (withBrush && !opaquePixel(brush.color, fill)) return false;
  const EllipsePattern& pattern = ellipsePattern(box.size(), withPen, withBrush);
  if (!pattern.valid) return false;
  const QRect b = bounds();
  if (!b.intersects(box.adjusted(-4, -4, 4, 4))) return true;
  uchar* const bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  auto put = [&](const QVector<QPoint>& offsets, QRgb value) {
    for (const QPoint& o : offsets) {
      const QPoint p = box.topLeft() + o;
      if (b.contains(p)) reinterpret_cast<QRgb*>(bits + p.y() * stride)[p.x()] = value;
    }
  };
  put(pattern.fill, fill);
  put(pattern.outline, outline);
  return true;
}

void ImageCanvas::ellipse(int x1, int y1, int x2, int y2) {
  const QRect box = boxOf(x1, y1, x2, y2);
  if (box.isEmpty()) return;
  if (!reaches(box) || ellipseDirect(box)) {
    changed();
    return;
  }
  QPainter p(image_);
  begin(p);
  preparePainter(p, *this, true);
  p.drawEllipse(pen.style == PenStyle::Clear ? box : outlineBox(box));
  p.end();
  changed();
}

void ImageCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const QRect box = boxOf(x1, y1, x2, y2);
  if (box.isEmpty()) return;
  if (!reaches(box)) {
    changed();
    return;
  }
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  const double start = std::atan2(-(y3 - cy), x3 - cx) * 180.0 / M_PI;
  const double end = std::atan2(-(y4 - cy), x4 - cx) * 180.0 / M_PI;
  double span = end - start;
  while (span <= 0.0) span += 360.0;
  QPainter p(image_);
  begin(p);
  preparePainter(p, *this, false);
  p.drawArc(outlineBox(box), static_cast<int>(std::lround(start * 16)),
            static_cast<int>(std::lround(span * 16)));
  p.end();
  changed();
}

void ImageCanvas::setPixel(int x, int y, const QColor& color) {
  if (!bounds().contains(x, y)) return;
  image_->setPixel(x, y, color.rgb());
  changed();
}

void ImageCanvas::textOut(int x, int y, const QString& text) {
  const FontCache& cached = fontCache();
  const QFontMetrics& fm = *cached.metrics;
  const int width = fm.horizontalAdvance(text);
  // Glyphs may stand out of their cell by a few pixels.
  const int slack = fm.height();
  if (!QRect(x - slack, y - slack, width + 2 * slack, 3 * slack).intersects(bounds())) {
    moveTo(x + width, y);
    changed();
    return;
  }
  QPainter p(image_);
  begin(p);
  const QFont& f = cached.font;
  p.setFont(f);
  if (brush.style == BrushStyle::Solid) p.fillRect(QRect(x, y, width, fm.height()), brush.color);
  p.setPen(font.color);
  p.drawText(x, y + fm.ascent(), text);
  p.end();
  moveTo(x + width, y);
  changed();
}

void ImageCanvas::textOutRotated(int x, int y, const QString& text, double angleDeg) {
  const FontCache& cached = fontCache();
  QPainter p(image_);
  begin(p);
  p.setFont(cached.font);
  p.setPen(font.color);
  p.translate(x, y);
  p.rotate(-angleDeg);
  p.drawText(0, cached.metrics->ascent(), text);
  p.end();
  changed();
}

void ImageCanvas::draw(int x, int y, const QImage& image) {
  QPainter p(image_);
  begin(p);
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
