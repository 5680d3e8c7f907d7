// The platform's text-to-number conversions against the C library's own
// (strtod and strtol in the "C" locale), on the same text. The rules of our
// format, stricter than the C library's on purpose:
// - a real is blanks, an optional sign, digits with at most one decimal
//   separator (at least one digit in all), an optional exponent of "e" or
//   "E", an optional sign and at least one digit, then blanks; blanks are
//   the C library's white space (space, tab, LF, VT, FF, CR). No
//   hexadecimal form, no "inf" or "nan";
// - an integer is leading spaces (the space character only), an optional
//   sign and decimal digits, nothing after them, within 32 bits;
// - a value beyond the largest real is refused; one below the smallest
//   reads as the C library reads it (zero or a subnormal).
// Within those rules ours must accept exactly what the C library accepts
// (the whole text consumed, no overflow) with the same value, and it must
// never accept what the C library refuses. The decimal separator is tried
// as "." and as ","; for ",", the C library sees the text with "," and "."
// exchanged. A refusal's message must stay short whatever the text's length.
// The other way, the general 15-digit form of any finite real, the first
// eight bytes of the input taken as one, must read back to it within those
// digits: that is how the data files store reals.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/core/Numbers.h"
#include "platform/core/TextFile.h"
#include "tests/fuzz/Finding.h"

namespace {

using fuzz::finding;
using fuzz::require;

// The longest refusal message: the conversion quotes a short prefix of the
// text, not the whole of it.
constexpr qsizetype kMaxMessage = 200;

bool isCBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The text without the blanks that our rules allow around a real.
std::string core(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && isCBlank(s[b])) ++b;
  while (e > b && isCBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Our grammar of a real, with "." as the separator, on the text without blanks.
bool realGrammar(const std::string& s) {
  size_t i = 0;
  const size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && isDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}

bool intGrammar(const std::string& s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n && s[i] == ' ') ++i;
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && isDigit(s[i])) ++i, ++digits;
  return digits > 0 && i == n;
}

// strtod on the whole text: false when it stops early or overflows.
bool cReal(const std::string& s, double& value) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return false;
  if (errno == ERANGE && std::fabs(v) > 1) return false;  // overflow; underflow reads
  value = v;
  return true;
}

bool cInt(const std::string& s, long long& value) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (end != s.c_str() + s.size() || errno == ERANGE) return false;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = v;
  return true;
}

void expectShortRefusal(const std::function<void()>& convert) {
  try {
    convert();
  } catch (const plat::ConvertError& e) {
    require(e.message().size() <= kMaxMessage, "a refusal quotes too much of the text",
            e.message().size());
    return;
  }
  finding(QStringLiteral("a refused text raised no conversion error"));
}

void checkReal(const std::string& bytes, char sep) {
  std::string forC = bytes;
  if (sep != '.') {
    for (char& c : forC) {
      if (c == sep)
        c = '.';
      else if (c == '.')
        c = sep;
    }
  }
  const QString text = plat::fromCp1252(QByteArray::fromStdString(bytes));
  const QChar separator = QLatin1Char(sep);

  double ours = 0;
  const bool oursAccepts = plat::TryStrToFloat(text, ours, separator);
  const std::string c = core(forC);
  double theirs = 0;
  const bool cAccepts = cReal(c, theirs);
  const bool grammar = realGrammar(c);

  if (oursAccepts && !cAccepts) finding(QStringLiteral("a real the C library refuses is accepted"));
  if (oursAccepts && !grammar) finding(QStringLiteral("a real outside our format is accepted"));
  if (!oursAccepts && cAccepts && grammar)
    finding(QStringLiteral("a real within our format that the C library reads is refused"));
  if (oursAccepts && ours != theirs)
    finding(QStringLiteral("a real reads as %1 where the C library reads %2")
                .arg(ours, 0, 'g', 17)
                .arg(theirs, 0, 'g', 17));
  if (oursAccepts)
    require(plat::StrToFloat(text, separator) == ours, "StrToFloat and TryStrToFloat disagree");
  else
    expectShortRefusal([&] { plat::StrToFloat(text, separator); });
}

void checkInt(const std::string& bytes) {
  const QString text = plat::fromCp1252(QByteArray::fromStdString(bytes));
  int ours = 0;
  const bool oursAccepts = plat::TryStrToInt(text, ours);
  long long theirs = 0;
  const bool cAccepts = cInt(bytes, theirs);
  const bool grammar = intGrammar(bytes);

  if (oursAccepts && !cAccepts)
    finding(QStringLiteral("an integer the C library refuses is accepted"));
  if (oursAccepts && !grammar) finding(QStringLiteral("an integer outside our format is accepted"));
  if (!oursAccepts && cAccepts && grammar)
    finding(QStringLiteral("an integer within our format that the C library reads is refused"));
  if (oursAccepts && ours != theirs)
    finding(QStringLiteral("an integer reads as %1 where the C library reads %2")
                .arg(ours)
                .arg(theirs));
  if (oursAccepts)
    require(plat::StrToInt(text) == ours, "StrToInt and TryStrToInt disagree");
  else
    expectShortRefusal([&] { plat::StrToInt(text); });
}

void checkGeneralForm(const uint8_t* data, size_t size) {
  if (size < sizeof(double)) return;
  double v = 0;
  std::memcpy(&v, data, sizeof v);
  if (!std::isfinite(v)) return;
  for (const QChar sep : {QChar('.'), QChar(',')}) {
    const QString text = plat::FloatToStr(v, sep);
    double back = 0;
    if (!plat::TryStrToFloat(text, back, sep))
      finding(QStringLiteral("the general form %1 of %2 does not read back")
                  .arg(text)
                  .arg(v, 0, 'g', 17));
    require(fuzz::sameTo15Digits(v, back), "the general form reads back as another value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  checkReal(bytes, '.');
  checkReal(bytes, ',');
  checkInt(bytes);
  checkGeneralForm(data, size);
  return 0;
}
