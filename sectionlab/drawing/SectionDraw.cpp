/*
 * Draws the section, its centroidal axes, the neutral line and the central core onto a canvas,
 * working from the calculator's point slots, properties, stresses and core entries. desenhaSecao
 * runs first: it fixes the drawing scale in the Mapa it returns, and every later function places
 * its points through that Mapa's pixel and pixelSecao. Before returning, desenhaSecao cuts the
 * Mapa's extent to 70%, and that shorter extent is the half-length the neutral line uses. The
 * marker, core vertex and tangent line drawings use the NotXor pen mode and set the mode back to
 * Copy when they finish.
 */
#include "sectionlab/drawing/SectionDraw.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/canvas/Canvas.h"
#include "platform/core/FloatChecks.h"
#include "platform/core/Numbers.h"

namespace sectionlab {
namespace {

// A clear brush leaves the pixels behind the text as they are.
void texto(plat::Canvas& c, int x, int y, const QString& t) {
  c.brush.style = plat::BrushStyle::Clear;
  c.textOut(x, y, t);
}

void texto(plat::Canvas& c, QPoint p, int dx, int dy, int numero) {
  texto(c, p.x() + dx, p.y() + dy, QString::number(numero));
}

// Tells desenhaLinhaNeutra when a pixel coordinate has run past ±10000, as it does for a neutral
// line parallel to an axis.
bool foraDaTela(int coordenada) {
  return coordenada > 10000 || coordenada < -10000;
}

}  // namespace

// A neutral line parallel to an axis meets it about 1e9 units away, and the
// centroid of a nearly degenerate section can lie as far outside it: such
// pixels are held inside the integers.
QPoint Mapa::pixel(double x, double y) const {
  // The row is origemy minus the scaled y, because screen rows grow downward while global y grows
  // upward.
  return QPoint(plat::limitedPixel(escaladesenho * x + origemx),
                plat::limitedPixel(origemy - escaladesenho * y));
}

QPoint Mapa::pixelSecao(const Propriedades& pr, double y, double z) const {
  // This inverts the section axes y = xc - x and z = yc - y, so section point (y, z) lies at
  // global (xc - y, yc - z).
  return pixel(pr.xc - y, pr.yc - z);
}

Mapa desenhaSecao(plat::Canvas& c, const Secao& s, const Propriedades& pr) {
  Mapa m;
  // The extent is the largest x or y of any point, never less than the Mapa's starting value.
  for (int i = 1; i <= s.npontos; ++i) m.extensao = std::max({m.extensao, s.p[i].x, s.p[i].y});

  c.pen = plat::Pen{};
  c.brush.style = plat::BrushStyle::Clear;
  // The global X and Y axes are fixed pixels with triangular arrowheads and do not depend on the
  // scale.
  c.moveTo(40, 320);
  c.lineTo(250, 320);
  c.polyline({{250, 325}, {250, 315}, {258, 320}, {250, 325}});
  c.moveTo(40, 320);
  c.lineTo(40, 30);
  c.polyline({{35, 30}, {45, 30}, {40, 22}, {35, 30}});
  texto(c, 252, 328, QStringLiteral("X"));
  texto(c, 25, 18, QStringLiteral("Y"));

  c.pen.color = kVerde;
  c.pen.width = 2;
  // The scale is rounded to whole pixels per unit: an extent of 30 gives 147 / 30 = 4.9, so 5.
  m.escaladesenho = plat::Round(plat::checkedDiv(147.0, m.extensao));

  const QPoint G = m.pixel(pr.xc, pr.yc);
  const int gx = G.x(), gy = G.y();
  const int n = s.npontos;
  for (int i = 1; i <= n; ++i) {
    const int j = s.proximo(i);
    const Ponto& a = s.p[i];
    const Ponto& b = s.p[j];
    const QPoint P1 = m.pixel(a);
    const QPoint P2 = m.pixel(b);
    if (i == 1) c.moveTo(P1.x(), P1.y());
    const bool mesmoLocal = a.local == b.local;
    // Only the Reto code draws a straight segment; Arco and Outro both go to the arc branch below.
    if (s.reto(i)) {
      if (s.externo(i)) {
        c.lineTo(P2.x(), P2.y());
        const bool aposArco = i > 1 && s.arco(i - 1);
        // Each number goes to the right of its point when the point lies right of the centroid
        // pixel, otherwise to the left.
        const bool dir1 = P1.x() > gx, dir2 = P2.x() > gx;
        if (i > 1 && i < n && aposArco) {
          texto(c, P1, dir1 ? 5 : -10, -15, i);
          texto(c, P2, dir2 ? 5 : -10, -15, j);
        } else if (i < n) {
          texto(c, P2, dir2 ? 3 : -10, -13, j);
        }
        if (i == n && aposArco) texto(c, P1, dir1 ? 5 : -15, -25, i);
        // On the last segment the walk closes back on slot 1, so that point's number is written
        // here.
        if (i == n) texto(c, P2, dir2 ? 8 : -10, -12, 1);
        c.moveTo(P2.x(), P2.y());
      } else if (mesmoLocal) {
        c.lineTo(P2.x(), P2.y());
      } else {
        c.moveTo(P2.x(), P2.y());  // a slit into or out of a hole
      }
    } else if (mesmoLocal) {
      // The arc is drawn as kDivisoesArco chords, and the pen finishes on the arc's last point.
      const auto cordas = pontosDoArco(a, b);
      QPoint fim = P1;
      for (int k = 1; k <= kDivisoesArco; ++k) {
        fim = m.pixel(cordas[k].x, cordas[k].y);
        c.lineTo(fim.x(), fim.y());
      }
      if (i == n) texto(c, fim, fim.x() > gx ? 8 : -10, 5, 1);
    } else {
      // An arc that joins two contours is left out like a slit.
      c.moveTo(P2.x(), P2.y());
    }
  }

  // Centroidal axes: y to the left, z downward.
  c.pen.color = kVermelho;
  c.pen.width = 1;
  c.moveTo(gx, gy);
  c.lineTo(plat::limitedPixel(gx + m.escaladesenho * m.extensao), gy);
  // Since gx equals scale·xc + origemx, lx works out to origemx - 10, so the y axis arrow ends 10
  // pixels left of the global origin.
  const int lx = plat::limitedPixel(gx - m.escaladesenho * pr.xc - 10);
  c.moveTo(gx, gy);
  c.lineTo(lx, gy);
  c.polyline({{lx - 8, gy}, {lx, gy - 5}, {lx, gy + 5}, {lx - 8, gy}});
  texto(c, lx - 20, gy - 8, QStringLiteral("y"));
  c.moveTo(gx, gy);
  c.lineTo(gx, plat::limitedPixel(m.origemy - m.escaladesenho * (pr.yc + m.extensao)));
  c.moveTo(gx, gy);
  // The z axis ends in an arrowhead at the fixed pixel row 345, whatever the scale.
  c.lineTo(gx, 345);
  c.polyline({{gx, 353}, {gx - 5, 345}, {gx + 5, 345}, {gx, 353}});
  texto(c, gx, 355, QStringLiteral("z"));
  c.brush = plat::Brush{kVermelho, plat::BrushStyle::Solid};
  c.rectangle(gx - 2, gy - 2, gx + 2, gy + 2);
  texto(c, gx - 5, gy + 5, QStringLiteral("CG"));

  // This shortened extent is the half-length that desenhaLinhaNeutra gives the neutral line.
  m.extensao = 0.7 * m.extensao;
  return m;
}

PontosAB desenhaLinhaNeutra(plat::Canvas& c, const Mapa& m, const Propriedades& pr,
                            const Tensoes& t) {
  const double e = m.extensao, sb = std::sin(t.beta), cb = std::cos(t.beta);
  // A starts on the z axis at z0 and B on the y axis at y0; each is moved below when its pixel
  // falls off screen.
  PontosAB ab{t.z0, 0, 0, t.y0};
  c.brush = plat::Brush{kAzul, plat::BrushStyle::Solid};
  c.pen.width = 2;

  // The line is drawn as one polyline p1, A, B, p3, and the end pieces run e along the line's
  // direction beta.
  QPoint p1 = m.pixelSecao(pr, e * sb, t.z0 + e * cb);
  if (foraDaTela(p1.y())) p1 = m.pixelSecao(pr, t.y0, 0.8 * e);
  c.pen.color = kVerde;
  c.moveTo(p1.x(), p1.y());

  QPoint a = m.pixelSecao(pr, 0, t.z0);
  if (foraDaTela(a.y())) {
    // The line runs parallel to the z axis: A moves onto it.
    a = m.pixelSecao(pr, t.y0, 0.8 * e);
    ab = PontosAB{-e, t.y0, 0, t.y0};
  }
  c.lineTo(a.x(), a.y());

  QPoint b = m.pixelSecao(pr, t.y0, 0);
  if (foraDaTela(b.x())) {
    b = m.pixelSecao(pr, -e, t.z0);
    ab = PontosAB{t.z0, 0, t.z0, -e};
  }
  c.lineTo(b.x(), b.y());

  QPoint p3 = m.pixelSecao(pr, t.y0 - e * sb, -e * cb);
  if (foraDaTela(p3.x())) p3 = m.pixelSecao(pr, t.y0, -0.7 * e);
  c.lineTo(p3.x(), p3.y());

  c.pen.width = 1;
  c.rectangle(a.x() - 3, a.y() - 3, a.x() + 3, a.y() + 3);
  texto(c, a.x() - 10, a.y() - 15, QStringLiteral("A"));
  c.brush = plat::Brush{kAzul, plat::BrushStyle::Solid};
  c.rectangle(b.x() - 3, b.y() - 3, b.x() + 3, b.y() + 3);
  texto(c, b.x() + 5, b.y() - 15, QStringLiteral("B"));
  texto(c, p3.x() + 5, p3.y() + 10, QStringLiteral("L.N."));
  return ab;
}

void desenhaMarcadores(plat::Canvas& c, const Mapa& m, const Secao& s, int pontomax, int pontomin) {
  // The bounds check turns away the zero indices that calculaTensoes leaves when the section has
  // no points.
  if (pontomax < 1 || pontomax > kSlotsPontos || pontomin < 1 || pontomin > kSlotsPontos) return;
  const QPoint pmax = m.pixel(s.p[pontomax]);
  const QPoint pmin = m.pixel(s.p[pontomin]);
  // With NotXor, drawing the same marks a second time restores the pixels beneath them.
  c.pen = plat::Pen{kAzul, 1, plat::PenStyle::Solid, plat::PenMode::NotXor};
  c.brush = plat::Brush{Qt::black, plat::BrushStyle::Solid};
  c.ellipse(pmin.x() - 6, pmin.y() - 6, pmin.x() + 6, pmin.y() + 6);
  c.brush = plat::Brush{kFucsia, plat::BrushStyle::Solid};
  c.ellipse(pmax.x() - 6, pmax.y() - 6, pmax.x() + 6, pmax.y() + 6);
  c.pen.mode = plat::PenMode::Copy;
}

void desenhaCurvasDoNucleo(plat::Canvas& c, const Propriedades& pr, const Mapa& m,
                           const Nucleo& nucleo) {
  c.brush.style = plat::BrushStyle::Clear;
  c.pen = plat::Pen{Qt::black, 2, plat::PenStyle::Solid, plat::PenMode::Copy};
  QPoint ultimo;  // pixel of the core point produced last
  bool primeira = true;
  for (const EntradaNucleo& e : nucleo.entradas) {
    if (e.vertice()) {
      ultimo = m.pixelSecao(pr, e.ey, e.ez);
    } else {
      QVector<QPoint> curva;
      for (const Antipolo& a : e.curva) curva.push_back(m.pixelSecao(pr, a.ey, a.ez));
      // The curve is joined to the point drawn just before it. The first entry has no earlier
      // point, so its own first point is doubled.
      curva.prepend(primeira ? curva.front() : ultimo);
      c.polyline(curva);
      ultimo = curva.back();
    }
    primeira = false;
  }
}

void desenhaNucleo(plat::Canvas& c, const Propriedades& pr, const Mapa& m, const Nucleo& nucleo) {
  desenhaCurvasDoNucleo(c, pr, m, nucleo);
  const QPoint G = m.pixel(pr.xc, pr.yc);
  const auto& en = nucleo.entradas;
  const int nn = static_cast<int>(en.size());
  auto ehVertice = [&](int t) { return t >= 1 && t <= nn && en[t - 1].vertice(); };
  auto pixelDe = [&](const EntradaNucleo& e) { return m.pixelSecao(pr, e.ey, e.ez); };

  // Core outline through the vertices; the arcs' curves are already drawn.
  bool comecou = false;
  // The extra step comes back to entry 1 to close the outline. For entries V, V, C, V it does
  // moveTo at 1, lineTo at 2, moveTo at 4 after the curve, and lineTo back to 1.
  for (int passo = 1; passo <= nn + 1; ++passo) {
    const int t = passo <= nn ? passo : 1;
    if (!ehVertice(t)) continue;
    const int antes = passo <= nn ? t - 1 : nn;
    const QPoint p = pixelDe(en[t - 1]);
    // A vertex that follows a curve entry is only moved to, because that curve has already joined
    // the two points.
    if (comecou && ehVertice(antes))
      c.lineTo(p.x(), p.y());
    else
      c.moveTo(p.x(), p.y());
    comecou = true;
  }

  // Vertex marks and numbers.
  for (int t = 1; t <= nn; ++t) {
    if (!ehVertice(t)) continue;
    const EntradaNucleo& e = en[t - 1];
    const QPoint p = pixelDe(e);
    c.pen = plat::Pen{Qt::white, 2, plat::PenStyle::Solid, plat::PenMode::NotXor};
    c.brush = plat::Brush{Qt::black, plat::BrushStyle::Solid};
    c.ellipse(p.x() - 2, p.y() - 2, p.x() + 2, p.y() + 2);
    int dx = 0, dy = 0;
    bool escreve = true;
    // The number is pushed away from the centroid according to the quadrant of (ey, ez). Entries
    // are numbered by their position among all entries, so the numbers skip any curve entries.
    if (e.ez < 0 && e.ey < 0)
      dx = 5, dy = -10;
    else if (e.ez < 0 && e.ey > 0)
      dx = -5, dy = -15;
    else if (e.ez > 0 && e.ey > 0)
      dx = -12, dy = -5;
    else if (e.ez > 0 && e.ey < 0)
      dx = 0, dy = 5;
    else if (e.ez < 0)
      dx = 5, dy = -10;
    else if (e.ez > 0)
      dx = 5, dy = 5;
    else if (e.ey < 0)
      dx = 5, dy = -13;
    else if (e.ey > 0)
      dx = -10, dy = -13;
    else
      escreve = false;  // a vertex on the centroid
    if (escreve) texto(c, p, dx, dy, t);
  }

  // Labels of the tangent lines, each the neutral line of its vertex.
  c.pen.color = Qt::black;
  c.pen.width = 2;
  for (int t = 1; t <= nn; ++t) {
    if (!ehVertice(t)) continue;
    // The middle of the tangent line, which ends where the next entry's
    // line or arc begins.
    const XY &p1 = en[t - 1].inicio, &p2 = en[t - 1].fim;
    const QPoint mid = m.pixel((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    const int mx = mid.x(), my = mid.y(), gx = G.x(), gy = G.y();
    const QString ln = QStringLiteral("L.N."), num = QString::number(t);
    auto rotulo = [&](int lx, int ly, int nx, int ny) {
      texto(c, mx + lx, my + ly, ln);
      texto(c, mx + nx, my + ny, num);
    };
    // A midpoint on the centroid's row or column matches one of the equality cases instead of a
    // quadrant.
    if (mx > gx && my > gy) rotulo(3, 5, 25, 5);
    if (mx < gx && my > gy) rotulo(-35, -3, -15, -3);
    if (mx > gx && my < gy) rotulo(3, -15, 25, -15);
    if (mx < gx && my < gy) rotulo(-30, -15, -10, -15);
    if (mx == gx && my >= gy) rotulo(-3, 5, 25, 5);
    if (mx == gx && my <= gy) rotulo(-3, -15, 25, -15);
    if (mx <= gx && my == gy) rotulo(-35, -15, -15, -15);
    if (mx >= gx && my == gy) rotulo(3, -15, 25, -15);
  }

  // The tangent lines themselves, each from where it leaves the contour to
  // where it meets it again: a line that leaves or reaches an arc part-way,
  // or that comes last, is drawn as any other, so every labelled line shows.
  for (const EntradaNucleo& e : en) {
    // These lines are still drawn in NotXor, because the pen set for the vertex marks was changed
    // only in colour and width.
    if (!e.vertice()) continue;
    const QPoint a = m.pixel(e.inicio.x, e.inicio.y), b = m.pixel(e.fim.x, e.fim.y);
    c.moveTo(a.x(), a.y());
    c.lineTo(b.x(), b.y());
  }
  c.pen.mode = plat::PenMode::Copy;
}

}  // namespace sectionlab
