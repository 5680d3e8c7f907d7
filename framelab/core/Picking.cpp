#include "framelab/core/Picking.h"

#include <algorithm>
#include <cstdint>

#include "framelab/core/Model.h"

namespace framelab {

namespace {

// Screen positions are held within +-2^29 pixels (View::kScreenLimit), so
// differences fit 31 bits and their squares and sums 64 bits exactly.
std::int64_t squaredDistance(int x1, int y1, int x2, int y2) {
  const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
  return dx * dx + dy * dy;
}

template <class Table>
int firstWithinReach(const Table& table, int X, int Y, int reach) {
  for (int k = 1; k <= table.count(); ++k)
    if (withinReach(table[k].xtela, table[k].ytela, X, Y, reach)) return k;
  return 0;
}

// Whether the cursor has left entry k once caught; an entry that no longer
// exists has let go.
template <class Table>
bool releasedFrom(const Table& table, int k, int X, int Y) {
  if (k < 1 || k > table.count()) return true;
  return !withinReach(table[k].xtela, table[k].ytela, X, Y, kCaptureReach);
}

}  // namespace

bool withinReach(int x1, int y1, int x2, int y2, int reach) {
  return squaredDistance(x1, y1, x2, y2) <= std::int64_t{reach} * reach;
}

bool closerThan(int x1, int y1, int x2, int y2, int reach) {
  return squaredDistance(x1, y1, x2, y2) < std::int64_t{reach} * reach;
}

int captureNode(const Model& model, int X, int Y) {
  return firstWithinReach(model.nos, X, Y, kCaptureReach);
}

int captureGridPoint(const Model& model, int X, int Y) {
  return firstWithinReach(model.pgrid, X, Y, kCaptureReach);
}

bool nodeReleased(const Model& model, int k, int X, int Y) {
  return releasedFrom(model.nos, k, X, Y);
}

bool gridPointReleased(const Model& model, int k, int X, int Y) {
  return releasedFrom(model.pgrid, k, X, Y);
}

int pickNode(const Model& model, int X, int Y) {
  for (int k = 1; k <= model.nnos(); ++k)
    if (closerThan(model.nos[k].xtela, model.nos[k].ytela, X, Y, kPickReach)) return k;
  return 0;
}

bool barHit(int xa, int ya, int xb, int yb, int X, int Y) {
  // With u = B - A and w = P - A, the foot of the perpendicular lies at
  // t = (w.u) / |u|^2 along the bar and the distance is |u x w| / |u|. Both
  // rules are compared without dividing, in exact integers: 0 < w.u < |u|^2
  // and (u x w)^2 < 25 |u|^2. This is the same test as by slope and
  // intercept, but exact on its strict bounds and with no division by a bar
  // of zero screen length.
  const std::int64_t ux = std::int64_t{xb} - xa, uy = std::int64_t{yb} - ya;
  const std::int64_t wx = std::int64_t{X} - xa, wy = std::int64_t{Y} - ya;
  const std::int64_t len2 = ux * ux + uy * uy;
  if (len2 == 0) return false;
  const std::int64_t dot = wx * ux + wy * uy;
  if (dot <= 0 || dot >= len2) return false;
  const __int128 cross = static_cast<__int128>(ux) * wy - static_cast<__int128>(uy) * wx;
  return cross * cross < static_cast<__int128>(kPickReach) * kPickReach * len2;
}

int pickBar(const Model& model, int X, int Y) {
  for (int k = 1; k <= model.nbarras(); ++k) {
    const TBar& b = model.barras[k];
    if (b.noi < 1 || b.noi > model.nnos() || b.nof < 1 || b.nof > model.nnos()) continue;
    const TNo& a = model.nos[b.noi];
    const TNo& f = model.nos[b.nof];
    if (barHit(a.xtela, a.ytela, f.xtela, f.ytela, X, Y)) return k;
  }
  return 0;
}

bool insideRectangle(int x, int y, int x1, int y1, int x2, int y2) {
  return std::min(x1, x2) < x && x < std::max(x1, x2) && std::min(y1, y2) < y &&
         y < std::max(y1, y2);
}

int nodeAt(const Model& model, double x, double y) {
  for (int k = 1; k <= model.nnos(); ++k)
    if (model.nos[k].x == x && model.nos[k].y == y) return k;
  return 0;
}

}  // namespace framelab
