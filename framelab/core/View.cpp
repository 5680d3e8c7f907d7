#include "framelab/core/View.h"

#include <algorithm>
#include <cmath>

#include "framelab/core/Model.h"
#include "platform/core/Numbers.h"

namespace framelab {

namespace {

// origin + Round(offset), held within the screen limit: points far away at
// extreme zoom stay at the ends of the range instead of wrapping round.
int addSaturated(int origin, double offset) {
  if (std::isnan(offset)) return plat::Round(offset);  // the invalid-operation fault
  constexpr double kLimit = View::kScreenLimit;
  // Rounded in the default mode: halves go to the even neighbour, as Round.
  const double sum = origin + std::nearbyint(offset);
  if (sum >= kLimit) return View::kScreenLimit;
  if (sum <= -kLimit) return -View::kScreenLimit;
  return static_cast<int>(sum);
}

}  // namespace

void View::setCanvasSize(int width, int height) {
  xcentro = plat::Round(width * 0.5);
  ycentro = plat::Round(height * 0.5);
  // A canvas squeezed to no height has no aspect; a square one stands in.
  asptela = height > 0 ? static_cast<double>(width) / height : 1.0;
}

void View::reset(int width, int height) {
  setCanvasSize(width, height);
  xorig = yorig = 0;
  xmin = ymin = xmax = ymax = 0;
  largtrab = alttrab = 0;
  margem = 30;
  asptrab = esctela = fzoom = 0;
  passozoom = 1.2;
}

int View::screenX(double x) const {
  return addSaturated(xorig, scale() * (x - xmin - 0.5 * largtrab));
}

int View::screenY(double y) const {
  return addSaturated(yorig, scale() * (ymin + 0.5 * alttrab - y));
}

QPointF View::toWorld(int X, int Y) const {
  const double s = scale();
  const double cx = xmin + 0.5 * largtrab, cy = ymin + 0.5 * alttrab;
  if (s == 0) return {cx, cy};
  return {cx + (X - xorig) / s, cy + (yorig - Y) / s};
}

void View::computeGridExtents(const Model& model) {
  if (model.ngx == 0 && model.ngy == 0) return;
  // A negative spacing lays the grid out on the negative side of an axis;
  // the area runs from its lower to its upper corner either way, so the fit
  // never meets a negative width or height.
  const double xfar = model.ngx * model.dxgrid, yfar = model.ngy * model.dygrid;
  xmin = std::min(0.0, xfar);
  ymin = std::min(0.0, yfar);
  xmax = std::max(0.0, xfar);
  ymax = std::max(0.0, yfar);
  largtrab = xmax - xmin;
  alttrab = ymax - ymin;
}

void View::computeNodeExtents(const Model& model) {
  if (model.nnos() == 0) return;
  xmin = xmax = model.nos[1].x;
  ymin = ymax = model.nos[1].y;
  for (int k = 2; k <= model.nnos(); ++k) {
    const TNo& n = model.nos[k];
    if (n.x < xmin) xmin = n.x;
    if (n.x > xmax) xmax = n.x;
    if (n.y < ymin) ymin = n.y;
    if (n.y > ymax) ymax = n.y;
  }
  largtrab = xmax - xmin;
  alttrab = ymax - ymin;
}

void View::fit(int width, int height) {
  asptrab = alttrab > 0 ? largtrab / alttrab : asptela;
  const int w = width - 2 * margem, h = height - 2 * margem;
  if (asptrab >= asptela && largtrab != 0)
    esctela = w / largtrab;
  else if (alttrab != 0)
    esctela = h / alttrab;
  else if (largtrab != 0)
    esctela = w / largtrab;
  else if (esctela == 0)
    esctela = 1.0;  // a single point: any scale shows it at the centre
  xorig = xcentro;
  yorig = ycentro;
  fzoom = 1.0;
}

void View::zoomIn() {
  fzoom = fzoom * passozoom;
  xorig = addSaturated(xcentro, (xorig - xcentro) * passozoom);
  yorig = addSaturated(ycentro, (yorig - ycentro) * passozoom);
}

void View::zoomOut() {
  fzoom = fzoom / passozoom;
  xorig = addSaturated(xcentro, (xorig - xcentro) / passozoom);
  yorig = addSaturated(ycentro, (yorig - ycentro) / passozoom);
}

bool View::zoomWindow(int x1, int y1, int x2, int y2, int width, int height) {
  const double w = std::abs(static_cast<double>(x2) - x1);
  const double h = std::abs(static_cast<double>(y2) - y1);
  if (w == 0 || h == 0) return false;
  const int cx = plat::Round((static_cast<double>(x2) + x1) / 2);
  const int cy = plat::Round((static_cast<double>(y2) + y1) / 2);
  const double f = w / h >= asptela ? width / w : height / h;
  fzoom = fzoom * f;
  xorig = addSaturated(xcentro, (static_cast<double>(xorig) - cx) * f);
  yorig = addSaturated(ycentro, (static_cast<double>(yorig) - cy) * f);
  return true;
}

void View::updateScreenCoords(Model& model) const {
  for (int k = 1; k <= model.npgrid(); ++k) {
    TPtGrid& p = model.pgrid[k];
    p.xtela = screenX(p.x);
    p.ytela = screenY(p.y);
  }
  for (int k = 1; k <= model.nnos(); ++k) {
    TNo& n = model.nos[k];
    n.xtela = screenX(n.x);
    n.ytela = screenY(n.y);
  }
}

}  // namespace framelab
