#pragma once
// What the board asks of the services and the UI above it. Each port is a small interface
// that the higher layer implements with its own methods and binds in the game scene's
// container (the analytics, tutorial, gift, ad and cash-reward services bind theirs; the
// game UI installer binds IScreenState and ITopBarTouch).
//
// [SECTION] Rules
//  - A board class resolves each port it uses once, in Inject, through ResolvePort (which
//    asks engine::ResolvePort). An unbound port writes one warning naming it and its safe
//    answer, and the class then
//    talks to the port's stand-in (Port::Unbound()), which gives the answer documented
//    beside the port.
//  - The stand-ins hold no state, so every board class may share them.
//
// [SECTION] Example
//   void StageController::Inject(engine::Container& c) {
//     _infoController = &ResolvePort<IBoardPlayLog>(c, "StageController");
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_type.h"
#include "data/level_data_services.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/di/container.h"
#include "engine/di/port.h"

namespace tessary {

struct GiftInfo;

// [SECTION] Play log (the play-information service)
// The level's analytics payloads and the swipe time stamps.
// Unbound: nothing is logged or stamped.
class IBoardPlayLog {
 public:
  virtual ~IBoardPlayLog() = default;
  static constexpr std::string_view kUnbound = "nothing is logged";
  static IBoardPlayLog& Unbound();

  virtual void GameStartLog() = 0;
  // success false: the level was left without a win.
  virtual void GameEndLog(bool success) = 0;
  // Time stamp of a tile pressed or added to the selection; RemoveTick drops it again.
  virtual void AddTick(int32_t id) = 0;
  virtual void RemoveTick(int32_t id) = 0;
  // A released word: its tile ids and cells in swipe order, its direction code, whether it
  // was an answer.
  virtual void MatchWordLog(const std::vector<int32_t>& ids, const std::vector<engine::Vec2Int>& poss, int32_t dir,
                            bool gain, const std::string& selectWord) = 0;
  // A new bonus word.
  virtual void MatchBonusWordLog(const std::vector<int32_t>& ids, const std::vector<engine::Vec2Int>& poss,
                                 int32_t dir, const std::string& selectWord) = 0;
  // The four props: the coins paid and the word they served.
  virtual void GameGetStartEventLog(int32_t coin, const std::string& word) = 0;
  virtual void GameLightningEventLog(int32_t coin, const std::vector<std::string>& words) = 0;
  virtual void GameShuffleEventLog(int32_t coin, const std::string& word) = 0;
  virtual void GameParrotEventLog(int32_t coin, const std::string& word) = 0;
};

// [SECTION] Session trace (the analytics service)
// Unbound: nothing is traced.
class ISessionTrace {
 public:
  virtual ~ISessionTrace() = default;
  static constexpr std::string_view kUnbound = "nothing is traced";
  static ISessionTrace& Unbound();

  // Whole seconds the app was in the foreground before it was paused.
  virtual void T02(int64_t duration) = 0;
};

// [SECTION] Tutorials (the tutorial service)
// Unbound: no step is running (GameTutorialNo 0), no level has a tutorial, the show calls
// do nothing.
class IBoardTutorial {
 public:
  virtual ~IBoardTutorial() = default;
  static constexpr std::string_view kUnbound = "no tutorial runs";
  static IBoardTutorial& Unbound();

  // The first-level tutorial's step last shown, 1 to 4; 0 before the first.
  virtual int32_t GameTutorialNo() const = 0;
  // A prop tutorial is due on this level (it unlocks the board through GameLockSignal).
  virtual bool HasPropTutorial(GameType type, int32_t level) const = 0;
  // The level is a tutorial level (every non-answer is then a wrong word).
  virtual bool HasTutorial(int32_t level, GameType type) const = 0;
  // The first new bonus word of the game.
  virtual void ShowGainBoundsTutorial() = 0;
  // The four steps of the first-level tutorial; msgPos is where the message belongs.
  virtual void ShowGame1Tutorial(engine::Vec2 msgPos, const std::string& msg) = 0;
  virtual void ShowGame2Tutorial(engine::Vec2 msgPos) = 0;
  virtual void ShowGame3Tutorial(engine::Vec2 msgPos, const std::string& msg) = 0;
  virtual void ShowGame4Tutorial(engine::Vec2 msgPos) = 0;
};

// [SECTION] Gift offers (the limited-time gift service)
// Unbound: no offer (null); pause and focus do nothing.
class ILimitGiftOffers {
 public:
  virtual ~ILimitGiftOffers() = default;
  static constexpr std::string_view kUnbound = "no gift offers";
  static ILimitGiftOffers& Unbound();

  // Asks for an offer on a game behaviour ("level_pass", "use_prop", "in_game", ...) at a
  // level, with the prop text of "use_prop"; the offer shown, or null.
  virtual std::shared_ptr<GiftInfo> RequestGiftInfo(const std::string& behavior, int32_t levelId,
                                                    const std::string& propId) = 0;
  virtual void OnPause() = 0;
  virtual void OnFocus() = 0;
};

// [SECTION] Ads (the ad service)
// Unbound: no ad is shown; ShowInterstitial runs its callback at once.
class IBoardAds {
 public:
  virtual ~IBoardAds() = default;
  static constexpr std::string_view kUnbound = "no ads";
  static IBoardAds& Unbound();

  // type 0: on waking up, 1: after a won level; callback (may be empty) runs when done.
  virtual void ShowInterstitial(int32_t type, std::function<void()> callback) = 0;
  virtual void RequestBanner() = 0;
};

// [SECTION] Cash card (the cash-reward bridge)
// Unbound: no offer opens (PPLevelCard false), PPLevelSuccess reads false, HasQo false.
class ICashCard : public ICashRewardState {
 public:
  static constexpr std::string_view kUnbound = "no cash card";
  static ICashCard& Unbound();

  // Offers the "LevelCard" event; true when an offer screen opened (the board then waits
  // for it to close before a deferred win).
  virtual bool PPLevelCard(bool success) = 0;
  // The outcome of the level's last answer while a cash card may be pending.
  virtual bool PPLevelSuccess() const = 0;
  virtual void SetPPLevelSuccess(bool success) = 0;
};

// [SECTION] Screens (the screen router)
// Unbound: no screen is open.
class IScreenState {
 public:
  virtual ~IScreenState() = default;
  static constexpr std::string_view kUnbound = "no screen is taken as open";
  static IScreenState& Unbound();

  // True while the screen key is shown or hidden (not closed).
  virtual bool HasUI(std::string_view name) const = 0;
};

// [SECTION] Top bar (the global UI)
// Unbound: nothing happens.
class ITopBarTouch {
 public:
  virtual ~ITopBarTouch() = default;
  static constexpr std::string_view kUnbound = "the top bar is left as it is";
  static ITopBarTouch& Unbound();

  // The whole top bar accepts (true) or ignores (false) touches.
  virtual void SetTouch(bool istouch) = 0;
};

// [SECTION] Resolution
// The bound port through engine::ResolvePort (one warning naming the port and its safe
// answer when unbound; user names the asking class), else the port's stand-in.
template <class Port>
Port& ResolvePort(engine::Container& container, std::string_view user) {
  if (Port* port = engine::ResolvePort<Port>(container, user, Port::kUnbound)) return *port;
  return Port::Unbound();
}

}  // namespace tessary
