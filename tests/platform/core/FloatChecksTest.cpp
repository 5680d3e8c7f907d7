/*
 * Tests floating-point checks: checkedDiv and checkedSqrt throw a FloatError naming one of three
 * faults, and a FloatFlagScope's check reports a fault that plain arithmetic inside the scope left
 * behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/FloatChecks.h"

using plat::FloatError;

namespace {
// Returns the message of any FloatError f throws, or an empty string when none is thrown, so a
// clean case compares against "".
QString faultOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const FloatError& e) {
    return e.message();
  }
  return {};
}
}  // namespace

TEST(FloatChecks, ExplicitChecksRaiseTheThreeTexts) {
  EXPECT_EQ(faultOf([] { plat::checkedDiv(1.0, 0.0); }), "Floating point division by zero");
  EXPECT_EQ(faultOf([] { plat::checkedDiv(0.0, 0.0); }), "Invalid floating point operation");
  EXPECT_EQ(faultOf([] { plat::checkedSqrt(-1e-300); }), "Invalid floating point operation");
  // 1e300 / 1e-300 gives 1e600, far beyond the largest double (about 1.8e308), so the result
  // overflows.
  EXPECT_EQ(faultOf([] { plat::checkedDiv(1e300, 1e-300); }), "Floating point overflow");
  EXPECT_EQ(faultOf([] { plat::checkedDiv(3.0, 2.0); }), "");
  EXPECT_DOUBLE_EQ(plat::checkedSqrt(4.0), 2.0);
}

TEST(FloatChecks, FlagScopeCatchesWhatExplicitChecksMissed) {
  // Volatile operands stop the compiler from folding these operations at build time, so they run
  // inside each scope.
  volatile double zero = 0.0, big = 1e308;
  {
    plat::FloatFlagScope scope;
    volatile double r = 1.0 / zero;
    (void)r;
    EXPECT_EQ(faultOf([&] { scope.check(); }), "Floating point division by zero");
  }
  {
    plat::FloatFlagScope scope;
    volatile double r = std::sqrt(-big);
    (void)r;
    EXPECT_EQ(faultOf([&] { scope.check(); }), "Invalid floating point operation");
  }
  {
    plat::FloatFlagScope scope;
    volatile double r = big * 10.0;
    (void)r;
    EXPECT_EQ(faultOf([&] { scope.check(); }), "Floating point overflow");
  }
  {
    plat::FloatFlagScope scope;
    volatile double r = 1.0 / zero;
    volatile double s = r * zero;  // inf * 0 is invalid as well; the division came first
    (void)s;
    EXPECT_EQ(faultOf([&] { scope.check(); }), "Floating point division by zero");
  }
  {
    plat::FloatFlagScope scope;
    volatile double r = 1.0 / 3.0;
    (void)r;
    EXPECT_EQ(faultOf([&] { scope.check(); }), "");
  }
}
