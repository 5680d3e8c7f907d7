#pragma once

#include <cmath>

namespace plat {

// A real held as the unevaluated sum hi + lo of two doubles, |lo| at most
// half an ulp of hi: about 32 significant digits. The stiffness analyses
// refine their displacements in it, so that the stretch of a bar far stiffer
// than its neighbours, a difference below the last digit of a double
// displacement, keeps its digits. The products are exact through std::fma.
struct DoubleDouble {
  double hi = 0, lo = 0;

  DoubleDouble() = default;
  DoubleDouble(double x) : hi(x) {}  // NOLINT: a double is a DoubleDouble
  DoubleDouble(double h, double l) : hi(h), lo(l) {}

  double value() const { return hi + lo; }
};

namespace dd {

// a + b exactly, as a rounded sum and its error (any magnitudes).
inline DoubleDouble twoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly when |a| >= |b|.
inline DoubleDouble quickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a * b exactly.
inline DoubleDouble twoProduct(double a, double b) {
  const double p = a * b;
  return {p, std::fma(a, b, -p)};
}

}  // namespace dd

inline DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
  DoubleDouble s = dd::twoSum(a.hi, b.hi);
  const DoubleDouble t = dd::twoSum(a.lo, b.lo);
  s.lo += t.hi;
  s = dd::quickTwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return dd::quickTwoSum(s.hi, s.lo);
}

inline DoubleDouble operator-(DoubleDouble a) {
  return {-a.hi, -a.lo};
}

inline DoubleDouble operator-(DoubleDouble a, DoubleDouble b) {
  return a + -b;
}

inline DoubleDouble operator*(DoubleDouble a, double b) {
  DoubleDouble p = dd::twoProduct(a.hi, b);
  p.lo += a.lo * b;
  return dd::quickTwoSum(p.hi, p.lo);
}

inline DoubleDouble operator/(DoubleDouble a, double b) {
  const double q1 = a.hi / b;
  const DoubleDouble p = dd::twoProduct(q1, b);
  const double r = ((a.hi - p.hi) - p.lo) + a.lo;
  return dd::quickTwoSum(q1, r / b);
}

inline DoubleDouble& operator+=(DoubleDouble& a, DoubleDouble b) {
  return a = a + b;
}

}  // namespace plat
