/*
 * Counts the points of the drawing grid and fills the model's grid, refusing a grid larger than
 * kMaxGridPoints before changing anything.
 */
#include "framelab/core/DrawingGrid.h"

#include <algorithm>
#include <stdexcept>

#include "framelab/core/Model.h"

namespace framelab {

long long gridPointCount(int ngx, int ngy) {
  // For example, ngx = -5 gives 0 columns, and ngx = ngy = 2 gives 3 × 3 = 9 points.
  const long long nx = std::max(0LL, static_cast<long long>(ngx) + 1);
  const long long ny = std::max(0LL, static_cast<long long>(ngy) + 1);
  return nx * ny;
}

void buildDrawingGrid(Model& model, double dxgrid, double dygrid, int ngx, int ngy) {
  const long long count = gridPointCount(ngx, ngy);
  if (count > kMaxGridPoints) throw std::length_error("drawing grid too large");
  model.dxgrid = dxgrid;
  model.dygrid = dygrid;
  model.ngx = ngx;
  model.ngy = ngy;
  model.pgrid.items.reserve(model.pgrid.items.size() + static_cast<size_t>(count));
  for (int j = 0; j <= ngy; ++j)
    for (int i = 0; i <= ngx; ++i) model.pgrid.append({i * dxgrid, j * dygrid});
}

}  // namespace framelab
