/*
 * Runs a level from start signal to win, rebuild or exit. Touch handlers ask the stage for
 * commands and queue them; Tick drains the queue, and Execute plays sounds, fires signals and
 * starts the routines that animate the result. An answer's flight ends in CheckSuccessAndFlush,
 * which leads to a win or a rebuild. _lock shuts out touches and props while the board must not
 * change, and _isGameStart and _successDone keep a start or a win from running twice. Inject has
 * to come before Initialize, whose subscriptions Dispose takes back.
 */
#include "board/game_manager.h"

#include <map>
#include <memory>

#include "board/audio_controller.h"
#include "board/background_controller.h"
#include "board/board_services.h"
#include "board/camera_controller.h"
#include "board/character_controller.h"
#include "board/flutter_controller.h"
#include "board/stage_controller.h"
#include "board/touch_controller.h"
#include "data/daily_data_controller.h"
#include "data/global_data_controller.h"
#include "data/level_data_controller.h"
#include "data/signals.h"
#include "data/time_helper.h"
#include "data/ui_game_data.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/input/input.h"
#include "engine/routine/frame_waits.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace tessary {

namespace {

constexpr const char* kUser = "GameManager";
// The paths are used as written, so their spelling has to stay in step with the asset names.
constexpr const char* kAudioTrue = "Assets/AssetBundle/Audio/selecttrue.ogg";
constexpr const char* kAudioFalse = "Assets/AssetBundle/Audio/selectfasle.ogg";
constexpr const char* kAudioNewBonus = "Assets/AssetBundle/Audio/selectNewBounds.ogg";
constexpr const char* kAudioBonus = "Assets/AssetBundle/Audio/selectBonus.ogg";
constexpr const char* kAudioFlush = "Assets/AssetBundle/Audio/stageflush.ogg";

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// A later call does nothing. Services from TryResolve can be null and many uses check for that,
// but the stage and level data controllers are used unchecked and have to be bound. ResolvePort
// gives a reference, so the port pointers need no check once this has run.
void GameManager::Inject(engine::Container& container) {
  if (_injected) return;
  _injected = true;
  _signalBus = container.TryResolve<engine::SignalBus>();
  _input = container.TryResolve<engine::Input>();
  _stageController = container.TryResolve<StageController>();
  _cameraController = container.TryResolve<CameraController>();
  _backgroundController = container.TryResolve<BackgroundController>();
  _globalDataController = container.TryResolve<GlobalDataController>();
  _levelDataController = container.TryResolve<LevelDataController>();
  _flutterController = container.TryResolve<FlutterController>();
  _audioController = container.TryResolve<AudioController>();
  _characterController = container.TryResolve<CharacterController>();
  _dailyDataController = container.TryResolve<DailyDataController>();
  _touchController = container.TryResolve<TouchController>();
  _analysisController = &ResolvePort<ISessionTrace>(container, kUser);
  _infoController = &ResolvePort<IBoardPlayLog>(container, kUser);
  _tutorialController = &ResolvePort<IBoardTutorial>(container, kUser);
  _limitGiftController = &ResolvePort<ILimitGiftOffers>(container, kUser);
  _adController = &ResolvePort<IBoardAds>(container, kUser);
  _qoController = &ResolvePort<ICashCard>(container, kUser);
  _topBar = &ResolvePort<ITopBarTouch>(container, kUser);
}

// Hooks up the signal, touch and app listeners before it fires the loading screen and preloads, so
// a signal sent in answer to either already finds its handler.
void GameManager::Initialize() {
  engine::Time().SetTargetFrameRate(60);
  _tweens = &GetNode().GetWorld().TweenSystem();
  _tweens->SetCapacity(kTweenCapacity, kTweenCapacity);
  _commands.clear();
  if (_signalBus) {
    _tokens.push_back(_signalBus->Subscribe<GameStartSignal>([this](GameStartSignal& s) { OnStartGameHandler(s); }));
    _tokens.push_back(_signalBus->Subscribe<GameEndSignal>([this](GameEndSignal& s) { OnEndGameHandler(s); }));
    _tokens.push_back(_signalBus->Subscribe<GamePropSignal>([this](GamePropSignal& s) { OnGamePropHandler(s); }));
    _tokens.push_back(_signalBus->Subscribe<UITargetSignal>([this](UITargetSignal& s) { OnGetUIPosHandler(s); }));
    _tokens.push_back(_signalBus->Subscribe<GameLockSignal>([this](GameLockSignal& s) { OnGameLockHandler(s); }));
    _tokens.push_back(
        _signalBus->Subscribe<GameReturnMainSignal>([this](GameReturnMainSignal& s) { OnReturnMainHandler(s); }));
  }
  if (_touchController) {
    // Each callback has a fixed slot, 0 to 4 for begin, move, end, find and correct. Dispose
    // removes them by the same numbers, so the two lists have to change together.
    _touchTokens[0] = _touchController->AddTouchBegin([this](const TouchData& d) { return OnTouchBeginHandler(d); });
    _touchTokens[1] = _touchController->AddTouchMove([this](const TouchData& d) { OnTouchMoveHandler(d); });
    _touchTokens[2] = _touchController->AddTouchEnd([this](const TouchData& d) { OnTouchEndHandler(d); });
    _touchTokens[3] = _touchController->AddTouchFind([this](const TouchData& d) { return OnTouchFindHandler(d); });
    _touchTokens[4] =
        _touchController->AddTouchCorrect([this](const TouchData& d) { return OnTouchCorrectHandler(d); });
  }
  if (_input) _appListener = _input->AddAppListener([this](engine::AppEvent e) { OnAppEvent(e); });
  if (_signalBus) _signalBus->Fire(UISignal("Loading", EState::EShow));
  // Touches and props are refused until StageEntrance or a GameLockSignal opens the board.
  _lock = true;
  if (_levelDataController) _levelDataController->PreloadLevelData();
}

// Plays the whole queue in one frame, in the order it was filled. _lock is not looked at here, so
// commands queued before the board was locked still run.
void GameManager::Tick() {
  while (!_commands.empty()) {
    // The command is moved out and popped first. Execute fires signals, and a handler such as
    // OnReturnMainHandler clears the queue, which would destroy a command still being read from
    // it.
    Command c = std::move(_commands.front());
    _commands.pop_front();
    Execute(c);
  }
}

// The callbacks capture this, so they have to be gone before the object is. Stopping the routines
// last ends those still waiting on the stage.
void GameManager::Dispose() {
  if (_signalBus)
    for (const engine::SignalToken& t : _tokens) _signalBus->TryUnsubscribe(t);
  _tokens.clear();
  if (_touchController) {
    _touchController->RemoveTouchBegin(_touchTokens[0]);
    _touchController->RemoveTouchMove(_touchTokens[1]);
    _touchController->RemoveTouchEnd(_touchTokens[2]);
    _touchController->RemoveTouchFind(_touchTokens[3]);
    _touchController->RemoveTouchCorrect(_touchTokens[4]);
  }
  // An id of 0 means that no app listener was added.
  if (_input && _appListener) _input->RemoveListener(_appListener);
  _appListener = 0;
  StopAllRoutines();
}

// [SECTION] commands

void GameManager::Enqueue(Command command) {
  // A Null command means there is nothing to play, so handlers can pass on the stage's answer
  // without looking at it.
  if (command.State != CommandState::Null) _commands.push_back(std::move(command));
}

// The value of correct follows the command: 1 for mark and unmark, 2 for an elimination, 3 for a
// miss or a flush, 4 for BonusWord1 and 5 for BonusWord2.
void GameManager::LetterSignal(bool touchState, const std::string& letters, int32_t correct) {
  if (_signalBus) _signalBus->Fire(UILetterChooseSignal(letters, touchState, correct));
}

void GameManager::Execute(const Command& c) {
  auto play = [this](const char* path) {
    if (_audioController) _audioController->PlayAudio(path, false, true);
  };
  // The elimination and bonus commands need both tiles and positions. If either list is empty they
  // are dropped whole, with no sound, routine or letter signal.
  const bool empty = c.Ids.empty() || c.Poss.empty();
  switch (c.State) {
    case CommandState::MarkNodes:
      _stageController->MarkNodes(c.Ids);
      if (_audioController) _audioController->PlaySelectCombo(int32_t(c.Chars.size()));
      LetterSignal(true, c.Word, 1);
      break;
    case CommandState::UnmarkNodes:
      _stageController->UnmarkNodes(c.Ids);
      if (_audioController) _audioController->PlayUnSelectedCombo(int32_t(c.Chars.size()));
      LetterSignal(true, c.Word, 1);
      break;
    case CommandState::NonElimination:
      play(kAudioFalse);
      _stageController->ResetSelect(c.Ids, c.Dir);
      LetterSignal(false, "", 3);
      break;
    case CommandState::Elimination1:
    case CommandState::Elimination3:
      if (empty) break;
      // Locked from here, not from the rebuild: the flight takes time, and no new word may start
      // on a grid that is about to be replaced. RebuildRoutine opens it again.
      if (c.Flush) _lock = true;
      play(kAudioTrue);
      // The clear, the fall and the flight start in the same frame and run side by side. The clear
      // comes first because its TutorialStep2 has to run before the flight's TutorialStep3 looks
      // at the step number.
      StartRoutine(EliminationRoutine(c.Ids));
      if (c.State == CommandState::Elimination1) {
        StartRoutine(FallRoutine(c.Ids, c.Poss, c.Word));
      } else {
        StartRoutine(FallAndCloseRoutine(c.Ids, c.Poss, c.Word, c.MoveIds));
      }
      StartRoutine(FlightRoutine(c.Ids, c.Dir, c.Success, c.Flush, c.Poss, c.Word));
      LetterSignal(false, c.Word, 2);
      break;
    case CommandState::Elimination2:
      if (empty) break;
      play(kAudioTrue);
      // This answer leaves its tiles on the board: they are unmarked and marked as selected, and
      // neither the clear nor the fall is started. With no fall to wait for, the tip check runs at
      // once.
      _stageController->UnmarkNodes(c.Ids);
      _stageController->MarkSelect(c.Ids);
      StartRoutine(FlightRoutine(c.Ids, c.Dir, c.Success, c.Flush, c.Poss, c.Word));
      _stageController->CheckAWordTip(c.Word);
      LetterSignal(false, c.Word, 2);
      if (_signalBus) _signalBus->Fire(UICluesSignal(_levelDataController->GetClues()));
      break;
    case CommandState::BonusWord1:
      if (empty) break;
      if (_globalDataController && _globalDataController->ShowGainBonusTutorial()) {
        _globalDataController->SetGainBonusTutorial();
        _tutorialController->ShowGainBoundsTutorial();
      }
      play(kAudioNewBonus);
      StartRoutine(BonusRoutine(c.Ids, c.Poss, c.Word));
      LetterSignal(false, c.Word, 4);
      break;
    case CommandState::BonusWord2:
      if (empty) break;
      play(kAudioBonus);
      // No letters fly here, so the collect signal goes out at once and without a word.
      // BonusRoutine sends it with the word, after its letters have arrived.
      _stageController->CollectBonusShake(c.Ids);
      if (_signalBus) _signalBus->Fire(UICollectBonusSignal());
      LetterSignal(false, c.Word, 5);
      break;
    default:
      break;
  }
}

// [SECTION] routines

engine::Routine GameManager::StageEntrance() {
  // The entrance runs in a fixed order: the UI is shown and locked, the bottom fades in, the tiles
  // are created and fall, and then the board opens. UILockSignal(false) here is matched by
  // UILockSignal(true) after the fall.
  auto data = std::make_shared<UIGameData>();
  data->NetTheme = _levelDataController->NetTheme();
  data->Words = _levelDataController->Words();
  data->GainWords = _levelDataController->GainWords();
  data->EGameMode = _levelDataController->GameType();
  if (_signalBus) {
    _signalBus->Fire(UISignal("Game", EState::EShow, data));
    _signalBus->Fire(UILockSignal(false));
  }
  if (_backgroundController) _backgroundController->ResizeBottom();
  if (_cameraController) _cameraController->FocusStage();
  if (_backgroundController) {
    co_await _backgroundController->BottomFade();
  } else {
    // Without a background to fade, a wait of one second takes its place.
    co_await engine::WaitSeconds(1);
  }
  // The rebuild of a resumed level can leave the grid taller than it started: frame it again.
  if (_cameraController) _cameraController->FocusStage();
  _stageController->CreateCharacterNode(_cameraController ? _cameraController->GetTop() : engine::Vec2{0, 20});
  co_await engine::WaitSeconds(0.5f);
  co_await _stageController->InitFallDownNode(1);
  TutorialStep1();
  _stageController->RefreshCorrectWords();
  const int32_t level = _globalDataController ? _globalDataController->CurrentLevel() : 0;
  // A prop tutorial or a popup that asked for the lock keeps the board shut past the entrance; a
  // GameLockSignal with Touchable set then opens it.
  if (!_tutorialController->HasPropTutorial(_levelDataController->GameType(), level) && !_isForceLock)
    _lock = false;
  if (_signalBus) {
    _signalBus->Fire(UILockSignal(true));
    _signalBus->Fire(UIStartSignal{true});
    if (!_stageController->HasNoParrotWord()) _signalBus->Fire(ParrotSignal{1});
  }
  // Touches are turned into cells by these counts, so they have to be those of the level now on
  // the board.
  if (_touchController) _touchController->SetRow_Column(_levelDataController->Row(), _levelDataController->Column());
  // A level resumed with no answer left (its last flight was cut short) is won here.
  if (_levelDataController->ReminderWords().empty()) {
    engine::Log("the level has no answer left: it is won at its entrance", kUser);
    CheckSuccessAndFlush(true, false);
  }
}

// Takes its list by value, as the other routines do: Tick destroys the command after Execute,
// while the routine is still waiting.
engine::Routine GameManager::EliminationRoutine(std::vector<int32_t> ids) {
  TutorialStep2();
  if (_characterController) _characterController->HideShadowNode(_levelDataController->ActualRows(), 0.2f);
  co_await _stageController->ClearSelect(std::move(ids));
}

// The tip check waits for the fall, so it looks at the tiles in their new places.
engine::Routine GameManager::FallRoutine(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss,
                                         std::string word) {
  co_await _stageController->MoveNode(std::move(ids), std::move(poss));
  _stageController->CheckAWordTip(word);
}

// The fall has to end before Combine closes up moveIds.
engine::Routine GameManager::FallAndCloseRoutine(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss,
                                                 std::string word, std::vector<int32_t> moveIds) {
  co_await _stageController->MoveNode(std::move(ids), std::move(poss));
  // Replaced before the next line reads it, so the shadows are hidden by the new row count and not
  // by the one the fall began with.
  _levelDataController->ReplaceActualRows();
  if (_characterController) _characterController->HideShadowNode(_levelDataController->ActualRows(), 0.1f);
  co_await _stageController->Combine(std::move(moveIds));
  _stageController->CheckAWordTip(word);
}

// The outcome is settled only after the letters have landed, so neither the win nor the rebuild
// cuts the flight short.
engine::Routine GameManager::FlightRoutine(std::vector<int32_t> ids, int32_t dir, bool success, bool flush,
                                           std::vector<engine::Vec2Int> poss, std::string word) {
  // Finding the parrot's word uses it up. It is cleared before RefreshCorrectWords runs and before
  // the flight begins.
  if (word == _levelDataController->ParrotWord()) {
    _levelDataController->SaveParrotWord("");
    if (_signalBus) _signalBus->Fire(ParrotSignal{3});
  }
  TutorialStep3();
  _stageController->RefreshCorrectWords();
  if (_signalBus) _signalBus->Fire(UICorrectWordMoveStartSignal(word));
  co_await _stageController->FlyCharacter(std::move(ids), std::move(poss), dir, word);
  if (_signalBus) _signalBus->Fire(UICorrectWordMoveEndSignal(word));
  CheckSuccessAndFlush(success, flush);
}

engine::Routine GameManager::BonusRoutine(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss,
                                          std::string word) {
  // Has to come before the next line, which moves ids away.
  _stageController->CollectBonusResetSelect(ids);
  co_await _stageController->CollectBonus(std::move(ids), std::move(poss), word);
  if (_signalBus) _signalBus->Fire(UICollectBonusSignal(word));
}

engine::Routine GameManager::RebuildRoutine() {
  // Flush and Shuffle share this routine. After a flushing elimination the lock is already set,
  // but a shuffle arrives with the board open and needs it here.
  _lock = true;
  if (_signalBus) _signalBus->Fire(UILockSignal(false));
  co_await _stageController->ExchangeNode(0.4f);
  // The rebuilt grid may be taller than the one touches were mapped to: map to the new one.
  if (_touchController && _touchController->Started())
    _touchController->SetRow_Column(_levelDataController->Row(), _levelDataController->Column());
  // These checks read the grid, so they wait until the exchange has put the tiles in their new
  // cells.
  _stageController->RefreshCorrectWords();
  _stageController->CheckFlushTip();
  if (_stageController->CheckParrotWord() && _signalBus) _signalBus->Fire(ParrotSignal{3});
  _lock = false;
  if (_signalBus) _signalBus->Fire(UILockSignal(true));
}

// [SECTION] outcome

void GameManager::CheckSuccessAndFlush(bool success, bool flush) {
  _qoController->SetPPLevelSuccess(success);
  // While the flag is set, a won level stops here, unsaved and without its end signal, and
  // PreSuccess finishes it later. A win also rules out the flush, since no answer is left to
  // rebuild for.
  if (success && !ShowLevelPaypal) {
    _levelDataController->EndSaveLevelData();
    Success();
  }
  if (!success && flush) Flush();
}

void GameManager::PreSuccess() {
  // Finishes a win that CheckSuccessAndFlush held back. It needs a running level, not yet won,
  // with no answer left; a second call fails the test on _successDone and is only logged.
  if (!_isGameStart || _successDone || !_levelDataController->ReminderWords().empty()) {
    engine::Log("PreSuccess ignored: no level waits for its win", kUser);
    return;
  }
  _levelDataController->EndSaveLevelData();
  Success();
}

// Both routes to a win end here, and the flag lets the first one through. The end is logged before
// the level number moves on and the next level's data is preloaded, and GameEndSignal goes last
// because its handler clears the stage.
void GameManager::Success() {
  if (_successDone) return;
  _successDone = true;
  _infoController->GameEndLog(true);
  if (_levelDataController->GameType() == GameType::Common) {
    if (_globalDataController) _globalDataController->CheckIncrementLevel();
    _levelDataController->PreloadLevelData();
    _levelDataController->ClearTipMap();
  }
  if (_signalBus) _signalBus->Fire(GameEndSignal(true));
}

void GameManager::Flush() {
  // A false result does not stop the flush. The elimination that asked for it has locked the
  // board, and RebuildRoutine is what unlocks it.
  if (!_stageController->FlushStage()) engine::Log("no rebuilt layout: the tiles travel back to their cells", kUser);
  if (_audioController) _audioController->PlayAudio(kAudioFlush, false, true);
  LetterSignal(false, "", 3);
  StartRoutine(RebuildRoutine());
}

// Unlike Flush, this gives up when the stage cannot shuffle: nothing has been locked yet, so the
// board simply stays as it was.
void GameManager::Shuffle() {
  if (!_stageController->ShuffleStage()) return;
  if (_audioController) _audioController->PlayAudio(kAudioFlush, false, true);
  StartRoutine(RebuildRoutine());
}

// Stops the scene's tweens when a level is cut short, sparing those under kRewardAnimId.
void GameManager::KillSceneTweens() {
  if (_tweens) _tweens->KillAllExcept({engine::TweenId(kRewardAnimId)}, false);
}

// [SECTION] signal handlers

void GameManager::OnStartGameHandler(GameStartSignal& s) {
  ShowLevelPaypal = false;
  // A forced start drops the running level first. _isGameStart has to be cleared here, or the
  // check below would turn the start away.
  if (s.Force) {
    _isGameStart = false;
    StopAllRoutines();
    KillSceneTweens();
    if (_dailyDataController) _dailyDataController->SetDailyLevelCompleted(false);
  }
  if (_isGameStart) return;
  _commands.clear();
  _successDone = false;
  _qoController->SetPPLevelSuccess(false);
  if (_isForceLock) engine::Log("a popup's board lock was still held: cleared for the new level", kUser);
  // Left set, it would make StageEntrance keep the new level locked at its end.
  _isForceLock = false;
  _isGameStart = true;
  _lock = true;
  int32_t level = s.Level;
  if (level == GameStartSignal::kCurrentLevel) {
    level = _globalDataController ? _globalDataController->CurrentLevel() : 1;
    // The number is written back into the signal, so whoever reads it after this handler sees the
    // real level and not the placeholder.
    s.Level = level;
  }
  switch (s.Type) {
    case GameType::Photo:
      _stageController->CreatePhotoDailyStage(level);
      break;
    case GameType::Clues:
      _stageController->CreateCluesDailyStage(level);
      break;
    case GameType::Daily:
      engine::Log("OnStartGameHandler startDate : " + s.StartDate, kUser);
      _stageController->CreateDailyStage(s.StartDate);
      break;
    default:
      // CreateStage takes no level number, so the level has to be entered before it is called.
      if (_globalDataController) _globalDataController->EntryLevel(level);
      _stageController->CreateStage();
      break;
  }
  // Checked after the stage call, which is what loads the content. On a refusal _isGameStart goes
  // back to false so a later start is accepted, while _lock stays set because there is no board to
  // touch.
  if (_levelDataController->Words().empty() || _levelDataController->Column() <= 0) {
    engine::LogError("the level's content did not load: the start is refused", kUser);
    _isGameStart = false;
    return;
  }
  if (s.Type != GameType::Common && _dailyDataController) _dailyDataController->SetDailyTicks();
  StartRoutine(StageEntrance());
  _infoController->GameStartLog();
  _moveCount = 0;
}

void GameManager::OnEndGameHandler(GameEndSignal& e) {
  _stageController->ClearStage(true);
  const GameType type = _levelDataController->GameType();
  if (type != GameType::Common && e.Success && _dailyDataController) _dailyDataController->SetDailyLevelCompleted(true);
  if (e.Success) {
    // For a common level this is the number after Success has run CheckIncrementLevel; the other
    // types send 0.
    const int32_t n = type == GameType::Common && _globalDataController ? _globalDataController->CurrentLevel() : 0;
    _limitGiftController->RequestGiftInfo("level_pass", n, "");
  }
  _isGameStart = false;
  if (_touchController) _touchController->Stop();
}

void GameManager::OnGamePropHandler(GamePropSignal& p) {
  if (_lock) return;
  const int32_t level = _globalDataController ? _globalDataController->CurrentLevel() : 0;
  switch (p.Type) {
    case GamePropSignal::kSpyglass: {
      // The call both gives the tip and returns its word, so it has to come before the log that
      // reports the word.
      const std::string word = _stageController->CheckFirstTip();
      _infoController->GameGetStartEventLog(p.UseCoin, word);
      _limitGiftController->RequestGiftInfo("use_prop", level, "get_start");
      break;
    }
    case GamePropSignal::kHint:
      // This case only reports the prop; nothing in it changes the board.
      _infoController->GameLightningEventLog(p.UseCoin, _stageController->LightningWords);
      _limitGiftController->RequestGiftInfo("use_prop", level, "lightning");
      break;
    case GamePropSignal::kShuffle:
      Shuffle();
      _infoController->GameShuffleEventLog(p.UseCoin, "");
      _limitGiftController->RequestGiftInfo("use_prop", level, "shuffle");
      break;
    case GamePropSignal::kParrot:
      _infoController->GameParrotEventLog(p.UseCoin, _levelDataController->ParrotWord());
      break;
    default:
      break;
  }
}

// Turns the answer slots from screen points into UI points and hands them to the letters. The
// order of a word's points is kept, since letter i flies to point i. Without a camera controller
// the points pass through unchanged.
void GameManager::OnGetUIPosHandler(UITargetSignal& t) {
  std::map<std::string, std::vector<engine::Vec3>> targets;
  for (const auto& [word, points] : t.FlyTargets) {
    std::vector<engine::Vec3>& out = targets[word];
    for (const engine::Vec3& p : points) out.push_back(_cameraController ? _cameraController->ScreenToUIPoint(p) : p);
  }
  if (_cameraController) _cameraController->SetTopPos(t.AnswerBgBottom.y);
  if (_flutterController)
    _flutterController->SetFlyTarget(std::move(targets), t.Scale,
                                     _cameraController ? _cameraController->ScreenToUIPoint(t.CollectTarget)
                                                       : t.CollectTarget);
  _adController->RequestBanner();
}

// Sets two flags: _lock is the one the handlers test, while _isForceLock remembers that the lock
// was asked for from outside, so StageEntrance does not lift it.
void GameManager::OnGameLockHandler(GameLockSignal& s) {
  _lock = !s.Touchable;
  _isForceLock = !s.Touchable;
}

void GameManager::OnReturnMainHandler(GameReturnMainSignal&) {
  // Routines and tweens are stopped before the stage is cleared, so none of them goes on with
  // tiles that are gone. Emptying the queue keeps Tick from playing the old level's commands.
  StopAllRoutines();
  KillSceneTweens();
  _commands.clear();
  if (_backgroundController) _backgroundController->HideBottom(false);
  _stageController->ClearStage(true);
  _infoController->GameEndLog(false);
  if (_dailyDataController) _dailyDataController->SetDailyLevelCompleted(false);
  // Left mid-tutorial: the top bar was made untouchable at its first step.
  const int32_t step = _tutorialController->GameTutorialNo();
  if (step >= 1 && step <= 3) _topBar->SetTouch(true);
  // Lets the next start through without Force.
  _isGameStart = false;
}

void GameManager::OnAppEvent(engine::AppEvent event) {
  switch (event) {
    case engine::AppEvent::Pause:
      OnApplicationPause(true);
      break;
    case engine::AppEvent::Resume:
      OnApplicationPause(false);
      break;
    case engine::AppEvent::FocusLost:
      OnApplicationFocus(false);
      break;
    case engine::AppEvent::FocusGained:
      OnApplicationFocus(true);
      break;
    case engine::AppEvent::Quit:
      OnApplicationQuit();
      break;
  }
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) {
    // Whole seconds since the last resume, with the fraction cut off: resumed at 100.0 and paused
    // at 163.7 gives 63. Unscaled time keeps a slowed or stopped game clock from changing the
    // count.
    _analysisController->T02(int64_t(engine::Time().UnscaledTime() - _onFocusTime));
    if (_globalDataController) _globalDataController->SetLastActiveTime();
    _limitGiftController->OnPause();
  } else {
    _onFocusTime = float(engine::Time().UnscaledTime());
    _adController->ShowInterstitial(0, nullptr);
    _limitGiftController->OnFocus();
  }
}

void GameManager::OnApplicationFocus(bool focus) {
  // Only losing focus is recorded; gaining it does nothing here.
  if (!focus && _globalDataController) _globalDataController->SetLastLeaveGameTime(TimeHelper::GetTimeStamp(true));
}

void GameManager::OnApplicationQuit() {
  if (_signalBus) _signalBus->Fire(GameQuitSignal{});
}

// [SECTION] touch callbacks

bool GameManager::PressAt(const TouchData& data) {
  // Begin, find and correct all come through here, and false tells the touch controller that no
  // tile was pressed. That is the answer when the board is locked, the phase is not 0, the cell
  // holds no tile (id -1) or the tile itself is locked.
  if (_lock || data.Phase != 0) return false;
  const int32_t id = _levelDataController->GetNodeIdByVec(data.StartPosition);
  if (id == -1 || (_characterController && _characterController->IsLock(id))) return false;
  Enqueue(_stageController->PressNode(id));
  if (_signalBus) _signalBus->Fire(ParrotSignal{0});
  return true;
}

bool GameManager::OnTouchBeginHandler(const TouchData& data) { return PressAt(data); }
bool GameManager::OnTouchFindHandler(const TouchData& data) { return PressAt(data); }
bool GameManager::OnTouchCorrectHandler(const TouchData& data) { return PressAt(data); }

void GameManager::OnTouchMoveHandler(const TouchData& data) {
  if (_lock || data.Phase != 1) return;
  std::vector<int32_t> ids =
      _stageController->CollectNode(data.StartPosition, data.EndPosition, data.RawStartPosition, data.RawEndPosition);
  // Asked first, because a full cancel replaces the other steps: with one in hand, nothing is
  // unmarked or marked singly and the path is not cached.
  Command all = _stageController->MoveAllCancel(ids);
  if (all.State != CommandState::Null) {
    Enqueue(std::move(all));
    return;
  }
  const std::vector<char> letters = _levelDataController->GetStrByNodeIds(ids);
  // Cancel is queued before select, and Tick keeps that order, so tiles that left the path are
  // unmarked before new ones are marked. Caching comes last because it moves ids away.
  Enqueue(_stageController->MoveCancel(ids, letters));
  Enqueue(_stageController->MoveSelect(ids, letters));
  _stageController->CacheSelectNode(std::move(ids));
}

void GameManager::OnTouchEndHandler(const TouchData& data) {
  if (_lock || data.Phase != 3) return;
  // Counts each accepted release, whether or not it made a word.
  CheckInGameGift();
  Enqueue(_stageController->EndNode());
}

// Asks for a gift on every third release: the first two only count, the third sends the request
// and sets the count back to 0.
void GameManager::CheckInGameGift() {
  ++_moveCount;
  if (_moveCount % 3 != 0) return;
  _moveCount = 0;
  _limitGiftController->RequestGiftInfo("in_game", _globalDataController ? _globalDataController->CurrentLevel() : 0,
                                        "");
}

// [SECTION] tutorial steps

void GameManager::TutorialStep1() {
  if (!_globalDataController || !_globalDataController->ShowGameTutorial()) return;
  // The top bar stays untouchable until TutorialStep4, or until OnReturnMainHandler if the player
  // leaves before that.
  _topBar->SetTouch(false);
  if (_characterController) _characterController->HighLightNodes(_stageController->GetNodeIdsByWord("PINK"));
  _tutorialController->ShowGame1Tutorial({0.635f, 5.08f}, "Swipe the word [b][color=#D264DC]PINK[/color][/b]");
}

void GameManager::TutorialStep2() {
  if (!_globalDataController || !_globalDataController->ShowGameTutorial()) return;
  // The step is read once, so the change made by ShowGame2Tutorial cannot also set off the second
  // test in the same call.
  const int32_t step = _tutorialController->GameTutorialNo();
  if (step == 1) _tutorialController->ShowGame2Tutorial({0, 0});
  if (step == 3) TutorialStep4();
}

// Runs as an answer's flight begins and acts only at step 2, so words found at other steps leave
// the tutorial alone.
void GameManager::TutorialStep3() {
  if (!_globalDataController || !_globalDataController->ShowGameTutorial()) return;
  if (_tutorialController->GameTutorialNo() != 2) return;
  if (_characterController) _characterController->HighLightNodes(_stageController->GetNodeIdsByWord("BLACK"));
  _tutorialController->ShowGame3Tutorial({0, 0.635f}, "Great! Now play the word [b][color=#D264DC]BLACK[/color][/b]");
}

void GameManager::TutorialStep4() {
  if (!_globalDataController || !_globalDataController->ShowGameTutorial()) return;
  if (_tutorialController->GameTutorialNo() != 3) return;
  // Recorded after both checks have read the old state, so the tutorial is closed only from step
  // 3. Then all tiles are lit again and the top bar gets its touches back.
  _globalDataController->SetFirstTutorial();
  if (_characterController) _characterController->HighLightAllNodes();
  _tutorialController->ShowGame4Tutorial({0, 0});
  _topBar->SetTouch(true);
}

}  // namespace tessary
