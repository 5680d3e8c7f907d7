// Measures whether the glyphs of a text the image canvas turns keep their
// places along the line and their shapes: each glyph's ink is told apart by
// drawing the text one glyph longer at a time. The gap between the ink of
// two neighbours, measured along the line, is compared with the gap between
// their outlines where the layout puts them: a glyph set a pixel nearer its
// neighbour than the layout says runs into it, as "6.25" turned by -53
// degrees once showed its "2" and "5" over each other. The pieces of each
// glyph's ink are counted against the glyph set upright: a thin stroke
// dropped where it covers less than half of each pixel it crosses breaks a
// "6" in two, and a "0" whose stroke breaks reads as an "8" or a "6".
#pragma once

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace turnedtext {

// Where the outline of each glyph of the text begins and ends along its
// line, from the start of the text, as the layout places it.
inline std::vector<std::pair<double, double>> outlineSpans(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  std::vector<std::pair<double, double>> spans;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      const QRectF box = run.rawFont().pathForGlyph(glyphs[i]).boundingRect();
      spans.emplace_back(positions[i].x() + box.left(), positions[i].x() + box.right());
    }
  }
  return spans;
}

// By how much, at most, the gap along the line between the ink of two
// neighbouring glyphs of the text, turned counter-clockwise by angleDeg in
// the canvas font, is narrower than the gap between their outlines; below
// zero when every gap is wider. The text must set one glyph per character.
// The text turned counter-clockwise by angleDeg in white on black, drawn
// one glyph longer at a time: inked(k) holds the first k glyphs, with the
// text's corner at corner().
class Inked {
 public:
  Inked(plat::Font font, const QString& text, double angleDeg, double length)
      : font_(font), text_(text), angle_(angleDeg) {
    font_.color = Qt::white;
    // The turned text and the glyphs standing out of its cell fit around its
    // corner at the middle.
    const int height = QFontMetrics(font_.toQFont()).height();
    reach_ = 2 * (int(std::ceil(length)) + 2 * height + 4);
  }
  QPoint corner() const { return QPoint(reach_ / 2, reach_ / 2); }
  int reach() const { return reach_; }
  QImage operator()(qsizetype glyphs) const {
    QImage image(reach_, reach_, QImage::Format_RGB32);
    image.fill(Qt::black);
    plat::ImageCanvas c(&image);
    c.font = font_;
    c.textOutRotated(corner().x(), corner().y(), text_.left(glyphs), angle_);
    return image;
  }

 private:
  plat::Font font_;
  QString text_;
  double angle_;
  int reach_ = 0;
};

// The shape of a set of pixels as the eye reads it: its pieces (pixels
// touching at a side or a corner joined) and its holes: the pixels of the
// background that the pixels shut off from the background around, joined
// where they touch at a side (a stroke that steps diagonally closes).
struct Shape {
  int pieces = 0, holes = 0;
  bool operator==(const Shape&) const = default;
};

inline Shape shapeOf(const std::vector<QPoint>& pixels) {
  if (pixels.empty()) return {};
  QRect box;
  for (const QPoint& p : pixels) box |= QRect(p, QSize(1, 1));
  box.adjust(-1, -1, 1, 1);
  const int w = box.width(), h = box.height();
  std::vector<int> grid(std::size_t(w) * std::size_t(h), 0);
  for (const QPoint& p : pixels)
    grid[std::size_t((p.y() - box.top()) * w + p.x() - box.left())] = 1;
  std::vector<int> stack;
  // Marks the cells of `value` reached from `start`.
  auto fill = [&](int start, int value, bool corners) {
    grid[std::size_t(start)] = value + 2;
    stack.push_back(start);
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          if ((dx == 0 && dy == 0) || (!corners && dx != 0 && dy != 0)) continue;
          const int u = i % w + dx, v = i / w + dy;
          if (u < 0 || v < 0 || u >= w || v >= h || grid[std::size_t(v * w + u)] != value) continue;
          grid[std::size_t(v * w + u)] = value + 2;
          stack.push_back(v * w + u);
        }
    }
  };
  auto count = [&](int value, bool corners) {
    int n = 0;
    for (int start = 0; start < w * h; ++start)
      if (grid[std::size_t(start)] == value) {
        ++n;
        fill(start, value, corners);
      }
    return n;
  };
  Shape shape;
  shape.pieces = count(1, true);
  fill(0, 0, false);  // the background around; the box's corner is of it
  shape.holes = count(0, false);
  return shape;
}

// The ink of an image drawn in white on black.
inline std::vector<QPoint> inkOf(const QImage& image) {
  std::vector<QPoint> out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(0, 0, 0)) out.emplace_back(x, y);
  return out;
}

// The outlines of the glyphs of the text turned counter-clockwise by
// angleDeg about the top-left corner of its cell, where the layout puts
// them, as polygons in pixels from that corner.
inline std::vector<QList<QPolygonF>> turnedOutlines(const QFont& font, const QString& text,
                                                    double angleDeg) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const int ascent = QFontMetrics(font).ascent();
  std::vector<QList<QPolygonF>> out;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      QPainterPath path = run.rawFont().pathForGlyph(glyphs[i]);
      path.translate(positions[i].x(), ascent);
      out.push_back(path.toSubpathPolygons(QTransform().rotate(-angleDeg)));
    }
  }
  return out;
}

// How far a point lies from a glyph's outline: 0 inside it.
inline double distanceTo(const QList<QPolygonF>& outline, QPointF p) {
  int winding = 0;
  double nearest = HUGE_VAL;
  for (const QPolygonF& poly : outline)
    for (qsizetype i = 0; i < poly.size(); ++i) {
      const QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
      if ((a.y() <= p.y()) != (b.y() <= p.y())) {
        const double x = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        if (x > p.x()) winding += b.y() > a.y() ? 1 : -1;
      }
      const QPointF d = b - a;
      const double len2 = QPointF::dotProduct(d, d);
      const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0;
      const QPointF q = a + t * d - p;
      nearest = std::min(nearest, std::hypot(q.x(), q.y()));
    }
  return winding != 0 ? 0 : nearest;
}

// How the text turned by angleDeg comes out: the shape of each glyph's
// ink, each pixel going to the glyph whose outline lies nearest, and the
// pieces of the whole text. Where each glyph is whole and stands apart from
// its neighbours, each glyph has the shape it has set upright alone, and the
// text as many pieces as its glyphs together.
// Also by how much each glyph's ink falls short of its outline's length
// along the line and height across it, measured between pixel centres: a
// minus sign set as a single pixel reads as a point.
struct Pieces {
  std::vector<Shape> glyphs;
  std::vector<double> shortOfOutline;
  int text = 0;
};

// The ink of the whole text, each pixel given to the glyph whose outline
// lies nearest its centre: the pixels of a glyph depend on its neighbours,
// which it must not touch, so that the text is not drawn a glyph at a time.
inline std::vector<std::vector<QPoint>> inkOfGlyphs(const plat::Font& font, const QString& text,
                                                    double angleDeg, const Inked& inked) {
  const auto outlines = turnedOutlines(font.toQFont(), text, angleDeg);
  std::vector<std::vector<QPoint>> ofGlyph(outlines.size());
  if (outlines.empty()) return ofGlyph;
  for (const QPoint& p : inkOf(inked(text.size()))) {
    const QPointF centre = QPointF(p) + QPointF(0.5, 0.5) - QPointF(inked.corner());
    std::size_t best = 0;
    double bestDistance = HUGE_VAL;
    for (std::size_t g = 0; g < outlines.size(); ++g) {
      const double d = distanceTo(outlines[g], centre);
      if (d < bestDistance) bestDistance = d, best = g;
    }
    ofGlyph[best].push_back(p);
  }
  return ofGlyph;
}

inline Pieces piecesOf(const plat::Font& font, const QString& text, double angleDeg) {
  const auto spans = outlineSpans(font.toQFont(), text);
  const Inked inked(font, text, angleDeg, spans.empty() ? 0 : spans.back().second);
  const auto outlines = turnedOutlines(font.toQFont(), text, angleDeg);
  const double a = angleDeg * std::numbers::pi / 180;
  const QPointF directions[] = {{std::cos(a), -std::sin(a)}, {std::sin(a), std::cos(a)}};
  Pieces out;
  const auto ofGlyph = inkOfGlyphs(font, text, angleDeg, inked);
  for (std::size_t g = 0; g < ofGlyph.size(); ++g) {
    out.glyphs.push_back(shapeOf(ofGlyph[g]));
    double shortfall = -HUGE_VAL;
    for (const QPointF& u : directions) {
      double lo = HUGE_VAL, hi = -HUGE_VAL, inkLo = HUGE_VAL, inkHi = -HUGE_VAL;
      for (const QPolygonF& contour : outlines[g])
        for (const QPointF& q : contour) {
          lo = std::min(lo, QPointF::dotProduct(q, u));
          hi = std::max(hi, QPointF::dotProduct(q, u));
        }
      for (const QPoint& p : ofGlyph[g]) {
        const double at =
            QPointF::dotProduct(QPointF(p) + QPointF(0.5, 0.5) - QPointF(inked.corner()), u);
        inkLo = std::min(inkLo, at);
        inkHi = std::max(inkHi, at);
      }
      shortfall = std::max(shortfall, (hi - lo) - (inkHi - inkLo));
    }
    out.shortOfOutline.push_back(shortfall);
  }
  out.text = shapeOf(inkOf(inked(text.size()))).pieces;
  return out;
}

// The shape of a glyph set upright, alone.
inline Shape uprightShape(const plat::Font& font, QChar glyph) {
  return shapeOf(inkOf(Inked(font, QString(glyph), 0, 0)(1)));
}

inline double gapShortfall(plat::Font font, const QString& text, double angleDeg) {
  const auto spans = outlineSpans(font.toQFont(), text);
  if (spans.size() != size_t(text.size())) return HUGE_VAL;
  const Inked inked(font, text, angleDeg, spans.empty() ? 0 : spans.back().second);
  const auto ofGlyph = inkOfGlyphs(font, text, angleDeg, inked);
  const QPoint corner = inked.corner();
  const double a = angleDeg * std::numbers::pi / 180;
  const double ux = std::cos(a), uy = -std::sin(a);  // along the line, on the screen
  double shortfall = -HUGE_VAL;
  double lastEnd = 0;  // where the ink of the last glyph with ink ends
  qsizetype last = -1;
  for (qsizetype k = 0; k < text.size(); ++k) {
    double begin = HUGE_VAL, end = -HUGE_VAL;
    for (const QPoint& p : ofGlyph[size_t(k)]) {
      const double u = (p.x() + 0.5 - corner.x()) * ux + (p.y() + 0.5 - corner.y()) * uy;
      begin = std::min(begin, u);
      end = std::max(end, u);
    }
    if (end >= begin) {
      if (last >= 0) {
        const double drawn = begin - lastEnd;
        const double laidOut = spans[k].first - spans[last].second;
        shortfall = std::max(shortfall, laidOut - drawn);
      }
      lastEnd = end;
      last = k;
    }
  }
  return shortfall;
}

}  // namespace turnedtext
