#include "platform/core/Numbers.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Errors.h"

namespace plat {
namespace {

QChar g_separator = QChar('.');

// A finite non-zero value as decimal digits d1 d2 ... dn and the power of ten
// of d1: value = 0.d1d2...dn * 10^(point), with point counted as the number of
// digits before the decimal point.
struct Decimal {
  std::string digits;  // no leading zeros, at least one digit
  int point = 0;       // digits before the decimal point (may be <= 0)
  bool negative = false;
};

// Drops trailing '0's while more than `keep` characters remain.
void dropTrailingZeros(std::string& s, size_t keep) {
  while (s.size() > keep && s.back() == '0') s.pop_back();
}

Decimal decimalOf(double v, int significant /* 0: shortest */) {
  char buf[64];
  std::to_chars_result r;
  if (significant > 0)
    r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                      significant - 1);
  else
    r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  std::string s(buf, r.ptr);
  Decimal d;
  d.negative = std::signbit(v);
  const auto e = s.find('e');
  const std::string mant = s.substr(0, e);
  const int exp10 = std::stoi(s.substr(e + 1));
  for (char c : mant)
    if (c != '.') d.digits += c;
  d.point = exp10 + 1;
  dropTrailingZeros(d.digits, 1);
  return d;
}

// A value within 15-digit rounding of the largest real rounds past it, and
// its text would not read back: such a value loses its last digit toward
// zero instead (the rounding went up, so one down in the last digit).
void keepWithinRange(Decimal& d) {
  if (d.point < 309) return;
  const std::string text =
      d.digits.substr(0, 1) + '.' + d.digits.substr(1) + 'e' + std::to_string(d.point - 1);
  double back = 0.0;
  if (std::from_chars(text.data(), text.data() + text.size(), back).ec !=
      std::errc::result_out_of_range)
    return;
  d.digits.resize(15, '0');
  int i = 14;
  while (d.digits[i] == '0') d.digits[i--] = '9';
  --d.digits[i];
  dropTrailingZeros(d.digits, 1);
}

// Rounds to keep `keep` digits (half away from zero); may carry into a new
// leading digit. keep <= 0 leaves zero or one digit.
void roundDigits(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits = "0";
    d.point = 1;
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  if (d.digits.empty()) {
    d.digits = "0";
    d.point = 1;
  }
}

// The decimal digits of a positive finite value in scientific form, with
// `precision` digits after the first (-1: the shortest that read back), and
// the power of ten of the first.
void decimalDigits(double v, int precision, char (&digits)[17], int& n, int& exp10) {
  char sci[40];
  const char* const end =
      precision < 0
          ? std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific).ptr
          : std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific, precision).ptr;
  n = 0;
  const char* p = sci;
  digits[n++] = *p++;
  if (*p == '.')
    for (++p; *p != 'e'; ++p) digits[n++] = *p;
  ++p;  // 'e'
  const bool negativeExp = *p == '-';
  exp10 = 0;
  for (++p; p < end; ++p) exp10 = exp10 * 10 + (*p - '0');
  if (negativeExp) exp10 = -exp10;
}

bool allZero(const std::string& s) {
  return s.find_first_not_of('0') == std::string::npos;
}

// The digits of d on both sides of the point; no integer digits when |d| < 1.
void spread(const Decimal& d, std::string& intPart, std::string& frac) {
  if (d.point > 0) {
    std::string all = d.digits;
    if (static_cast<int>(all.size()) < d.point) all.resize(d.point, '0');
    intPart = all.substr(0, d.point);
    frac = all.substr(d.point);
  } else {
    intPart.clear();
    frac = std::string(-d.point, '0') + d.digits;
  }
}

// The texts of the values that have no digits.
bool nonFinite(double v, QString& text) {
  if (std::isnan(v))
    text = QStringLiteral("NAN");
  else if (std::isinf(v))
    text = v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  else
    return false;
  return true;
}

struct Mask {
  int intMin = 0;  // '0' before the point
  int decMin = 0;  // '0' after the point
  int decMax = 0;  // '0' and '#' after the point
  bool exponent = false;
  bool expSignAlways = false;
  int expDigits = 1;
};

Mask parseMask(const QString& mask) {
  Mask m;
  bool afterPoint = false;
  for (int i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    if ((c == 'E' || c == 'e') && i + 1 < mask.size() &&
        (mask[i + 1] == '+' || mask[i + 1] == '-')) {
      m.exponent = true;
      m.expSignAlways = mask[i + 1] == '+';
      int n = 0;
      for (int j = i + 2; j < mask.size() && mask[j] == '0'; ++j) ++n;
      m.expDigits = n > 0 ? n : 1;
      break;
    }
    if (c == '.') {
      afterPoint = true;
    } else if (c == '0') {
      if (afterPoint) {
        ++m.decMin;
        ++m.decMax;
      } else {
        ++m.intMin;
      }
    } else if (c == '#' && afterPoint) {
      ++m.decMax;
    }
  }
  return m;
}

// "E", the exponent's sign (a plus only when asked for) and its digits,
// zero-padded to at least minDigits.
QString exponentText(int exp10, bool plusSign, int minDigits) {
  QString out = QStringLiteral("E");
  if (exp10 < 0)
    out += '-';
  else if (plusSign)
    out += '+';
  return out + QString::number(std::abs(exp10)).rightJustified(minDigits, '0');
}

QString joinFixed(const std::string& intPart, const std::string& frac, QChar sep) {
  QString out = QString::fromStdString(intPart);
  if (!frac.empty()) {
    out += sep;
    out += QString::fromStdString(frac);
  }
  return out;
}

// Whether a number written as [-]digits[.digits][e[+|-]digits] is below one
// in size: its first non-zero digit stands below the units. The exponent is
// read with saturation, since no real has a decimal exponent anywhere near it.
bool belowOne(const std::string& s) {
  size_t k = s[0] == '-' ? 1 : 0;
  long long power = 0;  // power of ten of the first non-zero digit, exponent aside
  bool found = false;
  long long intDigits = 0;
  for (; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) {
    if (!found && s[k] != '0') found = true;
    if (found) ++intDigits;
  }
  if (found) {
    power = intDigits - 1;
  } else if (k < s.size() && s[k] == '.') {
    for (++k; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) {
      --power;
      if (s[k] != '0') {
        found = true;
        break;
      }
    }
  }
  if (!found) return true;  // zero
  const size_t e = s.find('e');
  long long exponent = 0;
  if (e != std::string::npos) {
    size_t j = e + 1;
    const bool negative = j < s.size() && s[j] == '-';
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
    constexpr long long kSaturated = 1'000'000'000'000LL;
    for (; j < s.size(); ++j) exponent = std::min(exponent * 10 + (s[j] - '0'), kSaturated);
    if (negative) exponent = -exponent;
  }
  return power + exponent < 0;
}

}  // namespace

int Round(double v) {
  if (std::isnan(v)) throw FloatError(FloatError::Kind::Invalid);
  const double r = std::nearbyint(v);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

QChar decimalSeparator() {
  return g_separator;
}
void setDecimalSeparator(QChar separator) {
  g_separator = separator;
}

void useSystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  setDecimalSeparator(point.isEmpty() ? QChar('.') : point.front());
}

QString FormatFloatToFit(double v, const QStringList& masks,
                         const std::function<bool(const QString&)>& fits, QChar sep) {
  QString text;
  for (const QString& mask : masks) {
    text = FormatFloat(mask, v, sep);
    if (fits(text)) break;
  }
  return text;
}

QStringList ShorteningMasks(int decimals) {
  QStringList masks;
  for (int d = decimals; d >= 0; --d)
    masks << (d > 0 ? QStringLiteral("0.") + QString(d, QLatin1Char('0')) : QStringLiteral("0"));
  for (int d = 16; d >= 0; --d)
    masks << (d > 0 ? QStringLiteral("0.") + QString(d, QLatin1Char('#')) : QStringLiteral("0")) +
                 QStringLiteral("E+0");
  return masks;
}

QString FormatFloat(const QString& maskText, double v, QChar sep) {
  if (QString text; nonFinite(v, text)) return text;
  const Mask m = parseMask(maskText);

  if (m.exponent) {
    std::string mant = "0";
    int exp10 = 0;
    bool negative = false;
    if (v != 0.0) {
      Decimal d = decimalOf(v, 0);
      roundDigits(d, 1 + m.decMax);
      if (!allZero(d.digits)) {
        negative = d.negative;
        mant = d.digits;
        exp10 = d.point - 1;
      }
    }
    std::string frac = mant.substr(1);
    frac.resize(std::max<size_t>(frac.size(), m.decMin), '0');
    dropTrailingZeros(frac, m.decMin);
    QString out = negative ? QStringLiteral("-") : QString();
    out += joinFixed(mant.substr(0, 1), frac, sep);
    return out + exponentText(exp10, m.expSignAlways, m.expDigits);
  }

  std::string intPart, frac;
  bool negative = false;
  if (v != 0.0) {
    Decimal d = decimalOf(v, 0);
    roundDigits(d, d.point + m.decMax);
    if (!allZero(d.digits)) {
      negative = d.negative;
      spread(d, intPart, frac);
    }
  }
  intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
  while (static_cast<int>(intPart.size()) < m.intMin) intPart.insert(intPart.begin(), '0');
  frac.resize(std::min<size_t>(frac.size(), m.decMax));
  if (static_cast<int>(frac.size()) < m.decMin) frac.resize(m.decMin, '0');
  dropTrailingZeros(frac, m.decMin);
  QString out = negative ? QStringLiteral("-") : QString();
  return out + joinFixed(intPart, frac, sep);
}

QString FloatToStr(double v, QChar sep) {
  QString out;
  appendFloat(out, v, sep);
  return out;
}

void appendFloat(QString& text, double v, QChar sep) {
  if (QString special; nonFinite(v, special)) {
    text += special;
    return;
  }
  if (v == 0.0) {
    text += QLatin1Char('0');
    return;
  }

  // The data files and the export write hundreds of thousands of these, so
  // the text is put together in one buffer from to_chars' digits, with no
  // string built on the way.
  char digits[17];
  int n = 0;
  int exp10 = 0;
  // The shortest digits that read back are the quick way to the 15 rounded
  // ones: a double is finer than 15 digits by more than four of its steps, so
  // its shortest text is within half a step of it and its rounding to 15
  // digits goes the same way, unless the digits past the 15th are within
  // twelve units of the 17th digit of a half. Those few, and the subnormal
  // values, whose steps are coarser, are rounded from the exact value instead.
  decimalDigits(std::fabs(v), -1, digits, n, exp10);
  if (std::fabs(v) < std::numeric_limits<double>::min()) {
    decimalDigits(std::fabs(v), 14, digits, n, exp10);
  } else if (n > 15) {
    const int tail = (digits[15] - '0') * 10 + (n > 16 ? digits[16] - '0' : 0);
    if (tail > 38 && tail < 62) {
      decimalDigits(std::fabs(v), 14, digits, n, exp10);
    } else {
      n = 15;
      if (tail >= 62) {
        int i = 14;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
          ++digits[i];
        } else {
          digits[0] = '1';
          ++exp10;
        }
      }
    }
  }
  while (n > 1 && digits[n - 1] == '0') --n;

  if (exp10 >= 308) {
    // Next to the largest real the rounding may have gone past it.
    Decimal d;
    d.digits.assign(digits, n);
    d.point = exp10 + 1;
    d.negative = std::signbit(v);
    keepWithinRange(d);
    n = static_cast<int>(d.digits.size());
    std::copy(d.digits.begin(), d.digits.end(), digits);
  }

  QChar out[48];
  int k = 0;
  if (std::signbit(v)) out[k++] = QLatin1Char('-');
  if (exp10 >= -4 && exp10 < 15) {
    if (exp10 >= 0) {
      for (int i = 0; i <= exp10; ++i) out[k++] = QLatin1Char(i < n ? digits[i] : '0');
      if (n > exp10 + 1) {
        out[k++] = sep;
        for (int i = exp10 + 1; i < n; ++i) out[k++] = QLatin1Char(digits[i]);
      }
    } else {
      out[k++] = QLatin1Char('0');
      out[k++] = sep;
      for (int i = -1; i > exp10; --i) out[k++] = QLatin1Char('0');
      for (int i = 0; i < n; ++i) out[k++] = QLatin1Char(digits[i]);
    }
    text.append(out, k);
    return;
  }
  out[k++] = QLatin1Char(digits[0]);
  if (n > 1) {
    out[k++] = sep;
    for (int i = 1; i < n; ++i) out[k++] = QLatin1Char(digits[i]);
  }
  out[k++] = QLatin1Char('E');
  if (exp10 < 0) out[k++] = QLatin1Char('-');
  char expText[8];
  const char* expEnd = std::to_chars(expText, expText + sizeof expText, std::abs(exp10)).ptr;
  for (const char* q = expText; q < expEnd; ++q) out[k++] = QLatin1Char(*q);
  text.append(out, k);
}

QString IntToStr(long long v) {
  return QString::number(v);
}

bool TryStrToFloat(const QString& text, double& value, QChar sep) {
  // The blanks around are the C library's white space; a no-break space (byte
  // A0 of a data file) or another Unicode space is no blank to strtod either.
  const auto blank = [](QChar c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  qsizetype from = 0, to = text.size();
  while (from < to && blank(text[from])) ++from;
  while (to > from && blank(text[to - 1])) --to;
  const QString t = text.mid(from, to - from);
  std::string s;
  s.reserve(t.size());
  int i = 0;
  const int n = t.size();
  auto digitsAt = [&](int& k) {
    const int start = k;
    while (k < n && t[k] >= '0' && t[k] <= '9') s += static_cast<char>(t[k++].unicode());
    return k - start;
  };
  if (i < n && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') s += '-';
    ++i;
  }
  int mantissa = digitsAt(i);
  if (i < n && t[i] == sep) {
    s += '.';
    ++i;
    mantissa += digitsAt(i);
  }
  if (mantissa == 0) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    s += 'e';
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) s += static_cast<char>(t[i++].unicode());
    if (digitsAt(i) == 0) return false;
  }
  if (i != n) return false;
  double v = 0.0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small a number reads as zero of its sign, as the C library reads
    // it; too large a one is no number we can hold.
    if (!belowOne(s)) return false;
    v = s[0] == '-' ? -0.0 : 0.0;
  } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
    return false;
  }
  value = v;
  return true;
}

double StrToFloat(const QString& text, QChar sep) {
  double v = 0.0;
  if (!TryStrToFloat(text, v, sep))
    throw ConvertError(
        QStringLiteral("'%1' is not a valid floating point value").arg(excerpt(text)));
  return v;
}

bool TryStrToInt(const QString& text, int& value) {
  // Blanks before, one optional sign, then decimal digits to the end.
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == n) return false;
  long long v = 0;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c < '0' || c > '9') return false;
    v = std::min(v * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 2);
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

int StrToInt(const QString& text) {
  int v = 0;
  if (!TryStrToInt(text, v))
    throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(excerpt(text)));
  return v;
}

}  // namespace plat
