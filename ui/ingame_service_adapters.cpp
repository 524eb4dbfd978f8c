/*
 * Forwards the in-level screen's questions and events to the ad, cash, analytics and offer
 * services. Inject looks each service up with TryResolve and keeps a raw pointer that may be null,
 * so the services have to outlive the adapters. Later calls test that pointer: questions fall back
 * to false or to the answers of the NoInGame classes, and actions and reports are dropped
 * silently.
 */
#include "ui/ingame_service_adapters.h"

#include "engine/di/container.h"
#include "services/ad_controller.h"
#include "services/analysis_controller.h"
#include "services/induce_controller.h"
#include "services/info_controller.h"
#include "services/limit_gift_controller.h"
#include "services/qo_controller.h"

namespace tessary {

void InGameAdsAdapter::Inject(engine::Container& container) {
  _ads = container.TryResolve<ADController>();
  _induce = container.TryResolve<InduceController>();
}

bool InGameAdsAdapter::IsRewardADReady() { return _ads && _ads->IsRewardADReady(); }

// Without the ad service the request and its data are dropped, and the caller gets no sign of it;
// IsRewardADReady answers false in that case.
void InGameAdsAdapter::ShowRewardedVideo(const std::string& placeId, std::optional<CloudData> data, bool showClickTip,
                                         bool isShowBox) {
  if (_ads) _ads->ShowRewardedVideo(placeId, std::move(data), showClickTip, isShowBox);
}

// Two things can be absent here, the service itself and its setting; either one leads to the
// default from _none. The result is a copy, unlike that of PopGiftData.
CloudData InGameAdsAdapter::LevelPass() const {
  return _induce && _induce->LevelPass() ? *_induce->LevelPass() : _none.LevelPass();
}

CloudData InGameAdsAdapter::GameCoin() const {
  return _induce && _induce->GameCoin() ? *_induce->GameCoin() : _none.GameCoin();
}

// Hands out a reference, so the caller's changes reach the object behind it. The fallback
// therefore comes from the member _none and not from a temporary, which would be gone on return.
CloudData& InGameAdsAdapter::PopGiftData() {
  return _induce && _induce->PopGiftData() ? *_induce->PopGiftData() : _none.PopGiftData();
}

bool InGameAdsAdapter::IsCanShowPopGift() const { return _induce && _induce->IsCanShowPopGift(); }

void InGameCashAdapter::Inject(engine::Container& container) { _qo = container.TryResolve<QoController>(); }
bool InGameCashAdapter::HasQo() const { return _qo && _qo->HasQo(); }
bool InGameCashAdapter::MissionComplete() { return _qo && _qo->MissionComplete(); }
bool InGameCashAdapter::PPNewPlayer() { return _qo && _qo->PPNewPlayer(); }
bool InGameCashAdapter::PPAirDrop() { return _qo && _qo->PPAirDrop(); }
// A temporary NoInGameCash is enough here because the text is returned by value.
std::string InGameCashAdapter::CashStr(bool withDollar) const {
  return _qo ? _qo->CashStr(withDollar) : NoInGameCash().CashStr(withDollar);
}
void InGameCashAdapter::ShowTixian() {
  if (_qo) _qo->ShowTixian();
}

void InGameReportsAdapter::Inject(engine::Container& container) {
  _analysis = container.TryResolve<AnalysisController>();
  _info = container.TryResolve<InfoController>();
  _limitGift = container.TryResolve<LimitGiftController>();
}
void InGameReportsAdapter::T08() {
  if (_analysis) _analysis->T08();
}
void InGameReportsAdapter::GameCoinEventLog(int32_t num, const std::string& place) {
  if (_info) _info->GameCoinEventLog(num, place);
}
void InGameReportsAdapter::GamePropEventLog(const std::string& prop, const std::string& place, int32_t num) {
  if (_info) _info->GamePropEventLog(prop, place, num);
}
void InGameReportsAdapter::OpenShopEventLog() {
  if (_info) _info->OpenShopEventLog();
}
void InGameReportsAdapter::RequestGiftInfo(const std::string& behavior, int32_t level, const std::string& propId) {
  if (_limitGift) _limitGift->RequestGiftInfo(behavior, level, propId);
}

// AsSingle gives one shared instance per port, so the service lookup in Inject is not repeated for
// each user of the port.
void BindInGameServiceAdapters(engine::Container& container) {
  container.Bind<InGameAdsAdapter>().As<IInGameAds>().AsSingle();
  container.Bind<InGameCashAdapter>().As<IInGameCash>().AsSingle();
  container.Bind<InGameReportsAdapter>().As<IInGameReports>().AsSingle();
}

}  // namespace tessary
