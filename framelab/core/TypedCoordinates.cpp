#include "framelab/core/TypedCoordinates.h"

#include "platform/core/Numbers.h"

namespace framelab {

TypedPoint parseTypedPoint(const QString& text, QChar separator) {
  TypedPoint p;
  p.relativo = text.startsWith(QLatin1Char('@'));
  const qsizetype start = p.relativo ? 1 : 0;
  // The character at the start of the scan always belongs to the X part,
  // even a ",": the split is the first "," after it.
  const qsizetype comma = text.size() > start ? text.indexOf(QLatin1Char(','), start + 1) : -1;
  const QString xs = comma < 0 ? text.mid(start) : text.mid(start, comma - start);
  const QString ys = comma < 0 ? QString() : text.mid(comma + 1);
  // Both parts are converted before anything is given back, so a refused
  // text changes nothing. A missing Y part fails as the empty text it is.
  p.vx = plat::StrToFloat(xs, separator);
  p.vy = plat::StrToFloat(ys, separator);
  return p;
}

}  // namespace framelab
