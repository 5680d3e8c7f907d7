// Measures whether the glyphs of a text the image canvas turns keep their
// places along the line: each glyph's ink is told apart by drawing the text
// one glyph longer at a time, and the gap between the ink of two neighbours,
// measured along the line, is compared with the gap between their outlines
// where the layout puts them. A glyph set a pixel nearer its neighbour than
// the layout says runs into it, as "6.25" turned by -53 degrees once showed
// its "2" and "5" over each other.
#pragma once

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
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
inline double gapShortfall(plat::Font font, const QString& text, double angleDeg) {
  const auto spans = outlineSpans(font.toQFont(), text);
  if (spans.size() != size_t(text.size())) return HUGE_VAL;
  font.color = Qt::white;
  // The turned text and the glyphs standing out of its cell fit around its
  // corner at the middle.
  const int height = QFontMetrics(font.toQFont()).height();
  const int reach = 2 * (int(std::ceil(spans.empty() ? 0 : spans.back().second)) + 2 * height + 4);
  const QPoint corner(reach / 2, reach / 2);
  const double a = angleDeg * std::numbers::pi / 180;
  const double ux = std::cos(a), uy = -std::sin(a);  // along the line, on the screen
  auto inked = [&](qsizetype glyphs) {
    QImage image(reach, reach, QImage::Format_RGB32);
    image.fill(Qt::black);
    plat::ImageCanvas c(&image);
    c.font = font;
    c.textOutRotated(corner.x(), corner.y(), text.left(glyphs), angleDeg);
    return image;
  };
  double shortfall = -HUGE_VAL;
  QImage before = inked(0);
  double lastEnd = 0;  // where the ink of the last glyph with ink ends
  qsizetype last = -1;
  for (qsizetype k = 0; k < text.size(); ++k) {
    const QImage after = inked(k + 1);
    double begin = HUGE_VAL, end = -HUGE_VAL;
    for (int y = 0; y < reach; ++y) {
      const QRgb* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
      const QRgb* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
      for (int x = 0; x < reach; ++x) {
        if (is[x] == was[x]) continue;
        const double u = (x + 0.5 - corner.x()) * ux + (y + 0.5 - corner.y()) * uy;
        begin = std::min(begin, u);
        end = std::max(end, u);
      }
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
    before = after;
  }
  return shortfall;
}

}  // namespace turnedtext
