#pragma once

// The frames the benchmarks run on, built straight into the model tables.
#include "framelab/core/Model.h"

namespace benchframes {

using framelab::Model;

// n x n bays of 4 m by 3 m, nodes numbered row by row from the fixed base;
// beams on every floor, columns between floors. Case 1: self weight and a
// downward load on the beams; case 2: horizontal loads at the left column.
inline Model frame(int n) {
  Model m;
  m.resetToNew();
  m.carregamentos.append({QStringLiteral("Vento"), 0, 0});
  const int row = n + 1;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      framelab::TNo no;
      no.x = 4.0 * i;
      no.y = 3.0 * j;
      no.vinc = j == 0 ? 3 : 0;
      m.nos.append(no);
    }
  auto bar = [&m](int a, int b) {
    framelab::TBar t;
    t.noi = a;
    t.nof = b;
    t.isec = 1;
    t.igrp = 1;
    t.tipel = 1;
    m.barras.append(t);
    m.barGeometry(m.nbarras());
    ++m.nos[a].nbar;
    ++m.nos[b].nbar;
  };
  for (int j = 1; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const int k = j * row + i + 1;
      bar(k - row, k);
      if (i > 0) bar(k - 1, k);
    }
  m.secoes[1].nuti = m.nbarras();
  m.grupos[1].nbar = m.nbarras();
  m.resizeLoads();
  for (int b = 1; b <= m.nbarras(); ++b)
    if (m.barras[b].angbar == 0) {
      m.cargd[b][1] = -10000.0;
      ++m.carregamentos[1].nbar;
    }
  for (int j = 1; j <= n; ++j) {
    m.cargc[j * row + 1][2].px = 5000.0;
    ++m.carregamentos[2].nno;
  }
  return m;
}

// The same frame with beams of a material `ratio` times stiffer than the
// columns': the "rigid beams" of a teacher's sway frame, which the
// analysis refines past its first solution.
inline Model stiffBeamFrame(int n, double ratio) {
  Model m = frame(n);
  framelab::TMat stiff = m.materiais[1];
  stiff.nome = QStringLiteral("Rígido");
  stiff.els *= ratio;
  stiff.nuti = 1;
  m.materiais.append(stiff);
  framelab::TSec beam = m.secoes[1];
  beam.nome = QStringLiteral("Viga");
  beam.imat = 2;
  beam.nuti = 0;
  m.secoes.append(beam);
  for (int b = 1; b <= m.nbarras(); ++b)
    if (m.barras[b].angbar == 0) {
      m.barras[b].isec = 2;
      ++m.secoes[2].nuti;
      --m.secoes[1].nuti;
    }
  return m;
}

// The same frame with every beam pinned at both ends: the columns alone
// hold it, and the search for a mechanism runs on its geometric matrix.
inline Model hingedBeamFrame(int n) {
  Model m = frame(n);
  for (int b = 1; b <= m.nbarras(); ++b)
    if (m.barras[b].angbar == 0) m.barras[b].tipel = 4;
  return m;
}

// The hinged-beam frame with a pin-ended bar a hundred-thousandth of a bay
// long from its top right corner to a node on a roller: stable, but its
// softest direction deforms by about 1e-7 of its size, too little for the
// square of the deformation matrix to tell, so the search for a mechanism
// factorises the matrix itself.
inline Model softHingedBeamFrame(int n) {
  Model m = hingedBeamFrame(n);
  const framelab::TNo corner = m.nos[m.nnos()];
  framelab::TNo end;
  end.x = corner.x + 4e-5;
  end.y = corner.y;
  end.vinc = 1;
  m.nos.append(end);
  framelab::TBar t;
  t.noi = m.nnos() - 1;
  t.nof = m.nnos();
  t.isec = 1;
  t.igrp = 1;
  t.tipel = 4;
  m.barras.append(t);
  m.barGeometry(m.nbarras());
  ++m.nos[t.noi].nbar;
  ++m.nos[t.nof].nbar;
  ++m.secoes[1].nuti;
  ++m.grupos[1].nbar;
  m.resizeLoads();
  return m;
}

}  // namespace benchframes
