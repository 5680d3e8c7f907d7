#include "sectionlab/core/CentralCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sectionlab {
namespace {

// A point of the outer contour as the hull sees it: a point of the table, or
// the end of one chord of an arc inside the arc.
struct No {
  XY p;
  // The outer segment that leaves from here; for the last point of an outer
  // run that no outer segment leaves (the walk goes on into a hole), the
  // point's own number.
  int segmento = 0;
  bool final = false;  // the last point of an outer run
};

bool igual(const XY& a, const XY& b) {
  return a.x == b.x && a.y == b.y;
}

// A left turn from o through a to b. Points typed on one line, or off it by
// round-off only, make no turn: a straight run of the hull is one tangent
// line, whatever points lie along it.
bool esquerda(const XY& o, const XY& a, const XY& b) {
  const double ax = a.x - o.x, ay = a.y - o.y, bx = b.x - o.x, by = b.y - o.y;
  return ax * by - ay * bx > 1e-12 * std::hypot(ax, ay) * std::hypot(bx, by);
}

// Convex hull of the points, counter-clockwise without collinear points, as
// indices into `nos`. Where points coincide the one met first along the walk
// stands for them.
std::vector<int> casca(const std::vector<No>& nos) {
  std::vector<int> ordem(nos.size());
  for (size_t k = 0; k < nos.size(); ++k) ordem[k] = static_cast<int>(k);
  std::sort(ordem.begin(), ordem.end(), [&](int a, int b) {
    const XY &pa = nos[a].p, &pb = nos[b].p;
    if (pa.x != pb.x) return pa.x < pb.x;
    if (pa.y != pb.y) return pa.y < pb.y;
    return a < b;
  });
  ordem.erase(std::unique(ordem.begin(), ordem.end(),
                          [&](int a, int b) { return igual(nos[a].p, nos[b].p); }),
              ordem.end());
  if (ordem.size() < 3) return ordem;

  // Andrew's monotone chain: the lower hull left to right, then the upper
  // hull right to left.
  std::vector<int> h;
  auto percorre = [&](auto inicio, auto fim, size_t base) {
    for (auto it = inicio; it != fim; ++it) {
      while (h.size() >= base + 2 && !esquerda(nos[h[h.size() - 2]].p, nos[h.back()].p, nos[*it].p))
        h.pop_back();
      h.push_back(*it);
    }
    h.pop_back();  // the last point starts the other chain
  };
  percorre(ordem.begin(), ordem.end(), 0);
  percorre(ordem.rbegin(), ordem.rend(), h.size());
  return h;
}

}  // namespace

void calculaNucleo(const Secao& s, const Propriedades& pr, Nucleo& nucleo) {
  const int n = s.npontos;
  nucleo.entradas.clear();

  // The outer contour in the order of the walk. Every arc is cut into its
  // chords: one that bulges inward leaves its points inside the hull, and the
  // chord from its start to its end is the tangent line when the hull touches
  // it, while one that bulges outward puts its chords on the hull. A segment
  // is an arc whenever the integrals and the outline take it as one, whatever
  // its code, so that the core is that of the section computed and drawn.
  auto curvo = [&](int i) { return !s.reto(i); };
  std::vector<std::array<XY, kDivisoesArco + 1>> cordas(std::max(n, 0) + 1);
  std::vector<No> nos;
  for (int i = 1; i <= n; ++i) {
    if (!s.externo(i)) continue;
    const int j = s.proximo(i);
    nos.push_back({{s.p[i].x, s.p[i].y}, i, false});
    if (curvo(i)) {
      cordas[i] = pontosDoArco(s.p[i], s.p[j]);
      // The last chord ends on the next point itself, as the hull sees it.
      cordas[i][kDivisoesArco] = XY{s.p[j].x, s.p[j].y};
      for (int d = 1; d < kDivisoesArco; ++d) nos.push_back({cordas[i][d], i, false});
    }
    if (!s.externo(j)) nos.push_back({{s.p[j].x, s.p[j].y}, j, true});
  }
  // The end of an outer run usually returns to a point the walk leaves again
  // (the corner where a slit enters a hole is typed twice); the point that
  // leaves stands for both, so that the tangent line is named after the
  // segment that follows it.
  std::vector<No> pontos;
  for (const No& no : nos) {
    const bool repetido = no.final && std::any_of(nos.begin(), nos.end(), [&](const No& outro) {
                            return !outro.final && igual(outro.p, no.p);
                          });
    if (!repetido) pontos.push_back(no);
  }

  // Each edge of the hull as the walk meets it: from the point it reaches
  // first to the point it reaches next. A contour listed counter-clockwise
  // runs along the hull's own order.
  const std::vector<int> h = casca(pontos);
  const int nh = static_cast<int>(h.size());
  std::vector<std::pair<int, int>> arestas;
  if (nh == 2) {
    arestas.push_back({std::min(h[0], h[1]), std::max(h[0], h[1])});
  } else if (nh >= 3) {
    int subidas = 0;
    for (int k = 0; k < nh; ++k)
      if (h[(k + 1) % nh] > h[k]) ++subidas;
    const bool antiHorario = 2 * subidas >= nh;
    for (int k = 0; k < nh; ++k) {
      const int u = h[k], v = h[(k + 1) % nh];
      arestas.push_back(antiHorario ? std::pair{u, v} : std::pair{v, u});
    }
    std::sort(arestas.begin(), arestas.end());
  }

  // The arc and the chord of it (1 to kDivisoesArco) that an edge runs along,
  // or {0, 0}. The chord is found by its ends, since the hull may stand for
  // an arc's start by a point typed twice, the one met first along the walk.
  struct Corda {
    int arco = 0, d = 0;
  };
  std::vector<int> arcos;
  for (int i = 1; i <= n; ++i)
    if (s.externo(i) && curvo(i)) arcos.push_back(i);
  auto cordaDe = [&](const std::pair<int, int>& a) {
    const No &de = pontos[a.first], &para = pontos[a.second];
    Corda achada;
    for (int i : arcos)
      for (int d = 1; d <= kDivisoesArco; ++d)
        if (igual(cordas[i][d - 1], de.p) && igual(cordas[i][d], para.p) &&
            (achada.arco == 0 || i == de.segmento))
          achada = {i, d};
    return achada;
  };
  auto antipoloDe = [&](const XY& p, const XY& q) {
    return antipolo(pr, pr.xc - p.x, pr.yc - p.y, pr.xc - q.x, pr.yc - q.y);
  };

  // Entries are added one at a time, each once its antipoles are known, so a
  // fault leaves the entries before it.
  for (size_t k = 0; k < arestas.size();) {
    Corda corda = cordaDe(arestas[k]);
    if (corda.arco == 0) {
      const No &de = pontos[arestas[k].first], &para = pontos[arestas[k].second];
      const Antipolo a = antipoloDe(de.p, para.p);
      EntradaNucleo e;
      e.segmento = de.segmento;
      e.ey = a.ey;
      e.ez = a.ez;
      e.inicio = de.p;
      e.fim = para.p;
      nucleo.entradas.push_back(std::move(e));
      ++k;
      continue;
    }
    // The run of chords of one arc on the hull makes one curve of the core.
    const int arco = corda.arco;
    const auto& c = cordas[arco];
    EntradaNucleo e;
    do {
      e.curva.push_back(antipoloDe(c[corda.d - 1], c[corda.d]));
      ++k;
    } while (k < arestas.size() && (corda = cordaDe(arestas[k])).arco == arco);
    nucleo.entradas.push_back(std::move(e));
  }
}

}  // namespace sectionlab
