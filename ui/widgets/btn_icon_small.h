#pragma once
// UI_BtnIcon_small: the top bar's round icon buttons (settings, return, level chooser). The
// button the player tapped (IsClickBtn), and each button at its first hide, leave with the
// "EffToFalse" transition; the others vanish at once.
#include "ui/PkgCommon/UI_BtnIcon_small.h"

namespace tessary {

class UI_BtnIcon_small : public PkgCommon::UI_BtnIcon_small {
 public:
  void BtnVisableToTrue();
  void BtnVisableToFalse();
  void SetVisable(bool visible) { visible ? BtnVisableToTrue() : BtnVisableToFalse(); }

  bool IsClickBtn = true;
};

}  // namespace tessary
