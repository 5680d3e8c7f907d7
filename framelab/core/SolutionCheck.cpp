#include "framelab/core/SolutionCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "framelab/core/ElementMatrices.h"
#include "framelab/core/Tolerances.h"

namespace framelab {

namespace {

// The end actions on a bar (local axes) from the internal forces shown.
constexpr double kActionSign[7] = {0, -1, 1, -1, 1, -1, 1};

bool isMoment(int k) {
  return k == 3 || k == 6;
}

// What a force and a moment of load case c are measured against: the
// largest force and the largest moment shown (end forces of every bar,
// reactions of every held equation), and what counts as round-off of
// each: kRoundOff of the largest of its kind. A frame that carries its
// loads by forces alone shows moments of round-off only, and one in pure
// bending forces of round-off only: a moment of kRoundOff of the largest
// force times the shortest bar, or a force of kRoundOff of the largest
// moment over the longest, is round-off as well.
struct Scale {
  double force = 0, moment = 0;
  double forceFloor = 0, momentFloor = 0;
  double of(bool moment) const { return moment ? this->moment : force; }
  double floorOf(bool moment) const { return moment ? momentFloor : forceFloor; }
};

// The shortest and the longest bar, which turn a force into a moment.
struct Lengths {
  double shortest = std::numeric_limits<double>::infinity(), longest = 0;
};

Lengths lengthsOf(const Model& model, const AnalysisResults& r) {
  Lengths l;
  for (int b = 1; b <= r.nbarras; ++b) {
    const double L = model.barras[b].compr;
    if (!(L > 0)) continue;
    l.shortest = std::min(l.shortest, L);
    l.longest = std::max(l.longest, L);
  }
  return l;
}

// The largest terms the end forces of load case c are summed from: each
// bar's stiffness times the displacements of its ends, as forces and as
// moments.
struct Terms {
  double force = 0, moment = 0;
};

Terms stiffnessTermsOf(const Model& model, const AnalysisResults& r, int c) {
  Terms t;
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    const BarData d = barData(model, b);
    if (!(d.L > 0)) continue;
    double moved = 0, turned = 0;
    for (const int n : {bar.noi, bar.nof}) {
      moved = std::max({moved, std::fabs(r.disp(n, 1, c)), std::fabs(r.disp(n, 2, c))});
      turned = std::max(turned, std::fabs(r.disp(n, 3, c)));
    }
    const double EI = std::fabs(d.E * d.I), L = d.L;
    const double stretch = std::fabs(d.E * d.A) / L, sway = 12 * EI / (L * L * L);
    const double coupling = 6 * EI / (L * L), turn = 4 * EI / L;
    t.force = std::max(t.force, std::max(stretch, sway) * moved + coupling * turned);
    t.moment = std::max(t.moment, coupling * moved + turn * turned);
  }
  return t;
}

Scale scaleOf(const Model& model, const AnalysisResults& r, int c, const Lengths& bars) {
  Scale m;
  for (int b = 1; b <= r.nbarras; ++b)
    for (int k = 1; k <= 6; ++k) {
      const double v = std::fabs(r.endForce(b, k, c));
      double& to = isMoment(k) ? m.moment : m.force;
      to = std::max(to, v);
    }
  for (int i = 1; i <= r.nres; ++i) {
    const int e = r.ires[i];
    const double v = std::fabs(r.reac(e, c));
    double& to = e % 3 == 0 ? m.moment : m.force;
    to = std::max(to, v);
  }
  if (bars.longest > 0) {
    m.forceFloor = tolerance::kRoundOff * std::max(m.force, m.moment / bars.longest);
    m.momentFloor = tolerance::kRoundOff * std::max(m.moment, m.force * bars.shortest);
  }
  const Terms terms = stiffnessTermsOf(model, r, c);
  m.forceFloor = std::max(m.forceFloor, tolerance::kPreciseRoundOff * terms.force);
  m.momentFloor = std::max(m.momentFloor, tolerance::kPreciseRoundOff * terms.moment);
  return m;
}

// Each node's three equations: the sum of what acts on it against the
// largest of its terms. A value wrong by a millionth of itself throws its
// node out of balance by that much, however many others meet there.
CheckFinding checkNodes(const Model& model, const AnalysisResults& r, int c,
                        const std::vector<char>& held, const Scale& scale) {
  std::vector<double> sum(r.neq + 1, 0.0), size(r.neq + 1, 0.0);
  auto add = [&](int e, double v) {
    sum[e] += v;
    size[e] = std::max(size[e], std::fabs(v));
  };
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    ElemVector s{};
    for (int k = 1; k <= 6; ++k) s[k] = kActionSign[k] * r.endForce(b, k, c);
    if (bar.angbar != 0) LoadToGlobal(s, bar.senang, bar.cosang);
    // The bar pushes on its nodes against its end actions.
    for (int k = 1; k <= 3; ++k) {
      add(3 * bar.noi - 3 + k, -s[k]);
      add(3 * bar.nof - 3 + k, -s[k + 3]);
    }
  }
  for (int n = 1; n <= r.nnos; ++n) {
    const TCargNo p = model.nodalLoad(n, c);
    add(3 * n - 2, p.px);
    add(3 * n - 1, p.py);
    add(3 * n, p.mz);
  }
  for (int e = 1; e <= r.neq; ++e) {
    if (held[e]) add(e, r.reac(e, c));
    const bool moment = e % 3 == 0;
    const double allowed = std::max(tolerance::kShown * size[e], scale.floorOf(moment));
    if (!(std::fabs(sum[e]) <= allowed)) {
      CheckFinding f;
      f.kind = CheckFinding::Kind::NodeEquilibrium;
      f.loadCase = c;
      f.node = (e + 2) / 3;
      f.equation = e;
      f.miss = std::fabs(sum[e]);
      f.allowed = allowed;
      return f;
    }
  }
  return {};
}

// The springs of released ends, as the element stiffness gives them: what
// its matrix holds beyond the bar itself, on the diagonal of the released
// degrees of freedom (local axes). Only bars with a released end have any.
struct Springs {
  int bar = 0;
  double at[7] = {};
};

std::vector<Springs> springsOf(const Model& model, const AnalysisResults& r) {
  std::vector<Springs> all;
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    const BarData d = barData(model, b);
    ElemMatrix withSprings{};
    ElementStiffness(withSprings, bar.tipel, d.E, d.A, d.I, d.L);
    ElemMatrix bare = withSprings;
    RemoveReleaseSprings(bare, bar.tipel);
    Springs s{b, {}};
    bool any = false;
    for (int k = 1; k <= 6; ++k) {
      s.at[k] = withSprings[k][k] - bare[k][k];
      any = any || s.at[k] != 0;
    }
    if (any) all.push_back(s);
  }
  return all;
}

// Their forces are spring times displacement (local axes), which a frame
// shown with them must keep below notice.
CheckFinding checkSprings(const Model& model, const AnalysisResults& r, int c, const Scale& scale,
                          const std::vector<Springs>& springs) {
  for (const Springs& s : springs) {
    const TBar& bar = model.barras[s.bar];
    ElemVector u{};
    for (int k = 1; k <= 3; ++k) {
      u[k] = r.disp(bar.noi, k, c);
      u[k + 3] = r.disp(bar.nof, k, c);
    }
    if (bar.angbar != 0) DispToLocal(u, bar.senang, bar.cosang);
    for (int k = 1; k <= 6; ++k) {
      if (s.at[k] == 0) continue;
      const double allowed =
          std::max(tolerance::kShown * scale.of(isMoment(k)), scale.floorOf(isMoment(k)));
      const double carried = std::fabs(s.at[k] * u[k]);
      if (!(carried <= allowed)) {
        CheckFinding f;
        f.kind = CheckFinding::Kind::SpringForce;
        f.loadCase = c;
        f.bar = s.bar;
        f.equation = k;
        f.miss = carried;
        f.allowed = allowed;
        return f;
      }
    }
  }
  return {};
}

}  // namespace

CheckFinding CheckSolution(const Model& model, const AnalysisResults& r, bool springsKept) {
  std::vector<char> held(r.neq + 1, 0);
  for (int i = 1; i <= r.nres; ++i) held[r.ires[i]] = 1;
  const Lengths bars = lengthsOf(model, r);
  const std::vector<Springs> springs = springsKept ? springsOf(model, r) : std::vector<Springs>{};
  for (int c = 1; c <= r.ncarg; ++c) {
    const Scale scale = scaleOf(model, r, c, bars);
    CheckFinding f = checkNodes(model, r, c, held, scale);
    if (!f.ok()) return f;
    f = checkSprings(model, r, c, scale, springs);
    if (!f.ok()) return f;
  }
  return {};
}

}  // namespace framelab
