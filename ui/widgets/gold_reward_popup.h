#pragma once
// UI_WidgetSpecicalGoldReward: the popup that hands out a one-off coin gift and flies the
// coins to the top bar's counter: the returning-player reward (ERegress, credited by the
// profile before) and the fifth-level reward (EFiveLV, 500 coins, credited here). Close,
// collect and the top bar's return all collect, once. The popup closes at the first coin's
// landing, or when the flight ends or sends no coin; then it is disposed and the opener's
// callback runs (it restores the board lock and the top bar). Coins still flying count the
// counter up after the popup is gone, without reaching it.
//
// It reads from the container (Inject): the signal bus, GlobalUIController,
// GlobalDataController, and the port ICoinFlight (unbound: the coins land at once).
#include <cstdint>
#include <functional>

#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "ui/PkgCommon/UI_WidgetSpecicalGoldReward.h"

namespace tessary {

class GlobalDataController;
class GlobalUIController;
class ICoinFlight;

enum class ESpecialType : int32_t { EFiveLV = 1, ERegress = 2 };

class UI_WidgetSpecicalGoldReward : public PkgCommon::UI_WidgetSpecicalGoldReward {
 public:
  static constexpr int32_t kFiveLvGold = 500;

  void Inject(engine::Container& container);
  void OnConstruct() override;

  void ShowRegress(int32_t rewardNum, std::function<void()> blockDropEnd);
  void ShowFiveLv(std::function<void()> blockDropEnd);
  void onBtnCollectClick();

  bool Collected() const { return _onclick; }
  int32_t RewardGold() const { return _rewardGold; }

 private:
  void FillAndShow();
  void Close();

  engine::SignalBus* _bus = nullptr;
  engine::Container* _container = nullptr;
  GlobalUIController* _global = nullptr;
  GlobalDataController* _profile = nullptr;
  ICoinFlight* _flight = nullptr;
  bool _onclick = false;
  bool _closing = false;
  int32_t _rewardGold = 0;
  ESpecialType _specialType = ESpecialType::EFiveLV;
  std::function<void()> _blockDropEnd;
};

}  // namespace tessary
