// The direct pixel paths of the image canvas (thin lines, small ellipses and
// polygons, texts set from single characters, turned texts set again from
// the pixels of their first setting) against the painter they stand in for,
// and the clip rectangle: a call
// limited to a rectangle sets inside it exactly the pixels the whole call
// sets, and nothing outside it.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

#include "platform/canvas/Canvas.h"

namespace {

// A background of several colours, so that a pixel left alone, a gap and an
// inked pixel can all be told apart.
QImage patterned(int w, int h, QImage::Format format = QImage::Format_RGB32) {
  QImage img(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, qRgb((x * 37) & 0xff, (y * 59) & 0xff, ((x + y) * 13) & 0xff));
  return img;
}

using Draw = std::function<void(plat::Canvas&)>;

// The same calls through the painter alone and through the direct paths.
void expectSameAsPainter(const Draw& draw, const QString& what,
                         QImage::Format format = QImage::Format_RGB32, QSize size = {48, 40}) {
  QImage byPainter = patterned(size.width(), size.height(), format);
  QImage direct = byPainter;
  plat::ImageCanvas a(&byPainter);
  a.painterOnly = true;
  draw(a);
  plat::ImageCanvas b(&direct);
  draw(b);
  ASSERT_EQ(direct, byPainter) << what.toStdString();
}

struct PenCase {
  plat::PenStyle style;
  plat::BrushStyle brush;
};

const PenCase kPens[] = {{plat::PenStyle::Solid, plat::BrushStyle::Solid},
                         {plat::PenStyle::Dot, plat::BrushStyle::Solid},
                         {plat::PenStyle::Dot, plat::BrushStyle::Clear},
                         {plat::PenStyle::Dash, plat::BrushStyle::Solid},
                         {plat::PenStyle::Dash, plat::BrushStyle::Clear}};

// The kLooks ways a filled shape is drawn: pen and fill in one colour, in
// two, the pen alone or the fill alone.
constexpr int kLooks = 4;

void setLook(plat::Canvas& c, int look) {
  c.pen.color = QColor(0, 0, 255);
  c.brush.color = look == 1 ? QColor(0, 0, 0) : QColor(0, 0, 255);
  if (look == 2) c.pen.style = plat::PenStyle::Clear;
  if (look == 3) c.brush.style = plat::BrushStyle::Clear;
}

}  // namespace

TEST(ImageCanvasDirect, ThinLinesSetThePixelsOfThePainter) {
  // Every octant, lines running out of the image on each side, a line wholly
  // outside it, and polylines that cross themselves (a gap drawn after the
  // ink covers it).
  const QVector<QVector<QPoint>> shapes = {{{5, 5}, {40, 9}},
                                           {{40, 9}, {5, 5}},
                                           {{5, 5}, {9, 35}},
                                           {{9, 35}, {5, 5}},
                                           {{3, 30}, {44, 2}},
                                           {{44, 2}, {3, 30}},
                                           {{20, 20}, {20, 3}},
                                           {{-10, -7}, {60, 50}},
                                           {{-30, 12}, {90, 13}},
                                           {{24, -40}, {25, 90}},
                                           {{-9, -9}, {-2, -30}},
                                           {{4, 4}, {30, 30}, {30, 4}, {4, 30}},
                                           {{10, 20}, {40, 20}, {25, 5}, {25, 35}}};
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
    for (const PenCase& pc : kPens)
      for (int s = 0; s < shapes.size(); ++s)
        expectSameAsPainter(
            [&](plat::Canvas& c) {
              c.pen.color = QColor(200, 10, 30);
              c.pen.style = pc.style;
              c.brush = plat::Brush{QColor(10, 220, 40), pc.brush};
              if (shapes[s].size() == 2) {
                c.moveTo(shapes[s][0].x(), shapes[s][0].y());
                c.lineTo(shapes[s][1].x(), shapes[s][1].y());
              } else {
                c.polyline(shapes[s]);
              }
            },
            QStringLiteral("shape %1 style %2 brush %3 format %4")
                .arg(s)
                .arg(int(pc.style))
                .arg(int(pc.brush))
                .arg(int(format)),
            format);
}

TEST(ImageCanvasDirect, SmallEllipsesSetThePixelsOfThePainter) {
  // Boxes of every size up to a dozen pixels and round or nearly round ones
  // up to the largest drawn from a pattern, inside the image and cut by each
  // of its edges, with pen and fill in one colour, in two, or either one
  // alone.
  QVector<QSize> sizes;
  for (int w = 1; w <= 12; ++w)
    for (int h = 1; h <= 12; ++h) sizes << QSize(w, h);
  for (int d = 13; d <= 33; ++d) sizes << QSize(d, d) << QSize(d, d - 1) << QSize(d - 2, d);
  const QPoint corners[] = {{10, 10}, {-3, 5}, {-1, -2}, {44, 30}, {20, 37}, {46, 38}};
  for (const QSize size : sizes)
    for (const int w = size.width(), h = size.height(); const QPoint corner : corners)
      for (int look = 0; look < kLooks; ++look)
        expectSameAsPainter(
            [&](plat::Canvas& c) {
              setLook(c, look);
              c.ellipse(corner.x(), corner.y(), corner.x() + w, corner.y() + h);
              // The box given the other way round is the same box.
              c.ellipse(corner.x() + w + 3, corner.y() + h, corner.x() + 3, corner.y());
            },
            QStringLiteral("%1 x %2 at %3,%4 look %5")
                .arg(w)
                .arg(h)
                .arg(corner.x())
                .arg(corner.y())
                .arg(look));
}

TEST(ImageCanvasDirect, SmallPolygonsSetThePixelsOfThePainter) {
  // Arrow heads of every direction, slivers, lines folded on themselves,
  // polygons that cross themselves (their middle left empty) and the largest
  // shapes drawn from a pattern, inside the image and cut by each of its
  // edges, with pen and fill in one colour, in two, or either one alone.
  QVector<QVector<QPoint>> shapes = {{{0, 0}, {6, 2}, {0, 4}},
                                     {{6, 0}, {0, 2}, {6, 4}},
                                     {{0, 0}, {4, 0}, {2, 6}},
                                     {{0, 6}, {4, 6}, {2, 0}},
                                     {{0, 0}, {5, 1}, {1, 5}},
                                     {{0, 0}, {9, 1}, {0, 2}},
                                     {{0, 0}, {7, 7}},
                                     {{0, 0}, {5, 0}, {10, 0}},
                                     {{0, 0}, {8, 8}, {8, 0}, {0, 8}},
                                     {{0, 0}, {32, 0}, {32, 32}, {0, 32}},
                                     {{16, 0}, {32, 16}, {16, 32}, {0, 16}, {16, 0}},
                                     {{0, 3}, {3, 0}, {7, 0}, {10, 3}, {10, 7}, {7, 10}, {3, 10}}};
  // Arrow heads as the load and axis layers turn them, at many angles.
  for (int deg = 0; deg < 360; deg += 15) {
    const double a = deg * M_PI / 180, c = std::cos(a), s = std::sin(a);
    auto at = [&](double u, double v) {
      return QPoint(int(std::lround(10 + u * c - v * s)), int(std::lround(10 + u * s + v * c)));
    };
    shapes.append({at(0, 0), at(-8, -2), at(-8, 2)});
  }
  const QPoint corners[] = {{10, 10}, {0, 0}, {-3, 5}, {-1, -2}, {44, 30}, {20, 37}, {46, 38}};
  for (int s = 0; s < shapes.size(); ++s)
    for (const QPoint corner : corners)
      for (int look = 0; look < kLooks; ++look)
        expectSameAsPainter(
            [&](plat::Canvas& c) {
              setLook(c, look);
              QVector<QPoint> points = shapes[s];
              for (QPoint& p : points) p += corner;
              c.polygon(points);
            },
            QStringLiteral("shape %1 at %2,%3 look %4")
                .arg(s)
                .arg(corner.x())
                .arg(corner.y())
                .arg(look));
}

TEST(ImageCanvasDirect, TextsSetThePixelsAndWidthsOfThePainter) {
  // Every printable character beside every other in several faces, on the
  // fill colour and on none, and texts the glyph table leaves to the painter
  // (characters beyond ASCII); some cut by the image's edges.
  const plat::Font fonts[] = {{},
                              {QStringLiteral("Arial"), 8, 13},
                              {QStringLiteral("Courier New"), 10, 0, Qt::black, true},
                              {QStringLiteral("Times New Roman"), 12, 0, Qt::black, false, true},
                              {QStringLiteral("Arial"), 8, -7, Qt::black, true, true}};
  QStringList texts;
  for (char16_t a = 0x20; a < 0x7f; ++a) {
    QString t;
    for (char16_t b = 0x20; b < 0x7f; ++b) t += QChar(a) + QString(QChar(b));
    texts << t;
  }
  texts << QString() << QStringLiteral("-12.345E+3") << QStringLiteral("office fill AV Wa")
        << QStringLiteral("ação à 3°");
  const QSize size(2400, 30);
  for (const plat::Font& font : fonts)
    for (const QString& text : texts) {
      plat::RecordingCanvas measure;
      measure.font = font;
      EXPECT_EQ(measure.textWidth(text), QFontMetrics(font.toQFont()).horizontalAdvance(text))
          << text.toStdString();
      for (const bool filled : {true, false})
        expectSameAsPainter(
            [&](plat::Canvas& c) {
              c.font = font;
              c.font.color = QColor(0, 0, 160);
              c.brush = plat::Brush{QColor(250, 250, 200),
                                    filled ? plat::BrushStyle::Solid : plat::BrushStyle::Clear};
              c.textOut(-3, 4, text);
              c.textOut(5, 22, text.left(20));
            },
            QStringLiteral("font %1 %2 text %3 filled %4")
                .arg(font.name)
                .arg(font.size)
                .arg(text.left(4))
                .arg(filled),
            QImage::Format_RGB32, size);
    }
}

// A text turned counter-clockwise about its top-left corner, on no
// background: by quarter turns exactly, as the painter sets it; at any other
// angle as the painter draws it alone in the middle of an image that holds
// it whole, its ink copied into place.
void paintTurned(QImage& image, const plat::Font& font, QPoint at, const QString& text,
                 double angle) {
  const QFont f = font.toQFont();
  const QFontMetrics metrics(f);
  const double quarters = angle / 90;
  if (quarters == std::floor(quarters)) {
    QPainter p(&image);
    p.translate(at);
    const QTransform turns[] = {
        {1, 0, 0, 1, 0, 0}, {0, -1, 1, 0, 0, 0}, {-1, 0, 0, -1, 0, 0}, {0, 1, -1, 0, 0, 0}};
    p.setTransform(turns[(int(quarters) % 4 + 4) % 4], true);
    p.setFont(f);
    p.setPen(font.color);
    p.drawText(0, metrics.ascent(), text);
    return;
  }
  const int middle = metrics.horizontalAdvance(text) + 3 * metrics.height();
  QImage alone(2 * middle, 2 * middle, QImage::Format_RGB32);
  const QRgb paper = font.color.rgb() ^ 0xffffff;
  alone.fill(paper);
  plat::ImageCanvas c(&alone);
  c.painterOnly = true;
  c.font = font;
  c.textOutRotated(middle, middle, text, angle);
  for (int y = 0; y < alone.height(); ++y)
    for (int x = 0; x < alone.width(); ++x) {
      const QPoint to = at + QPoint(x - middle, y - middle);
      if (alone.pixel(x, y) != paper && image.rect().contains(to))
        image.setPixel(to, alone.pixel(x, y));
    }
}

TEST(ImageCanvasDirect, TurnedTextsSetThePixelsOfThePainterFirstAndFromTheCache) {
  // Labels not turned are set from the glyph table, turned ones from the
  // pixels worked out for them the first time: both must come out as the
  // painter sets them, every time, also where the image's edges cut them,
  // and a label wholly out of the image may be left out.
  const plat::Font fonts[] = {{QStringLiteral("Verdana"), 8, 12, QColor(255, 255, 255)},
                              {QStringLiteral("Arial"), 8, 13, QColor(0, 0, 160), true},
                              {QStringLiteral("Times New Roman"), 12, 0, QColor(0, 90, 0)}};
  const QString texts[] = {QStringLiteral("-12.34"), QStringLiteral("0.00"),
                           QStringLiteral("98765.43"), QStringLiteral("ação 3°"), QString()};
  const double angles[] = {0, -0.0, 90, -90, 45, -45, 27, -63, 180, 1, 89};
  const QSize size(90, 80);
  const QPoint places[] = {
      {40, 40},  {-6, 30}, {size.width() - 7, 35}, {30, -4}, {35, size.height() - 3}, {-60, -60},
      {200, 40}, {40, 300}};
  for (const plat::Font& font : fonts)
    for (const QString& text : texts)
      for (const double angle : angles) {
        QImage expected = patterned(size.width(), size.height());
        for (const QPoint at : places) paintTurned(expected, font, at, text, angle);
        for (const bool painterOnly : {true, false})
          // The second time every turned label comes from the cache.
          for (int time = 1; time <= 2; ++time) {
            QImage drawn = patterned(size.width(), size.height());
            plat::ImageCanvas c(&drawn);
            c.painterOnly = painterOnly;
            c.font = font;
            // Neither the pen nor the brush plays any part.
            c.pen = plat::Pen{QColor(200, 0, 0), 3, plat::PenStyle::Solid, plat::PenMode::NotXor};
            c.brush.color = QColor(250, 250, 200);
            for (const QPoint at : places) c.textOutRotated(at.x(), at.y(), text, angle);
            ASSERT_EQ(drawn, expected)
                << font.name.toStdString() << " " << text.toStdString() << " at " << angle
                << " degrees, painter only " << painterOnly << ", time " << time;
          }
      }
}

TEST(ImageCanvasDirect, OtherPensAndModesStillMatchThePainter) {
  // A translucent or not-xor pen and a dotted outline are the painter's own.
  expectSameAsPainter(
      [](plat::Canvas& c) {
        c.pen.mode = plat::PenMode::NotXor;
        c.moveTo(2, 3);
        c.lineTo(40, 30);
        c.ellipse(5, 5, 10, 10);
        c.pen = plat::Pen{QColor(0, 0, 255, 128)};
        c.moveTo(2, 30);
        c.lineTo(40, 3);
        c.ellipse(15, 5, 20, 10);
        c.pen = plat::Pen{Qt::red, 1, plat::PenStyle::Dot};
        c.ellipse(25, 5, 35, 15);
      },
      QStringLiteral("painter cases"));
}

TEST(ImageCanvasClip, ACallLimitedToARectangleSetsTheSamePixelsInsideAndNoneOutside) {
  const std::pair<const char*, Draw> calls[] = {
      {"thin line", [](plat::Canvas& c) { c.moveTo(1, 2), c.lineTo(45, 37); }},
      {"dotted line",
       [](plat::Canvas& c) {
         c.pen.style = plat::PenStyle::Dot;
         c.moveTo(45, 3), c.lineTo(2, 36);
       }},
      {"wide line",
       [](plat::Canvas& c) {
         c.pen.width = 2;
         c.moveTo(3, 20), c.lineTo(44, 22);
       }},
      {"wide line off the image",
       [](plat::Canvas& c) {
         c.pen.width = 3;
         c.moveTo(-20, 5), c.lineTo(60, 31);
       }},
      {"polyline",
       [](plat::Canvas& c) {
         c.polyline({{2, 2}, {40, 10}, {10, 35}, {44, 38}});
       }},
      {"wide polyline",
       [](plat::Canvas& c) {
         c.pen.width = 2;
         c.polyline({{2, 2}, {40, 10}, {10, 35}, {44, 38}});
       }},
      {"wide outlines",
       [](plat::Canvas& c) {
         c.pen.width = 2;
         c.polygon({{5, 3}, {42, 18}, {9, 36}});
         c.rectangle(4, 6, 41, 33);
         c.ellipse(3, 2, 45, 38);
         c.arc(4, 4, 40, 36, 4, 20, 22, 4);
       }},
      {"polygon",
       [](plat::Canvas& c) {
         c.polygon({{5, 3}, {42, 18}, {9, 36}});
       }},
      {"small polygons",
       [](plat::Canvas& c) {
         c.polygon({{10, 8}, {30, 15}, {12, 25}});
         c.pen.style = plat::PenStyle::Clear;
         c.polygon({{20, 16}, {26, 12}, {26, 20}});
       }},
      {"rectangle", [](plat::Canvas& c) { c.rectangle(4, 6, 41, 33); }},
      {"fill", [](plat::Canvas& c) { c.fillRect(4, 6, 41, 33); }},
      {"small ellipse", [](plat::Canvas& c) { c.ellipse(14, 11, 19, 16); }},
      {"large ellipse", [](plat::Canvas& c) { c.ellipse(3, 2, 45, 38); }},
      {"arc", [](plat::Canvas& c) { c.arc(4, 4, 40, 36, 4, 20, 22, 4); }},
      {"pixels",
       [](plat::Canvas& c) {
         for (int k = 0; k < 40; ++k) c.setPixel(k, k % 37, Qt::black);
       }},
      {"text", [](plat::Canvas& c) { c.textOut(6, 12, QStringLiteral("10.000")); }},
      {"text on no fill",
       [](plat::Canvas& c) {
         c.brush.style = plat::BrushStyle::Clear;
         c.textOut(6, 12, QStringLiteral("10.000"));
       }},
      {"rotated text",
       [](plat::Canvas& c) { c.textOutRotated(10, 35, QStringLiteral("1234"), 60); }},
  };
  const QRect clips[] = {{15, 12, 9, 7}, {0, 0, 20, 40}, {30, 25, 30, 30}, {16, 14, 1, 1}};
  for (const auto& [name, draw] : calls)
    for (const QRect& clip : clips)
      for (bool painterOnly : {false, true}) {
        const QImage before = patterned(48, 40);
        QImage whole = before, part = before;
        plat::ImageCanvas a(&whole), b(&part);
        a.painterOnly = b.painterOnly = painterOnly;
        a.pen.color = b.pen.color = QColor(200, 0, 0);
        a.brush.color = b.brush.color = QColor(0, 160, 0);
        b.setClip(clip);
        draw(a);
        draw(b);
        int wrong = 0;
        QPoint first;
        for (int y = 0; y < before.height(); ++y)
          for (int x = 0; x < before.width(); ++x) {
            const QRgb expected = clip.contains(x, y) ? whole.pixel(x, y) : before.pixel(x, y);
            if (part.pixel(x, y) != expected && wrong++ == 0) first = QPoint(x, y);
          }
        EXPECT_EQ(wrong, 0) << name << " first at " << first.x() << "," << first.y() << " clip "
                            << clip.x() << "," << clip.y() << " painter only " << painterOnly;
      }
}
