#include "platform/canvas/Canvas.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegion>
#include <QTextLayout>
#include <QThread>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/core/Numbers.h"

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

int limitedPixel(double v) {
  return Round(std::clamp(v, -1e9, 1e9));
}

void Canvas::lineTo(int x, int y) {
  line(penPos_, QPoint(x, y));
  penPos_ = QPoint(x, y);
}

namespace detail {

// The pixels a text set in black on the transparent `scratch` covers,
// moved by `offset`, sorted; false when one is blended (an antialiased
// font) or, with `edgeIsOpen`, lies on the scratch's edge, beyond which the
// text may go on.
static bool solidPixels(const QImage& scratch, QPoint offset, bool edgeIsOpen,
                        QVector<QPoint>& out) {
  out.clear();
  const int w = scratch.width(), h = scratch.height();
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const int a = qAlpha(row[x]);
      if (a == 0) continue;
      if (a != 255 || (edgeIsOpen && (x == 0 || y == 0 || x == w - 1 || y == h - 1))) return false;
      out.append(QPoint(x, y) + offset);
    }
  }
  return true;
}

// The printable ASCII characters of one font as the painter sets them
// without antialiasing: the pixels and advance of each, drawn alone from
// its cell's top-left corner, and which pairs of them stand side by side
// exactly as drawn alone (no kerning, no ligature). A text made of such
// characters is measured and set from them without being laid out again,
// which is most of the cost of the thousands of numbers on a drawing.
class GlyphTable {
 public:
  explicit GlyphTable(const QFont& font) : font_(font), metrics_(font) {
    std::fill(std::begin(pairs_), std::end(pairs_), kUnknown);
  }

  // The width of the text when it can be set from single characters; -1
  // when it must be laid out.
  int width(const QString& text) {
    int w = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const Glyph* g = glyph(text[i]);
      if (!g || (i > 0 && !pairFits(text[i - 1].unicode(), text[i].unicode()))) return -1;
      w += g->advance;
    }
    return w;
  }

  // How far beyond its cell a pixel of a glyph may lie.
  int reach() const { return metrics_.height() + 2; }

  // Calls put(offset) with every pixel the painter sets for the text, from
  // its top-left corner, all within reach() of its cell. Only for a text
  // whose width() is not -1.
  template <typename Put>
  void pixels(const QString& text, Put put) {
    int x = 0;
    for (const QChar ch : text) {
      const Glyph& g = *glyph(ch);
      for (const QPoint& p : g.pixels) put(QPoint(p.x() + x, p.y()));
      x += g.advance;
    }
  }

 private:
  static constexpr int kFirst = 0x20, kCount = 0x7f - 0x20;
  static constexpr signed char kUnknown = -1;
  struct Glyph {
    bool known = false, valid = false;
    int advance = 0;
    QVector<QPoint> pixels;  // sorted by row, then column
  };

  // The pixels the painter sets for a text, from its top-left corner,
  // sorted; false when some pixel is blended (an antialiased font).
  bool render(const QString& text, int width, QVector<QPoint>& out) const {
    const int m = reach();  // glyphs may stand out of their cell
    QImage scratch(width + 2 * m, metrics_.height() + 2 * m, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter p(&scratch);
    p.setFont(font_);
    p.setPen(QColor(0, 0, 0));
    p.drawText(m, m + metrics_.ascent(), text);
    p.end();
    return solidPixels(scratch, QPoint(-m, -m), false, out);
  }

  // A whole number of pixels wide, as laid out alone.
  static bool wholeAdvance(qreal advance, int& out) {
    out = qRound(advance);
    return advance == out;
  }

  const Glyph* glyph(QChar ch) {
    const int i = ch.unicode() - kFirst;
    if (i < 0 || i >= kCount) return nullptr;
    Glyph& g = glyphs_[i];
    if (!g.known) {
      g.known = true;
      const QString text(ch);
      g.valid = wholeAdvance(QFontMetricsF(font_).horizontalAdvance(text), g.advance) &&
                g.advance == metrics_.horizontalAdvance(text) && render(text, g.advance, g.pixels);
    }
    return g.valid ? &g : nullptr;
  }

  // Whether b drawn right after a lands where it lands alone, one advance
  // of a further on: the pair is laid out and drawn once and compared.
  bool pairFits(char16_t a, char16_t b) {
    signed char& known = pairs_[(a - kFirst) * kCount + (b - kFirst)];
    if (known == kUnknown) {
      const Glyph& ga = glyphs_[a - kFirst];
      const Glyph& gb = glyphs_[b - kFirst];
      const QString pair = QString(QChar(a)) + QChar(b);
      int advance = 0;
      QVector<QPoint> drawn;
      bool fits = wholeAdvance(QFontMetricsF(font_).horizontalAdvance(pair), advance) &&
                  advance == ga.advance + gb.advance && render(pair, advance, drawn);
      if (fits) {
        QVector<QPoint> both = ga.pixels;
        for (const QPoint& p : gb.pixels) both.append(QPoint(p.x() + ga.advance, p.y()));
        auto byRow = [](QPoint u, QPoint v) {
          return u.y() != v.y() ? u.y() < v.y() : u.x() < v.x();
        };
        std::sort(both.begin(), both.end(), byRow);
        both.erase(std::unique(both.begin(), both.end()), both.end());
        fits = both == drawn;
      }
      known = fits ? 1 : 0;
    }
    return known == 1;
  }

  QFont font_;
  QFontMetrics metrics_;
  Glyph glyphs_[kCount];
  signed char pairs_[kCount * kCount];
};

// Whether a text turned by angleDeg stands on a pixel row or column: its
// glyphs then lie at whole pixels, and the painter may set them itself.
bool quarterTurn(double angleDeg) {
  const double quarters = angleDeg / 90;
  return quarters == std::floor(quarters) && std::abs(quarters) < 1e9;
}

// Turns counter-clockwise by angleDeg about the origin; a quarter turn
// exactly, so that a glyph at a whole pixel stays at one.
QTransform turnOf(double angleDeg) {
  if (!quarterTurn(angleDeg)) return QTransform().rotate(-angleDeg);
  static const int cosines[] = {1, 0, -1, 0};
  const int k = (int(std::fmod(angleDeg / 90, 4.0)) + 4) % 4;
  const int c = cosines[k], s = cosines[(k + 3) % 4];
  return QTransform(c, -s, s, c, 0, 0);
}

bool byRow(QPoint u, QPoint v) {
  return u.y() != v.y() ? u.y() < v.y() : u.x() < v.x();
}

// The pixels of the shape, and apart those set by dropout control alone
// (their centres lie outside the shape); both sorted by row.
struct Filled {
  QVector<QPoint> pixels;
  QVector<QPoint> dropouts;
};

// The pixels of a shape whose outline is given as closed polygons, filled
// by the nonzero rule with dropout control: a pixel is set where its centre
// lies inside the shape, and where a row's or a column's line through the
// pixel centres crosses the shape between two centres, the pixel in the
// middle of that crossing is set as well. So a stroke thinner than a pixel,
// or one that passes between the centres of the pixels it runs through, is
// drawn unbroken instead of in dots.
Filled filledWithDropouts(const QList<QPolygonF>& outline) {
  struct Crossing {
    double at;
    int winding;
  };
  // Crossings of the lines through the pixel centres of one direction with
  // the outline, line by line; `across` picks the coordinate the lines run
  // across, `along` the one they run along.
  auto crossings = [&](auto across, auto along, int& first) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (const QPolygonF& poly : outline)
      for (const QPointF& q : poly) {
        lo = std::min(lo, across(q));
        hi = std::max(hi, across(q));
      }
    std::vector<std::vector<Crossing>> lines;
    if (!(lo <= hi)) return lines;
    first = int(std::floor(lo - 0.5));
    lines.resize(std::size_t(int(std::ceil(hi - 0.5)) - first + 1));
    for (const QPolygonF& poly : outline) {
      const qsizetype n = poly.size();
      for (qsizetype i = 0; i < n; ++i) {
        const QPointF& a = poly[i];
        const QPointF& b = poly[(i + 1) % n];
        const double a0 = across(a), b0 = across(b);
        if (a0 == b0) continue;
        const double low = std::min(a0, b0), high = std::max(a0, b0);
        // The lines at centre + 0.5 with low <= centre < high.
        for (int k = int(std::ceil(low - 0.5)); k + 0.5 < high; ++k) {
          const double c = k + 0.5;
          const double t = (c - a0) / (b0 - a0);
          lines[std::size_t(k - first)].push_back(
              {along(a) + t * (along(b) - along(a)), b0 > a0 ? 1 : -1});
        }
      }
    }
    return lines;
  };
  Filled out;
  // Spans of each line where the winding is not zero, as [begin, end).
  auto spans = [](std::vector<Crossing>& line, auto visit) {
    std::sort(line.begin(), line.end(),
              [](const Crossing& u, const Crossing& v) { return u.at < v.at; });
    int winding = 0;
    double begin = 0;
    for (const Crossing& c : line) {
      const int was = winding;
      winding += c.winding;
      if (was == 0 && winding != 0) begin = c.at;
      if (was != 0 && winding == 0) visit(begin, c.at);
    }
  };
  // The pixels whose centres lie in [begin, end), or the one in the middle
  // when no centre does.
  auto pixelRange = [](double begin, double end, int& from, int& to) {
    from = int(std::ceil(begin - 0.5));
    to = int(std::ceil(end - 0.5)) - 1;
    if (from <= to) return false;
    from = to = int(std::floor((begin + end) / 2));
    return true;
  };
  int firstRow = 0, firstColumn = 0;
  auto rows = crossings([](const QPointF& q) { return q.y(); },
                        [](const QPointF& q) { return q.x(); }, firstRow);
  for (std::size_t r = 0; r < rows.size(); ++r)
    spans(rows[r], [&](double begin, double end) {
      int from = 0, to = 0;
      const bool dropout = pixelRange(begin, end, from, to);
      for (int x = from; x <= to; ++x) out.pixels.append(QPoint(x, firstRow + int(r)));
      if (dropout) out.dropouts.append(QPoint(from, firstRow + int(r)));
    });
  auto columns = crossings([](const QPointF& q) { return q.x(); },
                           [](const QPointF& q) { return q.y(); }, firstColumn);
  for (std::size_t col = 0; col < columns.size(); ++col)
    spans(columns[col], [&](double begin, double end) {
      int from = 0, to = 0;
      // The centres inside are the rows' already.
      if (!pixelRange(begin, end, from, to)) return;
      out.pixels.append(QPoint(firstColumn + int(col), from));
      out.dropouts.append(QPoint(firstColumn + int(col), from));
    });
  for (QVector<QPoint>* set : {&out.pixels, &out.dropouts}) {
    std::sort(set->begin(), set->end(), byRow);
    set->erase(std::unique(set->begin(), set->end()), set->end());
  }
  return out;
}

// The shape of a glyph's pixels as the eye reads it: its pieces (pixels
// touching at a side or a corner joined) and its holes (background pixels
// touching at a side joined, apart from the background around).
struct Topology {
  int pieces = 0, holes = 0;
  bool operator==(const Topology&) const = default;
};

Topology topologyOf(const QVector<QPoint>& pixels) {
  if (pixels.isEmpty()) return {};
  QRect box;
  for (const QPoint& p : pixels) box |= QRect(p, QSize(1, 1));
  box.adjust(-1, -1, 1, 1);
  const int w = box.width(), h = box.height();
  std::vector<signed char> grid(std::size_t(w) * h, 0);
  for (const QPoint& p : pixels)
    grid[std::size_t(p.y() - box.top()) * w + (p.x() - box.left())] = 1;
  // Labels each unlabelled cell of `value` with its piece, `corners` telling
  // whether pixels touching at a corner join.
  auto count = [&](signed char value, bool corners) {
    int n = 0;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
      if (grid[std::size_t(start)] != value) continue;
      ++n;
      grid[std::size_t(start)] = static_cast<signed char>(value + 2);
      stack.push_back(start);
      while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % w, y = i / w;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            if ((dx == 0 && dy == 0) || (!corners && dx != 0 && dy != 0)) continue;
            const int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= w || v >= h) continue;
            const int j = v * w + u;
            if (grid[std::size_t(j)] != value) continue;
            grid[std::size_t(j)] = static_cast<signed char>(value + 2);
            stack.push_back(j);
          }
      }
    }
    return n;
  };
  Topology t;
  t.pieces = count(1, true);
  t.holes = count(0, false) - 1;  // the background around is one
  return t;
}

// How many times a contour winds about a point.
int windingAbout(const QPolygonF& contour, QPointF p) {
  int winding = 0;
  const qsizetype n = contour.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& a = contour[i];
    const QPointF& b = contour[(i + 1) % n];
    if ((a.y() <= p.y()) == (b.y() <= p.y())) continue;
    const double x = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
    if (x > p.x()) winding += b.y() > a.y() ? 1 : -1;
  }
  return winding;
}

// Fills the holes of a glyph's pixels that its outline does not have. Where
// two strokes meet at a sharp angle, the pixels set by dropout control along
// both may close off the narrow wedge between them, and a "6" with a second
// hole reads as an "8". A hole is the outline's own when the centre of one
// of its pixels lies inside a contour and yet outside the glyph.
void fillStrayHoles(Filled& glyph, const QList<QPolygonF>& outline) {
  if (glyph.pixels.isEmpty()) return;
  QRect box;
  for (const QPoint& p : glyph.pixels) box |= QRect(p, QSize(1, 1));
  box.adjust(-1, -1, 1, 1);
  const int w = box.width(), h = box.height();
  std::vector<int> grid(std::size_t(w) * h, 0);  // 0 background, -1 ink, else its hole
  for (const QPoint& p : glyph.pixels)
    grid[std::size_t(p.y() - box.top()) * w + (p.x() - box.left())] = -1;
  int holes = 0;
  std::vector<int> stack;
  QVector<QPoint> added;
  for (int start = 0; start < w * h; ++start) {
    if (grid[std::size_t(start)] != 0) continue;
    const int label = ++holes;
    QVector<QPoint> cells;
    bool open = false, own = false;
    grid[std::size_t(start)] = label;
    stack.push_back(start);
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      const int x = i % w, y = i / w;
      open = open || x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const QPoint cell(box.left() + x, box.top() + y);
      cells.append(cell);
      if (!open && !own) {
        const QPointF centre = QPointF(cell) + QPointF(0.5, 0.5);
        int total = 0;
        bool inContour = false;
        for (const QPolygonF& contour : outline) {
          const int wn = windingAbout(contour, centre);
          total += wn;
          inContour = inContour || wn != 0;
        }
        own = inContour && total == 0;
      }
      const int next[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& d : next) {
        const int u = x + d[0], v = y + d[1];
        if (u < 0 || v < 0 || u >= w || v >= h || grid[std::size_t(v * w + u)] != 0) continue;
        grid[std::size_t(v * w + u)] = label;
        stack.push_back(v * w + u);
      }
    }
    if (!open && !own) added += cells;
  }
  if (added.isEmpty()) return;
  for (QVector<QPoint>* set : {&glyph.pixels, &glyph.dropouts}) {
    *set += added;
    std::sort(set->begin(), set->end(), byRow);
    set->erase(std::unique(set->begin(), set->end()), set->end());
  }
}

// Takes off the pixels set by dropout control at the ends of strokes that
// reach out beyond the glyph's own ends along the line, towards its
// neighbours (their centres further than a fifth of a pixel beyond its
// outline), as long as the glyph keeps its shape without them. `along`
// gives a point's place along the line.
template <typename Along>
void dropStubs(Filled& glyph, const QList<QPolygonF>& outline, Along along) {
  double begin = HUGE_VAL, end = -HUGE_VAL;
  for (const QPolygonF& contour : outline)
    for (const QPointF& q : contour) {
      begin = std::min(begin, along(q));
      end = std::max(end, along(q));
    }
  const double reach = 0.2;
  const Topology shape = topologyOf(glyph.pixels);
  for (const QPoint& p : glyph.dropouts) {
    const double place = along(QPointF(p) + QPointF(0.5, 0.5));
    if (place >= begin - reach && place <= end + reach) continue;
    const auto at = std::lower_bound(glyph.pixels.cbegin(), glyph.pixels.cend(), p, byRow);
    if (at == glyph.pixels.cend() || *at != p) continue;
    QVector<QPoint> without = glyph.pixels;
    without.remove(at - glyph.pixels.cbegin());
    if (!without.isEmpty() && topologyOf(without) == shape) glyph.pixels = std::move(without);
  }
}

// Takes a glyph's pixels off its neighbours where they touch, at a side or a
// corner, as long as the glyph keeps its shape, its pieces and its holes:
// a pixel goes, or where the glyph needs it, steps to a side where it
// touches no other glyph. The pixels set by dropout control go first; they
// lie outside their outline. Each change leaves fewer pixels touching, so
// it ends.
void keepApart(std::vector<Filled>& glyphs) {
  auto contains = [](const QVector<QPoint>& set, QPoint p) {
    return std::binary_search(set.begin(), set.end(), p, byRow);
  };
  auto touches = [&](const QVector<QPoint>& set, QPoint p) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (contains(set, p + QPoint(dx, dy))) return true;
    return false;
  };
  // Where each glyph's pixels lie, with a pixel more all round that touches
  // them, and the glyphs near each, whose pixels may touch its own: a long
  // text has many glyphs, each with few neighbours, and most pixels of a
  // glyph lie away from them.
  std::vector<QRect> reach;
  for (const Filled& g : glyphs) {
    QRect box;
    for (const QPoint& p : g.pixels) box |= QRect(p, QSize(1, 1));
    reach.push_back(box.adjusted(-1, -1, 1, 1));
  }
  std::vector<std::vector<std::size_t>> near(glyphs.size());
  for (std::size_t a = 0; a < glyphs.size(); ++a)
    for (std::size_t b = 0; b < glyphs.size(); ++b)
      // A pixel may step one aside.
      if (b != a && reach[a].adjusted(-1, -1, 1, 1).intersects(reach[b])) near[a].push_back(b);
  auto touchesOthers = [&](std::size_t a, QPoint p) {
    for (const std::size_t b : near[a])
      if (reach[b].contains(p) && touches(glyphs[b].pixels, p)) return true;
    return false;
  };
  std::vector<Topology> shapes;
  for (const Filled& g : glyphs) shapes.push_back(topologyOf(g.pixels));
  // The glyph's pixels with p taken off and, unless null, q put on.
  auto tryChange = [&](std::size_t a, QPoint p, std::optional<QPoint> q) {
    QVector<QPoint> changed = glyphs[a].pixels;
    changed.erase(std::lower_bound(changed.begin(), changed.end(), p, byRow));
    if (q) changed.insert(std::lower_bound(changed.begin(), changed.end(), *q, byRow), *q);
    if (changed.isEmpty() || !(topologyOf(changed) == shapes[a])) return false;
    glyphs[a].pixels = std::move(changed);
    return true;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t a = 0; a < glyphs.size(); ++a) {
      // Pixels of glyph a that touch another glyph: dropouts first.
      QVector<QPoint> touching;
      for (const QPoint& p : glyphs[a].pixels)
        if (touchesOthers(a, p)) touching.append(p);
      std::stable_partition(touching.begin(), touching.end(),
                            [&](QPoint p) { return contains(glyphs[a].dropouts, p); });
      for (const QPoint& p : touching) {
        if (tryChange(a, p, std::nullopt)) {
          changed = true;
          continue;
        }
        static const QPoint sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const QPoint& side : sides) {
          const QPoint q = p + side;
          if (contains(glyphs[a].pixels, q) || touchesOthers(a, q)) continue;
          if (tryChange(a, p, q)) {
            reach[a] |= QRect(q, QSize(1, 1)).adjusted(-1, -1, 1, 1);
            changed = true;
            break;
          }
        }
      }
    }
  }
}

// The pixels of a text turned counter-clockwise by angleDeg off the pixel
// rows and columns, from the top-left corner of its cell. The painter would
// set each glyph from its own picture, its turned place cut to whole pixels
// on its own, so that two neighbours could come a pixel nearer along the
// line than the layout puts them and run into each other (the "2" and "5"
// of "6.25" at -53 degrees); and filling the outlines of the glyphs where
// the layout puts them by pixel centres alone drops thin strokes that pass
// between the centres, breaking a "6" or closing an "8" into a "6". The
// outlines are filled where the layout puts them, with dropout control.
// The outlines of glyphs, by the family, style and size of their font and
// their index: loading an outline runs the font's hinting program, which
// takes longer than filling it.
using GlyphOutlines = QHash<std::pair<QString, quint32>, QPainterPath>;

QPainterPath outlineOf(const QRawFont& font, quint32 glyph, GlyphOutlines* kept) {
  if (!kept) return font.pathForGlyph(glyph);
  const auto key = std::make_pair(font.familyName() + QLatin1Char('/') + font.styleName() +
                                      QLatin1Char('/') + QString::number(font.pixelSize()),
                                  glyph);
  auto it = kept->constFind(key);
  if (it == kept->cend()) it = kept->insert(key, font.pathForGlyph(glyph));
  return *it;
}

QVector<QPoint> turnedTextPixels(const QFont& font, int ascent, const QString& text,
                                 double angleDeg, GlyphOutlines* kept = nullptr) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  Q_UNUSED(line);
  // The curves are flattened finely, to a small part of a pixel: the
  // outlines are flattened sixteen times as large and brought back.
  const double fine = 16;
  const QTransform turn = QTransform().rotate(-angleDeg).scale(fine, fine);
  const double a = angleDeg * M_PI / 180;
  auto along = [ux = std::cos(a), uy = -std::sin(a)](QPointF q) { return q.x() * ux + q.y() * uy; };
  std::vector<Filled> glyphs;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      QPainterPath outline = outlineOf(run.rawFont(), indexes[i], kept);
      outline.translate(positions[i].x(), ascent);
      QList<QPolygonF> polygons = outline.toSubpathPolygons(turn);
      for (QPolygonF& poly : polygons)
        for (QPointF& q : poly) q /= fine;
      glyphs.push_back(filledWithDropouts(polygons));
      fillStrayHoles(glyphs.back(), polygons);
      dropStubs(glyphs.back(), polygons, along);
    }
  }
  keepApart(glyphs);
  QVector<QPoint> out;
  for (const Filled& g : glyphs) out += g.pixels;
  std::sort(out.begin(), out.end(), byRow);
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Sets a text turned counter-clockwise by angleDeg about the top-left corner
// of its cell, which lies at the painter's origin: by quarter turns as the
// painter sets it, as its glyphs then lie at whole pixels; at other angles
// the pixels of turnedTextPixels.
void setTurnedText(QPainter& p, const QFont& font, int ascent, const QString& text, double angleDeg,
                   const QColor& color) {
  if (quarterTurn(angleDeg)) {
    p.setTransform(turnOf(angleDeg), true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(0, ascent, text);
    return;
  }
  const QVector<QPoint> pixels = turnedTextPixels(font, ascent, text, angleDeg);
  p.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(color);
  pen.setWidth(0);
  p.setPen(pen);
  p.drawPoints(pixels.data(), int(pixels.size()));
}

// Where the pixels of a text `width` wide in a font `height` tall may lie
// when it is turned counter-clockwise by angleDeg about its top-left corner:
// its cell widened by a height each way, as glyphs stand out of their cell,
// turned, with two pixels more for the rounding.
QRect turnedReach(int width, int height, double angleDeg) {
  const QRectF cell(-height, -height, width + 2.0 * height, 3.0 * height);
  return QTransform().rotate(-angleDeg).mapRect(cell).toAlignedRect().adjusted(-2, -2, 2, 2);
}

// Texts turned by the painter, kept as the pixels it sets for each, from the
// text's top-left corner: the labels of a drawing are drawn again at every
// redraw, and the painter takes many times longer to turn and set a text
// than its pixels take to copy. Moved by whole pixels, a turned text sets
// the same pixels moved alike.
class TurnedTexts {
 public:
  explicit TurnedTexts(const QFont& font) : font_(font), metrics_(font) {}

  // The pixels of the text turned by angleDeg; nullptr when the painter
  // blends some pixel (an antialiased font) and must draw it itself.
  const QVector<QPoint>* pixels(const QString& text, double angleDeg) {
    const Key key{text, angleDeg};
    auto it = texts_.constFind(key);
    if (it == texts_.cend()) {
      // A drawing of tens of thousands of different forces, all in view,
      // must not hold them all: a few thousand are what a view shows.
      if (texts_.size() >= kMost) texts_.clear();
      Turned turned;
      turned.valid = render(text, angleDeg, turned.pixels);
      it = texts_.insert(key, std::move(turned));
    }
    return it->valid ? &it->pixels : nullptr;
  }

 private:
  static constexpr qsizetype kMost = 1 << 13;
  using Key = std::pair<QString, double>;
  struct Turned {
    bool valid = false;
    QVector<QPoint> pixels;
  };

  // Drawn as the image canvas draws a turned text, its top-left corner at a
  // whole pixel of a transparent scratch image that holds all it may reach.
  bool render(const QString& text, double angleDeg, QVector<QPoint>& out) {
    if (!quarterTurn(angleDeg)) {
      out = turnedTextPixels(font_, metrics_.ascent(), text, angleDeg, &outlines_);
      return true;
    }
    const QRect reach = turnedReach(metrics_.horizontalAdvance(text), metrics_.height(), angleDeg);
    QImage scratch(reach.size(), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter p(&scratch);
    p.translate(-reach.left(), -reach.top());
    setTurnedText(p, font_, metrics_.ascent(), text, angleDeg, QColor(0, 0, 0));
    p.end();
    return solidPixels(scratch, reach.topLeft(), true, out);
  }

  QFont font_;
  QFontMetrics metrics_;
  QHash<Key, Turned> texts_;
  GlyphOutlines outlines_;  // as many as the fonts' glyphs at most
};

}  // namespace detail

struct Canvas::FontCache {
  Font face;  // the font the cache was made for; its colour plays no part
  QFont font;
  std::optional<QFontMetrics> metrics;
  int height = 0, ascent = 0;  // of the metrics, asked for by every text
  // Shared by every canvas drawing in this font on this thread.
  std::shared_ptr<detail::GlyphTable> glyphs;
  std::shared_ptr<detail::TurnedTexts> turned;
};

namespace {
bool sameFace(const Font& a, const Font& b) {
  return a.name == b.name && a.size == b.size && a.height == b.height && a.bold == b.bold &&
         a.italic == b.italic;
}

// The glyph table and the turned texts of a font. Those of the
// application's own thread are kept from one canvas to the next (a window
// makes a canvas for every redraw) and let go with the application, as no
// font may outlive it; another thread makes its own for each font cache.
struct KeptTables {
  std::shared_ptr<detail::GlyphTable> glyphs;
  std::shared_ptr<detail::TurnedTexts> turned;
};
QHash<QString, KeptTables>* keptTables = nullptr;

void dropKeptTables() {
  delete keptTables;
  keptTables = nullptr;
}

KeptTables tablesOf(const QFont& font) {
  const QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->thread() != QThread::currentThread())
    return {std::make_shared<detail::GlyphTable>(font),
            std::make_shared<detail::TurnedTexts>(font)};
  if (!keptTables) {
    keptTables = new QHash<QString, KeptTables>;
    qAddPostRoutine(dropKeptTables);
  }
  KeptTables& tables = (*keptTables)[font.key()];
  if (!tables.glyphs) tables.glyphs = std::make_shared<detail::GlyphTable>(font);
  if (!tables.turned) tables.turned = std::make_shared<detail::TurnedTexts>(font);
  return tables;
}
}  // namespace

const Canvas::FontCache& Canvas::fontCache() const {
  if (!fontCache_ || !sameFace(fontCache_->face, font)) {
    auto cache = std::make_shared<FontCache>();
    cache->face = font;
    cache->font = font.toQFont();
    cache->metrics.emplace(cache->font);
    cache->height = cache->metrics->height();
    cache->ascent = cache->metrics->ascent();
    KeptTables tables = tablesOf(cache->font);
    cache->glyphs = std::move(tables.glyphs);
    cache->turned = std::move(tables.turned);
    fontCache_ = std::move(cache);
  }
  return *fontCache_;
}

int Canvas::textWidth(const QString& text) const {
  const FontCache& cached = fontCache();
  const int w = cached.glyphs->width(text);
  return w >= 0 ? w : cached.metrics->horizontalAdvance(text);
}

int Canvas::textHeight(const QString&) const {
  return fontCache().height;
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
  const qint64 minorLo = xMajor ? bounds.top() : bounds.left();
  const qint64 minorHi = xMajor ? bounds.bottom() : bounds.right();
  // Steps k in 0..n-1 whose major coordinate lies in lo..hi.
  qint64 kFirst = majorStep > 0 ? lo - majorStart : majorStart - hi;
  qint64 kLast = majorStep > 0 ? hi - majorStart : majorStart - lo;
  kFirst = std::max<qint64>(kFirst, 0);
  kLast = std::min<qint64>(kLast, n - 1);
  if (kFirst > kLast) return;
  // minor offset q = nearest integer to k * minorDelta / n, halves down:
  // ceil(num / den) with num = 2 * k * minorDelta - n and den = 2 * n,
  // divided once at the first step and then carried along with its
  // remainder r = q * den - num, kept in 0..den-1: each step adds
  // 2 * minorDelta to num, at most den either way.
  const qint64 den = 2 * n;
  const qint64 step = 2 * minorDelta;
  qint64 q = 0, r = 0;
  if (n < (qint64(1) << 30)) {
    // The usual line on a screen: the products fit in 64 bits.
    const qint64 num = 2 * kFirst * minorDelta - n;
    q = num >= 0 ? (num + den - 1) / den : -((-num) / den);
    r = q * den - num;
  } else {
    const __int128 num = __int128(2) * kFirst * minorDelta - n;
    const __int128 q0 = num >= 0 ? (num + den - 1) / den : -((-num) / den);
    q = static_cast<qint64>(q0);
    r = static_cast<qint64>(q0 * den - num);
  }
  for (qint64 k = kFirst; k <= kLast; ++k) {
    if (k > kFirst) {
      r -= step;
      if (r < 0) {
        ++q;
        r += den;
      } else if (r >= den) {
        --q;
        r -= den;
      }
    }
    // The steps were cut to the bounds along the major axis already.
    const qint64 minor = minorStart + q;
    if (minor < minorLo || minor > minorHi) continue;
    const int major = int(majorStart + k * majorStep);
    visit(xMajor ? QPoint(major, int(minor)) : QPoint(int(minor), major), k);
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
  return pen.mode == PenMode::Copy && fourBytePixels();
}

bool ImageCanvas::fourBytePixels() const {
  if (painterOnly) return false;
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
  const QRect box = QPolygon(points).boundingRect();
  if (!reaches(box) || polygonDirect(points, box)) {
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

// The pixels the painter sets for a small shape, as offsets from the
// top-left corner of its box: those of the outline and those of the fill. A
// shape moved by whole pixels gets the same pixels moved alike.
struct ShapePattern {
  bool valid = false;
  QVector<QPoint> outline;
  QVector<QPoint> fill;
};

// Drawn once by the painter with the pen and the fill in two colours that
// tell them apart, at a margin inside a transparent image; draw(p, corner)
// draws the shape with its box's top-left corner at `corner`.
template <typename DrawShape>
ShapePattern makePattern(QSize size, bool withPen, bool withBrush, DrawShape draw) {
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
    draw(p, QPoint(margin, margin));
  }
  ShapePattern pattern;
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
  return pattern;
}

const ShapePattern& ellipsePattern(QSize size, bool withPen, bool withBrush) {
  thread_local QHash<quint64, ShapePattern> cache;
  const quint64 key = (quint64(size.width()) << 32) | (quint64(size.height()) << 2) |
                      (withPen ? 2u : 0u) | (withBrush ? 1u : 0u);
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  const ShapePattern pattern =
      makePattern(size, withPen, withBrush, [&](QPainter& p, QPoint corner) {
        const QRect box(corner, size);
        p.drawEllipse(withPen ? outlineBox(box) : box);
      });
  return *cache.insert(key, pattern);
}

// The most corners of a polygon drawn from a pattern.
constexpr qsizetype kPatternCorners = 16;

// Polygons are told apart by their corners from the top-left of their box;
// a drawing has few shapes of arrow heads and support symbols, but a model
// of many bar angles may have many, so the cache is emptied when it grows.
const ShapePattern& polygonPattern(const QVector<QPoint>& points, const QRect& box, bool withPen,
                                   bool withBrush) {
  thread_local QHash<QByteArray, ShapePattern> cache;
  // Looked up without a copy of the key, which is made only for a new shape.
  char bytes[1 + 2 * kPatternCorners];
  qsizetype n = 0;
  bytes[n++] = char((withPen ? 2 : 0) | (withBrush ? 1 : 0));
  for (const QPoint& p : points) {
    bytes[n++] = char(p.x() - box.left());
    bytes[n++] = char(p.y() - box.top());
  }
  auto it = cache.constFind(QByteArray::fromRawData(bytes, n));
  if (it != cache.cend()) return *it;
  if (cache.size() >= 4096) cache.clear();
  const QByteArray key(bytes, n);
  const ShapePattern pattern =
      makePattern(box.size(), withPen, withBrush, [&](QPainter& p, QPoint corner) {
        QVector<QPoint> moved = points;
        for (QPoint& q : moved) q += corner - box.topLeft();
        p.drawPolygon(moved.data(), int(moved.size()));
      });
  return *cache.insert(key, pattern);
}

// Copies a pattern of the fill and outline colours with its box's top-left
// corner at `corner`, within the bounds.
void putPattern(QImage& image, const QRect& bounds, const ShapePattern& pattern, QPoint corner,
                QRgb outline, QRgb fill) {
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  auto put = [&](const QVector<QPoint>& offsets, QRgb value) {
    for (const QPoint& o : offsets) {
      const QPoint p = corner + o;
      if (bounds.contains(p)) reinterpret_cast<QRgb*>(bits + p.y() * stride)[p.x()] = value;
    }
  };
  put(pattern.fill, fill);
  put(pattern.outline, outline);
}

}  // namespace

// A shape drawn from a pattern has a thin solid or no pen and a solid or no
// fill, all opaque, drawn by plain copy.
bool ImageCanvas::patternColours(bool& withPen, bool& withBrush, QRgb& outline, QRgb& fill) const {
  if (!directPixels() || pen.width > 1) return false;
  withPen = pen.style == PenStyle::Solid;
  withBrush = brush.style == BrushStyle::Solid;
  if (!withPen && pen.style != PenStyle::Clear) return false;
  if (withPen && !opaquePixel(pen.color, outline)) return false;
  if (withBrush && !opaquePixel(brush.color, fill)) return false;
  return true;
}

bool ImageCanvas::ellipseDirect(const QRect& box) {
  const int kLargest = 32;  // node dots and hinge marks are 4 pixels wide
  bool withPen = false, withBrush = false;
  QRgb outline = 0, fill = 0;
  if (box.width() > kLargest || box.height() > kLargest ||
      !patternColours(withPen, withBrush, outline, fill))
    return false;
  const ShapePattern& pattern = ellipsePattern(box.size(), withPen, withBrush);
  if (!pattern.valid) return false;
  putPattern(*image_, bounds(), pattern, box.topLeft(), outline, fill);
  return true;
}

bool ImageCanvas::polygonDirect(const QVector<QPoint>& points, const QRect& box) {
  // Arrow heads and support symbols; the offsets of a corner fit in a byte.
  const int kLargest = 32;
  bool withPen = false, withBrush = false;
  QRgb outline = 0, fill = 0;
  // Measured wide, as corners far apart overflow the box's own width.
  if (qint64(box.right()) - box.left() >= kLargest ||
      qint64(box.bottom()) - box.top() >= kLargest || points.size() > kPatternCorners ||
      !patternColours(withPen, withBrush, outline, fill))
    return false;
  // The painter cuts an outline at the image's edges before stroking it,
  // which moves its pixels there: a polygon across an edge is its own.
  if (withPen && !image_->rect().contains(box)) return false;
  const ShapePattern& pattern = polygonPattern(points, box, withPen, withBrush);
  if (!pattern.valid) return false;
  putPattern(*image_, bounds(), pattern, box.topLeft(), outline, fill);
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

bool ImageCanvas::textDirect(int x, int y, const QString& text, int width, bool filled) {
  if (!fourBytePixels()) return false;
  const FontCache& cached = fontCache();
  QRgb ink = 0, paper = 0;
  if (!opaquePixel(font.color, ink) || (filled && !opaquePixel(brush.color, paper))) return false;
  const QRect b = bounds();
  uchar* const bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  if (filled) {
    const QRect cell = QRect(x, y, width, cached.height) & b;
    for (int row = cell.top(); row <= cell.bottom(); ++row)
      std::fill_n(reinterpret_cast<QRgb*>(bits + row * stride) + cell.left(), cell.width(), paper);
  }
  detail::GlyphTable& glyphs = *cached.glyphs;
  const int m = glyphs.reach();
  if (b.contains(QRect(x - m, y - m, width + 2 * m, cached.height + 2 * m))) {
    glyphs.pixels(text, [&](QPoint o) {
      reinterpret_cast<QRgb*>(bits + (y + o.y()) * stride)[x + o.x()] = ink;
    });
  } else {
    glyphs.pixels(text, [&](QPoint o) {
      const QPoint p(x + o.x(), y + o.y());
      if (b.contains(p)) reinterpret_cast<QRgb*>(bits + p.y() * stride)[p.x()] = ink;
    });
  }
  return true;
}

void ImageCanvas::textOut(int x, int y, const QString& text) {
  const FontCache& cached = fontCache();
  // Set from single characters when the glyph table knows them all.
  const int fromGlyphs = cached.glyphs->width(text);
  const int width = fromGlyphs >= 0 ? fromGlyphs : cached.metrics->horizontalAdvance(text);
  // Glyphs may stand out of their cell by a few pixels.
  const int slack = cached.height;
  if (!QRect(x - slack, y - slack, width + 2 * slack, 3 * slack).intersects(bounds()) ||
      (fromGlyphs >= 0 && textDirect(x, y, text, width, brush.style == BrushStyle::Solid))) {
    moveTo(x + width, y);
    changed();
    return;
  }
  QPainter p(image_);
  begin(p);
  p.setFont(cached.font);
  if (brush.style == BrushStyle::Solid) p.fillRect(QRect(x, y, width, cached.height), brush.color);
  p.setPen(font.color);
  p.drawText(x, y + cached.ascent, text);
  p.end();
  moveTo(x + width, y);
  changed();
}

bool ImageCanvas::turnedTextDirect(int x, int y, const QString& text, double angleDeg) {
  if (!fourBytePixels()) return false;
  QRgb ink = 0;
  if (!opaquePixel(font.color, ink)) return false;
  const QVector<QPoint>* pixels = fontCache().turned->pixels(text, angleDeg);
  if (!pixels) return false;
  const QRect b = bounds();
  uchar* const bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  for (const QPoint& o : *pixels) {
    const QPoint p(x + o.x(), y + o.y());
    if (b.contains(p)) reinterpret_cast<QRgb*>(bits + p.y() * stride)[p.x()] = ink;
  }
  return true;
}

void ImageCanvas::textOutRotated(int x, int y, const QString& text, double angleDeg) {
  const FontCache& cached = fontCache();
  const int fromGlyphs = cached.glyphs->width(text);
  const int width = fromGlyphs >= 0 ? fromGlyphs : cached.metrics->horizontalAdvance(text);
  // Most labels of a large drawing lie out of view: such a label changes
  // nothing, and is not even told as a change, which would cost a screen
  // update for each of tens of thousands.
  if (!detail::turnedReach(width, cached.height, angleDeg).translated(x, y).intersects(bounds()))
    return;
  // A text not turned sets the pixels of its glyphs as textOut does.
  if ((angleDeg == 0 && fromGlyphs >= 0 && textDirect(x, y, text, width, false)) ||
      turnedTextDirect(x, y, text, angleDeg)) {
    changed();
    return;
  }
  QPainter p(image_);
  begin(p);
  p.translate(x, y);
  detail::setTurnedText(p, cached.font, cached.ascent, text, angleDeg, font.color);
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
