#pragma once
// The top overlay "TopPanel": opened once after loading and never closed, above every other
// screen. Driven only by signals, it shows
//  - toasts, the message box with its got-it button and push messages sliding in from the
//    top (with an optional 3-2-1 countdown): TipSignal;
//  - the tutorial hands and tips: TutorialSignal;
//  - rewarded-ad offers, at once or after a gift box has dropped in and burst open:
//    UIInduceAdPanelSignal.
// Every TipSignal takes the mask away. The overlay grants nothing: the owner of a placement
// grants its reward on RewardADSignal.
//
// Lifetimes: each toast and each gift box belongs to the overlay and dies with it; one gift
// box at a time (a new offer disposes the box of the one before); a step of a box sequence
// whose box is gone does nothing. After a prop tutorial ends the overlay is back at
// ORDER_TOP, so toasts are not hidden under the gift-box popup.
#include <cstdint>
#include <memory>
#include <string>

#include "data/signals.h"
#include "engine/core/math.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/cancellation_token.h"
#include "engine/routine/task.h"
#include "engine/scene/node_handle.h"
#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_PopInduceGiftBox.h"
#include "ui/PkgCommon/UI_TopPanel.h"

namespace engine {
class Camera;
class Container;
}  // namespace engine

namespace tessary {

class TutorialController;

class UITopPanel : public PkgCommon::UI_TopPanel, public ILayout {
 public:
  static constexpr const char* kCountdownText = "Uninterrupted experience \n is coming to an end ({0}).";
  static constexpr const char* kConfetti = "Assets/AssetBundle/Eff/EFF/ConfettiExplosionRomantic.prefab";
  static constexpr float kPushHiddenY = -250;
  static constexpr float kPushShownY = 100;

  UITopPanel();
  ~UITopPanel() override;
  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override {}

  // [SECTION] mask and tips
  void ShowMask();
  void HideMask();
  void OnTipHandler(const TipSignal& signal);
  void ShowTip(const std::string& msg);
  void ShowMessage(const std::string& msg);
  void ShowPushMessage(const std::string& msg, bool isHide);
  // Restarts the 3-2-1 countdown on the push bar (cancelling a running one).
  void ShowHidePushMessage();
  void OnMsgHide();
  void OnRewardTipHandler(const RewardTipSignal& signal);
  // The push bar keeps the package's background whatever the theme.
  void OnThemeHandler() {}

  // [SECTION] tutorials
  void OnTutorialHandler(const TutorialSignal& signal);
  void OnPropGotClick();
  void OnBonusOKClicked();
  void OnInstOKClicked();
  int32_t PropTutorialNo() const { return _propTutorialNo; }

  // [SECTION] rewarded-ad offers
  void OnInduceAdPanelHandler(const UIInduceAdPanelSignal& signal);
  // The gift box of the offer in progress, or null.
  PkgCommon::UI_PopInduceGiftBox* GiftBox() const { return _box ? _box->box.get() : nullptr; }
  engine::NodeHandle GiftBoxConfetti() const { return _box ? _box->confetti : engine::NodeHandle{}; }

 private:
  struct Box {
    uint64_t serial = 0;  // tells a box from a later one
    std::shared_ptr<PkgCommon::UI_PopInduceGiftBox> box;
    engine::NodeHandle confetti;
    float targetPosY2 = 0;
    UIInduceAdPanelSignal signal;
  };

  engine::Task<> RunPushCountdown(engine::CancellationToken token);
  void ShowBox(const UIInduceAdPanelSignal& signal);
  // The box of that serial while it is the current one, else null.
  Box* CurrentBox(uint64_t serial) const { return _box && _box->serial == serial ? _box.get() : nullptr; }
  void OpenBox(uint64_t serial);
  void PutBoxIntoPanel(Box& box);
  void DisposeBox();
  engine::NodeHandle MakeConfetti();

  void ShowGameTutorial(const TutorialSignal& signal);
  void ShowPropTutorial(const TutorialSignal& signal);
  void ShowDailyTutorial(const TutorialSignal& signal);
  void ShowGainBoundsTutorial(engine::Vec2 position);
  void ShowInstTutorial();
  void ShowTutorialMsg(const std::string& message);
  void ShowTutorial1Msg(const std::string& message, engine::Vec2 position);
  void PlayHanAnim(engine::Vec2 start, engine::Vec2 target, float duration);
  void StopHandAnim();
  engine::Vec2 WorldToOverlay(engine::Vec2 world) const;

  engine::SignalBus* _signalBus = nullptr;
  engine::Container* _container = nullptr;
  TutorialController* _tutorial = nullptr;
  const engine::Camera* _gameCamera = nullptr;
  engine::ScopedSignalToken _tutorialToken, _induceToken, _tipToken, _rewardTipToken, _themeToken;
  engine::CancellationTokenSource _cancellationTokenSource;
  std::string _prefix2;
  int32_t _propTutorialNo = 0;
  std::unique_ptr<Box> _box;
  uint64_t _boxSerial = 0;
  // The pointing tip, once lifted to the UI root (it stays there; the overlay keeps it).
  std::shared_ptr<engine::GObject> _liftedTip;
};

}  // namespace tessary
