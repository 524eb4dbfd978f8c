#pragma once
// Shows a page of a controller that may be missing from its view; a page the controller lacks
// is logged by the controller and left as it is.
#include "engine/gui/controller.h"

namespace tessary {

inline void SelectPage(engine::Controller* controller, int page) {
  if (controller) controller->SetSelectedIndex(page);
}

}  // namespace tessary
