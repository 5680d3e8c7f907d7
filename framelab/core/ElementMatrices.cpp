/*
 * Builds, for one plane frame bar, the 6×6 local stiffness matrix and the fixed-end load vector,
 * and turns them between local and global axes. Indices run from 1 to 6: x, y and rotation at the
 * start, then the same three at the end. Only the lower triangle k[j][k] with k ≤ j is stored.
 * ElementStiffness and ElementLoads choose the routine by tipel, from 1 to 4, and do nothing for
 * any other value. The Stiff routines write only their nonzero entries, and the load routines add
 * with +=, so the caller zeroes ke and fe first.
 */
#include "framelab/core/ElementMatrices.h"

#include <cmath>

#include "platform/core/FloatChecks.h"

namespace framelab {

using plat::checkedDiv;

// ---------------------------------------------------------- element level

void ZeroElementStiffness(ElemMatrix& ke) {
  // Only the lower triangle is cleared, because no routine here writes above the diagonal.
  for (int j = 1; j <= 6; ++j)
    for (int k = 1; k <= j; ++k) ke[j][k] = 0;
}

void ZeroElementLoads(ElemVector& fe) {
  for (int k = 1; k <= 6; ++k) fe[k] = 0;
}

void ZeroVector(std::vector<double>& v, int n) {
  // The vector grows to n+1 so that the 1-based index n is valid; index 0 is never touched.
  if (static_cast<int>(v.size()) < n + 1) v.resize(static_cast<size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) v[static_cast<size_t>(k)] = 0;
}

// The axial stiffness E*A/L; its inverse is the small spring given to a
// released degree of freedom, so E*A = 0 there is a division by zero.
static double axial(double E, double A, double L) {
  return checkedDiv(E * A, L);
}

void StiffRigid(ElemMatrix& ke, double E, double A, double I, double L) {
  const double a = axial(E, A, L);
  // Example with E*I = 1 and L = 2: b12 = 1.5, b6 = 1.5 and b4 = 2, so ke[6][3] = 0.5*b4 = 1.
  const double b12 = checkedDiv(12 * E * I, L * L * L);
  const double b6 = checkedDiv(6 * E * I, L * L);
  const double b4 = checkedDiv(4 * E * I, L);
  ke[1][1] = a;
  ke[2][2] = b12;
  ke[3][2] = b6;
  ke[3][3] = b4;
  ke[4][1] = -a;
  ke[4][4] = a;
  ke[5][2] = -b12;
  ke[5][3] = -b6;
  ke[5][5] = b12;
  ke[6][2] = b6;
  ke[6][3] = 0.5 * b4;
  ke[6][5] = -b6;
  ke[6][6] = b4;
}

// Rotation 6 is released: bending uses the 3EI terms and row 6 gets only the spring 1/a. ke[6][2],
// ke[6][3] and ke[6][5] are not written, so they must already be zero.
void StiffHingeEnd(ElemMatrix& ke, double E, double A, double I, double L) {
  const double a = axial(E, A, L);
  const double b3 = checkedDiv(3 * E * I, L * L * L);
  const double b2 = checkedDiv(3 * E * I, L * L);
  const double b1 = checkedDiv(3 * E * I, L);
  ke[1][1] = a;
  ke[2][2] = b3;
  ke[3][2] = b2;
  ke[3][3] = b1;
  ke[4][1] = -a;
  ke[4][4] = a;
  ke[5][2] = -b3;
  ke[5][3] = -b2;
  ke[5][5] = b3;
  ke[6][6] = checkedDiv(1.0, a);
}

// This mirrors StiffHingeEnd with rotation 3 released. ke[3][2], ke[5][3] and ke[6][3] are left
// unwritten.
void StiffHingeStart(ElemMatrix& ke, double E, double A, double I, double L) {
  const double a = axial(E, A, L);
  const double b3 = checkedDiv(3 * E * I, L * L * L);
  const double b2 = checkedDiv(3 * E * I, L * L);
  const double b1 = checkedDiv(3 * E * I, L);
  ke[1][1] = a;
  ke[2][2] = b3;
  ke[3][3] = checkedDiv(1.0, a);
  ke[4][1] = -a;
  ke[4][4] = a;
  ke[5][2] = -b3;
  ke[5][5] = b3;
  ke[6][2] = b2;
  ke[6][5] = -b2;
  ke[6][6] = b1;
}

// Only the axial terms act; the four transverse and rotation diagonals get the spring 1/a.
// Example: E*A = 10 and L = 5 give a = 2 and r = 0.5.
void StiffTruss(ElemMatrix& ke, double E, double A, double L) {
  const double a = axial(E, A, L);
  const double r = checkedDiv(1.0, a);
  ke[1][1] = a;
  ke[2][2] = r;
  ke[3][3] = r;
  ke[4][1] = -a;
  ke[4][4] = a;
  ke[5][5] = r;
  ke[6][6] = r;
}

// Example with q = 2 and L = 3: end shears of 3 each, and moments of 1.5 at the start and −1.5 at
// the end.
void FixedEndUniformRigid(ElemVector& fe, double L, double q) {
  fe[2] += 0.5 * q * L;
  fe[3] += q * L * L / 12;
  fe[5] += 0.5 * q * L;
  fe[6] += -q * L * L / 12;
}

// The shears split 5/8 and 3/8, with a moment qL²/8 only at the start; the released end rotation
// gets no moment.
void FixedEndUniformHingeEnd(ElemVector& fe, double L, double q) {
  fe[2] += 0.625 * q * L;
  fe[3] += q * L * L / 8;
  fe[5] += 0.375 * q * L;
}

void FixedEndUniformHingeStart(ElemVector& fe, double L, double q) {
  fe[2] += 0.375 * q * L;
  fe[5] += 0.625 * q * L;
  fe[6] += -q * L * L / 8;
}

void FixedEndUniformTruss(ElemVector& fe, double L, double q) {
  fe[2] += 0.5 * q * L;
  fe[5] += 0.5 * q * L;
}

// The self weight w acts along global -y: -w*s along local x, -w*c along
// local y, per unit length.
static void selfWeightAxial(ElemVector& fe, double s, double L, double w) {
  // The axial part of the weight, w*L*s, is split in half between the two ends.
  fe[1] -= 0.5 * w * L * s;
  fe[4] -= 0.5 * w * L * s;
}

void FixedEndSelfWeightRigid(ElemVector& fe, double s, double c, double L, double w) {
  selfWeightAxial(fe, s, L, w);
  // The transverse part −w*c goes through the uniform-load routine of the same element type.
  FixedEndUniformRigid(fe, L, -w * c);
}

void FixedEndSelfWeightHingeEnd(ElemVector& fe, double s, double c, double L, double w) {
  selfWeightAxial(fe, s, L, w);
  FixedEndUniformHingeEnd(fe, L, -w * c);
}

void FixedEndSelfWeightHingeStart(ElemVector& fe, double s, double c, double L, double w) {
  selfWeightAxial(fe, s, L, w);
  FixedEndUniformHingeStart(fe, L, -w * c);
}

void FixedEndSelfWeightTruss(ElemVector& fe, double s, double c, double L, double w) {
  selfWeightAxial(fe, s, L, w);
  FixedEndUniformTruss(fe, L, -w * c);
}

void RotateStiffness(ElemMatrix& k, double s, double c) {
  // Entry by entry from the old values; the zero pattern of the local
  // matrices (k21, k31, k42, k43, k51, k54, k61, k64 = 0) is relied on.
  const double K11 = c * c * k[1][1] + s * s * k[2][2];
  const double K21 = c * s * (k[1][1] - k[2][2]);
  const double K22 = s * s * k[1][1] + c * c * k[2][2];
  const double K31 = -s * k[3][2];
  const double K32 = c * k[3][2];
  const double K33 = k[3][3];
  const double K41 = c * c * k[4][1] + s * s * k[5][2];
  const double K42 = c * s * (k[4][1] - k[5][2]);
  const double K43 = -s * k[5][3];
  const double K44 = c * c * k[4][4] + s * s * k[5][5];
  // This equals K42, because the zero pattern makes the two expressions identical.
  const double K51 = c * s * (k[4][1] - k[5][2]);
  const double K52 = s * s * k[4][1] + c * c * k[5][2];
  const double K53 = c * k[5][3];
  const double K54 = c * s * (k[4][4] - k[5][5]);
  const double K55 = s * s * k[4][4] + c * c * k[5][5];
  const double K61 = -s * k[6][2];
  const double K62 = c * k[6][2];
  const double K63 = k[6][3];
  const double K64 = -s * k[6][5];
  const double K65 = c * k[6][5];
  const double K66 = k[6][6];
  k[1][1] = K11;
  k[2][1] = K21;
  k[2][2] = K22;
  k[3][1] = K31;
  k[3][2] = K32;
  k[3][3] = K33;
  k[4][1] = K41;
  k[4][2] = K42;
  k[4][3] = K43;
  k[4][4] = K44;
  k[5][1] = K51;
  k[5][2] = K52;
  k[5][3] = K53;
  k[5][4] = K54;
  k[5][5] = K55;
  k[6][1] = K61;
  k[6][2] = K62;
  k[6][3] = K63;
  k[6][4] = K64;
  k[6][5] = K65;
  k[6][6] = K66;
}

// Each node's (x, y) pair is rotated by the bar angle with sine s and cosine c; moments 3 and 6
// stay unchanged. Example: s = 1 and c = 0 turn a local (1, 0) into a global (0, 1).
void LoadToGlobal(ElemVector& fe, double s, double c) {
  for (int o : {0, 3}) {
    const double x = fe[1 + o], y = fe[2 + o];
    fe[1 + o] = c * x - s * y;
    fe[2 + o] = s * x + c * y;
  }
}

// This is the inverse rotation of LoadToGlobal, the transpose with the sign of s flipped.
void DispToLocal(ElemVector& d, double s, double c) {
  for (int o : {0, 3}) {
    const double x = d[1 + o], y = d[2 + o];
    d[1 + o] = c * x + s * y;
    d[2 + o] = -s * x + c * y;
  }
}

void ElementStiffness(ElemMatrix& ke, int tipel, double E, double A, double I, double L) {
  switch (tipel) {
    case 1:
      StiffRigid(ke, E, A, I, L);
      break;
    case 2:
      StiffHingeEnd(ke, E, A, I, L);
      break;
    case 3:
      StiffHingeStart(ke, E, A, I, L);
      break;
    case 4:
      StiffTruss(ke, E, A, L);
      break;
    default:
      break;
  }
}

// This zeroes exactly the spring diagonals that the type's Stiff routine set; type 1 has none and
// stays unchanged.
void RemoveReleaseSprings(ElemMatrix& ke, int tipel) {
  switch (tipel) {
    case 2:
      ke[6][6] = 0;
      break;
    case 3:
      ke[3][3] = 0;
      break;
    case 4:
      ke[2][2] = ke[3][3] = ke[5][5] = ke[6][6] = 0;
      break;
    default:
      break;
  }
}

// Self weight is added before q, and a q of 0 is skipped; both add into fe.
void ElementLoads(ElemVector& fe, int tipel, double L, double s, double c, double q,
                  bool selfWeight, double w) {
  switch (tipel) {
    case 1:
      if (selfWeight) FixedEndSelfWeightRigid(fe, s, c, L, w);
      if (q != 0) FixedEndUniformRigid(fe, L, q);
      break;
    case 2:
      if (selfWeight) FixedEndSelfWeightHingeEnd(fe, s, c, L, w);
      if (q != 0) FixedEndUniformHingeEnd(fe, L, q);
      break;
    case 3:
      if (selfWeight) FixedEndSelfWeightHingeStart(fe, s, c, L, w);
      if (q != 0) FixedEndUniformHingeStart(fe, L, q);
      break;
    case 4:
      if (selfWeight) FixedEndSelfWeightTruss(fe, s, c, L, w);
      if (q != 0) FixedEndUniformTruss(fe, L, q);
      break;
    default:
      break;
  }
}

}  // namespace framelab
