#pragma once

#include "framelab/FormBase.h"

namespace framelab {

// The about box. Its contents and its start-up showing come later; the
// window exists so that every window of the program is created in order.
class TFSobre : public TForm {
  Q_OBJECT
 public:
  TFSobre();

 protected:
  void FormClose() override;
};

extern TFSobre* FSobre;

}  // namespace framelab
