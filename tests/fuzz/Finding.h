#pragma once

// What a fuzz target reports when a property fails: the text goes to the
// standard error stream and the process aborts, which libFuzzer records as a
// crash and saves the input that caused it. Also the small pieces the
// targets share to turn libFuzzer's bytes into the readers' input.
#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Errors.h"

namespace fuzz {

[[noreturn]] inline void finding(const QString& what) {
  std::fprintf(stderr, "FUZZ FINDING: %s\n", what.toLocal8Bit().constData());
  std::fflush(stderr);
  std::abort();
}

// The text is built only when the property fails: the checks run millions
// of times.
inline void require(bool holds, const char* what, long long number = -1) {
  if (holds) return;
  QString text = QString::fromUtf8(what);
  if (number >= 0) text += QStringLiteral(" (%1)").arg(number);
  finding(text);
}

// Runs `step`, which must not raise: a refusal there is a finding that
// names the step and the message.
template <class Step>
auto mustSucceed(const char* stepName, Step step) -> decltype(step()) {
  try {
    return step();
  } catch (const plat::Error& e) {
    finding(QStringLiteral("%1 raised: %2").arg(QLatin1String(stepName), e.message()));
  }
}

// Two reals that the 15 significant digits of the data files keep apart by
// at most rounding: a relative 1E-14 (half a unit in the 15th digit is at
// most 5E-15), or the spacing of the subnormal reals near zero.
inline bool sameTo15Digits(double a, double b) {
  if (a == b) return true;
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  return std::fabs(a - b) <= 1e-14 * std::fmax(std::fabs(a), std::fabs(b)) + 5e-324;
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input given to `roundTrip` once with each decimal separator the
// locale may set: a data file is read and written with either.
template <class RoundTrip>
int withBothSeparators(const uint8_t* data, size_t size, RoundTrip roundTrip) {
  const QByteArray input = bytesOf(data, size);
  roundTrip(input, QChar('.'));
  roundTrip(input, QChar(','));
  return 0;
}

}  // namespace fuzz
