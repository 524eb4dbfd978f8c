#pragma once
// Play before the screens exist: while no home screen class ("Main") is registered, this
// stand-in starts the current common level once the game scene is up, and the next one 1 s
// after each win (each start is logged). FirstLevelSteps counts the first-level tutorial's
// steps in place of the tutorial service, so level 1 ends its tutorial.
#include <cstdint>
#include <string>

#include "board/board_services.h"
#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"

namespace engine {
class Container;
}

namespace tessary {

class FirstLevelSteps : public IBoardTutorial {
 public:
  int32_t GameTutorialNo() const override { return _step; }
  bool HasPropTutorial(GameType, int32_t) const override { return false; }
  bool HasTutorial(int32_t, GameType) const override { return false; }
  void ShowGainBoundsTutorial() override {}
  void ShowGame1Tutorial(engine::Vec2, const std::string&) override { _step = 1; }
  void ShowGame2Tutorial(engine::Vec2) override { _step = 2; }
  void ShowGame3Tutorial(engine::Vec2, const std::string&) override { _step = 3; }
  void ShowGame4Tutorial(engine::Vec2) override { _step = 4; }

 private:
  int32_t _step = 0;
};

class LevelStarter : public engine::IInitializable, public engine::ITickable, public engine::IDisposable {
 public:
  static constexpr double kNextLevelDelay = 1.0;

  void Inject(engine::Container& container);
  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  // True when the stand-ins belong in this container (no home screen class is registered).
  static bool Needed(engine::Container& container);
  // Binds the starter and the tutorial step counter.
  static void Bind(engine::Container& container);

 private:
  void Start();

  engine::SignalBus* _signalBus = nullptr;
  engine::SignalToken _endToken;
  double _startAt = 0;  // unscaled time of the next start; < 0 for none
};

}  // namespace tessary
