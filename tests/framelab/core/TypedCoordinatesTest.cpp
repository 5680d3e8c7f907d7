// A typed point is split at the first "," after its first character and each
// part read with the locale's decimal separator. Under a decimal comma the
// X part can hold no fraction and the Y part can; a refused text must raise
// the conversion error and give nothing back, so the bar being drawn stays
// as it was.
#include <gtest/gtest.h>

#include "framelab/core/TypedCoordinates.h"
#include "platform/core/Errors.h"

namespace framelab {
namespace {

TEST(TypedCoordinatesTest, AcceptedTexts) {
  struct Case {
    const char* text;
    char separator;
    bool relativo;
    double vx, vy;
  } cases[] = {
      {"3,4", '.', false, 3, 4},
      {"@3,4", '.', true, 3, 4},
      {"@-3,0", '.', true, -3, 0},
      {" 1.5 , 2 ", '.', false, 1.5, 2},
      {"1e2,-2.5E-1", '.', false, 100, -0.25},
      {"2,3,5", ',', false, 2, 3.5},  // the first comma splits
      {"2,3", ',', false, 2, 3},
      {"@0,0", ',', true, 0, 0},
      {"-1,+7", '.', false, -1, 7},
  };
  for (const Case& c : cases) {
    const TypedPoint p = parseTypedPoint(QString::fromUtf8(c.text), QChar(c.separator));
    EXPECT_EQ(p.relativo, c.relativo) << c.text;
    EXPECT_DOUBLE_EQ(p.vx, c.vx) << c.text;
    EXPECT_DOUBLE_EQ(p.vy, c.vy) << c.text;
  }
}

TEST(TypedCoordinatesTest, RefusedTextsRaiseTheConversionError) {
  struct Case {
    const char* text;
    char separator;
  } cases[] = {
      {"", '.'},      {"12", '.'},    {"1;2", '.'},     {"1,", '.'},    {"@", '.'},
      {"@,5", '.'},   {",5", '.'},    {"2,3,5", '.'},   {"1.5,2", ','}, {"a,b", '.'},
      {"1,2 3", '.'}, {"@@1,2", '.'}, {"1e999,0", '.'},
  };
  for (const Case& c : cases)
    EXPECT_THROW(parseTypedPoint(QString::fromUtf8(c.text), QChar(c.separator)), plat::ConvertError)
        << c.text;
}

}  // namespace
}  // namespace framelab
