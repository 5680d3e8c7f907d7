#pragma once

#include "framelab/windows/FormBase.h"

namespace framelab {

// The about box. Its contents and its start-up showing come later; the
// window exists so that every window of the program is created in order.
class AboutBox : public FormBase {
  Q_OBJECT
 public:
  AboutBox();

 protected:
  void FormClose() override;
};

extern AboutBox* FSobre;

}  // namespace framelab
