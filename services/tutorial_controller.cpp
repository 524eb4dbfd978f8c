#include "services/tutorial_controller.h"

#include "data/global_const.h"
#include "data/global_data_controller.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/di/signal_bus.h"
#include "engine/scene/node.h"

namespace tessary {

namespace {

constexpr const char* kLog = "TutorialController";

// Prop numbers of the profile's tutorial flags.
constexpr int32_t kShuffleProp = 1;
constexpr int32_t kHintProp = 2;
constexpr int32_t kSpyglassProp = 3;
constexpr int32_t kParrotProp = 4;

// One step's signal: its type and number, the message and where the message stands.
TutorialSignal StepSignal(TutorialType type, int32_t no, const std::string& message = {},
                          engine::Vec2 msgPosition = {}) {
  TutorialSignal signal;
  signal.TutorialType = type;
  signal.TutorialNo = no;
  signal.Message = message;
  signal.MsgPosition = msgPosition;
  return signal;
}

}  // namespace

void TutorialController::Inject(engine::Container& container) {
  _signalBus = container.Resolve<engine::SignalBus>();
  _globalDataController = container.Resolve<GlobalDataController>();
  _mask = container.TryResolve<engine::Node>(kMaskId);
  _trace = engine::ResolvePort<ITutorialTrace>(container, kLog, "the hint tutorial's end is not recorded");
}

void TutorialController::Initialize() {
  if (_mask) _mask->SetActive(false);
}

bool TutorialController::HasTutorial(int32_t level, GameType type) const {
  if (type != GameType::Common || !_globalDataController) return false;
  switch (level) {
    case 1:
      return _globalDataController->ShowGameTutorial();
    case 3:
      return !_globalDataController->GetPropUnlock(kShuffleProp);
    case 6:
      return !_globalDataController->GetPropUnlock(kSpyglassProp);
    case 25:
      return !_globalDataController->GetPropUnlock(kHintProp);
    default:
      return false;
  }
}

bool TutorialController::HasPropTutorial(GameType type, int32_t level) const {
  return type == GameType::Common && level > 1 && HasTutorial(level, GameType::Common);
}

void TutorialController::ShowGame(int32_t no, engine::Vec2 msgPos, const std::string& msg) {
  _gameTutorialNo = no;
  if (_signalBus) _signalBus->Fire(StepSignal(TutorialType::Game, no, msg, msgPos));
}

void TutorialController::ShowGame1Tutorial(engine::Vec2 msgPos, const std::string& msg) {
  ShowGame(1, msgPos, msg);
}
void TutorialController::ShowGame2Tutorial(engine::Vec2 msgPos) { ShowGame(2, msgPos, {}); }
void TutorialController::ShowGame3Tutorial(engine::Vec2 msgPos, const std::string& msg) {
  ShowGame(3, msgPos, msg);
}
void TutorialController::ShowGame4Tutorial(engine::Vec2 msgPos) { ShowGame(4, msgPos, {}); }

void TutorialController::ShowPropTutorial1(const std::string& message, engine::Vec2 msgPosition,
                                           engine::Vec2 buttonPosition, int32_t tutorialNo) {
  if (!_signalBus) return;
  TutorialSignal signal = StepSignal(TutorialType::Prop, tutorialNo, message, msgPosition);
  signal.ArrowPosition = {buttonPosition.x, buttonPosition.y, 0};
  _signalBus->Fire(signal);
}

void TutorialController::ShowParrotTutorial(const std::string& message, engine::Vec2 msgPosition,
                                            int32_t tutorialNo) {
  if (_signalBus) _signalBus->Fire(StepSignal(TutorialType::Prop, tutorialNo, message, msgPosition));
}

void TutorialController::EndProp(int32_t tutorialNo, bool isGotit, int32_t propId) {
  if (_signalBus) {
    TutorialSignal signal = StepSignal(TutorialType::Prop, tutorialNo);
    signal.IsGotIt = isGotit;
    _signalBus->Fire(signal);
  }
  if (_globalDataController) _globalDataController->SetUnlockProp(propId, true);
  if (_signalBus) _signalBus->Fire(GameLockSignal(true));
}

void TutorialController::ResetTutorialStep1(engine::Vec2 tipPosition, engine::Vec2 buttonPosition) {
  ShowPropTutorial1(kShuffleTip, tipPosition, buttonPosition, 101);
}
void TutorialController::ResetTutorialStep2(bool isGotit) { EndProp(102, isGotit, kShuffleProp); }

void TutorialController::TipTutorialStep1(engine::Vec2 tipPosition, engine::Vec2 buttonPosition) {
  ShowPropTutorial1(kHintTip, tipPosition, buttonPosition, 201);
}
void TutorialController::TipTutorialStep2(bool isClickGotit) {
  EndProp(202, isClickGotit, kHintProp);
  if (_trace) _trace->T0A_F();
}

void TutorialController::SearchTutorialStep1(engine::Vec2 tipPosition, engine::Vec2 buttonPosition) {
  ShowPropTutorial1(kSpyglassTip, tipPosition, buttonPosition, 301);
}
void TutorialController::SearchTutorialStep2(bool isGotit) { EndProp(302, isGotit, kSpyglassProp); }

void TutorialController::ParrotTutorialStep1(engine::Vec2 tipPosition, engine::Vec2 buttonPosition) {
  _parrotTutorialNo = 401;
  ShowPropTutorial1(std::string(GlobalConst::LanParrotTutorialTip), tipPosition, buttonPosition, 401);
}

void TutorialController::ParrotTutorialStep2() {
  if (_parrotTutorialNo != 401) return;
  _parrotTutorialNo = 402;
  engine::Log("no parrot widget: the clue tip is placed at the origin", kLog);
  ShowParrotTutorial(kParrotChangeTip, {}, 402);
}

void TutorialController::ParrotTutorialStep3(engine::Vec2 tipPosition, engine::Vec2 buttonPosition) {
  _tipPos = tipPosition;
  _arrowPos = buttonPosition;
  if (_parrotTutorialNo != 402) return;
  _parrotTutorialNo = 403;
  ShowPropTutorial1(kParrotHideTip, tipPosition, buttonPosition, 403);
}

void TutorialController::ParrotTutorialStep4() {
  if (_parrotTutorialNo != 403) return;
  _parrotTutorialNo = 404;
  ShowPropTutorial1(kParrotOpenTip, _tipPos, _arrowPos, 404);
}

void TutorialController::ParrotTutorialStep5() {
  if (_parrotTutorialNo != 404) return;
  _parrotTutorialNo = 405;
  ShowParrotTutorial({}, {}, 405);
  _parrotTutorialNo = 0;
  if (_globalDataController) _globalDataController->SetUnlockProp(kParrotProp, true);
  if (_signalBus) _signalBus->Fire(GameLockSignal(true));
}

void TutorialController::DailyTutorial1(engine::Vec2 pos) {
  if (_signalBus) _signalBus->Fire(StepSignal(TutorialType::Daily, 1, {}, pos));
}

void TutorialController::DailyTutorial2() {
  if (_signalBus) _signalBus->Fire(StepSignal(TutorialType::Daily, 2));
}

void TutorialController::ShowGainBoundsTutorial() {
  if (!_signalBus) return;
  _signalBus->Fire(GameLockSignal(false));
  engine::Log("no word-list button: the bonus-word tip is placed at the origin", kLog);
  _signalBus->Fire(StepSignal(TutorialType::GainBounds, 1));
}

void TutorialController::ShowInstADTutorial() {
  if (_signalBus) _signalBus->Fire(StepSignal(TutorialType::InstAD, 1));
}

}  // namespace tessary
