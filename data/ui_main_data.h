#pragma once
// The data record of the "Main" screen, built by the screens that lead back home.
#include "framework/ui_types.h"

namespace tessary {

// The player comes back from a level: the home screen plays its back-to-home transition.
struct UIMainData : IUIData {
  bool IsBackMainAnim = false;
  explicit UIMainData(bool isBackMainAnim) : IsBackMainAnim(isBackMainAnim) {}
};

}  // namespace tessary
