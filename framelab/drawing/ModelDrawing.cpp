#include "framelab/drawing/ModelDrawing.h"

#include "framelab/drawing/Reach.h"
#include "platform/core/Numbers.h"

namespace framelab {

namespace {

// Number k written with its top-left corner at (x, y), unless it lies wholly
// outside `only`; digit is the widest a digit can be, h the text height.
void numberLabel(plat::Canvas& canvas, const QRect& only, int x, int y, int k, int digit, int h) {
  const QString text = plat::IntToStr(k);
  if (mayTouch(only, x, y, x + qint64(text.size()) * digit, qint64(y) + h, h))
    canvas.textOut(x, y, text);
}

}  // namespace

void ClearCanvas(plat::Canvas& canvas, int width, int height) {
  setBrush(canvas, colors::white);
  canvas.fillRect(0, 0, width, height);
}

void DrawGridPoints(plat::Canvas& canvas, const Model& model, const QRect& only) {
  for (int k = 1; k <= model.npgrid(); ++k) {
    const int x = model.pgrid[k].xtela, y = model.pgrid[k].ytela;
    if (mayTouch(only, x, y, x, y, 0)) canvas.setPixel(x, y, colors::black);
  }
}

void DrawNodeDot(plat::Canvas& canvas, int x, int y, const QColor& color) {
  setPen(canvas, color);
  setBrush(canvas, color);
  canvas.ellipse(x - 2, y - 2, x + 2, y + 2);
}

void DrawCaptureMark(plat::Canvas& canvas, int x, int y) {
  canvas.pen = plat::Pen{colors::red, 1, plat::PenStyle::Solid, plat::PenMode::NotXor};
  canvas.brush.style = plat::BrushStyle::Clear;
  canvas.rectangle(x - 4, y - 4, x + 4, y + 4);
}

void DrawStructure(plat::Canvas& canvas, const Model& model, const QColor& color,
                   const PickState& pick, bool hinges, const QRect& only) {
  for (int k = 1; k <= model.nbarras(); ++k) {
    const TBar& b = model.barras[k];
    int xi = model.nos[b.noi].xtela, yi = model.nos[b.noi].ytela;
    int xf = model.nos[b.nof].xtela, yf = model.nos[b.nof].ytela;
    // A hinge dot stands 6 pixels from its node, beyond the other end of a
    // bar shorter than that.
    if (!mayTouch(only, xi, yi, xf, yf, 10)) {
      // A bar left out still leaves its fill behind: the gaps of a picked
      // selected bar, which sets none of its own, take it.
      if (hinges)
        setBrush(canvas, colors::black);
      else if (b.sel && k != pick.barcapt)
        setBrush(canvas, colors::white);
      continue;
    }
    canvas.pen = plat::Pen{};
    canvas.pen.style = b.sel ? plat::PenStyle::Dot : plat::PenStyle::Solid;
    if (k == pick.barcapt) {
      canvas.pen.color = colors::fuchsia;
    } else if (b.sel) {
      canvas.pen.color = colors::red;
      setBrush(canvas, colors::white);  // dot gaps
    } else {
      canvas.pen.color = color;
    }
    if (!hinges) {
      canvas.moveTo(xi, yi);
      canvas.lineTo(xf, yf);
      continue;
    }
    const bool atStart = b.tipel == 3 || b.tipel == 4;
    const bool atEnd = b.tipel == 2 || b.tipel == 4;
    if (atStart) {
      xi += plat::Round(6 * b.cosang);
      yi -= plat::Round(6 * b.senang);
    }
    if (atEnd) {
      xf -= plat::Round(6 * b.cosang);
      yf += plat::Round(6 * b.senang);
    }
    canvas.moveTo(xi, yi);
    canvas.lineTo(xf, yf);
    setPen(canvas, colors::black);
    setBrush(canvas, colors::black);
    if (atStart) canvas.ellipse(xi - 2, yi - 2, xi + 2, yi + 2);
    if (atEnd) canvas.ellipse(xf - 2, yf - 2, xf + 2, yf + 2);
  }
  for (int k = 1; k <= model.nnos(); ++k) {
    const TNo& n = model.nos[k];
    if (!mayTouch(only, n.xtela, n.ytela, n.xtela, n.ytela, 4)) continue;
    QColor c = n.sel ? colors::red : color;
    if (k == pick.nocapt && pick.modo == ToolMode::Select) c = colors::fuchsia;
    DrawNodeDot(canvas, n.xtela, n.ytela, c);
  }
}

void DrawNodeNumbers(plat::Canvas& canvas, const Model& model, const QRect& only) {
  setBrush(canvas, colors::white);
  canvas.font.color = colors::black;
  // For a part of the picture: the widest a digit can be.
  const int h = canvas.textHeight(QString());
  const int digit = only.isNull() ? 0 : widestNumberChar(canvas);
  const qint64 widest = plat::IntToStr(model.nnos()).size() * qint64(digit);
  for (int k = 1; k <= model.nnos(); ++k) {
    const int x = model.nos[k].xtela, y = model.nos[k].ytela;
    if (!mayTouch(only, x, y, x + widest, qint64(y) + h, h)) continue;
    numberLabel(canvas, only, x, y, k, digit, h);
  }
}

void DrawBarNumbers(plat::Canvas& canvas, const Model& model, const QRect& only) {
  setBrush(canvas, colors::white);
  canvas.font.color = colors::blue;
  // For a part of the picture: the widest a digit can be.
  const int h = canvas.textHeight(QString());
  const int digit = only.isNull() ? 0 : widestNumberChar(canvas);
  const qint64 widest = (plat::IntToStr(model.nbarras()).size()) * qint64(digit);
  for (int k = 1; k <= model.nbarras(); ++k) {
    const TBar& b = model.barras[k];
    const TNo& i = model.nos[b.noi];
    const TNo& f = model.nos[b.nof];
    // The midpoint lies within the box of the two ends.
    if (!mayTouch(only, i.xtela, i.ytela, f.xtela, f.ytela, widest + h)) continue;
    // Halves go to the even neighbour, as every pixel of the drawing.
    const int x = plat::Round((static_cast<double>(i.xtela) + f.xtela) / 2);
    const int y = plat::Round((static_cast<double>(i.ytela) + f.ytela) / 2);
    numberLabel(canvas, only, x, y, k, digit, h);
  }
}

}  // namespace framelab
