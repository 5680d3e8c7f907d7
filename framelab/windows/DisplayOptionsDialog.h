#pragma once

#include "framelab/drawing/DisplayOptions.h"
#include "framelab/windows/FormBase.h"

namespace framelab {

// Display options: which overlays the drawing shows and the load case whose
// loads are drawn. The drawing reads the boxes at every redraw.
class DisplayOptionsDialog : public FormBase {
  Q_OBJECT
 public:
  DisplayOptionsDialog();

  QGroupBox *GroupBoxNo, *GroupBoxBar;
  QCheckBox *CheckBoxNno, *CheckBoxRestr, *CheckBoxCargc, *CheckBoxCcval;
  QCheckBox *CheckBoxNbar, *CheckBoxArt, *CheckBoxExloc, *CheckBoxCargd, *CheckBoxCdval;
  QComboBox* ComboBoxCarg;

  // The ticked boxes and the chosen case as the drawing takes them.
  DisplayOptions displayOptions() const;

  void ResetDisplayOptions();
  void RefreshDisplayOptions();
  // The load and value boxes usable by the loads of the chosen case.
  void EnablingRule();

  // The analysis command switches off every overlay but the supports; the
  // load boxes' click handlers then disable their value boxes.
  void UncheckOverlaysForAnalysis();
  // After a load assignment in case c: that case chosen, and its load box
  // ticked and usable exactly when the case counts a loaded node (bar). A
  // change of the tick runs the box's handler, so its value box follows.
  void ShowNodalLoadsOf(int c);
  void ShowBarLoadsOf(int c);

  void CheckBoxCargcClick();
  void CheckBoxCargdClick();
  void ComboBoxCargChange();

 protected:
  void FormShow() override;
  void FormClose() override;
};

extern DisplayOptionsDialog* FPropr;

}  // namespace framelab
