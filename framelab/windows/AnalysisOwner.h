#pragma once

#include <QObject>

#include "framelab/core/Analysis.h"

namespace framelab {

// "Fcalc", the holder of the main window's analysis: never shown, so not a
// widget. It owns the analysis of the main window's model and all its
// results (fg, reac, esf, the extremes and dmax in results()).
class AnalysisOwner : public QObject {
  Q_OBJECT
 public:
  AnalysisOwner();

  // The linear analysis of FBase's model for all load cases. Raises
  // plat::FloatError for a singular system; the results are then not valid.
  void RunAnalysis();
  // Drops the results of the last analysis.
  void DiscardAnalysis();

  const AnalysisResults& results() const { return analysis.results(); }
  AnalysisResults& results() { return analysis.results(); }

  Analysis analysis;
};

extern AnalysisOwner* Fcalc;

}  // namespace framelab
