#pragma once

#include <array>
#include <vector>

#include "framelab/core/BarDeformation.h"
#include "framelab/core/ElementMatrices.h"
#include "framelab/core/Model.h"
#include "platform/sparse/SparseCholesky.h"

namespace framelab {

// Linear stiffness analysis of a plane frame for all load cases at once.
//
// Units are the model's own: lengths as the node coordinates, forces as the
// loads, moments as force times length. Global axes: X to the right, Y up,
// rotations and moments counter-clockwise positive. Node n owns equations
// 3n-2 (x translation), 3n-1 (y translation) and 3n (rotation).

// Dense matrix of reals [row][column]; row 0 and column 0 exist and are not
// used. Every read and write is checked against the size, so a result is
// never read outside its array (std::out_of_range instead).
class Matr {
 public:
  Matr() = default;
  Matr(int rows, int cols) { assign(rows, cols); }
  // rows x cols zeros.
  void assign(int rows, int cols);
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  bool contains(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
  double& operator()(int r, int c) { return data_[index(r, c)]; }
  double operator()(int r, int c) const { return data_[index(r, c)]; }

 private:
  size_t index(int r, int c) const {
    if (!contains(r, c)) outOfRange();
    return static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c);
  }
  [[noreturn]] static void outOfRange();
  int rows_ = 0, cols_ = 0;
  std::vector<double> data_;
};

// Results of the last run, read by the diagrams, the node and bar windows,
// the result tables and the export. Every array is sized for the model that
// was analysed (nnos, nbarras, ncarg below); after DiscardAnalysis they hold
// no results (neq 0).
struct AnalysisResults {
  // Counts of the model analysed.
  int nnos = 0, nbarras = 0, ncarg = 0;
  int neq = 0;                    // 3 * nnos
  int lband = 0;                  // semi-bandwidth of the numbering: diagonals, main one included
  int nres = 0;                   // restrained equations
  std::vector<int> ires{0};       // [1..nres] restrained equation numbers in order found
  std::vector<double> vres{0.0};  // [1..nres] their prescribed values

  // fg(e, c): displacement of equation e in load case c, e = 1..neq,
  // c = 1..ncarg: fg(3n-2, c) x translation, fg(3n-1, c) y translation
  // (length), fg(3n, c) rotation (radians, counter-clockwise) of node n.
  Matr fg;
  // fgo(e, c): the load vector of case c before the supports were applied
  // (equivalent loads of bar loads and self weight plus nodal loads).
  Matr fgo;
  // reac(e, c): force (e = 3n-2, 3n-1) or moment (e = 3n) the support exerts
  // on node n in case c, global axes: K u - fgo at equation e, summed from
  // the end forces of the bars that meet there; at free equations a
  // residual near 0.
  Matr reac;
  // esf(b, (c-1)*6 + k): end force k of bar b in case c, b = 1..nbarras,
  // k = 1..6 = Ni, Vi, Mi, Nf, Vf, Mf (i = noi, f = nof). N positive in
  // tension; M positive when it stretches the side of local -y; V = dM/dx
  // with x from noi along the bar.
  Matr esf;

  // Extremes of the end forces over all bars and cases; they start at 0, so
  // the maxima are never below 0 and the minima never above 0.
  double nmax = 0, nmin = 0, vmax = 0, vmin = 0, mmax = 0, mmin = 0;
  // max(|max|, |min|) of each pair: the scales of the diagrams.
  double nmaxabs = 0, vmaxabs = 0, mmaxabs = 0;
  // Largest |x| or |y| nodal translation of any node in any case (rotations
  // never count); the main window raises it along the bars.
  double dmax = 0;

  // Displacement k (1 dx, 2 dy, 3 rz) of node n in case c.
  double disp(int n, int k, int c) const { return fg(3 * n - 3 + k, c); }
  double reaction(int n, int k, int c) const { return reac(3 * n - 3 + k, c); }
  // End force k (1 Ni, 2 Vi, 3 Mi, 4 Nf, 5 Vf, 6 Mf) of bar b in case c.
  double endForce(int b, int k, int c) const { return esf(b, (c - 1) * 6 + k); }
};

// The analysis: owns its work arrays and the results. The stiffness matrix
// holds the free equations only (a restrained one is known already), in
// sparse form; it is factorised once for all load cases and released at the
// end of the run.
class Analysis {
 public:
  // The whole run for all load cases. The model is only read. Raises
  // plat::FloatError for a singular system (a mechanism, whatever its
  // loads; E*A = 0; a moment on a node that only released ends meet), and
  // as for one when the results, refined, still do not pass CheckSolution
  // or their displacements cannot be shown right to kShown (a frame too
  // stiff for the arithmetic); the results are then partial and the next
  // run starts again from scratch.
  void RunAnalysis(const Model& model);
  // Back to holding no results, arrays sized for the model's counts.
  void DiscardAnalysis(const Model& model);

  // Steps 1 to 4 alone (arrays, stiffness, loads, supports): the system
  // that the run factorises, for the tests and the benchmark.
  void AssembleSystem(const Model& model);
  // The stiffness of the free equations with the supports applied.
  const plat::SparseCholesky& kg() const { return kg_; }
  plat::SparseCholesky& kg() { return kg_; }
  // 0-based row of equation e (1..neq) in kg, or -1 for a restrained one.
  int freeRow(int e) const { return free_[e]; }

  const AnalysisResults& results() const { return res_; }
  AnalysisResults& results() { return res_; }

 private:
  void SetupSystem(const Model& model);
  // The matrix released and every result array zero, sized for neq
  // equations (none when 0) and the given bars and load cases.
  void ClearResults(int neq, int nbarras, int ncarg);
  // Free equations of node n.
  int freeCount(int n) const {
    const int* f = free_.data() + 3 * n - 2;
    return (f[0] >= 0) + (f[1] >= 0) + (f[2] >= 0);
  }
  void ListRestraints(const Model& model);
  void OrderNodes(const Model& model);
  void NumberFreeEquations();
  void BuildPattern(const Model& model);
  void AssembleStiffness(const Model& model);
  void AssembleLoads(const Model& model);
  void ApplySupports();
  void CheckUnheldEquations() const;
  void CheckSpringLoads() const;
  void Factorise();
  // The first solution of every load case into fg.
  void Solve();
  // Every load case checked, and refined where needed, in double-double
  // arithmetic: fg and lo_. A case whose first solution is already right
  // keeps it as it is when mayStand. False when a case cannot be solved
  // to kShown.
  bool RefineSolution(const Model& model, bool mayStand);
  bool Refine(const Model& model, int c, double* hi, double* lo, bool mayStand);
  // The largest share of its kind (translations, rotations) that the
  // correction d makes of the free displacements u, round-off taken as 0.
  double CorrectionShare(const double* d, const double* u) const;
  // r := fgo - K u of load case c (free rows), K summed bar by bar from the
  // bars' deformations, u = hi + lo, in double-double arithmetic.
  void PreciseResidual(const Model& model, int c, const double* hi, const double* lo,
                       std::vector<double>& r);
  // q := K p (free rows), in double.
  void MultiplyByFrame(const Model& model, const double* p, double* q);
  // The solutions in rhs_ into fg, and dmax.
  void StoreSolution();
  // End forces with their extremes, and reactions, from the displacements.
  void ComputeResults(const Model& model);
  void ComputeEndForces(const Model& model);
  // The end forces of a refined solution, from the bars' deformations in
  // double-double arithmetic.
  void ComputePreciseEndForces(const Model& model);
  void ComputeReactions(const Model& model);
  void ReleaseWork();

  AnalysisResults res_;
  plat::SparseCholesky kg_;
  ElemMatrix ke_{};
  ElemVector fe_{};
  // Per equation (index 0 unused): its row in kg or -1, its place among
  // the free equations of its node, its prescribed value (0 when free) and
  // K(e, d) * u summed over the prescribed values u of restrained d.
  std::vector<int> free_{0}, rank_;
  std::vector<double> prescribed_, prescribedForce_;
  // Nodes in elimination order: node order_[t] is the t-th (nodes without
  // a free equation last), node n at place_[n].
  std::vector<int> order_, place_;
  // Per node: the places of the nodes its bars reach that come after it in
  // the order, ascending (entries nbStart_[n] .. nbStart_[n+1]-1 of nb_),
  // with where each one's rows start in the columns of node n below its
  // own rows (nbOffset_). Per bar: the later end's entry in the list of
  // the earlier end.
  std::vector<int> nbStart_, nb_, nbOffset_, barSlot_;
  std::vector<double> rhs_;
  // After a refinement: the low parts of the displacements in rhs_, and the
  // bars' stiffness by deformations.
  std::vector<double> lo_;
  std::vector<BarStiffness> stiffness_;
  // Per equation: the springs of released ends that the element stiffness
  // gives it (global axes). They stay out of the frame's equations except
  // on the rotation of a node that released ends alone meet, which nothing
  // else holds and which holds nothing.
  std::vector<double> springs_;
  // Those rotations, by equation.
  std::vector<int> springHeld_;
  // Whether a case was refined, so that the end forces come from the
  // double-double displacements.
  bool refined_ = false;
  // The shortest and the longest bar, which turn a rotation into a
  // translation.
  double shortest_ = 0, longest_ = 0;
};

// Bar material and section data as the analysis reads them.
struct BarData {
  double E = 0, A = 0, I = 0, L = 0, w = 0;  // w = pesp * are: self weight per length
};
BarData barData(const Model& model, int b);

// Closed-form curves along one bar in one load case, x from 0 at noi to L at
// nof, built from the end displacements and end forces. c and s are the
// cosine and sine used to turn displacements (cosang/senang for the maximum
// searches, cos/sin of angbar for the drawings).
struct BarCurve {
  double E = 0, A = 0, I = 0, L = 0;
  double q = 0, qx = 0;  // transverse and axial load per length, self weight included
  double c = 1, s = 0;
  double ui = 0, vi = 0, vf = 0;
  double Ni = 0, Vi = 0, Mi = 0, Vf = 0, Mf = 0;
  double C1 = 0, C2 = 0, C3 = 0;

  double v(double x) const;   // deflection along local y
  double u(double x) const;   // axial displacement along local x
  double dX(double x) const;  // global x displacement of the point
  double dY(double x) const;
  double M(double x) const;
  double V(double x) const;
  double N(double x) const;
};
BarCurve barCurve(const Model& model, const AnalysisResults& res, int b, int c, double cosv,
                  double sinv);

// The most segments one bar is sampled with. Counts grow with the ratio of a
// bar to the shortest one, so a slip of a bar a billion times shorter than
// the rest asked for the largest integer of samples on every other bar and
// froze the analysis command for minutes. A bar across the whole of the
// largest screens spans fewer pixels than this, so more samples could not be
// told apart on the fitted drawing; ordinary models (nseg 10 and bars up to a
// thousand times the shortest) stay within it and keep their counts.
inline constexpr int kMaxBarSegments = 10000;

// Number of curve segments of a bar of length L: nearest integer to
// L / lmin * nseg, halves to even, at most kMaxBarSegments.
int segmentCount(double L, double lmin, int nseg);

// Both maxima that scale the diagrams, from one sampling of every bar in
// every case: dmax raised with |dX| and |dY| and mmaxabs with |M| at
// segmentCount + 1 points of each bar (its two ends when the count is 0,
// none when it is negative).
struct DiagramMaxima {
  double dmax = 0, mmaxabs = 0;
};
DiagramMaxima ComputeDiagramMaxima(const Model& model, const AnalysisResults& res, int nseg,
                                   DiagramMaxima start);

}  // namespace framelab
