/*
 * Registers itself as Fcalc and passes the analysis commands to its Analysis member with the main
 * window's model.
 */
#include "framelab/windows/AnalysisOwner.h"

#include "framelab/windows/MainWindow.h"

namespace framelab {

AnalysisOwner* Fcalc = nullptr;

AnalysisOwner::AnalysisOwner() {
  Fcalc = this;
  setObjectName(QStringLiteral("Fcalc"));
  // Before FBase exists, the results are reset against an empty Model built for this call.
  analysis.DiscardAnalysis(FBase ? FBase->model : Model{});
}

// Unlike the constructor, this needs FBase set.
void AnalysisOwner::RunAnalysis() {
  analysis.RunAnalysis(FBase->model);
}

void AnalysisOwner::DiscardAnalysis() {
  analysis.DiscardAnalysis(FBase->model);
}

}  // namespace framelab
