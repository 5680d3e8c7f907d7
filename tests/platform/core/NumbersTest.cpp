// Number texts: the rounding to pixels, the fixed masks of the windows and the
// general 15-digit format of data and export files, under both decimal
// separators, and the strict conversions back.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Numbers.h"

using plat::FloatToStr;
using plat::FormatFloat;

TEST(Round, HalvesGoToTheEvenNeighbour) {
  const struct {
    double v;
    int expected;
  } cases[] = {{0.5, 0},    {1.5, 2},   {2.5, 2},        {-2.5, -2},      {-0.5, 0},
               {2.4999, 2}, {-3.6, -4}, {1e12, INT_MAX}, {-1e12, INT_MIN}};
  for (const auto& c : cases) EXPECT_EQ(plat::Round(c.v), c.expected) << c.v;
}

TEST(Round, NanIsAnInvalidOperation) {
  EXPECT_THROW(plat::Round(std::numeric_limits<double>::quiet_NaN()), plat::FloatError);
}

TEST(FloatToStr, GeneralFormatExamples) {
  const struct {
    double v;
    const char* point;
  } cases[] = {{21000000000.0, "21000000000"},
               {7850, "7850"},
               {0.00108, "0.00108"},
               {0.0001, "0.0001"},
               {0.000025, "2.5E-5"},
               {1.051e-6, "1.051E-6"},
               {1e15, "1E15"},
               {-0.5, "-0.5"},
               {1.5, "1.5"},
               {0.00005, "5E-5"},
               {2e20, "2E20"},
               {-0.25, "-0.25"},
               {0.0, "0"},
               {-0.0, "0"},
               {0.1 + 0.2, "0.3"},
               {123456789012345678.0, "1.23456789012346E17"},
               {999999999999999.9, "1E15"},
               {-1234.5, "-1234.5"},
               {1e-300, "1E-300"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStr(c.v, '.'), QString(c.point)) << c.point;
    EXPECT_EQ(FloatToStr(c.v, ','), QString(c.point).replace('.', ',')) << c.point;
  }
}

TEST(FormatFloat, FixedMasks) {
  const struct {
    const char* mask;
    double v;
    const char* expected;
  } cases[] = {{"0.000", 1.2345, "1.235"},
               {"0.000", -1.2345, "-1.235"},
               {"0.000", 0.0, "0.000"},
               {"0.000", 2.0005, "2.001"},
               {"0.00", 0.125, "0.13"},
               {"0.00", 2.675, "2.68"},
               {"0.0", 1234.56, "1234.6"},
               {"0.0", -0.04, "0.0"},
               {"0.000", -0.0, "0.000"},
               {"0.000", -0.0004, "0.000"},
               {"0.0000000", 1e-7, "0.0000001"},
               {"0.00000", -1.234567, "-1.23457"},
               {"0", 2.5, "3"},
               {"0", 0.4, "0"},
               {"0.000", 999.9996, "1000.000"},
               {"0.000", 1e20, "100000000000000000000.000"},
               {"0.###", 1.5, "1.5"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(c.mask, c.v, '.'), QString(c.expected)) << c.mask << " " << c.v;
}

TEST(FormatFloat, ExponentMask) {
  const struct {
    double v;
    const char* expected;
  } cases[] = {{0.0, "0.000E+0"},      {-0.0, "0.000E+0"},         {1.0, "1.000E+0"},
               {12345.0, "1.235E+4"},  {-0.00012345, "-1.235E-4"}, {9.9996, "1.000E+1"},
               {1.5e-12, "1.500E-12"}, {6.02e23, "6.020E+23"}};
  for (const auto& c : cases) EXPECT_EQ(FormatFloat("0.000E+0", c.v, '.'), QString(c.expected));
  EXPECT_EQ(FormatFloat("0.000E+0", 12345.0, ','), QString("1,235E+4"));
}

TEST(FormatFloat, UsesTheSeparatorGiven) {
  EXPECT_EQ(FormatFloat("0.000", 3.14159, ','), QString("3,142"));
  EXPECT_EQ(FormatFloat("0.00", -2.5, ','), QString("-2,50"));
}

TEST(StrToFloat, AcceptsNumbersUnderTheGivenSeparator) {
  EXPECT_DOUBLE_EQ(plat::StrToFloat("1.5", '.'), 1.5);
  EXPECT_DOUBLE_EQ(plat::StrToFloat("1,5", ','), 1.5);
  EXPECT_DOUBLE_EQ(plat::StrToFloat(" -2,5E-3 ", ','), -2.5e-3);
  EXPECT_DOUBLE_EQ(plat::StrToFloat("+7", '.'), 7.0);
  EXPECT_DOUBLE_EQ(plat::StrToFloat("5.", '.'), 5.0);
  EXPECT_DOUBLE_EQ(plat::StrToFloat(".5", '.'), 0.5);
  EXPECT_DOUBLE_EQ(plat::StrToFloat("21000000000", ','), 21e9);
}

TEST(StrToFloat, RefusesOtherTextsNamingThem) {
  for (const char* bad :
       {"", " ", "abc", "1.5", "1,5,0", "1e", "e5", "--1", "1 5", "1e999", "inf", "nan", "0x10"}) {
    try {
      plat::StrToFloat(bad, ',');
      ADD_FAILURE() << "accepted " << bad;
    } catch (const plat::ConvertError& e) {
      EXPECT_EQ(e.message(), QString("'%1' is not a valid floating point value").arg(bad));
    }
  }
}

// Before, the blanks around a real were Qt's white space, which holds the
// no-break space (byte A0 of a data file) and the other Unicode spaces: a
// field such as "\xA0 5" read as 5 where the C library refuses it.
TEST(StrToFloat, OnlyTheCLibrarysWhiteSpaceSurroundsANumber) {
  EXPECT_EQ(plat::StrToFloat(" \t\v\f1.5 \r\n\t", '.'), 1.5);
  for (const char16_t* bad :
       {u"\u00A01.5", u"1.5\u00A0", u" \u00A0 5", u"\u20001", u"1\u3000", u"\u00851", u"1\u2028"}) {
    double v = -7;
    EXPECT_FALSE(plat::TryStrToFloat(QString::fromUtf16(bad), v, '.'))
        << QString::fromUtf16(bad).toStdString();
    EXPECT_EQ(v, -7);
  }
}

TEST(StrToFloat, RoundTripsTheGeneralFormat) {
  for (double v : {0.1, -1.0 / 3.0, 21e9, 1.051e-6, 123.456, 7850.0})
    for (QChar sep : {QChar('.'), QChar(',')})
      EXPECT_NEAR(plat::StrToFloat(FloatToStr(v, sep), sep), v, std::fabs(v) * 1e-14);
}

TEST(StrToInt, StrictIntegers) {
  EXPECT_EQ(plat::StrToInt("42"), 42);
  EXPECT_EQ(plat::StrToInt("-7"), -7);
  EXPECT_EQ(plat::StrToInt("  3"), 3);
  for (const char* bad : {"", "1.0", "abc", "3 ", "99999999999", "1e3"}) {
    try {
      plat::StrToInt(bad);
      ADD_FAILURE() << "accepted " << bad;
    } catch (const plat::ConvertError& e) {
      EXPECT_EQ(e.message(), QString("'%1' is not a valid integer value").arg(bad));
    }
  }
}

// Before, from_chars' out-of-range result was taken for an underflow unless an
// exponent said otherwise, so 309 digits without one read as 0.
TEST(StrToFloat, ValuesBeyondTheLargestRealAreRefusedAndTinyOnesReadAsZero) {
  const std::string digits309 = "2" + std::string(308, '0');  // 2E308
  const std::string zeros400(400, '0');
  for (const std::string& big : std::initializer_list<std::string>{
           digits309, "-" + digits309, digits309 + ".5", "1" + zeros400 + "e-50",
           "0." + zeros400 + "1e800", "1e309", "1.797693134862316e308", "-1.8E308",
           "1e99999999999999999999999", std::string(309, '9')}) {
    double v = -7;
    EXPECT_FALSE(plat::TryStrToFloat(QString::fromStdString(big), v, '.')) << big.substr(0, 40);
    EXPECT_EQ(v, -7);
  }
  for (const std::string& tiny : std::initializer_list<std::string>{
           "0." + zeros400 + "1", "0." + zeros400 + "1e5", "1e-400", "-1" + zeros400 + "e-800",
           "1e-99999999999999999999999"}) {
    const double v = plat::StrToFloat(QString::fromStdString(tiny), '.');
    EXPECT_EQ(v, 0.0) << tiny.substr(0, 40);
    EXPECT_EQ(std::signbit(v), tiny[0] == '-') << tiny.substr(0, 40);
  }
  // Still in range: the largest real, 1E308 in 309 digits and many digits
  // brought back by an exponent.
  EXPECT_EQ(plat::StrToFloat("1.7976931348623158e308", '.'), std::numeric_limits<double>::max());
  EXPECT_EQ(plat::StrToFloat(QString::fromStdString("1" + std::string(308, '0')), '.'), 1e308);
  EXPECT_EQ(plat::StrToFloat(QString::fromStdString("1" + zeros400 + "e-100"), '.'), 1e300);
}

// Before, "+-5" read as -5: the plus was dropped and the rest converted.
TEST(StrToNumber, TakeOneSignAtMost) {
  for (const char* bad : {"+-5", "-+5", "++5", "--5", "+", "-", "+ 5", "- 5", "5-", "+-5.0"}) {
    int i = 0;
    double d = 0;
    EXPECT_FALSE(plat::TryStrToInt(bad, i)) << bad;
    EXPECT_FALSE(plat::TryStrToFloat(bad, d, '.')) << bad;
  }
  EXPECT_EQ(plat::StrToInt("+5"), 5);
  EXPECT_EQ(plat::StrToInt("-5"), -5);
  EXPECT_EQ(plat::StrToInt(" +007"), 7);
  EXPECT_EQ(plat::StrToInt("-2147483648"), INT_MIN);
  EXPECT_EQ(plat::StrToInt("2147483647"), INT_MAX);
  int i = 0;
  for (const char* beyond : {"2147483648", "-2147483649", "99999999999999999999999"})
    EXPECT_FALSE(plat::TryStrToInt(beyond, i)) << beyond;
  EXPECT_FALSE(plat::TryStrToInt(QString::fromStdString(std::string(400, '9')), i));
}

// A message box lays out all of its text: a field of megabytes quoted whole
// froze the program for minutes.
TEST(StrToNumber, ErrorsQuoteAShortPrefixOfTheField) {
  for (qsizetype size : {qsizetype(1) << 20, qsizetype(10) << 20}) {
    const QString field(size, QChar('7'));
    const QString huge = field + QStringLiteral("x");
    const QString shown = QStringLiteral("'") + field.left(40) + QStringLiteral("...'");
    try {
      plat::StrToFloat(huge, '.');
      ADD_FAILURE() << "accepted";
    } catch (const plat::ConvertError& e) {
      EXPECT_EQ(e.message(), shown + " is not a valid floating point value");
    }
    try {
      plat::StrToInt(huge);
      ADD_FAILURE() << "accepted";
    } catch (const plat::ConvertError& e) {
      EXPECT_EQ(e.message(), shown + " is not a valid integer value");
    }
  }
  EXPECT_EQ(plat::excerpt(QString(40, 'a')), QString(40, 'a'));
  EXPECT_EQ(plat::excerpt(QString(41, 'a')), QString(40, 'a') + "...");
  // A character outside the basic plane is never cut in half.
  const QString wide = QString(39, 'a') + QString::fromUtf8("𝄞") + "b";
  EXPECT_EQ(plat::excerpt(wide), QString(39, 'a') + "...");
}

// Before, the largest real was written "1.79769313486232E308", which is
// beyond it and refused on reading: the save of such a value failed.
TEST(FloatToStr, ValuesNextToTheLargestRealReadBack) {
  const double max = std::numeric_limits<double>::max();
  EXPECT_EQ(FloatToStr(max, '.'), QString("1.79769313486231E308"));
  EXPECT_EQ(FloatToStr(-max, ','), QString("-1,79769313486231E308"));
  for (double v :
       {max, -max, std::nextafter(max, 0.0), 1.7976931348623e308, 1.79769313486232e307, 1e308}) {
    double back = 0;
    ASSERT_TRUE(plat::TryStrToFloat(FloatToStr(v, '.'), back, '.')) << v;
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14);
    EXPECT_EQ(FloatToStr(back, '.'), FloatToStr(v, '.'));
  }
  // Values that round within range keep their usual rounding.
  EXPECT_EQ(FloatToStr(1.7976931348623e308, '.'), QString("1.7976931348623E308"));
  EXPECT_EQ(FloatToStr(1.79769313486232e307, '.'), QString("1.79769313486232E307"));
}

namespace {

// The general format built the long way, from printf's 15 digits and plain
// strings, as it was written before the writer was made fast. Values whose
// rounding reaches past the largest real are left to the test above.
std::string referenceGeneral(double v, char sep) {
  if (v == 0.0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
  const char* e = std::strchr(buf, 'e');
  std::string digits;
  for (const char* p = buf; p < e; ++p)
    if (*p != '.') digits += *p;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exp10 = std::atoi(e + 1);
  const int n = static_cast<int>(digits.size());
  std::string out = std::signbit(v) ? "-" : "";
  if (exp10 >= -4 && exp10 < 15) {
    if (exp10 >= 0) {
      std::string intPart = digits.substr(0, std::min(n, exp10 + 1));
      intPart.resize(exp10 + 1, '0');
      out += intPart;
      if (n > exp10 + 1) out += sep + digits.substr(exp10 + 1);
    } else {
      out += std::string("0") + sep + std::string(-exp10 - 1, '0') + digits;
    }
    return out;
  }
  out += digits[0];
  if (n > 1) out += sep + digits.substr(1);
  out += 'E';
  if (exp10 < 0) out += '-';
  return out + std::to_string(std::abs(exp10));
}

}  // namespace

// Every byte as before: edge exponents of both notations, rounding ties of
// the 15th digit (half to even, as printf rounds), carries into a new digit,
// the smallest reals, and a spread of values of every size and shape.
TEST(FloatToStr, SameTextAsTheLongWay) {
  std::vector<double> values = {1e-5,
                                9.99999999999999e-5,
                                9.999999999999995e-5,
                                0.0001,
                                0.00010000000000000001,
                                999999999999999.0,
                                999999999999999.4,
                                999999999999999.5,
                                1e15,
                                123456789012345.5,
                                100000000000000.5,
                                100000000000001.5,
                                0.1,
                                2.0 / 3.0,
                                1.0 / 3.0,
                                5e-324,
                                2.2250738585072014e-308,
                                1e307,
                                9.999999999999999e307,
                                1.0,
                                10.0,
                                1e14,
                                12.5,
                                0.000123456789012345678};
  std::uint64_t state = 0x9e3779b97f4a7c15ULL;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 200000; ++i) {
    double bits;
    const std::uint64_t r = next();
    std::memcpy(&bits, &r, sizeof bits);
    if (std::isfinite(bits)) values.push_back(bits);
    // Values as a model holds them: short decimals and round numbers.
    values.push_back(static_cast<double>(static_cast<std::int64_t>(next() % 2000001) - 1000000) /
                     std::pow(10.0, static_cast<int>(next() % 25) - 6));
  }
  // Values whose 16th and 17th digits lie near a half of the 15th, where
  // rounding the shortest digits and rounding the exact value could part.
  for (int i = 0; i < 100000; ++i) {
    char text[48];
    std::snprintf(text, sizeof text, "%d.%014llu%02de%d", static_cast<int>(next() % 9 + 1),
                  static_cast<unsigned long long>(next() % 100000000000000ULL),
                  static_cast<int>(next() % 30 + 35), static_cast<int>(next() % 600) - 300);
    values.push_back(std::strtod(text, nullptr));
  }
  for (double v : values) {
    if (std::fabs(v) >= 1e308) continue;
    for (double signed_ : {v, -v}) {
      ASSERT_EQ(FloatToStr(signed_, '.').toStdString(), referenceGeneral(signed_, '.')) << signed_;
      ASSERT_EQ(FloatToStr(signed_, ',').toStdString(), referenceGeneral(signed_, ',')) << signed_;
    }
  }
}

// A number too wide for its room keeps its leading digits: fewer decimals
// first, then the exponent form with fewer and fewer digits; the last form
// when none fits.
TEST(FormatFloatToFit, ShortensKeepingTheLeadingDigits) {
  EXPECT_EQ(plat::ShorteningMasks(2), QStringList({"0.00",
                                                   "0.0",
                                                   "0",
                                                   "0.################E+0",
                                                   "0.###############E+0",
                                                   "0.##############E+0",
                                                   "0.#############E+0",
                                                   "0.############E+0",
                                                   "0.###########E+0",
                                                   "0.##########E+0",
                                                   "0.#########E+0",
                                                   "0.########E+0",
                                                   "0.#######E+0",
                                                   "0.######E+0",
                                                   "0.#####E+0",
                                                   "0.####E+0",
                                                   "0.###E+0",
                                                   "0.##E+0",
                                                   "0.#E+0",
                                                   "0E+0"}));
  const struct {
    double v;
    int width;
    const char* expected;
  } cases[] = {{-1234.5678, 20, "-1234.57"},     {-1234.5678, 7, "-1234.6"},
               {-1234.5678, 5, "-1235"},         {200000000000.0, 10, "2E+11"},
               {123456789012.0, 9, "1.235E+11"}, {123456789012.0, 1, "1E+11"}};
  for (const auto& c : cases) {
    const QString shown = plat::FormatFloatToFit(
        c.v, plat::ShorteningMasks(2), [&](const QString& t) { return t.size() <= c.width; }, '.');
    EXPECT_EQ(shown, QString(c.expected)) << c.v << " in " << c.width;
  }
}
