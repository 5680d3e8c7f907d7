#pragma once

#include <cmath>

#include "platform/core/Errors.h"

namespace plat {

// Explicit checks at the operations where a singular system or a degenerate
// geometry shows itself; they raise what the hardware exception would have.
// The checks are inline, as they run for every sample of every curve; only
// the raising is out of line.

// The faults of the checks below, raised.
[[noreturn]] void raiseZeroDivisor(double a);
[[noreturn]] void raiseNotFinite(double x);

// Raises Overflow for an infinite result and Invalid for NaN.
inline double checkedResult(double x) {
  if (!std::isfinite(x)) [[unlikely]]
    raiseNotFinite(x);
  return x;
}

// a / b; a zero divisor raises division by zero, 0 / 0 an invalid operation.
inline double checkedDiv(double a, double b) {
  if (b == 0.0) [[unlikely]]
    raiseZeroDivisor(a);
  return checkedResult(a / b);
}

// sqrt(x); a negative argument raises an invalid operation.
double checkedSqrt(double x);

// Backstop over a block of arithmetic: clears the status flags when made and
// raises the fault they record on check(). Division by zero wins over invalid,
// invalid over overflow, as the first fault of a computation usually is.
class FloatFlagScope {
 public:
  FloatFlagScope();
  void check() const;
};

}  // namespace plat
