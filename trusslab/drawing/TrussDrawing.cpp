#include "trusslab/drawing/TrussDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Numbers.h"

namespace trusslab {

namespace {

const QColor yellow(255, 255, 0);
const QColor aqua(0, 255, 255);
const QColor silver(192, 192, 192);

double number(const QString& text) {
  return plat::StrToFloat(text);
}

QPoint nodePixel(const View& v, const DrawInput& in, int row) {
  const QPointF p = in.coordinates(row);
  return v.pixel(p.x(), p.y());
}

void useTextStyle(plat::Canvas& c) {
  c.brush = plat::Brush{Qt::black, plat::BrushStyle::Solid};
  c.font.height = 12;
  c.font.color = Qt::white;
  c.font.name = QStringLiteral("Verdana");
}

void useLineColor(plat::Canvas& c, const QColor& color) {
  c.pen.color = color;
  c.pen.style = plat::PenStyle::Solid;
  c.pen.mode = plat::PenMode::Copy;
}

// A six-point arrow: shaft from `tail` to `base`, then the head as a small
// triangle to `tip` and back to the shaft; `side` is the half width of the
// head across the shaft.
QVector<QPoint> arrow(QPoint tail, QPoint base, QPoint tip, QPoint side) {
  return {tail, base, base + side, tip, base - side, base};
}

// Loads and reactions show their size; the arrow gives the sign.
QString forceLabel(double value) {
  return plat::FormatFloat(QStringLiteral("0.0"), std::abs(value));
}

// A horizontal arrow lies on the side its force comes from and points at the
// node; so do the vertical load arrows.
void drawHorizontal(plat::Canvas& c, QPoint p, double value, const QColor& color) {
  const QString label = forceLabel(value);
  useTextStyle(c);
  useLineColor(c, color);
  if (value > 0) {
    c.textOut(p.x() - 30, p.y() - 12, label);
    c.polyline(arrow({p.x() - 32, p.y()}, {p.x() - 12, p.y()}, {p.x() - 5, p.y()}, {0, 3}));
  } else {
    c.textOut(p.x() + 14, p.y() - 12, label);
    c.polyline(arrow({p.x() + 32, p.y()}, {p.x() + 12, p.y()}, {p.x() + 5, p.y()}, {0, 3}));
  }
}

// A vertical arrow below or above node p, its label turned upright to its
// left; the offsets are the heights below the node of the label, the tail,
// the base of the head and the tip.
void drawVertical(plat::Canvas& c, QPoint p, double value, const QColor& color, int text, int tail,
                  int base, int tip) {
  const int x = p.x(), y = p.y();
  GiraTexto(c, forceLabel(value), x - 12, y + text, 90);
  useLineColor(c, color);
  c.polyline(arrow({x, y + tail}, {x, y + base}, {x, y + tip}, {3, 0}));
}

// The node dot, filled and outlined in one colour.
void drawDot(plat::Canvas& c, QPoint p, const QColor& color) {
  c.brush = plat::Brush{color, plat::BrushStyle::Solid};
  useLineColor(c, color);
  c.ellipse(p.x() - 2, p.y() - 2, p.x() + 2, p.y() + 2);
}

// Each bar as a line between the pixels `at` gives its end rows, after a
// line to its start point that draws nothing.
template <class At>
void drawBars(plat::Canvas& c, const DrawInput& in, const QColor& color, At at) {
  for (int b = 1; b <= in.counts.numelem; ++b) {
    const BarNodeRows ends = in.barRows(b);
    const QPoint pi = at(ends.rowI);
    const QPoint pj = at(ends.rowJ);
    c.moveTo(pi.x(), pi.y());
    useLineColor(c, color);
    c.lineTo(pi.x(), pi.y());
    c.lineTo(pj.x(), pj.y());
  }
}

}  // namespace

BarNodeRows DrawInput::barRows(int b) const {
  TableReadings& known = *readings_;
  if (!known.nodeRows) known.nodeRows.emplace(tables, counts.numnos);
  if (b < 1 || b > tables.bars.size()) return known.nodeRows->barRows(b);
  if (known.barRows.empty()) known.barRows.resize(tables.bars.size() + 1);
  std::optional<BarNodeRows>& rows = known.barRows[b];
  if (!rows) rows = known.nodeRows->barRows(b);
  return *rows;
}

QPointF DrawInput::coordinates(int r) const {
  auto read = [&] {
    const double x = number(tables.node(2, r));
    return QPointF(x, number(tables.node(3, r)));
  };
  if (r < 1 || r > tables.nodes.size()) return read();
  TableReadings& known = *readings_;
  if (known.coordinates.empty()) known.coordinates.resize(tables.nodes.size() + 1);
  std::optional<QPointF>& p = known.coordinates[r];
  if (!p) p = read();
  return *p;
}

// Far nodes or a deep zoom take a pixel past the integers.
QPoint View::pixel(double x, double y) const {
  const int X = plat::Round(fatorescala * x);
  const int Y = plat::Round(fatorescala * y);
  const double scale = double(zoomatual) / fatorescala;
  return {plat::limitedPixel(scale * X) + origx, origy - plat::limitedPixel(scale * Y)};
}

int GiraX(double a, double b, double g) {
  const double r = g * std::numbers::pi / 180;
  return plat::Round(a * std::cos(r) + b * std::sin(r));
}

int GiraY(double a, double b, double g) {
  const double r = g * std::numbers::pi / 180;
  return plat::Round(-a * std::sin(r) + b * std::cos(r));
}

void GiraTexto(plat::Canvas& c, const QString& text, int x, int y, double angle) {
  useTextStyle(c);
  c.textOutRotated(x, y, text, angle);
}

void DesenhaQuenara(plat::Canvas& c, const View& v, const DrawInput& in) {
  drawBars(c, in, yellow, [&](int row) { return nodePixel(v, in, row); });
}

void DesenhaNos(plat::Canvas& c, const View& v, const DrawInput& in) {
  for (int r = 1; r <= in.counts.numnos; ++r) drawDot(c, nodePixel(v, in, r), aqua);
}

void DesenhaTexto(plat::Canvas& c, const View& v, const DrawInput& in) {
  for (int r = 1; r <= in.counts.numnos; ++r) {
    const QPoint p = nodePixel(v, in, r);
    useTextStyle(c);
    c.textOut(p.x() - 9, p.y() - 12, in.tables.node(1, r));
  }
}

namespace {

// Draws the symbol of every support row whose code is one of `codes`, turned
// a quarter to the left for the codes whose base is vertical.
void drawSupports(plat::Canvas& c, const View& v, const DrawInput& in,
                  std::initializer_list<std::pair<SupportCode, double>> codes,
                  const QVector<QPoint>& shape) {
  for (int s = 1; s <= in.counts.numapoio; ++s) {
    const int node = in.results.apoio(s).noapoio;
    if (node < 1) continue;  // no solve has placed this row yet
    const SupportCode code = supportCodeOf(in.tables.support(2, s));
    for (const auto& [wanted, g] : codes) {
      if (code != wanted) continue;
      const QPoint p = nodePixel(v, in, node);
      QVector<QPoint> points;
      for (const QPoint& ab : shape)
        points << QPoint(p.x() + GiraX(ab.x(), ab.y(), g), p.y() + GiraY(ab.x(), ab.y(), g));
      useLineColor(c, aqua);
      c.polyline(points);
    }
  }
}

}  // namespace

void DesenhaApoioMovel(plat::Canvas& c, const View& v, const DrawInput& in) {
  drawSupports(c, v, in, {{SupportCode::MH, 0.0}, {SupportCode::MV, -90.0}},
               {{-7, 10}, {0, 0}, {7, 10}, {12, 10}, {-12, 10}, {-12, 13}, {12, 13}, {12, 10}});
}

void DesenhaApoioFixo(plat::Canvas& c, const View& v, const DrawInput& in) {
  drawSupports(c, v, in, {{SupportCode::FH, 0.0}, {SupportCode::FV, -90.0}},
               {{-7, 10}, {0, 0}, {7, 10}, {12, 10}, {-12, 10}});
}

void DesenhaForcas(plat::Canvas& c, const View& v, const DrawInput& in) {
  for (int r = 1; r <= in.counts.numnos; ++r) {
    const double Px = number(in.tables.node(4, r));
    const double Py = number(in.tables.node(5, r));
    if (Px == 0 && Py == 0) continue;
    const QPoint p = nodePixel(v, in, r);
    if (Px != 0) drawHorizontal(c, p, Px, aqua);
    if (Py > 0)
      drawVertical(c, p, Py, aqua, 32, 32, 12, 5);
    else if (Py != 0)
      drawVertical(c, p, Py, aqua, -14, -32, -12, -5);
  }
}

void DesenhaTensoes(plat::Canvas& c, const View& v, const DrawInput& in) {
  const double scale = double(v.zoomatual) / v.fatorescala;
  for (int b = 1; b <= in.counts.numelem; ++b) {
    const BarNodeRows ends = in.barRows(b);
    const QPointF pi = in.coordinates(ends.rowI);
    const QPointF pj = in.coordinates(ends.rowJ);
    const double Xi = v.fatorescala * pi.x();
    const double Yi = v.fatorescala * pi.y();
    const double Xj = v.fatorescala * pj.x();
    const double Yj = v.fatorescala * pj.y();
    const int a = plat::Round(AnguloBarra(Xi, Yi, Xj, Yj) * 180 / std::numbers::pi);
    const double Mx = (double(plat::Round(Xi)) + plat::Round(Xj)) / 2.0;
    const double My = (double(plat::Round(Yi)) + plat::Round(Yj)) / 2.0;
    const int mx = plat::limitedPixel(scale * Mx) + v.origx;
    const int my = v.origy + plat::limitedPixel(-scale * My);
    GiraTexto(c, plat::FormatFloat(QStringLiteral("0.00"), in.results.esforco(b)), mx, my + 2, a);
  }
}

void DesenhaDeformada(plat::Canvas& c, const View& v, const DrawInput& in, int p) {
  drawBars(c, in, silver, [&](int row) {
    const double dx = in.results.carga(GlX(row));
    const double dy = in.results.carga(GlY(row));
    const int ox = dx <= -1e-7 ? -p : dx >= 1e-7 ? p : 0;
    const int oy = dy <= -1e-7 ? p : dy >= 1e-7 ? -p : 0;
    return nodePixel(v, in, row) + QPoint(ox, oy);
  });
}

void addBarSums(const DrawInput& in, int m, double& Sx, double& Sy) {
  for (int b = 1; b <= in.counts.numelem; ++b) {
    const int i = plat::StrToInt(in.tables.bar(2, b));
    const int j = plat::StrToInt(in.tables.bar(3, b));
    if (i != m && j != m) continue;
    const int nearNode = i == m ? i : j;
    const int farNode = i == m ? j : i;
    const double dx = number(in.tables.node(2, farNode)) - number(in.tables.node(2, nearNode));
    const double dy = number(in.tables.node(3, farNode)) - number(in.tables.node(3, nearNode));
    // The direction from the coordinates' differences, not through an
    // angle: cos(pi/2) is 6e-17, which put a pull of 0.5 into the roller
    // under a vertical bar carrying 1e16.
    const double L = std::hypot(dx, dy);
    if (!(L > 0)) continue;  // both ends on one point: no direction, no pull
    Sx += dx / L * in.results.esforco(b);
    Sy += dy / L * in.results.esforco(b);
  }
}

void reactionOf(const DrawInput& in, int s, double& rx, double& ry) {
  const int m = plat::StrToInt(in.tables.support(1, s));
  double Sx = 0, Sy = 0;
  addBarSums(in, m, Sx, Sy);
  rx = -(number(in.tables.node(4, m)) + Sx);
  ry = -(number(in.tables.node(5, m)) + Sy);
}

Reactions DesenhaReacoes(plat::Canvas& c, const View& v, const DrawInput& in) {
  const int count = std::max(in.counts.numapoio, 0);
  Reactions r{std::vector<double>(count + 1, 0.0), std::vector<double>(count + 1, 0.0)};
  for (int s = 1; s <= count; ++s) reactionOf(in, s, r.rx[s], r.ry[s]);
  for (int s = 1; s <= count; ++s) {
    const int m = plat::StrToInt(in.tables.support(1, s));
    const QPoint p = nodePixel(v, in, m);
    if (std::abs(r.rx[s]) > 1e-6) drawHorizontal(c, p, r.rx[s], Qt::white);
    if (r.ry[s] > 1e-6)
      drawVertical(c, p, r.ry[s], Qt::white, 42, 42, 22, 15);
    else if (r.ry[s] < -1e-6)
      drawVertical(c, p, r.ry[s], Qt::white, 34, 15, 35, 42);
  }
  return r;
}

ReadOut CalculaReacoes(const View& v, const DrawInput& in, double X, double Y) {
  ReadOut out;
  for (int r = 1; r <= in.counts.numnos; ++r) {
    const QPoint p = nodePixel(v, in, r);
    const bool hit = X >= p.x() - 2 && X <= p.x() + 1 && Y >= p.y() - 1 && Y <= p.y() + 1 &&
                     X == std::floor(X) && Y == std::floor(Y);
    if (!hit) continue;
    out = ReadOut{};
    out.hit = true;
    out.row = r;
    out.pixel = p;
    out.desl = in.results.desl(r);
    // Each support row sums anew, so a node that two rows name shows the
    // reaction of one row, not of both added.
    for (int s = 1; s <= in.counts.numapoio; ++s) {
      if (plat::StrToInt(in.tables.support(1, s)) != r) continue;
      reactionOf(in, s, out.rx, out.ry);
      out.support = true;
    }
  }
  return out;
}

void DesenhaMarca(plat::Canvas& c, QPoint p) {
  drawDot(c, p, Qt::red);
}

}  // namespace trusslab
