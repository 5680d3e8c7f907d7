#pragma once

#include "platform/core/Errors.h"

namespace plat {

// Explicit checks at the operations where a singular system or a degenerate
// geometry shows itself; they raise what the hardware exception would have.

// a / b; a zero divisor raises division by zero, 0 / 0 an invalid operation.
double checkedDiv(double a, double b);

// sqrt(x); a negative argument raises an invalid operation.
double checkedSqrt(double x);

// Raises Overflow for an infinite result and Invalid for NaN.
double checkedResult(double x);

// Backstop over a block of arithmetic: clears the status flags when made and
// raises the fault they record on check(). Division by zero wins over invalid,
// invalid over overflow, as the first fault of a computation usually is.
class FloatFlagScope {
 public:
  FloatFlagScope();
  void check() const;
};

}  // namespace plat
