#pragma once
// What the in-level screen and its result panel ask of the ad, cash-reward, analytics and
// offer services: ports bound over those services by small adapters
// (ui/ingame_service_adapters.h). Unbound, each gives its safe answer with one log line at
// Inject: no rewarded ad is ready and none plays; the default placement settings; no pop
// gift; the cash module closed, declining every event; reports and offer requests dropped.
#include <cstdint>
#include <optional>
#include <string>

#include "data/cloud_data.h"

namespace tessary {

class IInGameAds {
 public:
  virtual ~IInGameAds() = default;
  virtual bool IsRewardADReady() = 0;
  // The outcome arrives as RewardADSignal with this placement.
  virtual void ShowRewardedVideo(const std::string& placeId, std::optional<CloudData> data, bool showClickTip,
                                 bool isShowBox) = 0;
  // The placement settings: "game_levelpass_coin", "game_coin" (and "PROP_AD"), "game_gift_box".
  virtual CloudData LevelPass() const = 0;
  virtual CloudData GameCoin() const = 0;
  // The pop gift's record; the screen writes its kind and amount before each flight.
  virtual CloudData& PopGiftData() = 0;
  virtual bool IsCanShowPopGift() const = 0;
};

class IInGameCash {
 public:
  virtual ~IInGameCash() = default;
  virtual bool HasQo() const = 0;
  // Ask the module for its event; true when it opened its collect screen.
  virtual bool MissionComplete() = 0;
  virtual bool PPNewPlayer() = 0;
  virtual bool PPAirDrop() = 0;
  virtual std::string CashStr(bool withDollar) const = 0;
  virtual void ShowTixian() = 0;
};

class IInGameReports {
 public:
  virtual ~IInGameReports() = default;
  virtual void T08() = 0;
  virtual void GameCoinEventLog(int32_t num, const std::string& place) = 0;
  virtual void GamePropEventLog(const std::string& prop, const std::string& place, int32_t num) = 0;
  virtual void OpenShopEventLog() = 0;
  // A limited-time offer for a behaviour ("level_checkout", "level_start", "use_prop", ...).
  virtual void RequestGiftInfo(const std::string& behavior, int32_t level, const std::string& propId) = 0;
};

// The daily calendar screen as the daily result's star lands on it: found on the UI root under
// its key "Daily" and told to lay out its play button again.
class IDailyStarTarget {
 public:
  virtual ~IDailyStarTarget() = default;
  virtual void RefreshPlayButton() = 0;
};

// The safe answers of the unbound ports.
struct NoInGameAds final : IInGameAds {
  bool IsRewardADReady() override { return false; }
  void ShowRewardedVideo(const std::string&, std::optional<CloudData>, bool, bool) override {}
  CloudData LevelPass() const override { return Placement(50, 120, 0); }
  CloudData GameCoin() const override { return Placement(50, 0, 0); }
  CloudData& PopGiftData() override { return popGift; }
  bool IsCanShowPopGift() const override { return false; }
  static CloudData Placement(int32_t amount, int32_t cd, int32_t click) {
    CloudData d;
    d.open = 1;
    d.amount = amount;
    d.cdSeconds = cd;
    d.clickReward = click;
    return d;
  }
  CloudData popGift;
};

struct NoInGameCash final : IInGameCash {
  bool HasQo() const override { return false; }
  bool MissionComplete() override { return false; }
  bool PPNewPlayer() override { return false; }
  bool PPAirDrop() override { return false; }
  std::string CashStr(bool withDollar) const override { return withDollar ? "$0.00" : "0.00"; }
  void ShowTixian() override {}
};

struct NoInGameReports : IInGameReports {
  void T08() override {}
  void GameCoinEventLog(int32_t, const std::string&) override {}
  void GamePropEventLog(const std::string&, const std::string&, int32_t) override {}
  void OpenShopEventLog() override {}
  void RequestGiftInfo(const std::string&, int32_t, const std::string&) override {}
};

}  // namespace tessary
