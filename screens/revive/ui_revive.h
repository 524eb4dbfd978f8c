#pragma once
// The revive dialog: one life for 200 coins or five for a rewarded video, then the level the
// player asked for starts. It leaves once: the first way out disables both ways.
#include <functional>
#include <memory>
#include <string>

#include "engine/di/signal_bus.h"
#include "framework/ui_types.h"
#include "ui/PkgCommon/UI_Revive.h"

namespace tessary {

class GlobalDataController;
class HPController;
class IReviveAds;

class UIRevive : public PkgCommon::UI_Revive, public ILayout {
 public:
  static constexpr int64_t kPrice = 200;
  static constexpr int32_t kVideoLives = 5;
  static constexpr const char* kPlace = "revive_ad";

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override {}

  void OnCoinClick();
  void OnADClick();
  void OnCloseClick() { CloseSelf(); }
  bool IsLeaving() const { return _leaving; }

 private:
  void CloseToStart();
  void CloseSelf();
  void Leave(std::function<void()> then);

  engine::SignalBus* _signalBus = nullptr;
  GlobalDataController* _globalData = nullptr;
  HPController* _hp = nullptr;
  IReviveAds* _ads = nullptr;
  engine::ScopedSignalToken _rewardToken;
  std::string _preUI;
  std::function<void()> _completeAction;
  bool _leaving = false;
};

}  // namespace tessary
