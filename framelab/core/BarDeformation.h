#pragma once

#include "framelab/core/Model.h"
#include "platform/sparse/DoubleDouble.h"

namespace framelab {

using plat::DoubleDouble;

// A bar's stiffness as its deformations see it: the stretch along the bar
// and the turn of each end that is not released against the chord. The end
// actions are those of the element stiffness of its hinge type without the
// small springs of released ends, but computed from the deformations, so a
// rigid motion of the bar gives none at all: the entries of the element
// matrix, each rounded on its own, leave a rigid turn of a bar a residue
// of the bar's whole stiffness, which a bar a trillion times stiffer than
// its neighbours turns into a visible force.
struct BarStiffness {
  int tipel = 1;
  double axial = 0;  // E A / L
  double near = 0;   // 4 E I / L at a rigid joint, 3 E I / L opposite a hinge
  double far = 0;    // 2 E I / L, the carry-over of a bar rigid at both ends
  double L = 1;
  double c = 1, s = 0;  // cosang and senang
  bool turned = false;  // angbar not exactly 0
};
BarStiffness barStiffness(const Model& model, int b);

// The local end actions S[1..6] (forces along local x and y and moments at
// noi, then at nof, on the bar) of the global end displacements u[1..6]
// (dx, dy, rz at noi, then at nof), in the arithmetic of T: double, or
// DoubleDouble for a refined solution.
template <class T>
void barEndActions(const BarStiffness& k, const T (&u)[7], T (&S)[7]) {
  T d[7];
  for (int j = 1; j <= 6; ++j) d[j] = u[j];
  if (k.turned)
    for (const int j : {1, 4}) {
      d[j] = u[j] * k.c + u[j + 1] * k.s;
      d[j + 1] = u[j + 1] * k.c - u[j] * k.s;
    }
  for (int j = 1; j <= 6; ++j) S[j] = T(0.0);
  if (k.tipel < 1 || k.tipel > 4) return;
  const T stretch = (d[4] - d[1]) * k.axial;
  S[1] = -stretch;
  S[4] = stretch;
  if (k.tipel == 4) return;
  const T chord = (d[5] - d[2]) / k.L;
  T mi(0.0), mf(0.0);
  if (k.tipel == 1) {
    const T ti = d[3] - chord, tf = d[6] - chord;
    mi = ti * k.near + tf * k.far;
    mf = ti * k.far + tf * k.near;
  } else if (k.tipel == 2) {
    mi = (d[3] - chord) * k.near;
  } else {
    mf = (d[6] - chord) * k.near;
  }
  S[3] = mi;
  S[6] = mf;
  S[2] = (mi + mf) / k.L;
  S[5] = -S[2];
}

// Local end actions turned to global axes in place (forces turned, moments
// kept), in the arithmetic of T.
template <class T>
void endActionsToGlobal(const BarStiffness& k, T (&S)[7]) {
  if (!k.turned) return;
  for (const int j : {1, 4}) {
    const T x = S[j], y = S[j + 1];
    S[j] = x * k.c - y * k.s;
    S[j + 1] = x * k.s + y * k.c;
  }
}

}  // namespace framelab
