/*
 * Keeps the player's lives and the time the next one is due, in a private copy of the stored
 * entity. Spending and adding both change that copy, save it and only then fire an HPSignal, so
 * listeners find the new count in place. Regained lives go through the same adding path, driven by
 * a catch-up at start and then by a once-a-second routine. Inject has to run before Initialize,
 * which works on the loaded entity.
 */
#include "data/hp_controller.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "data/profile_services.h"
#include "data/revive_data.h"
#include "data/signals.h"
#include "data/time_helper.h"
#include "data/write_through.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/frame_waits.h"

namespace tessary {

namespace {

constexpr const char* kLog = "HPController";

// Whole UTC seconds, the unit in which RecoveryTicks is stored despite its name.
int64_t Now() { return TimeHelper::GetTimeStamp(true); }

}  // namespace

void HPController::Inject(engine::Container& container) {
  _signalBus = container.Resolve<engine::SignalBus>();
  if (HPEntity* bound = container.Resolve<HPEntity>()) {
    // This is a copy, so later changes reach others through HpEntity(), the store or the signals,
    // not through the bound object.
    _hpEntity = *bound;
  } else {
    engine::LogError("no HPEntity is bound; lives start from their defaults", kLog);
  }
  if (auto* collection = container.Resolve<engine::store::Collection<HPEntity>>()) {
    _hpCollection = *collection;
  } else {
    engine::LogError("no collection HPEntity is bound; lives are not saved", kLog);
  }
  // The ports last: a service made on the way may already read the lives.
  _gameRunState = engine::ResolvePort<IGameRunState>(container, kLog, "no level is taken as in play");
  _playInfo = engine::ResolvePort<IPlayInfo>(container, kLog, "an abandoned level is not in the play record");
}

int64_t HPController::RecoveryDuration() const {
  if (_hpEntity.RecoveryTicks <= 0) return 0;
  // A due time can already be past until the next loop pass takes it; the clamp shows 0 for that
  // gap.
  return std::max<int64_t>(_hpEntity.RecoveryTicks - Now(), 0);
}

// The order matters. RecoveryHP ignores a due time of 0, so a missing clock is repaired first, and
// the catch-up comes before the loop so that no loop starts when it already fills the lives.
void HPController::Initialize() {
  engine::Log("HPController -> Initialize");
  // Lives below full with no clock would never come back (an older or damaged save).
  if (_hpEntity.Num < MAX_HP && _hpEntity.RecoveryTicks <= 0) {
    engine::LogWarning("lives below full without a recovery time; the clock starts now", kLog);
    _hpEntity.RecoveryTicks = Now() + RECOVERY_CD;
    Save();
  }
  RecoveryHP();
  StartRecoveryLoop();
}

void HPController::Dispose() { _host.StopAllRoutines(); }

// Every life whose time has come is added, so the next due time stays on the clock's own
// 1800-second steps however long the app was closed.
void HPController::RecoveryHP() {
  const int64_t due = _hpEntity.RecoveryTicks;
  const int64_t now = Now();
  if (due <= 0 || due > now) return;
  const int32_t room = MAX_HP - _hpEntity.Num;
  if (room <= 0) {
    _hpEntity.RecoveryTicks = 0;
    Save();
    return;
  }
  // The 1 is the life due at the due time itself. At 3601 seconds past due, 3601 / 1800 + 1 = 3
  // lives, and the next due time becomes due + 5400, 1799 seconds from now.
  const int64_t earned = (now - due) / RECOVERY_CD + 1;
  const int32_t add = static_cast<int32_t>(std::min<int64_t>(earned, room));
  _hpEntity.RecoveryTicks = due + add * RECOVERY_CD;
  // Comes after the new due time is set, because AddHP clears the clock when the lives reach full
  // and saves both values together.
  AddHP(add);
}

engine::Routine HPController::DoHPRecovery() {
  while (_hpEntity.Num < MAX_HP) {
    RecoveryHP();
    // The wait follows the check, so the routine lives up to a second after the last life. A life
    // spent in that second keeps the same routine going.
    co_await engine::WaitSeconds(1.0f);
  }
}

void HPController::StartRecoveryLoop() {
  if (_hpEntity.Num >= MAX_HP || _host.IsRunning(_recovery)) return;
  _recovery = _host.StartRoutine(DoHPRecovery());
}

bool HPController::UseHP() {
  if (_hpEntity.Num <= 0) return false;
  const int32_t previous = _hpEntity.Num;
  _hpEntity.Num = previous - 1;
  // A clock already running below full keeps its due time, so spending again does not push the
  // next life back. Going from 12 to 11 starts none, as 11 still counts as full.
  if (_hpEntity.Num < MAX_HP && (previous >= MAX_HP || _hpEntity.RecoveryTicks <= 0)) {
    _hpEntity.RecoveryTicks = Now() + RECOVERY_CD;
  }
  Save();
  StartRecoveryLoop();
  if (_signalBus) {
    HPSignal signal;
    signal.Type = SignalType::Use;
    signal.num = 1;
    _signalBus->Fire(signal);
  }
  return true;
}

void HPController::AddHP(int32_t num) {
  if (num < 0) {
    engine::LogWarning("AddHP of " + std::to_string(num) + " lives refused", kLog);
    return;
  }
  // Summed in 64 bits and then capped, since a 32-bit sum could overflow.
  _hpEntity.Num = static_cast<int32_t>(
      std::min<int64_t>(static_cast<int64_t>(_hpEntity.Num) + num, std::numeric_limits<int32_t>::max()));
  if (_hpEntity.Num >= MAX_HP) _hpEntity.RecoveryTicks = 0;
  Save();
  if (_signalBus) {
    HPSignal signal;
    signal.Type = SignalType::Refresh;
    // Carries the requested amount, even if the cap above let fewer lives in.
    signal.num = num;
    _signalBus->Fire(signal);
  }
}

void HPController::ShowUIRevive(const std::string& preUI, std::function<void()> completeAction) {
  if (!_signalBus) return;
  _signalBus->Fire(
      UISignal("Revive", EState::EShow, std::make_shared<ReviveData>(preUI, std::move(completeAction))));
}

void HPController::ShowUIReviveFromUILevel(int32_t level) {
  _level = level;
  // The level is read from _level when the completion runs, so a later call replaces it. The
  // callback holds this, so the controller must outlive it.
  ShowUIRevive("Level", [this] { StartGameFromUILevel(); });
}

void HPController::ShowUILevelFromNextLevel(std::function<void()> action) {
  ShowUIRevive("", std::move(action));
}

void HPController::StartGameFromUILevel() {
  if (!_signalBus) return;
  _signalBus->Fire(UISignal("Main", EState::EClose));
  _signalBus->Fire(UISignal("Level", EState::EClose));
  // The abandoned level is recorded as not won before the start signal goes out, so its entry
  // precedes the new level's start.
  if (_gameRunState && _gameRunState->IsGameStart() && _playInfo) _playInfo->GameEndLog(false);
  _signalBus->Fire(GameStartSignal(_level, GameType::Common, true));
  _signalBus->Fire(UIPanelSwitchWindowSignal(false));
}

void HPController::Save() { WriteThrough(_hpCollection, _hpEntity, kLog); }

}  // namespace tessary
