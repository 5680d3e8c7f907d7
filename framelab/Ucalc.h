#pragma once

#include <QWidget>

namespace framelab {

// The analysis window: never shown, it holds the analysis and its results.
class TFcalc : public QWidget {
  Q_OBJECT
 public:
  TFcalc();

  // Drops the results of the last analysis.
  void DiscardAnalysis();
};

extern TFcalc* Fcalc;

}  // namespace framelab
