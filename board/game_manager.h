#pragma once
// The play flow of the game scene: a behaviour on the installer's object ("Game"), bound as
// a singleton with its interfaces. It opens the loading screen at start-up, starts a level on
// GameStartSignal and lets its tiles drop in, turns touches into commands through the board
// rules, runs the queued commands once per frame, rebuilds a stuck board, answers the props,
// runs the first-level tutorial, decides the win (the only sender of GameEndSignal) and
// handles the way back to the main screen and the app going to the background.
//
// [SECTION] Routine host
// GameManager is the routine host of the board's animations and of the services' and
// screens' timed routines (StartRoutine, StopRoutine). A forced level start and the return to
// the main screen stop every routine it hosts, theirs included.
//
// [SECTION] Locks
// Board input and props are refused while the board is locked. It locks at Initialize, at an
// accepted start, for a found answer that needs a rebuild, for the rebuild itself and on
// GameLockSignal{false}; it unlocks at the end of the stage entrance (unless a prop tutorial
// is due or a popup holds the board), at the end of a rebuild and on GameLockSignal{true}.
// Commands already queued, running routines and flights are not stopped by the lock.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "board/command.h"
#include "data/profile_services.h"
#include "engine/core/math.h"
#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"
#include "engine/input/input_events.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_host.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Container;
class Input;
class TweenManager;
}  // namespace engine

namespace tessary {

class AudioController;
class BackgroundController;
class CameraController;
class CharacterController;
class DailyDataController;
class FlutterController;
class GlobalDataController;
class IBoardAds;
class IBoardPlayLog;
class IBoardTutorial;
class ICashCard;
class ILimitGiftOffers;
class ISessionTrace;
class ITopBarTouch;
class LevelDataController;
class StageController;
class TouchController;

struct GameEndSignal;
struct GameLockSignal;
struct GamePropSignal;
struct GameReturnMainSignal;
struct GameStartSignal;
struct TouchData;
struct UITargetSignal;

class GameManager : public engine::Behaviour,
                    public engine::RoutineHost,
                    public IGameRunState,
                    public engine::IInitializable,
                    public engine::ITickable,
                    public engine::IDisposable {
 public:
  // GameStartSignal.Level asking for the profile's current level.
  static constexpr int32_t kCurrentLevel = INT32_MIN;
  // Room the command queue starts with.
  static constexpr int kCommandCapacity = 16;
  // Tween capacity set at start-up.
  static constexpr int kTweenCapacity = 512;
  // The coin and cash flights' tween id, kept alive when every other scene tween is killed.
  static constexpr const char* kRewardAnimId = "RewardAnim";

  GameManager();
  ~GameManager() override;

  // The routines of this host (and not the behaviour's own): the board's, the services' and
  // the screens'.
  using engine::RoutineHost::IsRunning;
  using engine::RoutineHost::StartRoutine;
  using engine::RoutineHost::StopAllRoutines;
  using engine::RoutineHost::StopRoutine;

  void Inject(engine::Container& container) override;
  // Frame rate and tween capacity, the command queue, the six signals and five touch
  // callbacks, the loading screen, the lock, the preload of the current level.
  void Initialize() override;
  // Runs every queued command, oldest first.
  void Tick() override;
  // Undoes every subscription and touch registration of Initialize.
  void Dispose() override;

  // A level is in play: from an accepted start until it is won or left.
  bool IsGameStart() const override { return _isGameStart; }
  // A cash-card tile has vanished and its offer is open: a win reached meanwhile waits for
  // PreSuccess. Cleared at every level start and by the offer screen when it closes.
  bool ShowLevelPaypal = false;
  // Finishes a win held back for the cash card: saves the level's end state and wins. Does
  // nothing unless a level is in play with no answer left, and only once per level.
  void PreSuccess();

  // Application events (the app's pause, focus and quit).
  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focus);
  void OnApplicationQuit();

  // What the play flow holds, for tests and tools.
  bool IsLocked() const { return _lock; }
  bool IsForceLocked() const { return _isForceLock; }
  size_t QueuedCommands() const { return _commands.size(); }
  int32_t MoveCount() const { return _moveCount; }

 private:
  // [SECTION] signal handlers
  void OnStartGameHandler(GameStartSignal& s);
  void OnEndGameHandler(GameEndSignal& e);
  void OnGamePropHandler(GamePropSignal& p);
  void OnGetUIPosHandler(UITargetSignal& t);
  void OnGameLockHandler(GameLockSignal& s);
  void OnReturnMainHandler(GameReturnMainSignal& s);
  void OnAppEvent(engine::AppEvent event);

  // [SECTION] touch callbacks
  bool OnTouchBeginHandler(const TouchData& data);
  void OnTouchMoveHandler(const TouchData& data);
  void OnTouchEndHandler(const TouchData& data);
  bool OnTouchFindHandler(const TouchData& data);
  bool OnTouchCorrectHandler(const TouchData& data);
  bool PressAt(const TouchData& data);
  void CheckInGameGift();

  // [SECTION] commands
  void Enqueue(Command command);
  void Execute(const Command& c);
  void LetterSignal(bool touchState, const std::string& letters, int32_t correct);

  // [SECTION] routines
  engine::Routine StageEntrance();
  engine::Routine EliminationRoutine(std::vector<int32_t> ids);
  engine::Routine FallRoutine(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss, std::string word);
  engine::Routine FallAndCloseRoutine(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss,
                                      std::string word, std::vector<int32_t> moveIds);
  engine::Routine FlightRoutine(std::vector<int32_t> ids, int32_t dir, bool success, bool flush,
                                std::vector<engine::Vec2Int> poss, std::string word);
  engine::Routine BonusRoutine(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss, std::string word);
  engine::Routine RebuildRoutine();

  // [SECTION] outcome
  void CheckSuccessAndFlush(bool success, bool flush);
  void Success();
  void Flush();
  void Shuffle();
  // Kills the scene's tweens except the coin and cash flights, without completing them.
  void KillSceneTweens();

  // [SECTION] tutorial steps
  void TutorialStep1();
  void TutorialStep2();
  void TutorialStep3();
  void TutorialStep4();

  // [SECTION] state
  bool _injected = false;
  bool _isGameStart = false;
  bool _lock = false;
  bool _isForceLock = false;
  bool _successDone = false;  // this level's win was made (Success runs once per level)
  float _onFocusTime = 0;
  std::deque<Command> _commands;
  int32_t _moveCount = 0;

  // [SECTION] services
  engine::SignalBus* _signalBus = nullptr;
  engine::Input* _input = nullptr;
  engine::TweenManager* _tweens = nullptr;
  StageController* _stageController = nullptr;
  CameraController* _cameraController = nullptr;
  BackgroundController* _backgroundController = nullptr;
  GlobalDataController* _globalDataController = nullptr;
  LevelDataController* _levelDataController = nullptr;
  FlutterController* _flutterController = nullptr;
  AudioController* _audioController = nullptr;
  CharacterController* _characterController = nullptr;
  DailyDataController* _dailyDataController = nullptr;
  TouchController* _touchController = nullptr;
  ISessionTrace* _analysisController = nullptr;
  IBoardPlayLog* _infoController = nullptr;
  IBoardTutorial* _tutorialController = nullptr;
  ILimitGiftOffers* _limitGiftController = nullptr;
  IBoardAds* _adController = nullptr;
  ICashCard* _qoController = nullptr;
  ITopBarTouch* _topBar = nullptr;

  std::vector<engine::SignalToken> _tokens;
  int _appListener = 0;
  int _touchTokens[5] = {};
};

}  // namespace tessary
