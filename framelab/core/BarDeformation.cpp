/*
 * Builds a bar's BarStiffness from its model data for barEndActions; the geometry is always
 * filled.
 */
#include "framelab/core/BarDeformation.h"

#include "framelab/core/Analysis.h"
#include "platform/core/FloatChecks.h"

namespace framelab {

using plat::checkedDiv;

BarStiffness barStiffness(const Model& model, int b) {
  const TBar& bar = model.barras[b];
  const BarData d = barData(model, b);
  BarStiffness k;
  k.tipel = bar.tipel;
  k.L = d.L;
  k.c = bar.cosang;
  k.s = bar.senang;
  k.turned = bar.angbar != 0;
  // Any other type keeps zero stiffness, so no end actions.
  if (k.tipel < 1 || k.tipel > 4) return k;
  k.axial = checkedDiv(d.E * d.A, d.L);
  if (k.tipel == 1) {
    k.near = checkedDiv(4 * d.E * d.I, d.L);
    k.far = checkedDiv(2 * d.E * d.I, d.L);
  } else if (k.tipel != 4) {
    k.near = checkedDiv(3 * d.E * d.I, d.L);
  }
  return k;
}

}  // namespace framelab
