/*
 * Declares three adapters that let in-level code depend on small ports instead of the concrete
 * services, which are only forward-declared here. The container must run Inject before the ports
 * are used; until then the pointers are null and the methods give their fallback answers.
 */
#pragma once
// The in-level ports (ui/ingame/ingame_ports.h) over the ad, placement-settings, cash-reward,
// analytics and offer services. Each adapter finds its services once, in Inject; a missing
// one gives the port's safe answer.
#include "ui/ingame/ingame_ports.h"

namespace engine {
class Container;
}  // namespace engine

namespace tessary {

class ADController;
class AnalysisController;
class InduceController;
class InfoController;
class LimitGiftController;
class QoController;

// Joins two services behind one port: the ad service shows videos, the other supplies the
// placement data. Either can be absent without affecting the other's answers.
class InGameAdsAdapter final : public IInGameAds {
 public:
  void Inject(engine::Container& container);
  bool IsRewardADReady() override;
  void ShowRewardedVideo(const std::string& placeId, std::optional<CloudData> data, bool showClickTip,
                         bool isShowBox) override;
  CloudData LevelPass() const override;
  CloudData GameCoin() const override;
  CloudData& PopGiftData() override;
  bool IsCanShowPopGift() const override;

 private:
  ADController* _ads = nullptr;
  InduceController* _induce = nullptr;
  // Must live as long as the adapter, because PopGiftData can return a reference obtained from it.
  NoInGameAds _none;
};

class InGameCashAdapter final : public IInGameCash {
 public:
  void Inject(engine::Container& container);
  bool HasQo() const override;
  bool MissionComplete() override;
  bool PPNewPlayer() override;
  bool PPAirDrop() override;
  std::string CashStr(bool withDollar) const override;
  void ShowTixian() override;

 private:
  QoController* _qo = nullptr;
};

// The three services are independent: a report is dropped only when its own service is absent.
class InGameReportsAdapter final : public IInGameReports {
 public:
  void Inject(engine::Container& container);
  void T08() override;
  void GameCoinEventLog(int32_t num, const std::string& place) override;
  void GamePropEventLog(const std::string& prop, const std::string& place, int32_t num) override;
  void OpenShopEventLog() override;
  void RequestGiftInfo(const std::string& behavior, int32_t level, const std::string& propId) override;

 private:
  AnalysisController* _analysis = nullptr;
  InfoController* _info = nullptr;
  LimitGiftController* _limitGift = nullptr;
};

// BindServiceAdapters already calls this, so an installer that uses that function should not call
// it again.
void BindInGameServiceAdapters(engine::Container& container);

}  // namespace tessary
