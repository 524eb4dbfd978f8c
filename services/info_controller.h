#pragma once
// The record of the level in play: play time, coins gained and spent, prop use and the
// moments letters were touched. At every GameEndSignal it hands the level to
// AnalysisController.T09 and returns to idle. A level left without a win keeps counting
// into the next one until a win (InGame stays true).
//
// The payload operations stand for records that never leave the program: they are kept for
// their callers and do nothing.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/board_services.h"
#include "data/profile_services.h"
#include "engine/core/math.h"
#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"

namespace engine {
class Container;
}  // namespace engine

namespace tessary {

class AnalysisController;
class LevelDataController;
struct GameEndSignal;

class InfoController final : public IPlayInfo,
                             public IBoardPlayLog,
                             public engine::IInitializable,
                             public engine::ITickable,
                             public engine::IDisposable {
 public:
  void Inject(engine::Container& container);
  // Subscribes the level start, end and prop signals; Dispose ends them.
  void Initialize() override;
  // Adds the frame's game seconds to the play time while a level runs.
  void Tick() override;
  void Dispose() override;

  bool InGame() const { return _inGame; }
  float ActiveDuration() const { return _activeDuration; }

  // Every coin gain and spend; counted (cut to 32 bits) only while a level runs.
  void AddCoin(int64_t num) override;
  void UseCoin(int64_t num) override;

  // The UTC moment (100 ns ticks) a board node was pressed or joined the selection.
  void AddTick(int32_t id) override;
  void RemoveTick(int32_t id) override;
  // For each consecutive pair of ids that both have a stamp: the gap in ticks / 1000.
  std::vector<int32_t> GetIntervals(const std::vector<int32_t>& ids) const;

  void GameStartLog() override {}
  void GameEndLog(bool) override {}
  void GameLightningEventLog(int32_t, const std::vector<std::string>&) override {}
  void GameShuffleEventLog(int32_t, const std::string&) override {}
  void GameCoinEventLog(int32_t, const std::string&) override {}
  void GamePropEventLog(const std::string&, const std::string&, int32_t) {}
  void IAPEventLog(const std::string&) {}
  void ShowInterstitialEventLog(const std::string&) {}
  void ShowRewardEventLog(const std::string&) {}
  void OpenShopEventLog() {}
  void PopShopEventLog() {}
  void CloseShopEventLog(int32_t, bool) {}
  void GameParrotEventLog(int32_t, const std::string&) override {}
  void GameGetStartEventLog(int32_t, const std::string&) override {}
  void MatchWordLog(const std::vector<int32_t>&, const std::vector<engine::Vec2Int>&, int32_t, bool,
                    const std::string&) override {}
  void MatchBonusWordLog(const std::vector<int32_t>&, const std::vector<engine::Vec2Int>&, int32_t,
                         const std::string&) override {}

 private:
  void OnGameEnd(const GameEndSignal& signal);

  engine::SignalBus* _bus = nullptr;
  AnalysisController* _analysis = nullptr;
  LevelDataController* _level = nullptr;
  std::vector<engine::ScopedSignalToken> _tokens;

  bool _inGame = false;
  float _activeDuration = 0;
  bool _useProp = false;
  int32_t _coinConsume = 0;
  int32_t _coinReward = 0;
  std::unordered_map<int32_t, int64_t> _intervals;
};

}  // namespace tessary
