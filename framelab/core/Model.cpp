#include "framelab/core/Model.h"

#include <cmath>

namespace framelab {

namespace {

// lmin 0 stands for no bar measured yet.
void widenLengthBounds(double L, double& lmax, double& lmin) {
  if (L > lmax) lmax = L;
  if (L < lmin || lmin == 0) lmin = L;
}

}  // namespace

void Model::barGeometry(int k) {
  TBar& b = barras[k];
  const TNo& i = nos[b.noi];
  const TNo& f = nos[b.nof];
  const double dx = f.x - i.x, dy = f.y - i.y;
  b.compr = std::sqrt(dx * dx + dy * dy);
  b.angbar = std::atan2(dy, dx);
  // Exact comparisons: a vertical bar has cosang exactly 0, a horizontal one
  // senang exactly 0, which the analysis and the drawing rely on.
  b.cosang = f.x == i.x ? 0.0 : std::cos(b.angbar);
  b.senang = f.y == i.y ? 0.0 : std::sin(b.angbar);
  widenLengthBounds(b.compr, lmax, lmin);
}

void Model::measureLengthBounds() {
  lmax = lmin = 0;
  for (int k = 1; k <= nbarras(); ++k) widenLengthBounds(barras[k].compr, lmax, lmin);
}

void Model::clearMainTables() {
  pgrid.clear();
  nos.clear();
  barras.clear();
  ngx = ngy = 0;
  dxgrid = dygrid = 0;
  gridvis = snapgrid = false;
  nnosel = nbarsel = 0;
  lmax = lmin = 0;
}

void Model::resetToNew() {
  clearMainTables();
  materiais.clear();
  materiais.append(defaultMaterial());
  secoes.clear();
  secoes.append(defaultSection());
  grupos.clear();
  grupos.append(defaultGroup());
  carregamentos.clear();
  carregamentos.append(defaultLoadCase());
  cargpp = 1;
  cargc.rows.assign(1, std::vector<TCargNo>(2));
  cargd.rows.assign(1, std::vector<double>(2));
}

}  // namespace framelab
