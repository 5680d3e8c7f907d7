#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>

namespace plat {

// Nearest integer, an exact half going to the even neighbour (0.5 -> 0,
// 1.5 -> 2, -2.5 -> -2); values beyond 32 bits saturate. NaN raises the
// invalid-operation fault, as converting it would have.
int Round(double v);

// The decimal separator of the user's locale, read once at start-up; the
// conversions below take it as a parameter so that tests can pass "," or ".".
QChar decimalSeparator();
void setDecimalSeparator(QChar separator);
// Takes the decimal separator of the user's locale (done once at start-up).
void useSystemDecimalSeparator();

// Fixed masks such as "0.000", "0.00", "0", "0.0000000" and "0.000E+0": the
// digits after the point are all shown ('0') or shown when not zero ('#'),
// the exponent part gives the sign rule ("E+" always, "E-" only when
// negative) and the minimum exponent digits. Rounding is to the nearest
// shown digit, halves away from zero, on the shortest decimal that reads back
// as the value. A value that rounds to zero is shown without a sign, so
// neither -0.0001 nor a negative zero ever shows as "-0.000".
QString FormatFloat(const QString& mask, double v, QChar separator = decimalSeparator());

// The text of v in the first of `masks` whose text `fits` its room, or in
// the last one when none does. A number cut at the edge of its room reads
// as another number; a shorter form that keeps its leading digits does not.
QString FormatFloatToFit(double v, const QStringList& masks,
                         const std::function<bool(const QString&)>& fits,
                         QChar separator = decimalSeparator());

// The masks that shorten a number while keeping its leading digits: its
// fixed form with `decimals` digits after the point down to none, then the
// exponent form with 16 significant digits after the point down to none.
QStringList ShorteningMasks(int decimals);

// General format of 15 significant digits: rounded to 15 digits, trailing
// zeros dropped, fixed notation for 1E-4 <= |v| < 1E15, otherwise
// "d.dddE-n" / "dE15". Zero (either sign) is "0". A value whose 15 digits
// would round past the largest real is cut toward zero in the last digit
// instead, so that every text written reads back.
QString FloatToStr(double v, QChar separator = decimalSeparator());
// FloatToStr's text added to the end of `text`, for writers of long files.
void appendFloat(QString& text, double v, QChar separator = decimalSeparator());

QString IntToStr(long long v);

// Strict conversions: optional blanks around (space, tab, CR, LF, VT, FF; an
// integer takes spaces before it only), an optional sign, digits with the
// given separator, an optional exponent. A real beyond the largest is
// refused; one too small to hold reads as zero. Anything else raises
// ConvertError quoting the text (its first 40 characters, see excerpt).
double StrToFloat(const QString& text, QChar separator = decimalSeparator());
int StrToInt(const QString& text);

bool TryStrToFloat(const QString& text, double& value, QChar separator = decimalSeparator());
bool TryStrToInt(const QString& text, int& value);

}  // namespace plat
