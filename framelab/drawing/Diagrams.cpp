#include "framelab/drawing/Diagrams.h"

#include <algorithm>
#include <cmath>

#include "framelab/core/View.h"
#include "framelab/drawing/Palette.h"
#include "platform/core/Numbers.h"

namespace framelab {

namespace {

// R(v) of the drawing, held within the screen limit as the screen positions
// are: a huge value at a large scale saturated the integers, and the screen
// position it was added to, or its negation, overflowed and plotted it on
// the wrong side. A position plus the one or two offsets added to it now
// stays inside the integers at any zoom and scale.
int Round(double v) {
  constexpr double kLimit = View::kScreenLimit;
  return plat::Round(std::clamp(v, -kLimit, kLimit));
}

// One bar of one load case as the diagrams see it: its screen ends, its
// sampling and its curves.
struct BarFrame {
  QPoint pi, pf;  // screen positions of noi and nof
  double dx, dy;  // world differences nof - noi
  int n;          // segments; inner samples 1..n-1
  double G, K;    // pixels per length unit and per unit of the plotted quantity
  double c, s;    // cosine and sine of the bar angle
  BarCurve curve;

  // The point a fraction t along the undeformed bar (screen y grows
  // downwards), and sample j there.
  QPoint at(double t) const { return {pi.x() + Round(t * dx * G), pi.y() - Round(t * dy * G)}; }
  QPoint base(int j) const { return at(static_cast<double>(j) / n); }
  double x(int j) const { return static_cast<double>(j) / n * curve.L; }

  // N and V are plotted towards local +y, M towards local -y.
  QPoint forceOffset(double f) const { return {-Round(f * s * K), -Round(f * c * K)}; }
  QPoint momentOffset(double m) const { return {Round(m * s * K), Round(m * c * K)}; }
};

// Calls draw(frame, bar number) for every bar; nothing when the results are
// not those of this model or the case is not among them.
template <class Fn>
void forEachBar(const Model& model, const AnalysisResults& res, const DiagramView& view, Fn draw) {
  if (res.neq == 0 || res.nbarras != model.nbarras() || res.nnos != model.nnos()) return;
  if (view.icarg < 1 || view.icarg > res.ncarg) return;
  for (int b = 1; b <= model.nbarras(); ++b) {
    const TBar& bar = model.barras[b];
    const TNo& ni = model.nos[bar.noi];
    const TNo& nf = model.nos[bar.nof];
    BarFrame f;
    f.c = std::cos(bar.angbar);
    f.s = std::sin(bar.angbar);
    f.curve = barCurve(model, res, b, view.icarg, f.c, f.s);
    f.pi = QPoint(ni.xtela, ni.ytela);
    f.pf = QPoint(nf.xtela, nf.ytela);
    f.dx = nf.x - ni.x;
    f.dy = nf.y - ni.y;
    f.n = segmentCount(f.curve.L, model.lmin, view.nseg);
    f.G = view.G;
    f.K = view.fesc * view.G;
    draw(f, b);
  }
}

// Hatch strokes from the bar to the plotted value at the inner samples.
template <class Offset>
void hatch(plat::Canvas& canvas, const BarFrame& f, Offset offsetAt) {
  setPen(canvas, colors::silver);
  for (int j = 1; j <= f.n - 1; ++j) {
    const QPoint p = f.base(j);
    segment(canvas, p, p + offsetAt(f.x(j)));
  }
}

// A straight outline between the plotted end values: bar start, start value,
// end value, bar end.
void straightOutline(plat::Canvas& canvas, const BarFrame& f, const QColor& color, double atStart,
                     double atEnd) {
  setPen(canvas, color);
  canvas.moveTo(f.pi.x(), f.pi.y());
  const QPoint a = f.pi + f.forceOffset(atStart);
  const QPoint b = f.pf + f.forceOffset(atEnd);
  canvas.lineTo(a.x(), a.y());
  canvas.lineTo(b.x(), b.y());
  canvas.lineTo(f.pf.x(), f.pf.y());
}

}  // namespace

QColor structureColorFor(DiagramKind kind) {
  return kind == DiagramKind::Deformed ? colors::silver : colors::blue;
}

double viewMaximum(DiagramKind kind, const AnalysisResults& res, const DiagramMaxima& curves) {
  switch (kind) {
    case DiagramKind::Deformed:
      return curves.dmax;
    case DiagramKind::Normal:
      return res.nmaxabs;
    case DiagramKind::Shear:
      return res.vmaxabs;
    case DiagramKind::Moment:
      return curves.mmaxabs;
  }
  return 0;
}

DiagramScale diagramScale(double maximum, double lmax, int position) {
  DiagramScale out;
  if (maximum == 0) return out;
  out.fesc = lmax / maximum * position / 100.0;
  out.text = plat::FormatFloat(QStringLiteral("0.000E+0"), out.fesc);
  return out;
}

void DrawDeformed(plat::Canvas& canvas, const Model& model, const AnalysisResults& res,
                  const DiagramView& view) {
  forEachBar(model, res, view, [&](const BarFrame& f, int b) {
    const TBar& bar = model.barras[b];
    const int c = view.icarg;
    // The ends use the nodal displacements, so the bars meeting at a node join.
    const double dxi = res.disp(bar.noi, 1, c), dyi = res.disp(bar.noi, 2, c);
    const double dxf = res.disp(bar.nof, 1, c), dyf = res.disp(bar.nof, 2, c);
    setPen(canvas, colors::blue);
    canvas.moveTo(f.pi.x() + Round(f.K * dxi), f.pi.y() - Round(f.K * dyi));
    for (int j = 1; j <= f.n - 1; ++j) {
      const QPoint p = f.base(j);
      const double x = f.x(j);
      canvas.lineTo(p.x() + Round(f.K * f.curve.dX(x)), p.y() - Round(f.K * f.curve.dY(x)));
    }
    canvas.lineTo(f.pf.x() + Round(f.K * dxf), f.pf.y() - Round(f.K * dyf));
  });
}

void DrawNormalDiagram(plat::Canvas& canvas, const Model& model, const AnalysisResults& res,
                       const DiagramView& view) {
  forEachBar(model, res, view, [&](const BarFrame& f, int b) {
    hatch(canvas, f, [&](double x) { return f.forceOffset(f.curve.N(x)); });
    straightOutline(canvas, f, colors::green, f.curve.Ni, res.endForce(b, 4, view.icarg));
  });
}

void DrawShearDiagram(plat::Canvas& canvas, const Model& model, const AnalysisResults& res,
                      const DiagramView& view) {
  forEachBar(model, res, view, [&](const BarFrame& f, int) {
    hatch(canvas, f, [&](double x) { return f.forceOffset(f.curve.V(x)); });
    straightOutline(canvas, f, colors::olive, f.curve.Vi, f.curve.Vf);
  });
}

void DrawMomentDiagram(plat::Canvas& canvas, const Model& model, const AnalysisResults& res,
                       const DiagramView& view) {
  forEachBar(model, res, view, [&](const BarFrame& f, int) {
    const BarCurve& cv = f.curve;
    hatch(canvas, f, [&](double x) { return f.momentOffset(cv.M(x)); });

    setPen(canvas, colors::red);
    canvas.moveTo(f.pi.x(), f.pi.y());
    const QPoint a = f.pi + f.momentOffset(cv.Mi);
    canvas.lineTo(a.x(), a.y());
    for (int j = 1; j <= f.n - 1; ++j) {
      const QPoint p = f.base(j) + f.momentOffset(cv.M(f.x(j)));
      canvas.lineTo(p.x(), p.y());
    }
    const QPoint b = f.pf + f.momentOffset(cv.Mf);
    canvas.lineTo(b.x(), b.y());
    canvas.lineTo(f.pf.x(), f.pf.y());

    // The ordinate where the shear force vanishes, when that lies on the bar.
    if (cv.q != 0) {
      const double xext = -6 * cv.E * cv.I * cv.C3 / cv.q;
      const double mext = (xext >= 0 && xext <= cv.L) ? cv.M(xext) : 0.0;
      if (mext != 0) {
        const QPoint p = f.at(xext / cv.L);
        segment(canvas, p, p + f.momentOffset(mext));
      }
    }
  });
}

void DrawDiagram(plat::Canvas& canvas, DiagramKind kind, const Model& model,
                 const AnalysisResults& res, const DiagramView& view) {
  switch (kind) {
    case DiagramKind::Deformed:
      DrawDeformed(canvas, model, res, view);
      break;
    case DiagramKind::Normal:
      DrawNormalDiagram(canvas, model, res, view);
      break;
    case DiagramKind::Shear:
      DrawShearDiagram(canvas, model, res, view);
      break;
    case DiagramKind::Moment:
      DrawMomentDiagram(canvas, model, res, view);
      break;
  }
}

}  // namespace framelab
