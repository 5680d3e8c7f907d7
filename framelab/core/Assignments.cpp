/*
 * Applies the assignment dialogs' values to the model. Each assign function walks the selected
 * nodes or bars in number order, clears each item's selection flag, and sets the model's selection
 * count to 0 at the end. The load assignments check the case and call resizeLoads before they
 * touch any item, then send each load and its was-zero test to one shared counter rule. Supports
 * and hinges are written straight into the node or bar fields. A node move recomputes the bars at
 * that node and then the length bounds.
 */
#include "framelab/core/Assignments.h"

#include <stdexcept>

namespace framelab {

namespace {

// Called before anything changes, so a case outside 1..ncarg leaves the model untouched.
void checkLoadCase(const Model& m, int c) {
  if (c < 1 || c > m.ncarg()) throw std::out_of_range("load case out of range");
}

// These overloads let assignOne's Add work for nodal loads, where all three components are summed,
// and for bar loads, which are a single value.
void addLoad(TCargNo& load, const TCargNo& v) {
  load.px += v.px;
  load.py += v.py;
  load.mz += v.mz;
}

void addLoad(double& load, double v) {
  load += v;
}

// The counter rule for one item: +1 when its load was zero, then for a
// delete the load goes and the counter loses one while above 0.
template <class Load>
void assignOne(Load& load, bool wasZero, int& counter, LoadOption option, const Load& value) {
  // The counter rises on the old value before the option is looked at, so replacing a zero load
  // with zero still adds one.
  if (wasZero) ++counter;
  switch (option) {
    case LoadOption::Add:
      addLoad(load, value);
      break;
    case LoadOption::Replace:
      load = value;
      break;
    case LoadOption::Delete:
      load = Load{};
      // Paired with the rise above, deleting an unloaded item leaves the counter unchanged: 0 goes
      // to 1 and back to 0.
      if (counter > 0) --counter;
      break;
  }
}

}  // namespace

void assignNodalLoads(Model& m, int c, LoadOption option, const TCargNo& value) {
  checkLoadCase(m, c);
  m.resizeLoads();
  int& counter = m.carregamentos[c].nno;
  for (int n = 1; n <= m.nnos(); ++n) {
    TNo& no = m.nos[n];
    if (!no.sel) continue;
    no.sel = false;
    TCargNo& load = m.cargc[n][static_cast<size_t>(c)];
    // isZero is taken before assignOne changes the load.
    assignOne(load, load.isZero(), counter, option, value);
  }
  m.nnosel = 0;
}

void assignBarLoads(Model& m, int c, LoadOption option, double qy) {
  checkLoadCase(m, c);
  m.resizeLoads();
  int& counter = m.carregamentos[c].nbar;
  for (int b = 1; b <= m.nbarras(); ++b) {
    TBar& bar = m.barras[b];
    if (!bar.sel) continue;
    bar.sel = false;
    double& load = m.cargd[b][static_cast<size_t>(c)];
    // The was-zero test is an exact comparison with 0.
    assignOne(load, load == 0, counter, option, qy);
  }
  m.nbarsel = 0;
}

bool rollerRestrainsY(double angvinc) {
  // Exact comparison: the angle is one of the four items of the dialog.
  return angvinc == 0 || angvinc == 180;
}

Restraints restraintsOf(int vinc, double angvinc) {
  switch (vinc) {
    case 1:
      return rollerRestrainsY(angvinc) ? Restraints{false, true, false}
                                       : Restraints{true, false, false};
    case 2:
      return {true, true, false};
    case 3:
      return {true, true, true};
    default:
      return {};
  }
}

void assignSupports(Model& m, int vinc, double angvinc, const Settlements& s) {
  // Checked before the loop, so a bad type changes no node.
  if (vinc < 0 || vinc > 3) throw std::invalid_argument("support type out of range");
  const Restraints r = restraintsOf(vinc, angvinc);
  for (int n = 1; n <= m.nnos(); ++n) {
    TNo& no = m.nos[n];
    if (!no.sel) continue;
    no.sel = false;
    no.vinc = vinc;
    no.angvinc = angvinc;
    // Only the restrained components get the settlement; the others keep their previous prescribed
    // values.
    if (r.dx) no.recdx = s.dx;
    if (r.dy) no.recdy = s.dy;
    if (r.rz) no.recrz = s.rz;
  }
  m.nnosel = 0;
}

int hingeType(bool atStart, bool atEnd) {
  if (atStart) return atEnd ? 4 : 3;
  return atEnd ? 2 : 1;
}

void assignHinges(Model& m, int tipel) {
  if (tipel < 1 || tipel > 4) throw std::invalid_argument("hinge type out of range");
  for (int b = 1; b <= m.nbarras(); ++b) {
    TBar& bar = m.barras[b];
    if (!bar.sel) continue;
    bar.sel = false;
    bar.tipel = tipel;
  }
  m.nbarsel = 0;
}

bool moveNode(Model& m, int n, double x, double y) {
  if (n < 1 || n > m.nnos()) throw std::out_of_range("node out of range");
  TNo& no = m.nos[n];
  if (x == no.x && y == no.y) return false;
  no.x = x;
  no.y = y;
  for (int b = 1; b <= m.nbarras(); ++b) {
    const TBar& bar = m.barras[b];
    // Every bar that starts or ends at the node is recomputed. The bounds are measured once, after
    // all those bars, since the move can change either extreme.
    if (bar.noi == n || bar.nof == n) m.barGeometry(b);
  }
  m.measureLengthBounds();
  return true;
}

}  // namespace framelab
