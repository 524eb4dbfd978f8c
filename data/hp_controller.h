#pragma once
// Lives: starting a level costs one; one comes back every RECOVERY_CD seconds while there
// are fewer than MAX_HP. Bought lives may take the count above MAX_HP ("full" is MAX_HP or
// more). Also opens the "Revive" screen for the screens when no life is left, and starts
// the level the level chooser asked for once a life was bought.
//
// The recovery clock lives in HPEntity::RecoveryTicks: the UTC second at which the next life
// is due, 0 when none is pending. It starts when the count drops below full, moves on by
// RECOVERY_CD per life regained, and is cleared whenever the count reaches full. The loop
// checks it once per second of game time while lives are below full; it runs from
// Initialize and starts again whenever a spent life takes the count below full. At launch
// the lives earned while the app was closed are added at once (up to full).
//
// A singleton of the game scene (bound with its lifecycle interfaces). It reads from the
// container (Inject): the signal bus, the HPEntity document (bound only into this class) and
// its collection; and last the ports IGameRunState and IPlayInfo (profile_services.h), each
// logged once when not bound.
#include <cstdint>
#include <functional>
#include <string>

#include "data/hp_entity.h"
#include "engine/di/lifecycle.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/routine/routine_host.h"
#include "engine/store/collection.h"

namespace engine {
class Container;
class SignalBus;
}  // namespace engine

namespace tessary {

class IGameRunState;
class IPlayInfo;

class HPController : public engine::IInitializable, public engine::ITickable, public engine::IDisposable {
 public:
  static constexpr int32_t MAX_HP = 10;
  static constexpr int32_t REVIVE_AD_HP = 5;    // lives for the revive dialog's rewarded ad
  static constexpr int64_t RECOVERY_CD = 1800;  // seconds from one regained life to the next

  HPController() = default;
  void Inject(engine::Container& container);

  const HPEntity& HpEntity() const { return _hpEntity; }
  bool IsMax() const { return _hpEntity.Num >= MAX_HP; }
  // Seconds until the next life is due; 0 when it is due or none is pending (never negative).
  int64_t RecoveryDuration() const;
  // Whether the recovery loop is running.
  bool IsRecovering() const { return _host.IsRunning(_recovery); }

  // Adds the lives earned while the app was closed, then starts the recovery loop.
  void Initialize() override;
  void Tick() override {}
  // Stops the recovery loop.
  void Dispose() override;

  // Adds the lives that are due, if any (at most up to full).
  void RecoveryHP();
  // Spends a life for a level start; false, with nothing changed, when there is none.
  bool UseHP();
  // Adds lives (no upper limit); a negative num is refused (logged).
  void AddHP(int32_t num);

  // Open the revive screen with ReviveData {preUI, completeAction}.
  void ShowUIRevive(const std::string& preUI, std::function<void()> completeAction);
  // Remembers the chosen level; the completion closes "Main" and "Level" and starts it.
  void ShowUIReviveFromUILevel(int32_t level);
  void ShowUILevelFromNextLevel(std::function<void()> action);
  // The revive dialog's completion for a level chosen in the level chooser.
  void StartGameFromUILevel();

 private:
  engine::Routine DoHPRecovery();
  void StartRecoveryLoop();
  void Save();

  IGameRunState* _gameRunState = nullptr;
  IPlayInfo* _playInfo = nullptr;
  engine::SignalBus* _signalBus = nullptr;
  HPEntity _hpEntity = HPEntity::CreateDefault();
  engine::store::Collection<HPEntity> _hpCollection;
  int32_t _level = 0;  // the level chosen in the level chooser

  engine::RoutineHost _host;
  engine::RoutineHandle _recovery;
};

}  // namespace tessary
