#pragma once
// The part of the home screen's state that lasts for the whole run; its data record is in data/.
#include "data/ui_main_data.h"

namespace tessary {

// One per game scene: the first home show of the run (returning-player reward, gift box or
// offer) has not happened yet. The screen object is made anew after each level; this is not.
struct MainRunState {
  bool firstEnterMain = true;
};

}  // namespace tessary
