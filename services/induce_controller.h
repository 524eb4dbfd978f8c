#pragma once
// The settings of the rewarded-ad placements that offer the player an incentive. The six
// records are rebuilt from fixed defaults at initialisation and at every level start
// (GameStartSignal). A rebuild makes new records: one read before it stays valid, with its
// values, for whoever holds it (the records are shared), while the property then gives the
// fresh one. Nothing is stored and no remote request is made.
//
// A singleton of the game scene; reads the profile and the signal bus (Inject).
#include <cstdint>
#include <memory>

#include "data/cloud_data.h"
#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"
#include "services/service_ports.h"

namespace engine {
class Container;
}

namespace tessary {

class GlobalDataController;

class InduceController : public engine::IInitializable, public engine::IDisposable {
 public:
  void Inject(engine::Container& container);
  // Subscribes GameStartSignal and builds the records.
  void Initialize() override;
  void Dispose() override;

  // The current records ("game_gift_box", "game_coin" and "PROP_AD", "game_levelpass_coin",
  // "shop_close_coin", the exchange offer "exchange_interstitial", "home_coin").
  std::shared_ptr<CloudData> PopGiftData() const { return _popGiftData; }
  std::shared_ptr<CloudData> GameCoin() const { return _gameCoin; }
  std::shared_ptr<CloudData> LevelPass() const { return _levelPass; }
  std::shared_ptr<CloudData> ShopClose() const { return _shopClose; }
  std::shared_ptr<CloudData> InstAD() const { return _instAD; }
  std::shared_ptr<CloudData> HomeCoin() const { return _homeCoin; }

  // The highest unlocked level is above 2.
  bool IsCanShowPopGift() const;
  // The amount of a pop gift: "coinsReward" 25 when 0, a prop kind 1 when 0, else as set.
  static int32_t GetPopGiftAmount(const CloudData& data);

  // Rebuild the six records from the defaults (the second is what the others call).
  void RequestPopCoinCloudData() { RequestPopCoinCloudDataAsync(); }
  void RequestPopCoinCloudDataAsync();

  // The pop gift's cool-down in seconds, from PopGiftData.cdSeconds; nothing reads it.
  int32_t CD_PopGift = 180;

 private:
  GlobalDataController* _globalDataController = nullptr;
  engine::SignalBus* _signalBus = nullptr;
  engine::SignalToken _gameStart;

  std::shared_ptr<CloudData> _popGiftData;
  std::shared_ptr<CloudData> _gameCoin;
  std::shared_ptr<CloudData> _levelPass;
  std::shared_ptr<CloudData> _shopClose;
  std::shared_ptr<CloudData> _instAD;
  std::shared_ptr<CloudData> _homeCoin;
};

// The ad service's view of the exchange-offer record: the current InstAD record, or the
// built-in defaults before the records are built. Bound as IAdPlacements.
class InducePlacements : public IAdPlacements {
 public:
  void Inject(engine::Container& container);
  CloudData InstAD() const override;

 private:
  InduceController* _induce = nullptr;
};

}  // namespace tessary
