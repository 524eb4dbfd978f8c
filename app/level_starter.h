#pragma once
// Play before the screens exist: while no home screen class ("Main") is registered, this
// stand-in starts the current common level once the game scene is up (logged); the result
// panel's next-level button starts the levels after it. It also stands in for the tutorial overlay's tap on
// the bonus-word step, which locked the board: the board is unlocked again (logged).
#include <cstdint>
#include <string>

#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"

namespace engine {
class Container;
}

namespace tessary {

class LevelStarter : public engine::IInitializable, public engine::ITickable, public engine::IDisposable {
 public:
  void Inject(engine::Container& container);
  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  // True when the stand-ins belong in this container (no home screen class is registered).
  static bool Needed(engine::Container& container);
  // Binds the starter.
  static void Bind(engine::Container& container);

 private:
  void Start();

  engine::SignalBus* _signalBus = nullptr;
  engine::SignalToken _tutorialToken;
  double _startAt = 0;  // unscaled time of the next start; < 0 for none
};

}  // namespace tessary
