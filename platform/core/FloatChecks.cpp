/*
 * Raises the FloatError kinds for the header's inline checks, and turns the status flags into
 * them: a FloatFlagScope clears the flags when made, and check() reads and clears them again.
 */
#include "platform/core/FloatChecks.h"

#include <cfenv>
#include <cmath>

namespace plat {

void raiseZeroDivisor(double a) {
  // 0 / 0 and NaN / 0 give NaN rather than an infinity, so they count as invalid.
  if (a == 0.0 || std::isnan(a)) throw FloatError(FloatError::Kind::Invalid);
  throw FloatError(FloatError::Kind::DivideByZero);
}

void raiseNotFinite(double x) {
  if (std::isnan(x)) throw FloatError(FloatError::Kind::Invalid);
  throw FloatError(FloatError::Kind::Overflow);
}

double checkedSqrt(double x) {
  if (std::isnan(x) || x < 0.0) throw FloatError(FloatError::Kind::Invalid);
  return std::sqrt(x);
}

FloatFlagScope::FloatFlagScope() {
  std::feclearexcept(FE_ALL_EXCEPT);
}

void FloatFlagScope::check() const {
  const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  // Cleared before throwing, so a second check() on the same scope sees only later faults.
  std::feclearexcept(FE_ALL_EXCEPT);
  if (raised & FE_DIVBYZERO) throw FloatError(FloatError::Kind::DivideByZero);
  if (raised & FE_INVALID) throw FloatError(FloatError::Kind::Invalid);
  if (raised & FE_OVERFLOW) throw FloatError(FloatError::Kind::Overflow);
}

}  // namespace plat
