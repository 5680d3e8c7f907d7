#pragma once

#include <QChar>
#include <QString>

namespace framelab {

// A point typed while bars are drawn: "X,Y" absolute, "@X,Y" relative to the
// start of the bar being drawn.
struct TypedPoint {
  bool relativo = false;
  double vx = 0, vy = 0;
};

// Reads a typed point. The first "," after the first character of the scan
// (after the "@") splits the text: the X part holds no ",", the Y part may,
// so under a decimal comma "2,3,5" is the point (2, 3.5). Each part is a
// number with the given decimal separator, blanks allowed around it. A text
// without that "," or with nothing after it, or a part that is not a number,
// raises the conversion error before anything is returned.
TypedPoint parseTypedPoint(const QString& text, QChar separator);

}  // namespace framelab
