// Guards the drawing of a solved truss on the recording canvas: the mapping
// of model points to pixels with its rounding, the support symbols and load
// arrows, the bar-force labels, the deformed outline, the reaction rule over
// every direction a bar can leave its support in, and the click hit test.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "TrussFixtures.h"
#include "TurnedTextGaps.h"
#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"
#include "trusslab/drawing/TrussDrawing.h"

using namespace trusslab;
using namespace trusslab::testing;
using Kind = plat::CanvasOp::Kind;

namespace {

struct Drawing : ::testing::Test {
  void SetUp() override { plat::setDecimalSeparator(QLatin1Char('.')); }
  View view;
};

QVector<QPoint> shifted(QPoint origin, std::initializer_list<QPoint> offsets) {
  QVector<QPoint> out;
  for (const QPoint& o : offsets) out << origin + o;
  return out;
}

// One node at (0, 0) of the start view, which is pixel (501, 1501).
const QPoint P0(501, 1501);

}  // namespace

TEST_F(Drawing, ModelPointsMapToPixelsThroughATenthOfAUnit) {
  const struct {
    double x, y;
    int zoom;
    QPoint pixel;
  } cases[] = {
      {1, 2, 50, {551, 1401}},
      {1, 2, 51, {552, 1399}},  // Round(5.1 * 10) = 51, Round(5.1 * 20) = 102
      {0.04, 0, 50, {501, 1501}},
      {0.05, 0, 50, {501, 1501}},  // Round(0.5) = 0: halves go to even
      {0.15, 0, 50, {511, 1501}},  // Round(1.5) = 2
      {-1, -1, 50, {451, 1551}},
      {3, 3, 0, {501, 1501}},  // zoom 0 puts every node on the origin
  };
  for (const auto& c : cases) {
    view.zoomatual = c.zoom;
    EXPECT_EQ(view.pixel(c.x, c.y), c.pixel) << c.x << " " << c.y << " at " << c.zoom;
  }
}

// A node far away, or a deep zoom, took a pixel to the end of the integers,
// and the origin or an arrow's offset added to it overflowed: the symbols
// and labels of such a node landed on the far side of the drawing. Every
// pixel now stays well inside the integers, on the node's own side.
TEST_F(Drawing, AFarNodeKeepsItsPixelsAndSymbolsOnItsOwnSide) {
  const struct {
    const char* farNode;
    int sx, sy;  // the sides of the origin pixel the node lies on
  } cases[] = {
      {"2 1e12 0 1e12 1e12", 1, 0}, {"2 -1e12 0 -1e12 -1e12", -1, 0},
      {"2 0 1e300 1 1", 0, -1},     {"2 0 -1e300 1 -1", 0, 1},
      {"2 1e300 1e300 1 1", 1, -1}, {"2 -1e300 -1e300 -1 1", -1, 1},
  };
  view.zoomatual = 200;
  for (const auto& k : cases) {
    TrussTables t;
    t.bars = rows({"1 1 2 1 1"});
    t.nodes = rows({"1 0 0 0 0", k.farNode});
    t.supports = rows({"2 FH"});
    TrussResults r;
    r.esforcos = {0.0, 5.0};
    r.cargas = {0.0, 0, 0, 1, 1};
    const DrawInput in{t, countsOf(t), r};
    plat::RecordingCanvas c;
    for (auto layer : {DesenhaQuenara, DesenhaNos, DesenhaTexto, DesenhaForcas, DesenhaTensoes})
      layer(c, view, in);
    DesenhaDeformada(c, view, in, 10);
    ASSERT_FALSE(c.ops().isEmpty());
    for (const auto& op : c.ops())
      for (const QPoint& p : op.points) {
        EXPECT_LE(std::abs(qint64(p.x())), 1000010000) << k.farNode;
        EXPECT_LE(std::abs(qint64(p.y())), 1000010000) << k.farNode;
        // Whatever is drawn beside node 2 lies on its side of node 1.
        if (std::abs(p.x() - P0.x()) > 100000) EXPECT_EQ(p.x() > P0.x() ? 1 : -1, k.sx);
        if (std::abs(p.y() - P0.y()) > 100000) EXPECT_EQ(p.y() > P0.y() ? 1 : -1, k.sy);
      }
  }
}

TEST_F(Drawing, BarsAreYellowLinesBetweenTheirNodesAndNodesAquaDots) {
  const TrussTables t = oneBar();
  const TrussResults r = solveTruss(t, countsOf(t));
  plat::RecordingCanvas c;
  DesenhaQuenara(c, view, DrawInput{t, countsOf(t), r});
  // A line to the start point (which draws nothing), then the bar.
  const auto lines = c.opsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].points, (QVector<QPoint>{P0, P0}));
  EXPECT_EQ(lines[1].points, (QVector<QPoint>{P0, {601, 1501}}));
  EXPECT_EQ(lines[1].pen.color, QColor(255, 255, 0));

  c.clear();
  DesenhaNos(c, view, DrawInput{t, countsOf(t), r});
  const auto dots = c.opsOf(Kind::Ellipse);
  ASSERT_EQ(dots.size(), 2);
  EXPECT_EQ(dots[1].points, (QVector<QPoint>{{599, 1499}, {603, 1503}}));
  EXPECT_EQ(dots[1].brush.color, QColor(0, 255, 255));
  EXPECT_EQ(dots[1].pen.color, QColor(0, 255, 255));
}

TEST_F(Drawing, NodeNumbersAreWhiteVerdanaOnBlackAboveLeftOfTheNode) {
  const TrussTables t = oneBar();
  const TrussResults r;
  plat::RecordingCanvas c;
  DesenhaTexto(c, view, DrawInput{t, countsOf(t), r});
  const auto texts = c.opsOf(Kind::Text);
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0].text, QStringLiteral("1"));
  EXPECT_EQ(texts[0].points[0], P0 + QPoint(-9, -12));
  EXPECT_EQ(texts[0].font.name, QStringLiteral("Verdana"));
  EXPECT_EQ(texts[0].font.height, 12);
  EXPECT_EQ(texts[0].font.color, QColor(Qt::white));
  EXPECT_EQ(texts[0].brush.color, QColor(Qt::black));
}

TEST_F(Drawing, SupportSymbolsFollowTheirCodeAndTurnForAVerticalBase) {
  const struct {
    const char* code;
    bool roller;
    QVector<QPoint> points;  // offsets from the node's pixel
  } cases[] = {
      {"FH", false, {{-7, 10}, {0, 0}, {7, 10}, {12, 10}, {-12, 10}}},
      {"fv", false, {{-10, -7}, {0, 0}, {-10, 7}, {-10, 12}, {-10, -12}}},
      {"Mh", true, {{-7, 10}, {0, 0}, {7, 10}, {12, 10}, {-12, 10}, {-12, 13}, {12, 13}, {12, 10}}},
      {"mV",
       true,
       {{-10, -7}, {0, 0}, {-10, 7}, {-10, 12}, {-10, -12}, {-13, -12}, {-13, 12}, {-10, 12}}},
  };
  for (const auto& k : cases) {
    TrussTables t = oneBar();
    t.supports = rows({"1 FH"});
    t.supports[0][1] = QString::fromLatin1(k.code);
    TrussResults r;
    r.apoios = {TApoio{}, TApoio{1, 0, 0}};
    plat::RecordingCanvas c;
    DrawInput in{t, countsOf(t), r};
    DesenhaApoioMovel(c, view, in);
    DesenhaApoioFixo(c, view, in);
    const auto lines = c.opsOf(Kind::Polyline);
    ASSERT_EQ(lines.size(), 1) << k.code;
    QVector<QPoint> expected;
    for (const QPoint& o : k.points) expected << P0 + o;
    EXPECT_EQ(lines[0].points, expected) << k.code;
    EXPECT_EQ(lines[0].pen.color, QColor(0, 255, 255));
  }
}

TEST_F(Drawing, ASupportRowNoSolveHasPlacedGetsNoSymbol) {
  const TrussTables t = oneBar();
  const TrussResults r;  // no solve yet
  plat::RecordingCanvas c;
  DesenhaApoioFixo(c, view, DrawInput{t, countsOf(t), r});
  EXPECT_TRUE(c.ops().isEmpty());
}

TEST_F(Drawing, LoadArrowsPointAtTheNodeFromTheSideTheForceComesFrom) {
  const struct {
    const char *px, *py;
    bool turned;
    QPoint label;
    std::initializer_list<QPoint> arrow;
  } cases[] = {
      {"10", "0", false, {-30, -12}, {{-32, 0}, {-12, 0}, {-12, 3}, {-5, 0}, {-12, -3}, {-12, 0}}},
      {"-2", "0", false, {14, -12}, {{32, 0}, {12, 0}, {12, 3}, {5, 0}, {12, -3}, {12, 0}}},
      {"0", "4", true, {-12, 32}, {{0, 32}, {0, 12}, {3, 12}, {0, 5}, {-3, 12}, {0, 12}}},
      {"0", "-4", true, {-12, -14}, {{0, -32}, {0, -12}, {3, -12}, {0, -5}, {-3, -12}, {0, -12}}},
  };
  for (const auto& k : cases) {
    TrussTables t;
    t.nodes = {QStringList{"1", "0", "0", k.px, k.py}};
    const TrussResults r;
    plat::RecordingCanvas c;
    DesenhaForcas(c, view, DrawInput{t, countsOf(t), r});
    const auto arrows = c.opsOf(Kind::Polyline);
    ASSERT_EQ(arrows.size(), 1) << k.px << " " << k.py;
    EXPECT_EQ(arrows[0].points, shifted(P0, k.arrow)) << k.px << " " << k.py;
    EXPECT_EQ(arrows[0].pen.color, QColor(0, 255, 255));
    const auto labels = c.opsOf(k.turned ? Kind::RotatedText : Kind::Text);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].points[0], P0 + k.label);
    if (k.turned) {
      EXPECT_EQ(labels[0].angle, 90.0);
    }
    EXPECT_EQ(labels[0].text,
              k.turned ? QStringLiteral("4.0") : QString(k.px[0] == '-' ? "2.0" : "10.0"));
  }
}

TEST_F(Drawing, ANodeWithoutLoadGetsNoArrowAndATextLoadStopsTheLayer) {
  TrussTables t;
  t.nodes = rows({"1 0 0 0 0.0"});
  const TrussResults r;
  plat::RecordingCanvas c;
  DesenhaForcas(c, view, DrawInput{t, countsOf(t), r});
  EXPECT_TRUE(c.ops().isEmpty());
  t.nodes[0][3] = "dez";
  EXPECT_THROW(DesenhaForcas(c, view, DrawInput{t, countsOf(t), r}), plat::ConvertError);
}

TEST_F(Drawing, BarForceLabelsRunAlongTheBarAndKeepTheirSign) {
  const struct {
    const char* bar;
    const char* farNode;
    double force;
    double angle;
    QString text;
    QPoint at;
  } cases[] = {
      {"1 1 2 1 1", "2 2 0 0 0", 10.0, 0, "10.00", {551, 1503}},
      {"1 1 2 1 1", "2 0 3 0 0", -6.125, 90, "-6.13", {501, 1428}},
      {"1 2 1 1 1", "2 0 3 0 0", -6.125, -90, "-6.13", {501, 1428}},
      {"1 1 2 1 1", "2 2 2 0 0", 1e-4, 45, "0.00", {551, 1453}},
  };
  for (const auto& k : cases) {
    TrussTables t;
    t.bars = rows({k.bar});
    t.nodes = rows({"1 0 0 0 0", k.farNode});
    TrussResults r;
    r.esforcos = {0.0, k.force};
    plat::RecordingCanvas c;
    DesenhaTensoes(c, view, DrawInput{t, countsOf(t), r});
    const auto labels = c.opsOf(Kind::RotatedText);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].text, k.text) << k.bar << " / " << k.farNode;
    EXPECT_EQ(labels[0].angle, k.angle) << k.bar << " / " << k.farNode;
    EXPECT_EQ(labels[0].points[0], k.at) << k.bar << " / " << k.farNode;
  }
}

// The labels of a drawing are set straight into its pixels: the node
// numbers and the labels not turned from the glyph table, the turned ones
// from the pixels the painter set for the same text and angle before. A
// drawing must come out as the painter alone draws it, the first time and
// when every turned label is taken from the cache.
TEST_F(Drawing, LabelsComeOutAsThePainterDrawsThemFromTheGlyphsAndFromTheCache) {
  // A fan of bars from node 1, with the forces' labels turned at 0, 90, -90,
  // 45, 27, -63, -18, -82, 54 and 22 degrees, two of them over each other,
  // loads and reactions in both senses, some labels cut by the image's edge.
  TrussTables t;
  t.nodes = rows({"1 0 0 -3 7", "2 4 0 1.5 0", "3 0 4 0 -2", "4 3 3 0 0", "5 4 2 0 0", "6 2 -4 0 0",
                  "7 -3 1 0 0", "8 0.5 -3.6 0 0", "9 -5.9 -4 2 -1"});
  t.bars = rows({"1 1 2 1 1", "2 1 3 1 1", "3 4 1 1 1", "4 1 5 1 1", "5 1 6 1 1", "6 1 7 1 1",
                 "7 1 8 1 1", "8 3 1 1 1", "9 3 9 1 1", "10 9 2 1 1"});
  t.supports = rows({"1 FH", "9 MV"});
  TrussResults r;
  r.esforcos = {0.0, 10, -6.125, 1e-4, 123.456, -0.5, 7, -98765.4321, 3, -1, 2.5};
  r.apoios = {TApoio{}, TApoio{1, 0, 0}, TApoio{9, 0, 1}};
  view.origx = 310;
  view.origy = 240;
  const DrawInput in{t, countsOf(t), r};
  auto draw = [&](plat::ImageCanvas& c) {
    DesenhaTexto(c, view, in);
    DesenhaQuenara(c, view, in);
    DesenhaApoioMovel(c, view, in);
    DesenhaApoioFixo(c, view, in);
    DesenhaNos(c, view, in);
    DesenhaTensoes(c, view, in);
    DesenhaReacoes(c, view, in);
    DesenhaForcas(c, view, in);
  };
  auto picture = [&](bool painterOnly) {
    QImage image(560, 460, QImage::Format_RGB32);
    image.fill(Qt::black);
    plat::ImageCanvas c(&image);
    c.painterOnly = painterOnly;
    draw(c);
    return image;
  };
  const QImage byPainter = picture(true);
  EXPECT_EQ(picture(false), byPainter) << "first drawing";
  EXPECT_EQ(picture(false), byPainter) << "turned labels from the cache";
  // The labels are there at all: they and the reaction arrows are the white
  // of the picture.
  int white = 0;
  for (int y = 0; y < byPainter.height(); ++y)
    for (int x = 0; x < byPainter.width(); ++x)
      white += byPainter.pixel(x, y) == qRgb(255, 255, 255);
  EXPECT_GT(white, 500);
}

// A Pratt truss of six panels 3 wide and 4 high: bottom chord nodes 1 to 7,
// top chord nodes 8 to 12 over nodes 2 to 6, diagonals falling towards
// midspan, 10 hanging from every inner bottom node. The diagonals of the
// left half, turned by -53 degrees, carry 18.75 (from node 8 to node 3) and
// 6.25 (from node 9 to node 4); the label of the second showed its "2" and
// "5" over each other. Every label keeps the gaps between its glyphs.
TEST_F(Drawing, TheForceLabelsOfAPrattTrussKeepTheirGlyphsApart) {
  TrussTables t;
  t.nodes = rows({"1 0 0 0 0", "2 3 0 0 -10", "3 6 0 0 -10", "4 9 0 0 -10", "5 12 0 0 -10",
                  "6 15 0 0 -10", "7 18 0 0 0", "8 3 4 0 0", "9 6 4 0 0", "10 9 4 0 0",
                  "11 12 4 0 0", "12 15 4 0 0"});
  t.bars = rows({"1 1 2 1000 1",   "2 2 3 1000 1",    "3 3 4 1000 1",   "4 4 5 1000 1",
                 "5 5 6 1000 1",   "6 6 7 1000 1",    "7 8 9 1000 1",   "8 9 10 1000 1",
                 "9 10 11 1000 1", "10 11 12 1000 1", "11 1 8 1000 1",  "12 8 2 1000 1",
                 "13 8 3 1000 1",  "14 9 3 1000 1",   "15 9 4 1000 1",  "16 10 4 1000 1",
                 "17 11 4 1000 1", "18 11 5 1000 1",  "19 12 5 1000 1", "20 12 6 1000 1",
                 "21 12 7 1000 1"});
  t.supports = rows({"1 FH", "7 MH"});
  const TrussResults r = solveTruss(t, countsOf(t));
  plat::RecordingCanvas c;
  DesenhaTensoes(c, view, DrawInput{t, countsOf(t), r});
  const auto labels = c.opsOf(Kind::RotatedText);
  ASSERT_EQ(labels.size(), t.bars.size());
  EXPECT_EQ(labels[12].text, "18.75");
  EXPECT_EQ(labels[14].text, "6.25");
  EXPECT_EQ(labels[12].angle, -53);
  EXPECT_EQ(labels[14].angle, -53);
  for (const auto& label : labels)
    EXPECT_LT(turnedtext::gapShortfall(label.font, label.text, label.angle), 0.5)
        << label.text.toStdString() << " at " << label.angle << " degrees";
}

// A star of six bars 2.7 long (their ends typed to four decimals), 60
// degrees apart, from a hub at (4.3, 2.9) loaded with (-98765.4321,
// -54321.123) to pinned ends, E A = 1000, turned by 3 degrees at a time. The labels of its forces
// once lost thin strokes:
// "-7048.08" at -72 degrees read like "-7048.06", "33999.81" at 54 like
// "33990.87", and a "6" of "24246.32" at -21 came out in two pieces. Each
// label shows the force worked out apart (the hub moves by d with
// sum(EA/L u u') d = P, u from the hub along each bar, and each bar carries
// -EA/L u.d), every glyph whole with the pieces and holes it has upright
// and about its outline's size, no two touching, each gap kept to half a
// pixel.
TEST_F(Drawing, TheForceLabelsOfAStarOfBarsReadWholeAtEveryTurn) {
  const long double Px = -98765.4321L, Py = -54321.123L;
  std::set<int> angles;
  for (int turn = 0; turn < 60; turn += 3) {
    TrussTables t;
    t.nodes = rows({"1 4.3 2.9 -98765.4321 -54321.123"});
    long double Kxx = 0, Kxy = 0, Kyy = 0;
    std::vector<std::array<long double, 3>> bars;  // ux, uy, EA/L
    for (int k = 0; k < 6; ++k) {
      const double a = (turn + 60 * k) * std::numbers::pi / 180;
      const QString x = QString::number(4.3 + 2.7 * std::cos(a), 'f', 4);
      const QString y = QString::number(2.9 + 2.7 * std::sin(a), 'f', 4);
      t.nodes << QStringList{QString::number(k + 2), x, y, "0", "0"};
      t.bars << QStringList{QString::number(k + 1), "1", QString::number(k + 2), "1000", "1"};
      t.supports << QStringList{QString::number(k + 2), "FH"};
      const long double dx = x.toDouble() - 4.3L, dy = y.toDouble() - 2.9L;
      const long double L = std::sqrt(dx * dx + dy * dy), k1 = 1000 / L;
      bars.push_back({dx / L, dy / L, k1});
      Kxx += k1 * dx / L * dx / L;
      Kxy += k1 * dx / L * dy / L;
      Kyy += k1 * dy / L * dy / L;
    }
    const long double det = Kxx * Kyy - Kxy * Kxy;
    const long double dX = (Kyy * Px - Kxy * Py) / det, dY = (Kxx * Py - Kxy * Px) / det;
    const TrussResults r = solveTruss(t, countsOf(t));
    plat::RecordingCanvas c;
    DesenhaTensoes(c, view, DrawInput{t, countsOf(t), r});
    const auto labels = c.opsOf(Kind::RotatedText);
    ASSERT_EQ(labels.size(), 6);
    for (int k = 0; k < 6; ++k) {
      const auto& label = labels[k];
      const std::string where =
          label.text.toStdString() + " at " + std::to_string(int(label.angle)) + " degrees";
      const long double N = -bars[k][2] * (bars[k][0] * dX + bars[k][1] * dY);
      EXPECT_NEAR(label.text.toDouble(), double(N), 0.005 + 1e-12 * std::abs(double(N))) << where;
      angles.insert(int(label.angle));
      const turnedtext::Pieces drawn = turnedtext::piecesOf(label.font, label.text, label.angle);
      ASSERT_EQ(drawn.glyphs.size(), size_t(label.text.size())) << where;
      int together = 0;
      for (qsizetype g = 0; g < label.text.size(); ++g) {
        const turnedtext::Shape upright = turnedtext::uprightShape(label.font, label.text[g]);
        together += upright.pieces;
        EXPECT_EQ(drawn.glyphs[size_t(g)].pieces, upright.pieces) << where << ", glyph " << g;
        EXPECT_LT(drawn.shortOfOutline[size_t(g)], 2.5) << where << ", glyph " << g;
        // A "4" may show its narrow counter in two.
        if (label.text[g] == QLatin1Char('4'))
          EXPECT_GE(drawn.glyphs[size_t(g)].holes, upright.holes) << where << ", glyph " << g;
        else
          EXPECT_EQ(drawn.glyphs[size_t(g)].holes, upright.holes) << where << ", glyph " << g;
      }
      EXPECT_EQ(drawn.text, together) << where;
      EXPECT_LT(turnedtext::gapShortfall(label.font, label.text, label.angle), 0.5) << where;
    }
  }
  // The labels run along the bars every 3 degrees from -90 to 90 (the
  // vertical bars up and down).
  std::set<int> every3;
  for (int a = -90; a <= 90; a += 3) every3.insert(a);
  EXPECT_EQ(angles, every3);
}

TEST_F(Drawing, TheDeformedOutlineMovesEachNodeByTheSignsOfItsDisplacement) {
  TrussTables t;
  t.bars = rows({"1 1 2 1 1"});
  t.nodes = rows({"1 0 0 0 0", "2 2 0 0 0"});
  TrussResults r;
  r.cargas = {0.0, -1e-7, 1e-7, 5e-8, -3};  // node 1 moves left and up, node 2 down only
  plat::RecordingCanvas c;
  DesenhaDeformada(c, view, DrawInput{t, countsOf(t), r}, 10);
  const auto lines = c.opsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[1].points, (QVector<QPoint>{{491, 1491}, {601, 1511}}));
  EXPECT_EQ(lines[1].pen.color, QColor(192, 192, 192));
}

TEST(BarSums, EveryDirectionFromTheSupportPullsAlongTheBar) {
  const struct {
    const char* farNode;
    double Sx, Sy;
  } cases[] = {
      {"2 3 4 0 0", 6, 8},      // dx > 0, dy >= 0
      {"2 3 0 0 0", 10, 0},     // along +x
      {"2 0 5 0 0", 0, 10},     // straight up
      {"2 -3 -4 0 0", -6, -8},  // dx < 0
      {"2 -3 4 0 0", -6, 8},    // dx < 0, dy > 0
      {"2 0 -5 0 0", 0, -10},   // straight down
      {"2 3 -4 0 0", 6, -8},    // dx > 0, dy < 0
      {"2 0 0 0 0", 0, 0},      // both ends on one point: nothing
  };
  for (const auto& k : cases) {
    TrussTables t;
    t.bars = rows({"1 1 2 1 1"});
    t.nodes = rows({"1 0 0 0 0", k.farNode});
    TrussResults r;
    r.esforcos = {0.0, 10.0};
    double Sx = 0, Sy = 0;
    addBarSums(DrawInput{t, countsOf(t), r}, 1, Sx, Sy);
    EXPECT_NEAR(Sx, k.Sx, 1e-12) << k.farNode;
    EXPECT_NEAR(Sy, k.Sy, 1e-12) << k.farNode;
    // Seen from the other end the same bar pulls the opposite way.
    double Tx = 0, Ty = 0;
    addBarSums(DrawInput{t, countsOf(t), r}, 2, Tx, Ty);
    EXPECT_NEAR(Tx, -k.Sx, 1e-12) << k.farNode;
    EXPECT_NEAR(Ty, -k.Sy, 1e-12) << k.farNode;
  }
}

TEST(SupportReactions, BalanceTheLoadAndThePullsOfTheBars) {
  TrussTables t;
  t.bars = rows({"1 1 2 1 1"});
  t.nodes = rows({"1 0 0 0 0", "2 -3 -4 0 0"});
  t.supports = rows({"1 FH"});
  TrussResults r;
  r.esforcos = {0.0, 10.0};
  double rx, ry;
  reactionOf(DrawInput{t, countsOf(t), r}, 1, rx, ry);
  EXPECT_NEAR(rx, 6, 1e-12);
  EXPECT_NEAR(ry, 8, 1e-12);
  // A load on the support node joins the balance: Sy = -15 with Pyi = -5.
  t.nodes = rows({"1 0 0 0 -5", "2 0 -5 0 0"});
  r.esforcos = {0.0, 15.0};
  reactionOf(DrawInput{t, countsOf(t), r}, 1, rx, ry);
  EXPECT_NEAR(ry, 20, 1e-12);
}

TEST(SupportReactions, OfASolvedTrussBalanceAllItsLoads) {
  plat::setDecimalSeparator(QLatin1Char('.'));
  // A two-bay truss with a roller on a wall, loads both ways.
  TrussTables t;
  t.bars = rows({"1 1 2 2000 1", "2 2 3 2000 1", "3 1 4 2000 1", "4 4 2 2000 1", "5 4 3 2000 1",
                 "6 4 5 2000 1", "7 5 3 2000 1"});
  t.nodes = rows({"1 0 0 0 0", "2 4 0 0 -12", "3 8 0 3 0", "4 4 3 -2 -5", "5 8 3 0 -1"});
  t.supports = rows({"1 FH", "3 MH", "5 mv"});
  const TrussResults r = solveTruss(t, countsOf(t));
  double sumX = 0, sumY = 0;
  for (int s = 1; s <= 3; ++s) {
    double rx, ry;
    reactionOf(DrawInput{t, countsOf(t), r}, s, rx, ry);
    sumX += rx;
    sumY += ry;
  }
  EXPECT_NEAR(sumX + 3 - 2, 0, 1e-9);
  EXPECT_NEAR(sumY - 12 - 5 - 1, 0, 1e-9);
}

TEST_F(Drawing, ReactionArrowsLieUnderTheSupportAndTinyOnesAreLeftOut) {
  const struct {
    double force;  // of a bar going right from the support; the reaction is minus it
    const char* load;
    int lines;
    std::initializer_list<QPoint> arrow;
    QPoint label;
    bool turned;
  } cases[] = {
      {-4, "0", 1, {{-32, 0}, {-12, 0}, {-12, 3}, {-5, 0}, {-12, -3}, {-12, 0}}, {-30, -12}, false},
      {4, "0", 1, {{32, 0}, {12, 0}, {12, 3}, {5, 0}, {12, -3}, {12, 0}}, {14, -12}, false},
      {0, "-4", 1, {{0, 42}, {0, 22}, {3, 22}, {0, 15}, {-3, 22}, {0, 22}}, {-12, 42}, true},
      {0, "4", 1, {{0, 15}, {0, 35}, {3, 35}, {0, 42}, {-3, 35}, {0, 35}}, {-12, 34}, true},
      {1e-7, "0.000001", 0, {}, {}, false},
  };
  for (const auto& k : cases) {
    TrussTables t;
    t.bars = rows({"1 1 2 1 1"});
    t.nodes = rows({"1 0 0 0 0", "2 2 0 0 0"});
    t.nodes[0][4] = QString::fromLatin1(k.load);
    t.supports = rows({"1 FH"});
    TrussResults r;
    r.esforcos = {0.0, k.force};
    plat::RecordingCanvas c;
    const Reactions re = DesenhaReacoes(c, view, DrawInput{t, countsOf(t), r});
    ASSERT_EQ(re.rx.size(), 2u);
    const auto arrows = c.opsOf(Kind::Polyline);
    ASSERT_EQ(arrows.size(), k.lines) << k.force << " " << k.load;
    if (k.lines == 0) continue;
    EXPECT_EQ(arrows[0].points, shifted(P0, k.arrow));
    EXPECT_EQ(arrows[0].pen.color, QColor(Qt::white));
    const auto labels = c.opsOf(k.turned ? Kind::RotatedText : Kind::Text);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].points[0], P0 + k.label);
    EXPECT_EQ(labels[0].text, QStringLiteral("4.0"));
  }
}

TEST_F(Drawing, ReactionsAreKeptForEverySupportRowBeyondFifty) {
  TrussTables t;
  t.nodes = rows({"1 0 0 0 -1"});
  for (int s = 1; s <= 60; ++s) t.supports << QStringList{"1", "FH"};
  const TrussResults r;
  plat::RecordingCanvas c;
  const Reactions re = DesenhaReacoes(c, view, DrawInput{t, countsOf(t), r});
  ASSERT_EQ(re.ry.size(), 61u);
  EXPECT_DOUBLE_EQ(re.ry[60], 1.0);
}

TEST_F(Drawing, AClickHitsTheTwelvePixelsOfANode) {
  const TrussTables t = oneBar();
  const TrussResults r = solveTruss(t, countsOf(t));
  const DrawInput in{t, countsOf(t), r};
  const struct {
    QPoint click;
    bool hit;
  } cases[] = {{{601, 1501}, true},  {{602, 1502}, true},  {{599, 1500}, true},
               {{603, 1501}, false}, {{598, 1501}, false}, {{601, 1503}, false},
               {{601, 1499}, false}};
  for (const auto& k : cases) {
    const ReadOut o = CalculaReacoes(view, in, k.click.x(), k.click.y());
    EXPECT_EQ(o.hit, k.hit) << k.click.x() << "," << k.click.y();
    if (o.hit) {
      EXPECT_EQ(o.row, 2);
    }
  }
}

TEST_F(Drawing, TheReadOutShowsDisplacementsAndTheReactionsOfASupport) {
  const TrussTables t = oneBar();
  const TrussResults r = solveTruss(t, countsOf(t));
  const DrawInput in{t, countsOf(t), r};
  const ReadOut roller = CalculaReacoes(view, in, 601, 1501);
  EXPECT_TRUE(roller.support);
  EXPECT_DOUBLE_EQ(roller.desl.Dx, 0.02);
  EXPECT_NEAR(roller.rx, 0, 1e-12);  // the roller takes no horizontal force
  const ReadOut pin = CalculaReacoes(view, in, 501, 1501);
  EXPECT_NEAR(pin.rx, -10, 1e-12);
  EXPECT_EQ(pin.pixel, P0);

  TrussTables free = t;
  free.supports = rows({"1 FH"});
  EXPECT_FALSE(CalculaReacoes(view, DrawInput{free, countsOf(free), r}, 601, 1501).support);
}

TEST_F(Drawing, TwoSupportRowsOnOneNodeEachShowTheirOwnSumsNotBothAdded) {
  TrussTables t = oneBar();
  t.supports = rows({"1 FH", "2 MH", "1 FV"});
  TrussResults r = solveTruss(t, countsOf(t));
  const ReadOut o = CalculaReacoes(view, DrawInput{t, countsOf(t), r}, 501, 1501);
  EXPECT_NEAR(o.rx, -10, 1e-12);
}

TEST_F(Drawing, OfNodesOnOnePixelTheLastRowIsReadOut) {
  TrussTables t;
  t.nodes = rows({"1 0 0 0 0", "2 0.04 0 0 0"});
  TrussResults r;
  r.deslnos = {TDeslNo{}, TDeslNo{1, 1}, TDeslNo{2, 2}};
  const ReadOut o = CalculaReacoes(view, DrawInput{t, countsOf(t), r}, 501, 1501);
  EXPECT_EQ(o.row, 2);
  EXPECT_EQ(o.desl.Dx, 2);
}
