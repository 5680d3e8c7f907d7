#include "framelab/Ucalc.h"

namespace framelab {

TFcalc* Fcalc = nullptr;

TFcalc::TFcalc() {
  Fcalc = this;
  setObjectName(QStringLiteral("Fcalc"));
}

void TFcalc::DiscardAnalysis() {}

}  // namespace framelab
