#include "framelab/drawing/LoadDrawing.h"

#include <cmath>

#include "framelab/drawing/ModelDrawing.h"
#include "framelab/drawing/Palette.h"
#include "framelab/drawing/Reach.h"
#include "platform/core/Numbers.h"

namespace framelab {

using plat::Round;

namespace {

// The value of a load as it is written beside its arrows.
QString loadText(double v) {
  return plat::FormatFloat(QStringLiteral("0.000"), v);
}

void triangle(plat::Canvas& c, QPoint a, QPoint b, QPoint d) {
  c.polygon({a, b, d});
}

// Support symbols are laid out for a support hanging below its node and then
// turned counter-clockwise on the screen by the support angle.
class Turn {
 public:
  Turn(QPoint origin, double angvincDeg) : p_(origin) {
    const double theta = -angvincDeg * M_PI / 180.0;
    c_ = std::cos(theta);
    s_ = std::sin(theta);
  }
  QPoint operator()(double dx, double dy) const {
    return p_ + QPoint(Round(dx * c_ - dy * s_), Round(dx * s_ + dy * c_));
  }

 private:
  QPoint p_;
  double c_, s_;
};

}  // namespace

void DrawSupports(plat::Canvas& canvas, const Model& model, int nocapt, const QRect& only) {
  setPen(canvas, colors::black);
  setBrush(canvas, colors::silver);
  for (int k = 1; k <= model.nnos(); ++k) {
    const TNo& no = model.nos[k];
    if (no.vinc < 1 || no.vinc > 3) continue;
    // The symbols reach 17 pixels from the node, turned.
    if (!mayTouch(only, no.xtela, no.ytela, no.xtela, no.ytela, 24)) continue;
    const QPoint p(no.xtela, no.ytela);
    const Turn rot(p, no.angvinc);
    if (no.vinc == 1 || no.vinc == 2) {
      triangle(canvas, p, rot(-7, 12), rot(7, 12));
      if (no.vinc == 1) {
        segment(canvas, rot(-7, 15), rot(7, 15));
      } else {
        for (int i = 0; i <= 3; ++i) segment(canvas, rot(4 * i - 7, 12), rot(4 * i - 4, 17));
      }
    } else {
      setPen(canvas, colors::black, 2);
      segment(canvas, rot(-7, 1), rot(7, 1));
      setPen(canvas, colors::black);
      for (int i = 0; i <= 3; ++i) segment(canvas, rot(4 * i - 7, 1), rot(4 * i - 4, 6));
    }
    // The symbol covers the node dot of the structure: draw it again.
    if (no.sel || k == nocapt) {
      if (no.sel) DrawNodeDot(canvas, p.x(), p.y(), colors::red);
      if (k == nocapt) DrawNodeDot(canvas, p.x(), p.y(), colors::fuchsia);
    } else {
      DrawNodeDot(canvas, p.x(), p.y(), colors::blue);
    }
    setPen(canvas, colors::black);
    setBrush(canvas, colors::silver);
  }
}

// The widest value text of a set of loads, for the reach of their layer.
template <typename Magnitude>
int valueWidthBound(const plat::Canvas& canvas, int count, Magnitude magnitude) {
  double largest = 0;
  for (int k = 1; k <= count; ++k) largest = std::max(largest, magnitude(k));
  return numberWidthBound(canvas, loadText(largest).size());
}

void DrawNodalLoads(plat::Canvas& canvas, const Model& model, const DisplayOptions& options,
                    const QRect& only) {
  const int c = options.carg;
  setPen(canvas, colors::maroon);
  setBrush(canvas, colors::maroon);
  canvas.font.color = colors::maroon;
  // Arrows reach 30 pixels from the node, values 33 and their size beyond.
  int reach = 34;
  if (!only.isNull() && options.ccval) {
    reach += canvas.textHeight(QString()) + valueWidthBound(canvas, model.nnos(), [&](int k) {
               const TCargNo l = model.nodalLoad(k, c);
               return std::max({std::fabs(l.px), std::fabs(l.py), std::fabs(l.mz)});
             });
  }

  // Values lie on a transparent background; the heads need the maroon fill back.
  auto value = [&](int left, int top, const QString& text) {
    canvas.brush.style = plat::BrushStyle::Clear;
    canvas.textOut(left, top, text);
    setBrush(canvas, colors::maroon);
  };

  // A node or case outside the load table has no load to draw.
  for (int k = 1; k <= model.nnos(); ++k) {
    const TNo& no = model.nos[k];
    if (!mayTouch(only, no.xtela, no.ytela, no.xtela, no.ytela, reach)) continue;
    const TCargNo load = model.nodalLoad(k, c);
    const int x = no.xtela, y = no.ytela;
    const QPoint p(x, y);

    if (load.px > 0) {
      triangle(canvas, p, {x - 6, y - 2}, {x - 6, y + 2});
      segment(canvas, {x - 6, y}, {x - 30, y});
      if (options.ccval) {
        const QString t = loadText(load.px);
        value(x - 15 - canvas.textWidth(t), y - canvas.textHeight(t), t);
      }
    }
    if (load.px < 0) {
      triangle(canvas, p, {x + 6, y + 2}, {x + 6, y - 2});
      segment(canvas, {x + 6, y}, {x + 30, y});
      if (options.ccval) value(x + 16, y + 2, loadText(-load.px));
    }
    if (load.py > 0) {
      triangle(canvas, p, {x - 2, y + 6}, {x + 2, y + 6});
      segment(canvas, {x, y + 6}, {x, y + 30});
      if (options.ccval) {
        const QString t = loadText(load.py);
        value(x + 4, y + 33 - canvas.textHeight(t), t);
      }
    }
    if (load.py < 0) {
      triangle(canvas, p, {x + 2, y - 6}, {x - 2, y - 6});
      segment(canvas, {x, y - 6}, {x, y - 30});
      if (options.ccval) {
        const QString t = loadText(-load.py);
        value(x - canvas.textWidth(t) - 2, y - 31, t);
      }
    }
    if (load.mz > 0) {
      triangle(canvas, {x - 6, y - 12}, {x, y - 10}, {x, y - 14});
      canvas.arc(x - 12, y - 12, x + 12, y + 12, x - 12, y, x, y - 12);
      if (options.ccval) {
        const QString t = loadText(load.mz);
        value(x + 9, y - 6 - canvas.textHeight(t), t);
      }
    }
    if (load.mz < 0) {
      triangle(canvas, {x + 6, y - 12}, {x, y - 10}, {x, y - 14});
      canvas.arc(x - 12, y - 12, x + 12, y + 12, x, y - 12, x + 12, y);
      if (options.ccval) {
        const QString t = loadText(-load.mz);
        value(x - canvas.textWidth(t) - 9, y + 6, t);
      }
    }
  }
}

void DrawBarLoads(plat::Canvas& canvas, const Model& model, const DisplayOptions& options,
                  const QRect& only) {
  const int c = options.carg;
  setPen(canvas, colors::green);
  setBrush(canvas, colors::green);
  canvas.font.color = colors::green;
  // For a part of the picture: the widest value text, and the widest
  // character of one.
  int valueWidth = 0, widestChar = 0;
  const int textH = canvas.textHeight(QString());
  if (!only.isNull() && options.cdval) {
    valueWidth = valueWidthBound(canvas, model.nbarras(),
                                 [&](int k) { return std::fabs(model.barLoad(k, c)); });
    widestChar = widestNumberChar(canvas);
  }

  // A bar or case outside the load table has no load to draw.
  for (int k = 1; k <= model.nbarras(); ++k) {
    const double q = model.barLoad(k, c);
    if (q == 0) continue;
    const TBar& bar = model.barras[k];
    const TNo& ni = model.nos[bar.noi];
    const TNo& nf = model.nos[bar.nof];
    // The two ends moved alike: their distance is that of the nodes.
    const int ddx = nf.xtela - ni.xtela, ddy = nf.ytela - ni.ytela;
    // Squared in doubles: a bar longer than 46341 pixels, a deep zoom away,
    // overflowed the integers.
    const double len = std::sqrt(static_cast<double>(ddx) * ddx + static_cast<double>(ddy) * ddy);
    const int n = Round(len / 10);
    // Arrows stand every 10 pixels from the start, along the bar's angle,
    // with tips 5 pixels beside the bar and shafts 20 further; the value is
    // centred 15 pixels beside its middle.
    const bool arrows =
        mayTouch(only, ni.xtela, ni.ytela, nf.xtela, nf.ytela, 34 + 10 * std::max(n - 1, 0));
    const bool value = options.cdval && mayTouch(only, ni.xtela, ni.ytela, ni.xtela, ni.ytela,
                                                 qint64(len / 2) + 20 + (valueWidth + textH) / 2);
    if (!arrows && !value) continue;
    const double g = q > 0 ? 1.0 : -1.0;
    const double cs = std::cos(bar.angbar), sn = std::sin(bar.angbar);

    // The tips stand 5 pixels from the bar on the side the load comes from;
    // the shafts reach 20 pixels further out.
    const QPoint side(Round(5 * g * sn), Round(5 * g * cs));
    const QPoint shaft(Round(20 * g * sn), Round(20 * g * cs));
    const QPoint a = QPoint(ni.xtela, ni.ytela) + side;
    const QPoint b = QPoint(nf.xtela, nf.ytela) + side;
    if (arrows) {
      segment(canvas, a + shaft, b + shaft);
      const QPoint head1(Round(4 * g * sn - 2 * cs), Round(4 * g * cs + 2 * sn));
      const QPoint head2(Round(4 * g * sn + 2 * cs), Round(4 * g * cs - 2 * sn));
      auto arrow = [&](QPoint tip) {
        triangle(canvas, tip + head1, tip + head2, tip);
        segment(canvas, tip, tip + shaft);
      };
      for (int i = 1; i <= n; ++i)
        arrow(QPoint(a.x() + Round((i - 1) * 10 * cs), a.y() - Round((i - 1) * 10 * sn)));
      arrow(b);
    }

    if (value) {
      const QString t = loadText(std::fabs(q));
      // The centre of the text, and the most its characters can be wide.
      const double cx = a.x() + 10 * g * sn + 0.5 * len * cs;
      const double cy = a.y() + 10 * g * cs - 0.5 * len * sn;
      if (!mayTouch(only, qint64(cx), qint64(cy), qint64(cx), qint64(cy),
                    (qint64(t.size()) * widestChar + textH) / 2 + textH + 2))
        continue;
      setBrush(canvas, colors::white);
      const int w = canvas.textWidth(t), h = canvas.textHeight(t);
      canvas.textOut(a.x() + Round(10 * g * sn + 0.5 * len * cs - 0.5 * w),
                     a.y() + Round(10 * g * cs - 0.5 * len * sn - 0.5 * h), t);
      setBrush(canvas, colors::green);
    }
  }
}

void DrawLocalAxes(plat::Canvas& canvas, const Model& model, const QRect& only) {
  for (int k = 1; k <= model.nbarras(); ++k) {
    const TBar& bar = model.barras[k];
    const TNo& ni = model.nos[bar.noi];
    const TNo& nf = model.nos[bar.nof];
    // Both arrows start on the bar and are a fifth of it long.
    const qint64 fifth =
        (std::abs(qint64(nf.xtela) - ni.xtela) + std::abs(qint64(nf.ytela) - ni.ytela)) / 5;
    if (!mayTouch(only, ni.xtela, ni.ytela, nf.xtela, nf.ytela, fifth + 4)) continue;
    const double cs = std::cos(bar.angbar), sn = std::sin(bar.angbar);
    const double dx = (nf.xtela - ni.xtela) / 5.0, dy = (nf.ytela - ni.ytela) / 5.0;
    const double d = std::sqrt(dx * dx + dy * dy);
    const QPoint o(ni.xtela + Round(2 * dx), ni.ytela + Round(2 * dy));

    setPen(canvas, colors::red);
    setBrush(canvas, colors::red);
    const QPoint xTip = o + QPoint(Round(dx), Round(dy));
    segment(canvas, o, xTip);
    triangle(
        canvas, o + QPoint(Round(0.8 * d * cs - 0.1 * d * sn), Round(-0.8 * d * sn - 0.1 * d * cs)),
        xTip, o + QPoint(Round(0.8 * d * cs + 0.1 * d * sn), Round(-0.8 * d * sn + 0.1 * d * cs)));

    setPen(canvas, colors::aqua);
    setBrush(canvas, colors::aqua);
    const QPoint yTip = o + QPoint(-Round(d * sn), -Round(d * cs));
    segment(canvas, o, yTip);
    triangle(canvas,
             o + QPoint(Round(-0.8 * d * sn - 0.1 * d * cs), Round(-0.8 * d * cs + 0.1 * d * sn)),
             yTip,
             o + QPoint(Round(-0.8 * d * sn + 0.1 * d * cs), Round(-0.8 * d * cs - 0.1 * d * sn)));
  }
}

}  // namespace framelab
