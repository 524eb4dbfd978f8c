#pragma once
// The signal records every part of the game exchanges over the game scene's signal bus.
// A new record is made for every firing; the bus hands the same object to each subscriber
// and nobody keeps it. Object references inside a record point to the firer's own objects
// (shared, not copied); a null reference means none. An empty text means none.
// Fields a constructor does not set keep the defaults written here.
//
// [SECTION] Index, in declaration order (SignalCatalogue at the end lists the same order)
//  Game flow   GameStartSignal, GameEndSignal, GameQuitSignal, GameLockSignal,
//              GameReturnMainSignal, GamePropSignal
//  Screens     UIStartSignal, UISignal, UILockSignal, UICoinSignal, UIThemeSignal,
//              UITargetSignal, UICorrectWordMoveEndSignal, UILetterChooseSignal,
//              UICollectBonusSignal, UICorrectWordMoveStartSignal, UIPanelSwitchWindowSignal,
//              UICluesSignal, UIDailyItemSignal, UIMainFadeSignal, UIDailyResultStarFly,
//              UILimitedPerMinSignal, UILimitedTipSignal, UIInduceAdPanelSignal
//  Services    PurchaseSignal, FBLoginSignal, RewardADSignal, RewardLoadSignal, ParrotSignal,
//              TipSignal, RewardTipSignal, TutorialSignal, ADInstSignal
//  Cash, lives QoCollectSignal, UIQoEventCloseSignal, QoCashRefreshSignal, HPSignal
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/ad_status.h"
#include "data/cloud_data.h"
#include "data/game_type.h"
#include "data/gift_info.h"
#include "engine/core/math.h"
#include "engine/core/wall_clock.h"
#include "framework/ui_types.h"

namespace tessary {

struct ShopConfigData;
struct DailyEntity;

enum class SignalType : int32_t { Refresh = 0, Use = 1 };
enum class TutorialType : int32_t { Game = 0, Prop = 1, Daily = 2, GainBounds = 3, InstAD = 4 };

// [SECTION] Game flow

// Start a level.
struct GameStartSignal {
  // The profile's current level; never a real level number.
  static constexpr int32_t kCurrentLevel = std::numeric_limits<int32_t>::min();

  int32_t Level = kCurrentLevel;
  bool Force = false;  // restart even while a level runs
  GameType Type = GameType::Common;
  std::string StartDate;  // a daily puzzle's date, "yyyy-MM-dd"

  GameStartSignal() = default;
  GameStartSignal(int32_t level, GameType type, bool force) : Level(level), Force(force), Type(type) {}
};

// The level ended (the board fires it only for a win).
struct GameEndSignal {
  bool Success = false;

  GameEndSignal() = default;
  explicit GameEndSignal(bool success) : Success(success) {}
};

// The application is quitting.
struct GameQuitSignal {};

// Lock (false) or unlock (true) touches on the board.
struct GameLockSignal {
  bool Touchable = false;

  explicit GameLockSignal(bool touchable) : Touchable(touchable) {}
};

// Leave the level for the home screen.
struct GameReturnMainSignal {};

// A prop was used in the level. Type has its own numbering, not the profile's prop numbers
// (profile: 1 shuffle, 2 hint, 3 spyglass, 4 parrot).
struct GamePropSignal {
  static constexpr int32_t kSpyglass = 1;
  static constexpr int32_t kHint = 2;
  static constexpr int32_t kShuffle = 3;
  static constexpr int32_t kParrot = 4;

  int32_t Type = 0;
  int32_t UseCoin = 0;  // coins paid for this use; 0 when a stored prop was spent

  GamePropSignal() = default;
  explicit GamePropSignal(int32_t type) : Type(type) {}
};

// [SECTION] Screens

// The board has dropped in; the level screen may start.
struct UIStartSignal {
  bool IsNeedReAnim = true;
};

// The only way to show, hide or close a screen.
struct UISignal {
  std::string Name;  // the screen key
  EState eState = EState::EShow;
  std::shared_ptr<IUIData> data;  // the screen's data record, or null

  UISignal() = default;
  UISignal(std::string uiName, EState state) : Name(std::move(uiName)), eState(state) {}
  UISignal(std::string uiName, EState state, std::shared_ptr<IUIData> uiData)
      : Name(std::move(uiName)), eState(state), data(std::move(uiData)) {}
};

// Lock (false) or unlock (true) the level screen's own buttons.
struct UILockSignal {
  bool Touchable = false;

  explicit UILockSignal(bool touchable) : Touchable(touchable) {}
};

// Refresh the top bar's coin counter.
struct UICoinSignal {
  int64_t AddNum = 0;
  bool IsTweenValue = false;

  UICoinSignal() = default;
  UICoinSignal(bool isTweenValue, int64_t addNum) : AddNum(addNum), IsTweenValue(isTweenValue) {}

  // True: add AddNum to the number on show (one step of a coin flight). False: show the
  // stored balance.
  bool IsCountUp() const { return IsTweenValue && AddNum > 0; }
};

// The theme on show changed (or is previewed); both are theme table ids.
struct UIThemeSignal {
  int32_t LastThemeId = 0;
  int32_t CurThemeId = 0;
};

// Where flying letters land. Points are screen pixels, y from the bottom of the screen.
struct UITargetSignal {
  std::map<std::string, std::vector<engine::Vec3>> FlyTargets;  // answer word -> one point per letter slot
  engine::Vec3 CollectTarget;  // the bonus-word counter
  float Scale = 0;             // the answer list's scale
  engine::Vec3 AnswerBgBottom;  // bottom edge of the answer list

  UITargetSignal() = default;
  UITargetSignal(std::map<std::string, std::vector<engine::Vec3>> flyTargets, float scale, engine::Vec3 collectTarget,
                 engine::Vec3 answerBgBottom)
      : FlyTargets(std::move(flyTargets)), CollectTarget(collectTarget), Scale(scale), AnswerBgBottom(answerBgBottom) {}
};

// The letters of a found word have landed.
struct UICorrectWordMoveEndSignal {
  std::string Word;
  bool IsLast = false;

  explicit UICorrectWordMoveEndSignal(std::string word) : Word(std::move(word)) {}
  UICorrectWordMoveEndSignal(std::string word, bool isLast) : Word(std::move(word)), IsLast(isLast) {}
};

// The state of the current swipe, for the answer list.
struct UILetterChooseSignal {
  static constexpr int32_t kSelecting = 1;      // TouchState true, Letters selected so far
  static constexpr int32_t kAnswer = 2;         // an answer was found
  static constexpr int32_t kWrong = 3;          // wrong word or board rebuilt; Letters empty
  static constexpr int32_t kNewBonus = 4;       // a new bonus word
  static constexpr int32_t kRepeatedBonus = 5;  // a bonus word found before

  bool TouchState = false;
  std::string Letters;
  int32_t Correct = 0;

  UILetterChooseSignal(std::string letters, bool touchState, int32_t correct)
      : TouchState(touchState), Letters(std::move(letters)), Correct(correct) {}
};

// A bonus word was collected; empty when a repeated bonus word only shakes.
struct UICollectBonusSignal {
  std::string BonusWord;

  UICollectBonusSignal() = default;
  explicit UICollectBonusSignal(std::string bonusWord) : BonusWord(std::move(bonusWord)) {}
};

// The letters of a found word start flying.
struct UICorrectWordMoveStartSignal {
  std::string Word;

  explicit UICorrectWordMoveStartSignal(std::string word) : Word(std::move(word)) {}
};

// Switch between the home or level layout and a window.
struct UIPanelSwitchWindowSignal {
  bool IsForceWindow = false;   // set by the level chooser and the shop when they open
  bool IsMainToWindow = false;  // true: a window opens over the layout; false: back to it
  bool IsImmediately = false;   // switch without the fade
  bool IsClear = false;

  explicit UIPanelSwitchWindowSignal(bool isMainToWindow) : IsMainToWindow(isMainToWindow) {}
  UIPanelSwitchWindowSignal(bool isMainToWindow, bool isImmediately)
      : IsMainToWindow(isMainToWindow), IsImmediately(isImmediately) {}
};

// The clue text to show.
struct UICluesSignal {
  std::string Context;

  UICluesSignal() = default;
  explicit UICluesSignal(std::string context) : Context(std::move(context)) {}
};

// A day of the daily calendar was tapped.
struct UIDailyItemSignal {
  int32_t DayNo = 0;  // day of the month
  engine::DateTime DailyDate;
  std::shared_ptr<DailyEntity> Entity;  // that day's record, or null
};

// Fade the home screen out (true) or in (false).
struct UIMainFadeSignal {
  bool FadeOut = false;

  UIMainFadeSignal() = default;
  explicit UIMainFadeSignal(bool fadeOut) : FadeOut(fadeOut) {}
};

// The daily result closed; the calendar plays its star flight.
struct UIDailyResultStarFly {};

// One tick of the limited-offer countdown.
struct UILimitedPerMinSignal {
  bool IsDisappearView = false;
  std::string RemainFormat;

  UILimitedPerMinSignal() = default;
  explicit UILimitedPerMinSignal(bool isDisappearView) : IsDisappearView(isDisappearView) {}
  explicit UILimitedPerMinSignal(std::string remainFormat) : RemainFormat(std::move(remainFormat)) {}
  // Without this a text literal would pick the bool constructor.
  explicit UILimitedPerMinSignal(const char* remainFormat) : RemainFormat(remainFormat ? remainFormat : "") {}
};

// Show or hide the limited-offer marker.
struct UILimitedTipSignal {
  bool IsForceVisableTip = false;
  bool IsPartical = false;

  UILimitedTipSignal(bool isForceVisableTip, bool ispartical)
      : IsForceVisableTip(isForceVisableTip), IsPartical(ispartical) {}
};

// Show the rewarded-ad offer box.
struct UIInduceAdPanelSignal {
  std::string AdName;  // the rewarded placement
  std::shared_ptr<tessary::CloudData> CloudData;  // the placement's settings
  bool IsShowBox = false;  // drop the gift box first

  UIInduceAdPanelSignal(std::shared_ptr<tessary::CloudData> data, std::string adName)
      : AdName(std::move(adName)), CloudData(std::move(data)) {}

  // The box for CloudData.current: "coinsFree" -1, "coinsReward" 0, "shuffle" 1,
  // "get_start" 2, "lightning" 3; any other text, or no settings, 0.
  int32_t GetPopBoxType() const;
};

// [SECTION] Services

// A bought item has been granted.
struct PurchaseSignal {
  std::string ProductID;  // store product id
  std::shared_ptr<tessary::ShopConfigData> ShopConfigData;  // the shop row bought, or null
  std::shared_ptr<tessary::GiftInfo> GiftInfo;  // the limited offer bought, or null
};

// Result of a social login.
struct FBLoginSignal {
  bool Success = false;
};

// Progress of a rewarded video; subscribers grant only on REWARD for their own placement.
struct RewardADSignal {
  std::string PlaceID;  // the placement name the video was requested with
  tessary::ADStatus ADStatus = tessary::ADStatus::OPEN;
};

// A rewarded video finished loading.
struct RewardLoadSignal {};

// State of the parrot hint: 0 touch began, 1 first hint text, 2 next hint text, 3 hide.
struct ParrotSignal {
  int32_t ShowStatus = 0;
};

// A short message on the top overlay.
struct TipSignal {
  std::string Message;  // may hold rich-text tags
  int32_t TipType = 1;  // 1 toast, 2 message box, 3 push message (first style), 4 (second style)
};

// A reward notice.
struct RewardTipSignal {
  int32_t RewardType = 0;
  int32_t RewardNum = 0;
  std::string RewardTipInfo;

  RewardTipSignal(int32_t rewardType, int32_t rewardNum) : RewardType(rewardType), RewardNum(rewardNum) {}
};

// Show, advance or close a tutorial step.
struct TutorialSignal {
  std::string Message;  // may hold rich-text tags
  engine::Vec2 MsgPosition;
  engine::Vec3 ArrowPosition;
  tessary::TutorialType TutorialType = tessary::TutorialType::Game;
  int32_t TutorialNo = 0;  // step number within the type
  bool IsGotIt = false;    // closed with the tutorial's confirmation button
};

// The player tapped the interstitial notice.
struct ADInstSignal {
  bool Show = false;
};

// [SECTION] Cash reward and lives

// Cash was collected in the cash-reward feature.
struct QoCollectSignal {
  bool Success = false;
};

// Declared; nothing fires or handles it.
struct UIQoEventCloseSignal {};

// The cash balance may have changed.
struct QoCashRefreshSignal {};

// Lives changed: {Use, 1} when a life is spent, {Refresh, number added} when lives are added.
struct HPSignal {
  SignalType Type = SignalType::Refresh;
  int32_t num = 0;
};

// [SECTION] Catalogue

// Every signal type, in declaration order.
using SignalCatalogue =
    std::tuple<GameStartSignal, GameEndSignal, GameQuitSignal, GameLockSignal, GameReturnMainSignal, GamePropSignal,
               UIStartSignal, UISignal, UILockSignal, UICoinSignal, UIThemeSignal, UITargetSignal,
               UICorrectWordMoveEndSignal, UILetterChooseSignal, UICollectBonusSignal, UICorrectWordMoveStartSignal,
               UIPanelSwitchWindowSignal, UICluesSignal, UIDailyItemSignal, UIMainFadeSignal, UIDailyResultStarFly,
               UILimitedPerMinSignal, UILimitedTipSignal, UIInduceAdPanelSignal, PurchaseSignal, FBLoginSignal,
               RewardADSignal, RewardLoadSignal, ParrotSignal, TipSignal, RewardTipSignal, TutorialSignal,
               ADInstSignal, QoCollectSignal, UIQoEventCloseSignal, QoCashRefreshSignal, HPSignal>;

}  // namespace tessary
