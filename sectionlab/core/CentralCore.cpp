#include "sectionlab/core/CentralCore.h"

#include <cmath>

namespace sectionlab {

void calculaNucleo(const Secao& s, const Propriedades& pr, Nucleo& nucleo) {
  const int n = s.npontos;
  auto ys = [&](int p) { return pr.xc - s.p[p].x; };
  auto zs = [&](int p) { return pr.yc - s.p[p].y; };
  nucleo.entradas.clear();

  // convexo[i]: the corner at the end of outer segment i is convex.
  std::array<int, kSlotsPontos + 2> convexo{};
  for (int i = 1; i <= n; ++i) {
    if (!s.externo(i)) continue;
    // The walk reaches the first outer point after a hole along a slit, so
    // the turn there says nothing of the contour: its corner counts as convex.
    if (i > 1 && s.p[i - 1].local == Local::Furo) convexo[i - 1] = 1;
    const int j = s.proximo(i), k = s.proximo(j);
    // A left turn at j, counter-clockwise in global axes as in section axes.
    if (s.reto(i) && (ys(i) - ys(k)) * (zs(j) - zs(k)) - (ys(j) - ys(k)) * (zs(i) - zs(k)) > 0)
      convexo[i] = 1;
  }

  auto vertice = [&](int i, int p, int q) {
    const Antipolo a = antipolo(pr, ys(p), zs(p), ys(q), zs(q));
    EntradaNucleo e;
    e.segmento = i;
    e.ey = a.ey;
    e.ez = a.ez;
    nucleo.entradas.push_back(e);
  };

  for (int i = 1; i <= n; ++i) {
    if (!s.externo(i)) continue;
    const int j = s.proximo(i), k = s.proximo(j);
    const int m = i == 1 ? 1 : i - 1;
    if (s.arco(i)) {
      convexo[i] = 1;
      const Ponto& p = s.p[i];
      const double dCentro = std::hypot(p.ox - pr.xc, p.oy - pr.yc);
      const double dPonto = std::hypot(p.x - pr.xc, p.y - pr.yc);
      if (dCentro < dPonto) {
        // A convex arc: its chords' antipoles make a curve of the core. The
        // entry counts only once every chord has its antipole.
        const auto cordas = pontosDoArco(p, s.p[j]);
        EntradaNucleo e;
        for (int d = 1; d <= kDivisoesArco; ++d) {
          const XY &anterior = cordas[d - 1], &atual = cordas[d];
          e.curva[d - 1] = antipolo(pr, pr.xc - anterior.x, pr.yc - anterior.y, pr.xc - atual.x,
                                    pr.yc - atual.y);
        }
        nucleo.entradas.push_back(e);
      } else {
        vertice(i, i, j);
      }
    } else if (convexo[m] && convexo[i]) {
      vertice(i, i, j);
    } else if (i == 1 || (convexo[m] && !convexo[i])) {
      vertice(i, i, k);  // the bridge over the concave corner j
    }
  }
}

}  // namespace sectionlab
