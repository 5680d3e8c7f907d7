// The canvas conventions on real pixels: boxes cover up to right-1 and
// bottom-1, line-to leaves out its end pixel, not-xor drawn twice restores
// the image, dotted gaps take the fill colour, text sits by its top-left
// corner; and the recording canvas keeps what was drawn with its state.
#include <gtest/gtest.h>

#include <QSet>
#include <cmath>

#include "TurnedTextGaps.h"
#include "platform/canvas/Canvas.h"

using plat::CanvasOp;

namespace {

QImage whiteImage(int w = 40, int h = 30) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

QRect extentOf(const QImage& img, QRgb background = qRgb(255, 255, 255)) {
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != background) r |= QRect(x, y, 1, 1);
  return r;
}

}  // namespace

TEST(ImageCanvas, RectangleAndEllipseBoxesEndBeforeRightAndBottom) {
  for (int shape = 0; shape < 2; ++shape) {
    for (bool withPen : {true, false}) {
      QImage img = whiteImage();
      plat::ImageCanvas c(&img);
      c.brush.color = Qt::black;
      if (!withPen) c.pen.style = plat::PenStyle::Clear;
      if (shape == 0)
        c.rectangle(5, 6, 15, 12);
      else
        c.ellipse(5, 6, 15, 12);
      const QRect box(QPoint(5, 6), QPoint(14, 11));
      if (shape == 0 || withPen)
        EXPECT_EQ(extentOf(img), box) << shape << withPen;
      else  // an unoutlined ellipse may leave its box's corners and edge pixels out
        EXPECT_TRUE(box.contains(extentOf(img)));
    }
  }
}

TEST(ImageCanvas, LineToLeavesOutItsEndPixel) {
  QImage img = whiteImage();
  plat::ImageCanvas c(&img);
  c.moveTo(2, 3);
  c.lineTo(10, 3);
  EXPECT_EQ(extentOf(img), QRect(QPoint(2, 3), QPoint(9, 3)));
  EXPECT_EQ(c.penPos(), QPoint(10, 3));
}

// The pixels that are not white, as a set.
QSet<QPair<int, int>> inkOf(const QImage& img) {
  QSet<QPair<int, int>> ink;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) ink.insert({x, y});
  return ink;
}

// Whether the pixels form one chain of 8-neighbours, one pixel per step
// along the longer axis, from `from` to a neighbour of `to`.
bool isGaplessRun(QSet<QPair<int, int>> ink, QPoint from, QPoint to) {
  QPoint at = from;
  while (ink.remove({at.x(), at.y()})) {
    bool stepped = false;
    for (int dy = -1; dy <= 1 && !stepped; ++dy)
      for (int dx = -1; dx <= 1 && !stepped; ++dx)
        if ((dx || dy) && ink.contains({at.x() + dx, at.y() + dy})) {
          at += QPoint(dx, dy);
          stepped = true;
        }
    if (!stepped) break;
  }
  return ink.isEmpty() && std::max(std::abs(to.x() - at.x()), std::abs(to.y() - at.y())) == 1;
}

// Before, a line drawn right to left or bottom to top lost its start pixel as
// well as its end pixel, so outlines drawn that way had a gap at every joint.
TEST(ImageCanvas, LineToPaintsItsStartAndLeavesOutOnlyItsEndInEveryOctant) {
  const QPoint ends[] = {{9, 4},   {4, 9},  {-4, 9}, {-9, 4}, {-9, -4}, {-4, -9}, {4, -9},
                         {9, -4},  {9, 0},  {0, 9},  {-9, 0}, {0, -9},  {6, 6},   {-6, 6},
                         {-6, -6}, {6, -6}, {9, 1},  {1, -9}, {-9, -2}, {8, 3}};
  const QPoint a(15, 15);
  for (const QPoint d : ends) {
    const QPoint b = a + d;
    QImage forward = whiteImage(), backward = whiteImage();
    plat::ImageCanvas f(&forward), r(&backward);
    f.moveTo(a.x(), a.y());
    f.lineTo(b.x(), b.y());
    r.moveTo(b.x(), b.y());
    r.lineTo(a.x(), a.y());
    const auto there = inkOf(forward), back = inkOf(backward);
    const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
    EXPECT_EQ(there.size(), steps) << d.x() << "," << d.y();
    EXPECT_TRUE(there.contains({a.x(), a.y()}) && !there.contains({b.x(), b.y()}));
    EXPECT_TRUE(back.contains({b.x(), b.y()}) && !back.contains({a.x(), a.y()}));
    EXPECT_TRUE(isGaplessRun(there, a, b)) << d.x() << "," << d.y();
    EXPECT_TRUE(isGaplessRun(back, b, a)) << d.x() << "," << d.y();
    // Both ways cover the same pixels between the two ends.
    auto thereAndEnd = there, backAndStart = back;
    thereAndEnd.insert({b.x(), b.y()});
    backAndStart.insert({a.x(), a.y()});
    EXPECT_EQ(thereAndEnd, backAndStart) << d.x() << "," << d.y();
    // Every pixel lies within half a pixel of the line across its longer axis.
    for (const auto& [x, y] : there) {
      const double t = std::abs(d.x()) >= std::abs(d.y()) ? double(x - a.x()) / d.x()
                                                          : double(y - a.y()) / d.y();
      const double off =
          std::abs(d.x()) >= std::abs(d.y()) ? y - (a.y() + t * d.y()) : x - (a.x() + t * d.x());
      EXPECT_LE(std::abs(off), 0.5) << d.x() << "," << d.y();
    }
  }
}

// Whether the pixels are all 8-connected to `from` and `to` touches one.
bool isConnected(const QSet<QPair<int, int>>& ink, QPoint from, QPoint to) {
  QSet<QPair<int, int>> reached;
  QVector<QPair<int, int>> todo{{from.x(), from.y()}};
  while (!todo.isEmpty()) {
    const auto p = todo.takeLast();
    if (!ink.contains(p) || reached.contains(p)) continue;
    reached.insert(p);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) todo.append({p.first + dx, p.second + dy});
  }
  bool touches = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) touches |= reached.contains({to.x() + dx, to.y() + dy});
  return reached == ink && touches;
}

// A curve of many short samples, as a diagram outline: drawn either way, by
// one polyline or by a chain of line-tos, it has no gap and leaves out only
// its last point.
TEST(ImageCanvas, ALongCurveDrawnEitherWayHasNoGap) {
  QVector<QPoint> samples;
  for (int k = 0; k <= 120; ++k)
    samples.append(QPoint(5 + k * 3 / 2, 40 + int(std::lround(30 * std::sin(k * 0.11)))));
  QVector<QPoint> reversed(samples.rbegin(), samples.rend());
  QSet<QPair<int, int>> covered[2];
  int way = 0;
  for (const QVector<QPoint>& points : {samples, reversed}) {
    QImage byPolyline = whiteImage(200, 80), byLineTo = whiteImage(200, 80);
    plat::ImageCanvas p(&byPolyline), l(&byLineTo);
    p.polyline(points);
    l.moveTo(points[0].x(), points[0].y());
    for (const QPoint& q : points) l.lineTo(q.x(), q.y());
    EXPECT_EQ(byPolyline, byLineTo) << way;
    const auto ink = inkOf(byPolyline);
    EXPECT_TRUE(isConnected(ink, points.front(), points.back())) << way;
    for (int i = 0; i + 1 < points.size(); ++i)
      EXPECT_TRUE(ink.contains({points[i].x(), points[i].y()})) << way << " sample " << i;
    EXPECT_FALSE(ink.contains({points.back().x(), points.back().y()})) << way;
    covered[way] = ink;
    covered[way].insert({points.back().x(), points.back().y()});
    ++way;
  }
  EXPECT_EQ(covered[0], covered[1]);
}

TEST(ImageCanvas, ALineFarOutsideTheImageDrawsOnlyWhatCrossesIt) {
  QImage img = whiteImage();
  plat::ImageCanvas c(&img);
  c.moveTo(-2000000000, 10);
  c.lineTo(2000000000, 10);
  EXPECT_EQ(extentOf(img), QRect(0, 10, 40, 1));
  c.moveTo(5, -2000000000);
  c.lineTo(5, -1000000000);
  EXPECT_EQ(extentOf(img), QRect(0, 10, 40, 1));
}

// The pixels of a thin line are carried from step to step along its longer
// axis; they must stay those of the nearest pixel to the true line at every
// step (halves to the smaller coordinate), for lines of every slope, long
// ones whose rounding error would pile up, and ones starting far outside the
// image, whose first visible step is reached without walking to it.
TEST(ImageCanvas, EveryStepOfAThinLineIsTheNearestPixelToTheTrueLine) {
  const QSize size(64, 48);
  // The nearest pixel across the longer axis at step k of n, by one division.
  auto nearest = [](qint64 start, qint64 delta, qint64 k, qint64 n) {
    const __int128 num = __int128(2) * k * delta - n, den = __int128(2) * n;
    const __int128 q = num >= 0 ? (num + den - 1) / den : -((-num) / den);
    return start + static_cast<qint64>(q);
  };
  quint32 seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 8) % quint32(range)) - range / 2;
  };
  QVector<QPair<QPoint, QPoint>> lines;
  for (int i = 0; i < 300; ++i)
    lines.append({QPoint(32 + next(120), 24 + next(100)), QPoint(32 + next(120), 24 + next(100))});
  for (int i = 0; i < 40; ++i)
    lines.append({QPoint(next(2000000000), next(1000)), QPoint(next(2000000000), next(1000))});
  lines.append({QPoint(-1999999999, -3), QPoint(2000000000, 45)});
  lines.append({QPoint(5, -2000000000), QPoint(40, 2000000000)});
  lines.append({QPoint(-7, 3), QPoint(70, 46)});
  for (const auto& [from, to] : lines) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    plat::ImageCanvas c(&img);
    c.moveTo(from.x(), from.y());
    c.lineTo(to.x(), to.y());
    QSet<QPair<int, int>> expected;
    const qint64 dx = qint64(to.x()) - from.x(), dy = qint64(to.y()) - from.y();
    const qint64 n = std::max(std::abs(dx), std::abs(dy));
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const qint64 majorStart = xMajor ? from.x() : from.y();
    const qint64 sign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const qint64 extent = xMajor ? size.width() : size.height();
    // Only the steps whose longer coordinate lies on the image.
    const qint64 kLow = std::max<qint64>(0, sign > 0 ? -majorStart : majorStart - extent + 1);
    const qint64 kHigh = std::min<qint64>(n - 1, sign > 0 ? extent - 1 - majorStart : majorStart);
    for (qint64 k = kLow; k <= kHigh; ++k) {
      const qint64 major = majorStart + sign * k;
      const qint64 minor = xMajor ? nearest(from.y(), dy, k, n) : nearest(from.x(), dx, k, n);
      const qint64 x = xMajor ? major : minor, y = xMajor ? minor : major;
      if (x >= 0 && x < size.width() && y >= 0 && y < size.height())
        expected.insert({int(x), int(y)});
    }
    QSet<QPair<int, int>> drawn;
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        if (img.pixel(x, y) != qRgb(255, 255, 255)) drawn.insert({x, y});
    EXPECT_EQ(drawn, expected) << from.x() << "," << from.y() << " to " << to.x() << "," << to.y();
  }
}

TEST(ImageCanvas, NotXorTwiceRestoresTheImage) {
  QImage img = whiteImage();
  plat::ImageCanvas c(&img);
  c.brush.color = Qt::blue;
  c.rectangle(0, 0, 20, 20);  // something coloured under the figures
  const QImage before = img.copy();
  c.pen.mode = plat::PenMode::NotXor;
  c.pen.color = Qt::red;
  c.brush.style = plat::BrushStyle::Clear;
  auto figures = [&] {
    c.rectangle(4, 4, 13, 13);
    c.moveTo(0, 25);
    c.lineTo(39, 2);
    c.polyline({{1, 1}, {30, 10}, {10, 28}});
  };
  figures();
  EXPECT_NE(img, before);
  EXPECT_EQ(img.pixelColor(0, 25), QColor(Qt::red));  // not(red xor white) is red
  figures();
  EXPECT_EQ(img, before);
}

TEST(ImageCanvas, DottedGapsTakeTheFillColour) {
  QImage img = whiteImage();
  plat::ImageCanvas c(&img);
  c.pen.style = plat::PenStyle::Dot;
  c.pen.color = Qt::red;
  c.brush.color = Qt::green;
  c.moveTo(0, 5);
  c.lineTo(30, 5);
  int red = 0, green = 0;
  for (int x = 0; x < 29; ++x) {
    const QColor p = img.pixelColor(x, 5);
    red += p == QColor(Qt::red);
    green += p == QColor(Qt::green);
  }
  EXPECT_GT(red, 5);
  EXPECT_GT(green, 5);
  EXPECT_EQ(red + green, 29);
}

TEST(ImageCanvas, TextSitsByItsTopLeftCornerOnTheFillColour) {
  QImage img = whiteImage(80, 40);
  plat::ImageCanvas c(&img);
  c.brush.color = Qt::yellow;
  c.font.color = Qt::black;
  c.textOut(10, 8, "12");
  const QRect box(10, 8, c.textWidth("12"), c.textHeight("12"));
  EXPECT_EQ(extentOf(img), box);
  EXPECT_EQ(img.pixelColor(box.topLeft()), QColor(Qt::yellow));

  QImage clear = whiteImage(80, 40);
  plat::ImageCanvas t(&clear);
  t.brush.style = plat::BrushStyle::Clear;
  t.textOut(10, 8, "12");
  EXPECT_TRUE(box.contains(extentOf(clear)));
  EXPECT_FALSE(extentOf(clear).isEmpty());
}

TEST(ImageCanvas, ArcRunsCounterClockwiseFromStartToEnd) {
  QImage img = whiteImage(41, 41);
  plat::ImageCanvas c(&img);
  // Box centred on (20, 20); from the right (3 o'clock) to the top (12 o'clock).
  c.arc(0, 0, 41, 41, 40, 20, 20, 0);
  const QRect e = extentOf(img);
  EXPECT_GE(e.left(), 19);
  EXPECT_LE(e.bottom(), 21);
}

TEST(ImageCanvas, RotatedTextTurnsAboutItsCorner) {
  QImage img = whiteImage(80, 80);
  plat::ImageCanvas c(&img);
  c.textOutRotated(40, 40, "WWW", 90);
  const QRect e = extentOf(img);
  EXPECT_LE(e.bottom(), 41);  // turned upwards from (40, 40)
  EXPECT_GT(e.height(), e.width());
}

// A text turned off the pixel rows and columns was set glyph by glyph, each
// from its own picture at its turned place cut to whole pixels, so that a
// glyph could stand a pixel nearer its neighbour than the layout puts it:
// "6.25" turned by -53 degrees showed its "2" and "5" over each other while
// "18.75" at the same angle came out right. Every gap between glyphs keeps
// its width to half a pixel, at the whole degrees of a truss's bars and all
// round in a bold face.
TEST(ImageCanvas, TurnedTextKeepsTheGapsBetweenItsGlyphs) {
  const plat::Font verdana{QStringLiteral("Verdana"), 8, 12, Qt::white};
  const plat::Font bold{QStringLiteral("Arial"), 8, 13, Qt::white, true};
  EXPECT_LT(turnedtext::gapShortfall(verdana, QStringLiteral("6.25"), -53), 0.5);
  EXPECT_LT(turnedtext::gapShortfall(verdana, QStringLiteral("18.75"), -53), 0.5);
  const char* labels[] = {"6.25",  "18.75",   "-31.25",    "33.75", "-0.50",
                          "40.04", "1234.56", "-98765.43", "111.11"};
  const struct {
    plat::Font font;
    int from, to, step;  // degrees
  } turns[] = {{verdana, -90, 90, 1}, {bold, -180, 179, 7}};
  for (const auto& turn : turns)
    for (const char* label : labels)
      for (int angle = turn.from; angle <= turn.to; angle += turn.step)
        EXPECT_LT(turnedtext::gapShortfall(turn.font, QString::fromLatin1(label), angle), 0.5)
            << turn.font.name.toStdString() << " \"" << label << "\" at " << angle << " degrees";
}

TEST(RecordingCanvas, KeepsCallsWithTheirState) {
  plat::RecordingCanvas c;
  c.pen.color = Qt::red;
  c.pen.style = plat::PenStyle::Dot;
  c.moveTo(1, 2);
  c.lineTo(3, 4);
  c.brush.color = Qt::blue;
  c.ellipse(0, 0, 4, 4);
  c.font.color = Qt::blue;
  c.textOut(7, 8, "3");
  c.setPixel(1, 1, Qt::black);
  ASSERT_EQ(c.ops().size(), 4);
  const CanvasOp& line = c.ops()[0];
  EXPECT_EQ(line.kind, CanvasOp::Kind::Line);
  EXPECT_EQ(line.points, (QVector<QPoint>{{1, 2}, {3, 4}}));
  EXPECT_EQ(line.pen.color, QColor(Qt::red));
  EXPECT_EQ(line.pen.style, plat::PenStyle::Dot);
  EXPECT_EQ(c.ops()[1].brush.color, QColor(Qt::blue));
  EXPECT_EQ(c.texts(), QStringList{"3"});
  EXPECT_EQ(c.opsOf(CanvasOp::Kind::Text)[0].font.color, QColor(Qt::blue));
  EXPECT_EQ(c.opsOf(CanvasOp::Kind::Pixel)[0].color, QColor(Qt::black));
}

// Filling the outlines of a turned text by pixel centres alone dropped the
// thin strokes that pass between the centres: on a truss's forces
// "-7048.08" at -72 degrees read like "-7048.06", "33999.81" at 54 like
// "33990.87", "24246.32" at -21 showed a "6" in two pieces, and labels near
// the horizontal came out dotted. At every degree each glyph of a table of
// labels keeps the pieces it has set upright (one, for every digit and
// sign here) and about its outline's length and height, no glyph touches
// its neighbour (the text has as many pieces as its glyphs together), and
// no glyph gains or loses a hole, which turns a "6", a "9" or a "0" into an
// "8". The counter of a "4" is a narrow wedge
// that a diagonal step of a stroke may cut in two without changing how it
// reads; it must keep one at least.
TEST(ImageCanvas, TurnedGlyphsStayWholeAndApart) {
  const plat::Font verdana{QStringLiteral("Verdana"), 8, 12, Qt::white};
  const plat::Font bold{QStringLiteral("Arial"), 8, 13, Qt::white, true};
  const QString glyphs = QStringLiteral("0123456789-.");
  for (const plat::Font& font : {verdana, bold})
    for (const QChar glyph : glyphs)
      EXPECT_EQ(turnedtext::uprightShape(font, glyph).pieces, 1)
          << font.name.toStdString() << " '" << glyph.toLatin1() << "'";
  const char* labels[] = {"-7048.08", "33999.81", "30742.65", "24246.32", "6.25",
                          "18.75",    "-31.25",   "40.04",    "1234.56",  "-98765.43"};
  const struct {
    plat::Font font;
    int from, to, step;  // degrees
  } turns[] = {{verdana, -180, 179, 1}, {bold, -180, 179, 7}};
  for (const auto& turn : turns)
    for (const char* label : labels) {
      const QString text = QString::fromLatin1(label);
      for (int angle = turn.from; angle <= turn.to; angle += turn.step) {
        const std::string where = turn.font.name.toStdString() + " \"" + label + "\" at " +
                                  std::to_string(angle) + " degrees";
        const turnedtext::Pieces drawn = turnedtext::piecesOf(turn.font, text, angle);
        ASSERT_EQ(drawn.glyphs.size(), size_t(text.size())) << where;
        int together = 0;
        for (qsizetype g = 0; g < text.size(); ++g) {
          const turnedtext::Shape upright = turnedtext::uprightShape(turn.font, text[g]);
          const turnedtext::Shape& shape = drawn.glyphs[size_t(g)];
          together += upright.pieces;
          EXPECT_EQ(shape.pieces, upright.pieces) << where << ", glyph " << g;
          // Short by less than the minus sign's whole length, 2.6 pixels.
          EXPECT_LT(drawn.shortOfOutline[size_t(g)], 2.5) << where << ", glyph " << g;
          if (text[g] == QLatin1Char('4'))
            EXPECT_GE(shape.holes, upright.holes) << where << ", glyph " << g;
          else
            EXPECT_EQ(shape.holes, upright.holes) << where << ", glyph " << g;
        }
        EXPECT_EQ(drawn.text, together) << where;
      }
    }
}
