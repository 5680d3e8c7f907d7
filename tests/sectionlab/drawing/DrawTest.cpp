// Guards the section drawing on a recording canvas: where the outline, its
// point numbers, both pairs of axes, the neutral line with its A and B marks,
// the blinking markers and the central core with its numbered vertices and
// labelled tangent lines land, in the pixels of the 365 x 421 drawing area;
// and the blinking on a real image, which must vanish when drawn again.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "CoreSections.h"
#include "Fixtures.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"
#include "sectionlab/core/SectionCalc.h"
#include "sectionlab/drawing/SectionDraw.h"

// Readable failure messages for pixels.
inline void PrintTo(const QPoint& p, std::ostream* os) {
  *os << '(' << p.x() << ", " << p.y() << ')';
}

namespace sectionlab {
namespace {

using plat::CanvasOp;
using Kind = plat::CanvasOp::Kind;
using namespace sectionlab::testing;

bool temLinha(const plat::RecordingCanvas& c, QPoint a, QPoint b) {
  for (const CanvasOp& op : c.opsOf(Kind::Line))
    if ((op.points[0] == a && op.points[1] == b) || (op.points[0] == b && op.points[1] == a))
      return true;
  return false;
}

// Texts written, each with its top-left corner.
QList<QPair<QString, QPoint>> textos(const plat::RecordingCanvas& c) {
  QList<QPair<QString, QPoint>> out;
  for (const CanvasOp& op : c.opsOf(Kind::Text)) out.append({op.text, op.points[0]});
  return out;
}

QPair<QString, QPoint> em(const char* t, int x, int y) {
  return {QString::fromUtf8(t), {x, y}};
}

using Draw = ComPonto;

TEST_F(Draw, ExampleOutlineHasItsScaleCentroidAndNumberedOuterPoints) {
  const Secao s = exemplo();
  const Propriedades pr = calculaPropriedades(s);
  plat::RecordingCanvas c;
  const Mapa m = desenhaSecao(c, s, pr);
  EXPECT_EQ(m.escaladesenho, 21);
  EXPECT_DOUBLE_EQ(m.extensao, 4.9);
  EXPECT_EQ(m.pixel(pr.xc, pr.yc), QPoint(103, 257));

  int verdes = 0;
  for (const CanvasOp& op : c.opsOf(Kind::Line))
    if (op.pen.color == QColor(0, 128, 0) && op.pen.width == 2) ++verdes;
  EXPECT_EQ(verdes, 40 + 3);  // the hole's chords and the triangle
  EXPECT_TRUE(temLinha(c, {61, 299}, {187, 299}));
  EXPECT_TRUE(temLinha(c, {187, 299}, {61, 173}));
  EXPECT_TRUE(temLinha(c, {61, 173}, {61, 299}));
  EXPECT_FALSE(temLinha(c, {61, 299}, {82, 257}));  // the slit

  const auto t = textos(c);
  EXPECT_TRUE(t.contains(em("8", 190, 286)));
  EXPECT_TRUE(t.contains(em("9", 51, 160)));
  EXPECT_TRUE(t.contains(em("1", 51, 287)));
  for (const auto& [texto, p] : t)
    EXPECT_FALSE(QStringList({"2", "3", "4", "5", "6", "7"}).contains(texto))
        << texto.toStdString();
  for (const CanvasOp& op : c.opsOf(Kind::Text)) EXPECT_EQ(op.brush.style, plat::BrushStyle::Clear);
}

TEST_F(Draw, AxesOfTheExampleStandWhereTheLayoutPutsThem) {
  const Secao s = exemplo();
  const Propriedades pr = calculaPropriedades(s);
  plat::RecordingCanvas c;
  desenhaSecao(c, s, pr);
  // Global axes with closed arrowheads.
  EXPECT_TRUE(temLinha(c, {40, 320}, {250, 320}));
  EXPECT_TRUE(temLinha(c, {40, 320}, {40, 30}));
  QVector<QVector<QPoint>> setas;
  for (const CanvasOp& op : c.opsOf(Kind::Polyline)) setas << op.points;
  EXPECT_TRUE(setas.contains(QVector<QPoint>({{250, 325}, {250, 315}, {258, 320}, {250, 325}})));
  EXPECT_TRUE(setas.contains(QVector<QPoint>({{35, 30}, {45, 30}, {40, 22}, {35, 30}})));
  // Centroidal axes: y runs left to 10 pixels past the global Y axis, z down
  // to 25 pixels below the global X axis.
  EXPECT_TRUE(temLinha(c, {103, 257}, {250, 257}));
  EXPECT_TRUE(temLinha(c, {103, 257}, {30, 257}));
  EXPECT_TRUE(setas.contains(QVector<QPoint>({{22, 257}, {30, 252}, {30, 262}, {22, 257}})));
  EXPECT_TRUE(temLinha(c, {103, 257}, {103, 110}));
  EXPECT_TRUE(temLinha(c, {103, 257}, {103, 345}));
  EXPECT_TRUE(setas.contains(QVector<QPoint>({{103, 353}, {98, 345}, {108, 345}, {103, 353}})));
  const auto t = textos(c);
  for (const auto& e :
       {em("X", 252, 328), em("Y", 25, 18), em("y", 10, 249), em("z", 103, 355), em("CG", 98, 262)})
    EXPECT_TRUE(t.contains(e)) << e.first.toStdString();
  const auto quadrados = c.opsOf(Kind::Rectangle);
  ASSERT_EQ(quadrados.size(), 1);
  EXPECT_EQ(quadrados[0].points, QVector<QPoint>({{101, 255}, {105, 259}}));
  EXPECT_EQ(quadrados[0].brush.color, QColor(255, 0, 0));
}

// The centroid of a nearly degenerate section can lie far outside it: the
// end of its y axis saturated the integers and its arrow, 8 pixels further,
// overflowed. Every pixel stays well inside the integers, and every arrow
// keeps its shape.
TEST_F(Draw, ACentroidFarOutsideKeepsEveryPixelAndArrowInsideTheIntegers) {
  const Secao s = retangulo();
  const struct {
    double xc, yc;
  } casos[] = {{1e15, 2}, {-1e15, 2}, {1, 1e15}, {1, -1e15}, {1e300, -1e300}, {-1e300, 1e300}};
  for (const auto& caso : casos) {
    Propriedades pr = calculaPropriedades(s);
    pr.xc = caso.xc;
    pr.yc = caso.yc;
    plat::RecordingCanvas c;
    desenhaSecao(c, s, pr);
    for (const CanvasOp& op : c.ops())
      for (const QPoint& p : op.points) {
        EXPECT_LE(std::abs(qint64(p.x())), 1000000100) << caso.xc << ", " << caso.yc;
        EXPECT_LE(std::abs(qint64(p.y())), 1000000100) << caso.xc << ", " << caso.yc;
      }
    for (const CanvasOp& op : c.opsOf(Kind::Polyline))
      for (const QPoint& p : op.points) {
        EXPECT_LE(std::abs(qint64(p.x()) - op.points[0].x()), 10) << caso.xc << ", " << caso.yc;
        EXPECT_LE(std::abs(qint64(p.y()) - op.points[0].y()), 10) << caso.xc << ", " << caso.yc;
      }
  }
}

TEST_F(Draw, ArcsAreDrawnAsTenChordsAndNumberTheirLastPoint) {
  const Secao s = circulo();
  plat::RecordingCanvas c;
  desenhaSecao(c, s, calculaPropriedades(s));
  int verdes = 0;
  for (const CanvasOp& op : c.opsOf(Kind::Line)) verdes += op.pen.color == QColor(0, 128, 0);
  EXPECT_EQ(verdes, 40);
  EXPECT_TRUE(temLinha(c, {187, 215}, {186, 208}));  // the first chord, 9 degrees
  QList<QPair<QString, QPoint>> numeros;
  for (const auto& t : textos(c))
    if (t.first[0].isDigit()) numeros << t;
  EXPECT_EQ(numeros, (QList<QPair<QString, QPoint>>{em("1", 195, 220)}));
}

TEST_F(Draw, StraightEdgeAfterAnArcNumbersBothOfItsPoints) {
  const Secao s = meioDisco();
  plat::RecordingCanvas c;
  desenhaSecao(c, s, calculaPropriedades(s));
  QList<QPair<QString, QPoint>> numeros;
  for (const auto& t : textos(c))
    if (t.first[0].isDigit()) numeros << t;
  EXPECT_EQ(numeros, (QList<QPair<QString, QPoint>>{em("3", 88, 190), em("1", 195, 203)}));
}

TEST_F(Draw, NegativeCoordinatesNeverCountForTheExtent) {
  const Secao s = poligono({{-5, -5}, {2, -5}, {2, 3}, {-5, 3}});
  plat::RecordingCanvas c;
  const Mapa m = desenhaSecao(c, s, calculaPropriedades(s));
  EXPECT_DOUBLE_EQ(m.extensao, 0.7 * 3);
  EXPECT_EQ(m.escaladesenho, 49);
}

TEST_F(Draw, SectionWithNoPositiveCoordinateRaisesDivisionByZero) {
  const Secao s = poligono({{-2, -2}, {-1, -2}, {-1, -1}, {-2, -1}});
  plat::RecordingCanvas c;
  EXPECT_THROW(desenhaSecao(c, s, calculaPropriedades(s)), plat::FloatError);
}

TEST_F(Draw, HoleEdgesAreDrawnInGreenWithoutNumbers) {
  // 4 x 4 square with a square hole entered by a slit from (0, 0).
  const Secao s = secao({{"0", "0", "0", "0", "r", "e"},
                         {"1", "1", "0", "0", "r", "i"},
                         {"1", "3", "0", "0", "r", "i"},
                         {"3", "3", "0", "0", "r", "i"},
                         {"3", "1", "0", "0", "r", "i"},
                         {"1", "1", "0", "0", "r", "i"},
                         {"0", "0", "0", "0", "r", "e"},
                         {"4", "0", "0", "0", "r", "e"},
                         {"4", "4", "0", "0", "r", "e"},
                         {"0", "4", "0", "0", "r", "e"}});
  plat::RecordingCanvas c;
  const Mapa m = desenhaSecao(c, s, calculaPropriedades(s));
  const QPoint a = m.pixel(1, 1), b = m.pixel(1, 3);
  EXPECT_TRUE(temLinha(c, a, b));
  EXPECT_FALSE(temLinha(c, m.pixel(0, 0), a));
  QStringList numeros;
  for (const auto& [texto, p] : textos(c))
    if (texto[0].isDigit()) numeros << texto;
  numeros.sort();
  EXPECT_EQ(numeros, QStringList({"1", "10", "8", "9"}));
}

TEST_F(Draw, NeutralLineOfTheExampleMarksItsInterceptsAAndB) {
  const Secao s = exemplo();
  const Propriedades pr = calculaPropriedades(s);
  const Tensoes t = calculaTensoes(esforcosDoExemplo(pr), pr, s);
  plat::RecordingCanvas c;
  const Mapa m = desenhaSecao(c, s, pr);
  c.clear();
  const PontosAB ab = desenhaLinhaNeutra(c, m, pr, t);
  EXPECT_EQ(f3(ab.zA), "3.425");
  EXPECT_EQ(f3(ab.yA), "0.000");
  EXPECT_EQ(f3(ab.zB), "0.000");
  EXPECT_EQ(f3(ab.yB), "1.751");

  const auto linhas = c.opsOf(Kind::Line);
  ASSERT_EQ(linhas.size(), 3);
  const QPoint A(103, 329), B(66, 257);
  EXPECT_EQ(linhas[0].points[1], A);
  EXPECT_EQ(linhas[1].points, QVector<QPoint>({A, B}));
  for (const CanvasOp& l : linhas) {
    EXPECT_EQ(l.pen.color, QColor(0, 128, 0));
    EXPECT_EQ(l.pen.width, 2);
  }
  const auto quadrados = c.opsOf(Kind::Rectangle);
  ASSERT_EQ(quadrados.size(), 2);
  EXPECT_EQ(quadrados[0].points, QVector<QPoint>({{100, 326}, {106, 332}}));
  EXPECT_EQ(quadrados[1].points, QVector<QPoint>({{63, 254}, {69, 260}}));
  for (const CanvasOp& q : quadrados) EXPECT_EQ(q.brush.color, QColor(0, 0, 255));
  const QPoint p3 = linhas[2].points[1];
  const auto tx = textos(c);
  EXPECT_TRUE(tx.contains(em("A", 93, 314)));
  EXPECT_TRUE(tx.contains(em("B", 71, 242)));
  EXPECT_TRUE(tx.contains(em("L.N.", p3.x() + 5, p3.y() + 10)));
  // The line runs from beyond A through A and B to beyond B, down to the left.
  EXPECT_GT(linhas[0].points[0].y(), A.y());
  EXPECT_LT(p3.y(), B.y());
}

TEST_F(Draw, SingleMomentDrawsTheNeutralLineAlongTheYAxis) {
  const Secao s = retangulo();
  const Propriedades pr = calculaPropriedades(s);
  const Esforcos e = somaMomentos(leMomentos(tabela({{"1", "50", "180"}}), 1), 1);
  const Tensoes t = calculaTensoes(e, pr, s);
  plat::RecordingCanvas c;
  const Mapa m = desenhaSecao(c, s, pr);
  const QPoint G = m.pixel(pr.xc, pr.yc);
  c.clear();
  const PontosAB ab = desenhaLinhaNeutra(c, m, pr, t);
  for (double v : {ab.zA, ab.yA, ab.zB, ab.yB}) EXPECT_EQ(f3(v), "0.000");
  for (const CanvasOp& l : c.opsOf(Kind::Line)) {
    EXPECT_EQ(l.points[0].y(), G.y());
    EXPECT_EQ(l.points[1].y(), G.y());
  }
}

TEST_F(Draw, ForceOnTheZAxisMovesTheFarInterceptOntoTheLine) {
  // No moment about z: the neutral line is parallel to the y axis, B lies far
  // away and is replaced by the point one extent to the right of the z axis.
  const Secao s = retangulo();
  const Propriedades pr = calculaPropriedades(s);
  Esforcos e;
  somaForcas(e, leForcas(tabela({{"1", "10", "1", "3"}}), 1), 1, pr);
  const Tensoes t = calculaTensoes(e, pr, s);
  plat::RecordingCanvas c;
  const Mapa m = desenhaSecao(c, s, pr);
  const PontosAB ab = desenhaLinhaNeutra(c, m, pr, t);
  EXPECT_DOUBLE_EQ(ab.zA, t.z0);
  EXPECT_EQ(ab.yA, 0.0);
  EXPECT_DOUBLE_EQ(ab.zB, t.z0);
  EXPECT_DOUBLE_EQ(ab.yB, -m.extensao);
}

TEST_F(Draw, NeutralLineParallelToAnAxisDrawsOnAnImage) {
  // Intercepts of about 1e10 units: the far points are clamped, not wrapped.
  const Secao s = retangulo();
  const Propriedades pr = calculaPropriedades(s);
  Esforcos e;
  somaForcas(e, leForcas(tabela({{"1", "10", "1", "3"}}), 1), 1, pr);
  const Tensoes t = calculaTensoes(e, pr, s);
  QImage img(365, 421, QImage::Format_RGB32);
  img.fill(QColor(0, 255, 255));
  plat::ImageCanvas c(&img);
  const Mapa m = desenhaSecao(c, s, pr);
  const QImage antes = img.copy();
  desenhaLinhaNeutra(c, m, pr, t);
  EXPECT_NE(img, antes);
  const QPoint B = m.pixelSecao(pr, -m.extensao, t.z0);
  EXPECT_EQ(img.pixelColor(B.x() + 20, B.y()), QColor(0, 128, 0));
}

TEST_F(Draw, MarkersAreNotXorCirclesAroundTheExtremePoints) {
  const Secao s = exemplo();
  const Propriedades pr = calculaPropriedades(s);
  plat::RecordingCanvas c;
  const Mapa m = desenhaSecao(c, s, pr);
  c.clear();
  desenhaMarcadores(c, m, s, 8, 7);
  const auto circulos = c.opsOf(Kind::Ellipse);
  ASSERT_EQ(circulos.size(), 2);
  EXPECT_EQ(circulos[0].points, QVector<QPoint>({{55, 293}, {67, 305}}));
  EXPECT_EQ(circulos[0].brush.color, QColor(0, 0, 0));
  EXPECT_EQ(circulos[1].points, QVector<QPoint>({{181, 293}, {193, 305}}));
  EXPECT_EQ(circulos[1].brush.color, QColor(255, 0, 255));
  for (const CanvasOp& op : circulos) {
    EXPECT_EQ(op.pen.mode, plat::PenMode::NotXor);
    EXPECT_EQ(op.pen.color, QColor(0, 0, 255));
  }
  EXPECT_EQ(c.pen.mode, plat::PenMode::Copy);
}

TEST_F(Draw, MarkersDrawnTwiceOnAnImageLeaveItAsItWas) {
  const Secao s = exemplo();
  const Propriedades pr = calculaPropriedades(s);
  QImage img(365, 421, QImage::Format_RGB32);
  img.fill(QColor(0, 255, 255));
  plat::ImageCanvas c(&img);
  const Mapa m = desenhaSecao(c, s, pr);
  const QImage antes = img.copy();
  desenhaMarcadores(c, m, s, 8, 7);
  EXPECT_NE(img, antes);
  EXPECT_NE(img.pixel(187, 299), antes.pixel(187, 299));
  desenhaMarcadores(c, m, s, 8, 7);
  EXPECT_EQ(img, antes);
}

TEST_F(Draw, MarkersWithoutExtremePointsDrawNothing) {
  plat::RecordingCanvas c;
  desenhaMarcadores(c, Mapa{}, Secao{}, 0, 0);
  EXPECT_TRUE(c.ops().isEmpty());
}

struct CoreRun {
  Propriedades pr;
  Mapa m;
  Nucleo n;
  plat::RecordingCanvas c;

  QPoint pixel(int t) const {
    const EntradaNucleo& e = n.entradas[t - 1];
    return m.pixelSecao(pr, e.ey, e.ez);
  }
};

std::unique_ptr<CoreRun> nucleoDe(const Secao& s) {
  auto r = std::make_unique<CoreRun>();
  r->pr = calculaPropriedades(s);
  plat::RecordingCanvas scratch;
  r->m = desenhaSecao(scratch, s, r->pr);
  calculaNucleo(s, r->pr, r->n);
  desenhaNucleo(r->c, r->pr, r->m, r->n);
  return r;
}

TEST_F(Draw, ExampleCoreHasThreeVerticesWithTheirPixelsMarksAndLabels) {
  const auto r = nucleoDe(exemplo());
  ASSERT_EQ(r->n.entradas.size(), 3u);
  EXPECT_EQ(r->pixel(1), QPoint(90, 232));
  EXPECT_EQ(r->pixel(2), QPoint(91, 269));
  EXPECT_EQ(r->pixel(3), QPoint(128, 270));

  const auto t = textos(r->c);
  for (const auto& e : {em("1", 85, 217), em("2", 79, 264), em("3", 128, 275), em("L.N.", 127, 304),
                        em("1", 149, 304), em("L.N.", 127, 221), em("2", 149, 221),
                        em("L.N.", 31, 221), em("3", 51, 221)})
    EXPECT_TRUE(t.contains(e)) << e.first.toStdString() << " " << e.second.x() << ","
                               << e.second.y();
  EXPECT_EQ(t.size(), 9);

  // Outline of the core (copy mode), then marks and tangent lines in not-xor.
  const auto l = r->c.opsOf(Kind::Line);
  ASSERT_EQ(l.size(), 6);
  EXPECT_EQ(l[0].points, QVector<QPoint>({{90, 232}, {91, 269}}));
  EXPECT_EQ(l[1].points, QVector<QPoint>({{91, 269}, {128, 270}}));
  EXPECT_EQ(l[2].points, QVector<QPoint>({{128, 270}, {90, 232}}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(l[i].pen.mode, plat::PenMode::Copy);
  EXPECT_EQ(l[3].points, QVector<QPoint>({{61, 299}, {187, 299}}));
  EXPECT_EQ(l[4].points, QVector<QPoint>({{187, 299}, {61, 173}}));
  EXPECT_EQ(l[5].points, QVector<QPoint>({{61, 173}, {61, 299}}));
  for (int i = 3; i < 6; ++i) {
    EXPECT_EQ(l[i].pen.mode, plat::PenMode::NotXor);
    EXPECT_EQ(l[i].pen.color, QColor(0, 0, 0));
    EXPECT_EQ(l[i].pen.width, 2);
  }
  const auto marcas = r->c.opsOf(Kind::Ellipse);
  ASSERT_EQ(marcas.size(), 3);
  EXPECT_EQ(marcas[0].points, QVector<QPoint>({{88, 230}, {92, 234}}));
  EXPECT_EQ(marcas[0].pen.color, QColor(255, 255, 255));
  EXPECT_EQ(marcas[0].pen.mode, plat::PenMode::NotXor);
  EXPECT_EQ(marcas[0].brush.color, QColor(0, 0, 0));
  EXPECT_EQ(r->c.pen.mode, plat::PenMode::Copy);
}

TEST_F(Draw, CircleCoreIsFourCurvesOfTenAntipoles) {
  const auto r = nucleoDe(circulo());
  const auto curvas = r->c.opsOf(Kind::Polyline);
  ASSERT_EQ(curvas.size(), 4);
  // Each curve starts where the one before ended; the first at its own start.
  EXPECT_EQ(curvas[0].points[0], curvas[0].points[1]);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(curvas[i].points[0], curvas[i - 1].points.back());
  // The antipoles of a circle's chords lie about R/4 = 0.5 from the centre.
  for (const CanvasOp& cv : curvas) {
    ASSERT_EQ(cv.points.size(), 11);
    for (const QPoint& p : cv.points) {
      const QPoint g = r->m.pixel(5, 5);
      EXPECT_NEAR(std::hypot(p.x() - g.x(), p.y() - g.y()), 0.5 * r->m.escaladesenho, 1.5);
    }
  }
  EXPECT_TRUE(r->c.opsOf(Kind::Ellipse).isEmpty());
  EXPECT_TRUE(r->c.opsOf(Kind::Text).isEmpty());
}

TEST_F(Draw, CurveAfterAVertexStartsAtTheVertex) {
  // A half disc: two convex arcs, then the diameter's vertex; listed from the
  // diameter, the first curve starts at that vertex.
  const Secao s = secao({{"3", "5", "5", "5", "r", "e"},
                         {"7", "5", "5", "5", "c", "e"},
                         {"5", "7", "5", "5", "c", "e"}});
  const auto r = nucleoDe(s);
  ASSERT_EQ(r->n.entradas.size(), 3u);
  ASSERT_TRUE(r->n.entradas[0].vertice());
  const auto curvas = r->c.opsOf(Kind::Polyline);
  ASSERT_EQ(curvas.size(), 2);
  EXPECT_EQ(curvas[0].points[0], r->pixel(1));
  EXPECT_EQ(curvas[1].points[0], curvas[0].points.back());
}

TEST_F(Draw, CoreThatStoppedShowsOnlyTheCurvesFoundBeforeIt) {
  // What a fault in its third entry leaves of the circle's core.
  auto r = nucleoDe(circulo());
  r->n.entradas.resize(2);
  plat::RecordingCanvas c;
  desenhaCurvasDoNucleo(c, r->pr, r->m, r->n);
  const auto curvas = c.opsOf(Kind::Polyline);
  ASSERT_EQ(curvas.size(), 2);
  EXPECT_EQ(curvas[0].points, r->c.opsOf(Kind::Polyline)[0].points);
  EXPECT_EQ(curvas[1].points, r->c.opsOf(Kind::Polyline)[1].points);
  EXPECT_EQ(c.ops().size(), 2);
}

// The tangent lines drawn on the section, in not-xor.
QList<QPair<QPoint, QPoint>> tangentes(const plat::RecordingCanvas& c) {
  QList<QPair<QPoint, QPoint>> out;
  for (const CanvasOp& op : c.opsOf(Kind::Line))
    if (op.pen.mode == plat::PenMode::NotXor) out.append({op.points[0], op.points[1]});
  return out;
}

TEST_F(Draw, ChannelCoreDrawsOneTangentLineAcrossTheOpening) {
  const auto r = nucleoDe(canal());
  ASSERT_EQ(r->n.entradas.size(), 4u);
  const Mapa& m = r->m;
  const QPoint a = m.pixel(0, 0), b = m.pixel(6, 0), c = m.pixel(6, 6), d = m.pixel(0, 6);
  EXPECT_EQ(tangentes(r->c), (QList<QPair<QPoint, QPoint>>{{a, b}, {b, c}, {c, d}, {d, a}}));
  // Line 3 is labelled at the middle of the opening, straight above the
  // centroid.
  const QPoint mid = m.pixel(3, 6);
  ASSERT_EQ(mid.x(), m.pixel(r->pr.xc, r->pr.yc).x());
  const auto t = textos(r->c);
  EXPECT_TRUE(t.contains(em("L.N.", mid.x() - 3, mid.y() - 15)));
  EXPECT_TRUE(t.contains(em("3", mid.x() + 25, mid.y() - 15)));
  EXPECT_EQ(t.count(em("L.N.", mid.x() - 3, mid.y() - 15)), 1);
}

TEST_F(Draw, TangentLineIntoAnArcEndsWhereItTouchesTheArc) {
  // A 6 x 2 rectangle with a half-round bump on top: the line from the
  // corner (6, 2) touches the bump's first quarter arc past its seventh chord.
  const Secao s = secao({{"0", "0", "0", "0", "r", "e"},
                         {"6", "0", "0", "0", "r", "e"},
                         {"6", "2", "0", "0", "r", "e"},
                         {"4", "2", "3", "2", "c", "e"},
                         {"3", "3", "3", "2", "c", "e"},
                         {"2", "2", "0", "0", "r", "e"},
                         {"0", "2", "0", "0", "r", "e"}});
  const auto r = nucleoDe(s);
  const Mapa& m = r->m;
  const auto primeiro = pontosDoArco(s.p[4], s.p[5]);
  const auto segundo = pontosDoArco(s.p[5], s.p[6]);
  const QPoint toca1 = m.pixel(primeiro[8].x, primeiro[8].y);
  const QPoint toca2 = m.pixel(segundo[2].x, segundo[2].y);
  EXPECT_EQ(tangentes(r->c), (QList<QPair<QPoint, QPoint>>{{m.pixel(0, 0), m.pixel(6, 0)},
                                                           {m.pixel(6, 0), m.pixel(6, 2)},
                                                           {m.pixel(6, 2), toca1},
                                                           {toca2, m.pixel(0, 2)},
                                                           {m.pixel(0, 2), m.pixel(0, 0)}}));
  // Two curves of two chords each, the first from the vertex before it.
  const auto curvas = r->c.opsOf(Kind::Polyline);
  ASSERT_EQ(curvas.size(), 2);
  EXPECT_EQ(curvas[0].points.size(), 3);
  EXPECT_EQ(curvas[0].points[0], r->pixel(3));
  EXPECT_EQ(curvas[1].points[0], curvas[0].points.back());
}

TEST_F(Draw, SectionWithoutOuterSegmentsDrawsNoCore) {
  Secao s = exemplo();
  for (int i = 1; i <= s.npontos; ++i) s.p[i].local = Local::Furo;
  const auto r = nucleoDe(s);
  EXPECT_TRUE(r->n.entradas.empty());
  EXPECT_TRUE(r->c.opsOf(Kind::Line).isEmpty());
  EXPECT_TRUE(r->c.opsOf(Kind::Text).isEmpty());
}

// The "L.N." labels, each with the number written beside it.
QList<int> rotulosDeLinha(const plat::RecordingCanvas& c) {
  QList<int> out;
  const auto t = textos(c);
  for (int k = 0; k + 1 < t.size(); ++k)
    if (t[k].first == "L.N.") out << t[k + 1].first.toInt();
  return out;
}

// Every labelled tangent line is drawn on the section from where it leaves
// the contour to where it meets it again, whether it starts or ends on an
// arc or comes last. Before, a line whose entry started on an arc was drawn
// only when the next entry was a vertex of a straight segment, and the last
// only when its own segment was straight: the line across a channel's round
// flange tips, the bridges between arcs and the chord of an inward arc typed
// last had labels and no line.
TEST_F(Draw, EveryLabelledTangentLineIsDrawnFromEndToEnd) {
  using Linhas = QList<QPair<XY, XY>>;
  const struct {
    const char* nome;
    Secao s;
    Linhas linhas;  // the tangent lines in global coordinates, in their order
    QList<int> rotulos;
  } casos[] = {
      {"channel with round flange tips",
       canalComPontasRedondas(),
       {{{0, 0}, {6, 0}}, {{6, 0}, {6, 5}}, {{5.5, 5.5}, {0.5, 5.5}}, {{0, 5}, {0, 0}}},
       {1, 2, 4, 6}},
      {"square whose last side is an inward arc",
       secao({{"0", "0", "0", "0", "r", "e"},
              {"4", "0", "0", "0", "r", "e"},
              {"4", "4", "0", "0", "r", "e"},
              {"0", "4", "-6", "2", "c", "e"}}),
       {{{0, 0}, {4, 0}}, {{4, 0}, {4, 4}}, {{4, 4}, {0, 4}}, {{0, 4}, {0, 0}}},
       {1, 2, 3, 4}},
      {"the same with a code other than \"c\"",
       secao({{"0", "0", "0", "0", "r", "e"},
              {"4", "0", "0", "0", "r", "e"},
              {"4", "4", "0", "0", "r", "e"},
              {"0", "4", "-6", "2", "C", "e"}}),
       {{{0, 0}, {4, 0}}, {{4, 0}, {4, 4}}, {{4, 4}, {0, 4}}, {{0, 4}, {0, 0}}},
       {1, 2, 3, 4}},
      {"half-round side with its first point typed twice",
       quadradoComMeiaLua(true),
       {{{0, 0}, {4, 0}}, {{4, 4}, {0, 4}}, {{0, 4}, {0, 0}}},
       {1, 4, 5}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto r = nucleoDe(c.s);
    QList<QPair<QPoint, QPoint>> esperadas;
    for (const auto& [a, b] : c.linhas)
      esperadas.append({r->m.pixel(a.x, a.y), r->m.pixel(b.x, b.y)});
    EXPECT_EQ(tangentes(r->c), esperadas);
    EXPECT_EQ(rotulosDeLinha(r->c), c.rotulos);
    for (const CanvasOp& op : r->c.opsOf(Kind::Line))
      if (op.pen.mode == plat::PenMode::NotXor) {
        EXPECT_EQ(op.pen.color, QColor(0, 0, 0));
        EXPECT_EQ(op.pen.width, 2);
      }
    EXPECT_EQ(r->c.pen.mode, plat::PenMode::Copy);
  }
}

// Twelve outward arcs meeting at inward corners: 24 entries, the even ones
// the lines bridging the corners, each labelled and drawn across its corner
// from one arc to the next, the odd ones the arcs' curves.
TEST_F(Draw, BridgesBetweenArcsAreEachDrawnAndLabelled) {
  const Secao s = recortado();
  const auto r = nucleoDe(s);
  ASSERT_EQ(r->n.entradas.size(), 2u * kRecortes);
  QList<int> pares;
  for (int t = 2; t <= 2 * kRecortes; t += 2) pares << t;
  EXPECT_EQ(rotulosDeLinha(r->c), pares);
  const auto linhas = tangentes(r->c);
  ASSERT_EQ(linhas.size(), kRecortes);
  const QPoint g = r->m.pixel(kRecorteCentro, kRecorteCentro);
  for (int m = 1; m <= kRecortes; ++m) {
    SCOPED_TRACE(::testing::Message() << "corner " << m + 1);
    // The line crosses the corner's direction at right angles, outside the
    // corner itself, and runs over the two arcs' ends there.
    const auto [a, b] = linhas[m - 1];
    const double canto = 2 * M_PI * m / kRecortes;
    const double ux = std::cos(canto), uy = -std::sin(canto);  // pixels run down
    const double da = (a.x() - g.x()) * ux + (a.y() - g.y()) * uy;
    const double db = (b.x() - g.x()) * ux + (b.y() - g.y()) * uy;
    EXPECT_NEAR(da, db, 1.5);
    EXPECT_GT(std::min(da, db), kRecorteRaio * r->m.escaladesenho);
    const double ta = (a.x() - g.x()) * -uy + (a.y() - g.y()) * ux;
    const double tb = (b.x() - g.x()) * -uy + (b.y() - g.y()) * ux;
    EXPECT_LT(ta * tb, 0.0) << "the line does not cross the corner's direction";
  }
  EXPECT_EQ(r->c.opsOf(Kind::Polyline).size(), kRecortes);
}

}  // namespace
}  // namespace sectionlab
