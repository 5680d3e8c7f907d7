/*
 * Wraps the model analysis in a widget that is never shown; each call passes FBase's current
 * model.
 */
#include "framelab/Ucalc.h"

#include "framelab/UBase.h"

namespace framelab {

TFcalc* Fcalc = nullptr;

TFcalc::TFcalc() {
  Fcalc = this;
  setObjectName(QStringLiteral("Fcalc"));
  // When FBase is still null, an empty model sizes the empty results.
  analysis.DiscardAnalysis(FBase ? FBase->model : Model{});
}

void TFcalc::RunAnalysis() {
  analysis.RunAnalysis(FBase->model);
}

void TFcalc::DiscardAnalysis() {
  analysis.DiscardAnalysis(FBase->model);
}

}  // namespace framelab
