#pragma once
// The home screen's data record and the part of its state that lasts for the whole run.
#include "framework/ui_types.h"

namespace tessary {

// The player comes back from a level: the home screen plays its back-to-home transition.
struct UIMainData : IUIData {
  bool IsBackMainAnim = false;
  explicit UIMainData(bool isBackMainAnim) : IsBackMainAnim(isBackMainAnim) {}
};

// One per game scene: the first home show of the run (returning-player reward, gift box or
// offer) has not happened yet. The screen object is made anew after each level; this is not.
struct MainRunState {
  bool firstEnterMain = true;
};

}  // namespace tessary
