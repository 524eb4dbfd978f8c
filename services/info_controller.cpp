/*
 * Gathers what happens during a level and reports it once, when the level ends. Signals open and
 * close the level, ticks and coin calls add to the totals in between, and the end signal sends
 * them to the analysis service before clearing them. Touch stamps are kept apart from the totals
 * and are read back as gaps.
 */
#include "services/info_controller.h"

#include <cmath>

#include "data/level_data_controller.h"
#include "data/signals.h"
#include "engine/core/frame_clock.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"
#include "services/analysis_controller.h"

namespace tessary {

void InfoController::Inject(engine::Container& container) {
  _bus = container.Resolve<engine::SignalBus>();
  _analysis = container.Resolve<AnalysisController>();
  _level = container.Resolve<LevelDataController>();
}

void InfoController::Initialize() {
  if (!_bus) return;
  _tokens.push_back(_bus->SubscribeScoped<GameStartSignal>([this](const GameStartSignal&) {
    // Only the stamps are cleared here. Time, coins and prop use are zeroed in OnGameEnd alone, so
    // a start without an end before it carries them on.
    _inGame = true;
    _intervals.clear();
    _intervals.reserve(16);
  }));
  _tokens.push_back(_bus->SubscribeScoped<GameEndSignal>([this](const GameEndSignal& s) { OnGameEnd(s); }));
  _tokens.push_back(_bus->SubscribeScoped<GamePropSignal>([this](const GamePropSignal&) {
    if (_inGame) _useProp = true;
  }));
}

// The tokens are scoped, so clearing the list ends the subscriptions.
void InfoController::Dispose() { _tokens.clear(); }

void InfoController::Tick() {
  if (_inGame) _activeDuration += engine::Time().DeltaTime();
}

// The sum is made in unsigned arithmetic so that overflow wraps instead of being undefined. Only
// the low 32 bits of num count: 4294967301 adds 5.
void InfoController::AddCoin(int64_t num) {
  if (_inGame)
    _coinReward = static_cast<int32_t>(static_cast<uint32_t>(_coinReward) + static_cast<uint32_t>(num));
}

void InfoController::UseCoin(int64_t num) {
  if (_inGame)
    _coinConsume = static_cast<int32_t>(static_cast<uint32_t>(_coinConsume) + static_cast<uint32_t>(num));
}

// One millisecond is 10000 ticks. A second stamp for the same id replaces the first.
void InfoController::AddTick(int32_t id) { _intervals[id] = engine::Wall().NowUnixMillis() * 10000; }

void InfoController::RemoveTick(int32_t id) { _intervals.erase(id); }

std::vector<int32_t> InfoController::GetIntervals(const std::vector<int32_t>& ids) const {
  std::vector<int32_t> gaps;
  for (size_t i = 0; i + 1 < ids.size(); ++i) {
    const auto a = _intervals.find(ids[i]);
    const auto b = _intervals.find(ids[i + 1]);
    // A missing stamp drops both pairs it belongs to, so the result can be shorter than ids
    // suggests. Stamps 250 ms apart are 2500000 ticks and give 2500.
    if (a == _intervals.end() || b == _intervals.end()) continue;
    gaps.push_back(static_cast<int32_t>((b->second - a->second) / 1000));
  }
  return gaps;
}

void InfoController::OnGameEnd(const GameEndSignal& signal) {
  // The report must come before the reset below, which runs even without an analysis service. Part
  // seconds are cut off: 59.9 is sent as 59.
  if (_analysis) {
    const bool firstEntry = _level && _level->IsFirstEntry();
    _analysis->T09(static_cast<int64_t>(std::trunc(_activeDuration)), _coinReward, _coinConsume,
                   signal.Success ? 1 : 0, 0, firstEntry, _useProp);
  }
  _inGame = false;
  _activeDuration = 0;
  _useProp = false;
  _coinConsume = 0;
  _coinReward = 0;
  _intervals.clear();
}

}  // namespace tessary
