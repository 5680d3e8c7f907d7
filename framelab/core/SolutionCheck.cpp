#include "framelab/core/SolutionCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "framelab/core/ElementMatrices.h"
#include "platform/core/FloatChecks.h"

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

Scale scaleOf(const Model& model, const AnalysisResults& r, int c) {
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
  double shortest = std::numeric_limits<double>::infinity(), longest = 0;
  for (int b = 1; b <= r.nbarras; ++b) {
    const double L = model.barras[b].compr;
    if (!(L > 0)) continue;
    shortest = std::min(shortest, L);
    longest = std::max(longest, L);
  }
  if (longest > 0) {
    m.forceFloor = tolerance::kRoundOff * std::max(m.force, m.moment / longest);
    m.momentFloor = tolerance::kRoundOff * std::max(m.moment, m.force * shortest);
  }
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

// The springs of released ends hold what the bar itself does not resist:
// their forces are spring times displacement (local axes), which a frame
// shown with them must keep below notice.
CheckFinding checkSprings(const Model& model, const AnalysisResults& r, int c, const Scale& scale) {
  for (int b = 1; b <= r.nbarras; ++b) {
    const TBar& bar = model.barras[b];
    if (bar.tipel < 2 || bar.tipel > 4) continue;
    const BarData d = barData(model, b);
    const double spring = plat::checkedDiv(1.0, plat::checkedDiv(d.E * d.A, d.L));
    ElemVector u{};
    for (int k = 1; k <= 3; ++k) {
      u[k] = r.disp(bar.noi, k, c);
      u[k + 3] = r.disp(bar.nof, k, c);
    }
    if (bar.angbar != 0) DispToLocal(u, bar.senang, bar.cosang);
    for (int k = 1; k <= 6; ++k) {
      const bool released = bar.tipel == 4 ? k != 1 && k != 4 : k == (bar.tipel == 2 ? 6 : 3);
      if (!released) continue;
      const double allowed =
          std::max(tolerance::kShown * scale.of(isMoment(k)), scale.floorOf(isMoment(k)));
      const double carried = std::fabs(spring * u[k]);
      if (!(carried <= allowed)) {
        CheckFinding f;
        f.kind = CheckFinding::Kind::SpringForce;
        f.loadCase = c;
        f.bar = b;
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
  for (int c = 1; c <= r.ncarg; ++c) {
    const Scale scale = scaleOf(model, r, c);
    CheckFinding f = checkNodes(model, r, c, held, scale);
    if (!f.ok()) return f;
    if (!springsKept) continue;
    f = checkSprings(model, r, c, scale);
    if (!f.ok()) return f;
  }
  return {};
}

}  // namespace framelab
