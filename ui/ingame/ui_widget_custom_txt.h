#pragma once
// The praise word "CONGRATS" as eight letter tiles that pop one after another.
#include <array>

#include "framework/ui_types.h"
#include "ui/PkgGame/UI_WidgetCustomTxt.h"

namespace tessary {

namespace PkgGame {
class UI_LabChar;
}
class UIController;

class UI_WidgetCustomTxt : public PkgGame::UI_WidgetCustomTxt, public IUIElementEx {
 public:
  static constexpr const char* TEXT_CONGRATES = "CONGRATS";
  static constexpr int kLetters = 8;
  static constexpr float kLetterDelay = 1.0f / 15.0f;
  static constexpr const char* kSound = "Assets/AssetBundle/Audio/game_suc_congrat_anim.ogg";

  void Inject(engine::Container& container) override;
  void Initialize() override {}
  // Builds the tiles on first use, pops them (after the fade-in with isFade); the sound with playSound.
  void PlayTween(bool playSound, bool isFade);
  void ResetTween();
  void Dispose() override;

  PkgGame::UI_LabChar* Tile(int i) const { return _labChars[i]; }

 private:
  void Anim3(bool isFade);
  UIController* _uiController = nullptr;
  std::array<PkgGame::UI_LabChar*, kLetters> _labChars{};
};

}  // namespace tessary
