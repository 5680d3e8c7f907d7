#pragma once

#include <QWidget>

#include "framelab/Analysis.h"

namespace framelab {

// The analysis window: never shown, it owns the analysis of the main
// window's model and all its results (fg, reac, esf, the extremes and dmax
// in results()).
class TFcalc : public QWidget {
  Q_OBJECT
 public:
  TFcalc();

  // The linear analysis of FBase's model for all load cases. Raises
  // plat::FloatError for a singular system; the results are then not valid.
  void RunAnalysis();
  // Drops the results of the last analysis.
  void DiscardAnalysis();

  const AnalysisResults& results() const { return analysis.results(); }
  AnalysisResults& results() { return analysis.results(); }

  Analysis analysis;
};

extern TFcalc* Fcalc;

}  // namespace framelab
