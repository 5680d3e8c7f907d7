#pragma once

#include <array>
#include <vector>

namespace framelab {

// Element stiffness and equivalent nodal loads of a plane frame bar in local
// axes, one set per hinge type, and their turning to and from global axes.

// Element scratch arrays, entries 1..6 used (local dx, dy, rz at noi, then at
// nof). Only the lower triangle of ke (row >= column) is written and read.
using ElemMatrix = std::array<std::array<double, 7>, 7>;
using ElemVector = std::array<double, 7>;

// Element level. Divisions are checked, so E*A = 0 with a released degree of
// freedom raises plat::FloatError "Floating point division by zero".
void ZeroElementStiffness(ElemMatrix& ke);
void ZeroElementLoads(ElemVector& fe);
void ZeroVector(std::vector<double>& v, int n);
void StiffRigid(ElemMatrix& ke, double E, double A, double I, double L);
void StiffHingeEnd(ElemMatrix& ke, double E, double A, double I, double L);
void StiffHingeStart(ElemMatrix& ke, double E, double A, double I, double L);
void StiffTruss(ElemMatrix& ke, double E, double A, double L);
void FixedEndUniformRigid(ElemVector& fe, double L, double q);
void FixedEndUniformHingeEnd(ElemVector& fe, double L, double q);
void FixedEndUniformHingeStart(ElemVector& fe, double L, double q);
void FixedEndUniformTruss(ElemVector& fe, double L, double q);
void FixedEndSelfWeightRigid(ElemVector& fe, double s, double c, double L, double w);
void FixedEndSelfWeightHingeEnd(ElemVector& fe, double s, double c, double L, double w);
void FixedEndSelfWeightHingeStart(ElemVector& fe, double s, double c, double L, double w);
void FixedEndSelfWeightTruss(ElemVector& fe, double s, double c, double L, double w);
// ke := T^T * ke * T (lower triangle) for the bar turned by the angle of
// cosine c and sine s.
void RotateStiffness(ElemMatrix& ke, double s, double c);
void LoadToGlobal(ElemVector& fe, double s, double c);
void DispToLocal(ElemVector& d, double s, double c);

// The local stiffness of a bar by its hinge type (1..4); any other type
// leaves ke zero. The loads add the uniform load q and, when selfWeight, the
// self weight w along global -y.
void ElementStiffness(ElemMatrix& ke, int tipel, double E, double A, double I, double L);
// The springs 1 / (E*A/L) that ElementStiffness gives the released degrees
// of freedom of a hinge type taken out again (local axes): what the bar
// itself resists. The springs tie the node to the ground, so the analysis
// solves and shows the frame without them; only the rotation of a node that
// released ends alone meet keeps theirs, which holds nothing else.
void RemoveReleaseSprings(ElemMatrix& ke, int tipel);
void ElementLoads(ElemVector& fe, int tipel, double L, double s, double c, double q,
                  bool selfWeight, double w);

}  // namespace framelab
