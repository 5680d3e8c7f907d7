#pragma once

// Small frames and drawing grids for the tests, built with the editor's
// model functions.
#include "framelab/core/DrawingGrid.h"
#include "framelab/core/Model.h"
#include "framelab/core/ModelEdits.h"

namespace framelab::testmodels {

// The tables of a new model: one default material, section, group and load
// case, nothing else.
inline Model newModel() {
  Model m;
  m.resetToNew();
  return m;
}

// A drawing grid of ngx by ngy spaces of dx by dy from the origin.
inline void addDrawingGrid(Model& m, int ngx, int ngy, double dx, double dy) {
  buildDrawingGrid(m, dx, dy, ngx, ngy);
}

struct Frame {
  Model m;

  // One material and one section; no self weight unless asked for.
  Frame(double E, double A, double I, double pesp = 0) {
    m.resetToNew();
    m.materiais[1].els = E;
    m.materiais[1].pesp = pesp;
    m.secoes[1].are = A;
    m.secoes[1].ine = I;
    m.cargpp = -1;
  }
  // Nodes and bars as the editor adds them, with a support or hinges.
  int node(double x, double y, int vinc = 0, double angvinc = 0) {
    const int k = addNode(m, x, y, 0, 0);
    m.nos[k].vinc = vinc;
    m.nos[k].angvinc = angvinc;
    return k;
  }
  int bar(int noi, int nof, int tipel = 1) {
    const int k = addBar(m, noi, nof);
    m.barras[k].tipel = tipel;
    return k;
  }
  int loadCase(const QString& name) {
    m.carregamentos.append({name, 0, 0});
    m.resizeLoads();
    return m.ncarg();
  }
  void barLoad(int b, int c, double q) {
    m.cargd[b][c] = q;
    ++m.carregamentos[c].nbar;
  }
  void nodalLoad(int n, int c, double px, double py, double mz) {
    m.cargc[n][c] = {px, py, mz};
    ++m.carregamentos[c].nno;
  }
};

// A portal of three bars, 3 high and 4 wide, on two fixed supports: nodes
// 1 (0, 0), 2 (0, 3), 3 (4, 3), 4 (4, 0); bars 1-2, 2-3 and 4-3. No loads.
inline Frame fixedPortal(double pesp = 0) {
  Frame f(2.1e10, 0.00108, 1.051e-06, pesp);
  f.node(0, 0, 3);
  f.node(0, 3);
  f.node(4, 3);
  f.node(4, 0, 3);
  f.bar(1, 2);
  f.bar(2, 3);
  f.bar(4, 3);
  return f;
}

// A triangle of hinged bars without bending stiffness, pinned and on a
// roller, loaded downwards at its top: it solves as a truss, but the curves
// along its bars divide by E*I.
inline Frame trussWithoutBendingStiffness(double E, double A) {
  Frame f(E, A, 0.0);
  f.node(0, 0, 2);
  f.node(4, 0, 1);
  f.node(2, 2);
  f.bar(1, 2, 4);
  f.bar(2, 3, 4);
  f.bar(1, 3, 4);
  f.nodalLoad(3, 1, 0, -1000, 0);
  return f;
}

// Small numbers (E = 1e4, A = 0.02, I = 2): inclined and reversed bars,
// hinges, a roller, a settlement and a fixed rotation, self weight in a
// second case. Its first solution stands.
inline Frame smallUnitsFrame() {
  Frame f(1e4, 0.02, 2.0, 25.0);
  const int n1 = f.node(0, 0, 3), n2 = f.node(1, 3), n3 = f.node(5, 3.5), n4 = f.node(6, 0, 2);
  const int n5 = f.node(9, 3.5, 1, 180);
  f.m.nos[n4].recdy = -0.002;
  f.m.nos[n1].recrz = 0.001;
  f.bar(n1, n2);
  const int beam = f.bar(n3, n2, 2);
  f.bar(n4, n3);
  f.bar(n3, n5, 3);
  f.loadCase(QStringLiteral("Peso próprio"));
  f.m.cargpp = 2;
  f.barLoad(beam, 1, -4);
  f.nodalLoad(n2, 1, 3, 0, 0.5);
  f.nodalLoad(n5, 1, 0, -2, 0);
  return f;
}

}  // namespace framelab::testmodels
