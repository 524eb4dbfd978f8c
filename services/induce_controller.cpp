/*
 * Keeps the settings of the incentive placements as shared records and hands the exchange offer on
 * to the ad service. Initialisation builds the records and each level start builds them again,
 * until Dispose ends the subscription. The port holds the controller rather than a record, so it
 * answers with whichever record is current.
 */
#include "services/induce_controller.h"

#include "data/global_data_controller.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"

namespace tessary {

namespace {

constexpr const char* kLog = "InduceController";

// Fields not set here, such as current, keep CloudData's own defaults.
std::shared_ptr<CloudData> Record(int32_t open, int32_t amount, int32_t cdSeconds, int32_t exchangeSeconds) {
  auto data = std::make_shared<CloudData>();
  data->open = open;
  data->amount = amount;
  data->cdSeconds = cdSeconds;
  data->exchangeSeconds = exchangeSeconds;
  return data;
}

}  // namespace

void InduceController::Inject(engine::Container& container) {
  _globalDataController = container.Resolve<GlobalDataController>();
  _signalBus = container.Resolve<engine::SignalBus>();
}

void InduceController::Initialize() {
  if (_signalBus) {
    _gameStart = _signalBus->Subscribe<GameStartSignal>([this] { RequestPopCoinCloudDataAsync(); });
  }
  // Built outside the bus check, so the records exist even when there is no signal bus.
  RequestPopCoinCloudDataAsync();
}

void InduceController::Dispose() {
  if (_signalBus && _gameStart) _signalBus->TryUnsubscribe(_gameStart);
  // Clearing the token makes a second Dispose do nothing. The records stay readable.
  _gameStart = {};
}

bool InduceController::IsCanShowPopGift() const {
  if (!_globalDataController) {
    engine::LogWarning("no profile; the pop gift is not offered", kLog);
    return false;
  }
  return _globalDataController->UnlockMaxLevel() > 2;
}

int32_t InduceController::GetPopGiftAmount(const CloudData& data) {
  if (data.current == "coinsReward") return data.amount == 0 ? 25 : data.amount;
  if (data.current == "shuffle" || data.current == "get_start" || data.current == "lightning") {
    return data.amount == 0 ? 1 : data.amount;
  }
  return data.amount;
}

// Runs to its end before returning, despite the name. Changes written into the previous records
// are not carried over.
void InduceController::RequestPopCoinCloudDataAsync() {
  _popGiftData = Record(0, 0, 180, 0);
  _gameCoin = Record(1, 50, 0, 0);
  _levelPass = Record(1, 50, 120, 0);
  _shopClose = Record(1, 50, 0, 0);
  _instAD = Record(1, 0, 1800, 480);
  _homeCoin = Record(1, 50, 0, 0);
  CD_PopGift = _popGiftData->cdSeconds;
}

void InducePlacements::Inject(engine::Container& container) { _induce = container.Resolve<InduceController>(); }

CloudData InducePlacements::InstAD() const {
  // The local shared pointer keeps the record alive while it is copied. It is null without a
  // controller or before the records are built.
  const std::shared_ptr<CloudData> record = _induce ? _induce->InstAD() : nullptr;
  return record ? *record : DefaultInstAD();
}

}  // namespace tessary
