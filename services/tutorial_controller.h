#pragma once
// The game's guided steps. Each step fires one TutorialSignal (type, step number, message,
// message and arrow positions) for the screens' tutorial overlay; nothing is drawn here.
// The controller counts the first-level tutorial's steps (GameTutorialNo, 1 to 4, never
// cleared) and the parrot tutorial's chain 0 -> 401 -> ... -> 405 -> 0 (a step out of order
// does nothing), and saves a prop tutorial's flag when it ends, then unlocks the board.
//
// There is no word-list button or parrot widget in this build: the bonus-word step and
// parrot step 402 send their message at the origin (logged), the chain itself runs.
//
// A singleton of the game scene; Inject reads the signal bus, GlobalDataController, the
// scene's "TutorialMask" node when there is one, and the port ITutorialTrace.
#include <cstdint>
#include <string>

#include "board/board_services.h"
#include "data/level_data_services.h"
#include "engine/core/math.h"
#include "engine/di/lifecycle.h"
#include "services/service_ports.h"

namespace engine {
class Container;
class Node;
class SignalBus;
}  // namespace engine

namespace tessary {

class GlobalDataController;

class TutorialController : public IBoardTutorial,
                           public IInstTutorial,
                           public IParrotTutorialState,
                           public engine::IInitializable,
                           public engine::IDisposable {
 public:
  static constexpr const char* kMaskId = "TutorialMask";
  static constexpr const char* kShuffleTip =
      "Use [b][color=#D264DC]SHUFFLE[/color][/b] whenever you want a new perspective!";
  static constexpr const char* kHintTip =
      "Tap to use [b][color=#D264DC]HINT[/color][/b] to reveal a letter of an answer.";
  static constexpr const char* kSpyglassTip =
      "The [b][color=#D264DC]SPYGLASS[/color][/b] will get you moving if you get stuck!";
  static constexpr const char* kParrotChangeTip = "Tap here to change the clue of the word for free";
  static constexpr const char* kParrotHideTip = "Tap here to hide the clue window";
  static constexpr const char* kParrotOpenTip = "Tap here to open the clue window";

  void Inject(engine::Container& container);
  // Hides the tutorial mask.
  void Initialize() override;
  void Dispose() override {}

  int32_t GameTutorialNo() const override { return _gameTutorialNo; }
  int32_t ParrotTutorialNo() const override { return _parrotTutorialNo; }

  bool HasTutorial(int32_t level, GameType type) const override;
  bool HasPropTutorial(GameType type, int32_t level) const override;

  // [SECTION] first level (the play flow)
  void ShowGame1Tutorial(engine::Vec2 msgPos, const std::string& msg) override;
  void ShowGame2Tutorial(engine::Vec2 msgPos) override;
  void ShowGame3Tutorial(engine::Vec2 msgPos, const std::string& msg) override;
  void ShowGame4Tutorial(engine::Vec2 msgPos) override;

  // [SECTION] props: Step1 shows, Step2 ends (the overlay, isGotit passed on as IsGotIt)
  void ResetTutorialStep1(engine::Vec2 tipPosition, engine::Vec2 buttonPosition);
  void ResetTutorialStep2(bool isGotit);
  void TipTutorialStep1(engine::Vec2 tipPosition, engine::Vec2 buttonPosition);
  void TipTutorialStep2(bool isClickGotit);
  void SearchTutorialStep1(engine::Vec2 tipPosition, engine::Vec2 buttonPosition);
  void SearchTutorialStep2(bool isGotit);

  // [SECTION] parrot chain
  void ParrotTutorialStep1(engine::Vec2 tipPosition, engine::Vec2 buttonPosition);
  void ParrotTutorialStep2();
  // Remembers both positions for step 4 even when out of order.
  void ParrotTutorialStep3(engine::Vec2 tipPosition, engine::Vec2 buttonPosition);
  void ParrotTutorialStep4();
  void ParrotTutorialStep5();

  // [SECTION] others
  void DailyTutorial1(engine::Vec2 pos);
  void DailyTutorial2();
  // Locks the board first.
  void ShowGainBoundsTutorial() override;
  void ShowInstADTutorial() override;

  // The two senders of Prop steps, with an arrow and without.
  void ShowPropTutorial1(const std::string& message, engine::Vec2 msgPosition, engine::Vec2 buttonPosition,
                         int32_t tutorialNo);
  void ShowParrotTutorial(const std::string& message, engine::Vec2 msgPosition, int32_t tutorialNo);

 private:
  void ShowGame(int32_t no, engine::Vec2 msgPos, const std::string& msg);
  // A prop tutorial's end: the got-it step, the flag saved, the board unlocked.
  void EndProp(int32_t tutorialNo, bool isGotit, int32_t propId);

  engine::SignalBus* _signalBus = nullptr;
  GlobalDataController* _globalDataController = nullptr;
  engine::Node* _mask = nullptr;
  ITutorialTrace* _trace = nullptr;
  int32_t _gameTutorialNo = 0;
  int32_t _parrotTutorialNo = 0;
  engine::Vec2 _tipPos;
  engine::Vec2 _arrowPos;
};

}  // namespace tessary
