#pragma once
// The player profile: the one service through which the game reads and changes the coin
// balance, the four props, the level progress, the themes, the switches, the tutorial flags,
// the level and welcome-back rewards, the bonus-word progress, the limited-offer state and
// the time stamps of the ad, gift and notification services.
//
// It owns the profile documents (GlobalEntity, RewardEntity, SettingEntity, NewerGuideEntity,
// BonusWordEntity, CorrectWordFirstEntity) and the collection of LimitGiftEntity offers. Every
// operation that changes a document writes that document through before it returns, so the
// stored profile always equals the one in memory.
//
// A singleton of the game scene. It reads from the container (Inject): the signal bus; the
// six documents (bound only into this class) and their collections; the LimitGiftEntity
// collection; and last the ThemeConfig table and the ports ICoinTrace and IPlayInfo
// (profile_services.h), each logged once and skipped when not bound. Prop numbers: 1 shuffle, 2 hint, 3 spyglass,
// 4 parrot. "now" is UTC Unix seconds (TimeHelper::GetTimeStamp).
//
// Index:
//   [SECTION] coins   [SECTION] props   [SECTION] level progress   [SECTION] themes
//   [SECTION] switches and tutorials   [SECTION] rewards   [SECTION] limited offers
//   [SECTION] ads, gifts and notifications   [SECTION] saving
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/bonus_word_entity.h"
#include "data/correct_word_first_entity.h"
#include "data/global_entity.h"
#include "data/limit_gift_entity.h"
#include "data/newer_guide_entity.h"
#include "data/reward_entity.h"
#include "data/setting_entity.h"
#include "engine/store/collection.h"

namespace engine {
class Container;
class SignalBus;
}  // namespace engine

namespace tessary {

class ICoinTrace;
class IPlayInfo;
struct ThemeConfig;
struct ThemeConfigData;

class GlobalDataController {
 public:
  static constexpr int32_t kBonusWordMax = 25;  // new bonus words per bonus reward

  GlobalDataController() = default;
  GlobalDataController(const GlobalDataController&) = delete;
  GlobalDataController& operator=(const GlobalDataController&) = delete;
  void Inject(engine::Container& container);

  // In memory only, false with every scene: a login state nothing sets.
  bool FacebookLoginStatus = false;
  // Set by CheckIncrementLevel: the level just won was the highest unlocked one.
  bool FirstPass = false;

  // [SECTION] coins
  int64_t Coin() const { return _globalEntity.Coin; }
  // Adds coin (negative to spend); result is the reason text for analytics (CoinReason).
  // A spend, and a gain with isAnim, fire the bare UICoinSignal; a gain without isAnim fires
  // nothing (the caller's coin flight counts the counter up). A spend beyond the balance is
  // refused: false, logged, nothing changed. The balance stops at the 64-bit maximum.
  bool AddGold(int64_t coin, std::string_view result, bool isAnim);
  // False, with nothing changed, when the balance is below coin; otherwise AddGold(-coin).
  bool TrySubGold(int64_t coin, std::string_view result, bool isAnim);
  bool IsEnoughGold(int64_t coin) const { return _globalEntity.Coin >= coin; }

  // [SECTION] props: counts never go below 0
  int32_t Prop1() const { return _globalEntity.Prop1; }
  int32_t Prop2() const { return _globalEntity.Prop2; }
  int32_t Prop3() const { return _globalEntity.Prop3; }
  int32_t Prop4() const { return _globalEntity.Prop4; }
  void AddProp1(int32_t num);
  void AddProp2(int32_t num);
  void AddProp3(int32_t num);
  void AddProp4(int32_t num);
  // False when the count is 0; otherwise one fewer, saved, true.
  bool TryUseProp1();
  bool TryUseProp2();
  bool TryUseProp3();
  bool TryUseProp4();
  // Adds num to prop 1 to 4 without saving (other types ignored).
  void AddTutorialProp(int32_t propType, int32_t num);

  // [SECTION] level progress
  int32_t CurrentLevel() const { return _globalEntity.CurrentLevel; }
  int32_t UnlockMaxLevel() const { return _globalEntity.UnlockMaxLevel; }
  bool RunningMaxLevel() const { return IsRunMaxUnlockLevel(); }
  bool IsRunMaxUnlockLevel() const { return _globalEntity.CurrentLevel == _globalEntity.UnlockMaxLevel; }
  // CurrentLevel - 1, at least 0 (after a win: the level just passed).
  int32_t PassLevel() const;
  // CurrentLevel - 2, at least 0.
  int32_t LastLevel() const;
  bool IsFirstPlay() const { return _globalEntity.FirstPlay; }
  // A level starts; GameStartSignal::kCurrentLevel changes nothing, and so does a level
  // below 1 (logged).
  void EntryLevel(int32_t level);
  // A common level was won: the next one becomes current, and unlocked when it is new.
  void CheckIncrementLevel();

  // [SECTION] themes
  int32_t ShowThemeId() const { return _globalEntity.ShowThemeId; }
  // Shows the theme and records it as gained (stored only when it changes); with
  // isChangeThemeShow fires UIThemeSignal {previous, shown}, also when nothing changed.
  void SetThemeId(int32_t id, bool isChangeThemeShow);
  void SetThemeId(bool isChangeThemeShow) { SetThemeId(_globalEntity.ShowThemeId, isChangeThemeShow); }
  bool IsGainThemeId(int32_t id) const;

  // [SECTION] switches and tutorials
  bool IsMusicOn() const { return _settingEntity.IsMusicOn; }
  bool IsSoundOn() const { return _settingEntity.IsSoundOn; }
  bool IsNotiOn() const { return _settingEntity.IsNotiOn; }
  void SetChangeMusic(bool isOn);
  void SetChangeSound(bool isOn);
  void SetChangeNoti(bool isOn);

  // The level-1 tutorial is still to be shown.
  bool ShowGameTutorial() const { return !_globalEntity.FirstTutorial; }
  void SetFirstTutorial();
  bool ShowGainBonusTutorial() const { return !_newerGuideEntity.HasGainBonus; }
  void SetGainBonusTutorial();
  bool ShowInstTutorial() const { return !_newerGuideEntity.HasInstTutorial; }
  void SetInstTutorial();
  bool DailyTutorial() const { return _globalEntity.DailyTutorial; }
  void SetDailyTutorial();
  // True above level 1; at level 1 whether prop id's tutorial has ended (false for an id
  // outside 1 to 4).
  bool GetPropUnlock(int32_t id) const;
  // Sets the flag of prop 1 to 4; saves the tutorial document for any id.
  void SetUnlockProp(int32_t id, bool isunlock);
  // True when the word library should be offered now (see the .cpp for the rule).
  bool IsNeedShowWordLib(int32_t unlock1, int32_t unlock2, int32_t unlock3, int32_t unlock4,
                         int32_t firstTutorialLevel) const;

  // [SECTION] rewards
  // Levels between two coin rewards (5).
  int32_t RRESULT_GOLD_LEVEL() const { return _rewardEntity.RRESULT_GOLD_LEVEL; }
  // Asked after a win (CheckIncrementLevel has run). nextRewardLevel: the stored next coin
  // level before any change. False when an old level was replayed or this level's reward was
  // already decided; otherwise true with isGain when PassLevel is the coin level (50 coins).
  bool CheckRewardGold(bool& isGain, int32_t& nextRewardLevel);
  // The theme ladder: the same shape; on a gain the won theme is shown at once (no signal).
  // nextLevelData: the row of the next reward theme, or a row holding only its id.
  bool CheckRewardTheme(bool& isGain, ThemeConfigData& nextLevelData);
  // Welcome-back reward: 50 coins per whole day away from 3 days on, at most 10 days.
  // False with 0 (and the leave time cleared) for a shorter absence or none.
  bool CheckRegress(int32_t& rewardNum);
  void RegressRewardGoldGain(int32_t num);
  // When the app lost focus (UTC seconds); 0 = no absence pending.
  void SetLastLeaveGameTime(int64_t time);
  void FifthRewadGoldGain(int32_t num);
  bool IsFifthLevelGold() const { return false; }

  // Bonus words collected towards the next reward, over 25 (0 to 1).
  float GetBonusWordSlider() const;
  void GetBonusWordCount(int32_t& max, int32_t& cur) const;
  // The level's whole bonus-word list after a new one was found; counts one more towards
  // the reward when playing the highest unlocked level.
  void GainBonusToEntity(int64_t levelId, const std::vector<std::string>& boundsWord);
  // 25 coins once 25 have been collected on the highest unlocked level.
  bool CheckBonusWordReward(int32_t& goldNum);
  // Kept words of gamingLevel (false, nothing saved), or the store cleared (true, empty list).
  bool CheckBonusWordClear(int64_t gamingLevel, std::vector<std::string>& bonudsWord);

  void ClearCorrectWordRecord(int64_t maxLevel);
  // False when the record is of another level or already holds the word.
  bool TryAddFirstCorrectWordRecord(int32_t gamingLevel, const std::string& word);

  // The rating prompt is due: not rated yet and the current level is 41.
  bool IsRate() const;
  void SetRate();
  // Ads were not removed and the highest unlocked level is above 20.
  bool ShowBanner() const;

  // The daily gift.
  bool IsRewardGain() const { return _rewardEntity.Gain; }
  void GainReward();
  // Seconds since 1970-01-01 on the local clock.
  int64_t LastGiftTime() const { return _globalEntity.LastGiftTime; }
  void SetLastGiftTime(int64_t time);

  // The in-level gift.
  void UpdatePopGiftTime();
  int64_t LastGamePopGiftTime() const { return _rewardEntity.LastGamePopGiftTime; }
  int64_t LastPopLevel() const { return _rewardEntity.LastPopLevel; }
  bool FirstAirDrop() const { return _globalEntity.FirstAirDrop; }
  void SetFirstAirDrop();

  // [SECTION] limited offers
  std::optional<LimitGiftEntity> GetLimitGiftEntityById(int32_t id) const;
  template <class E>
  requires std::is_enum_v<E> std::optional<LimitGiftEntity> GetLimitGiftEntityById(E id)
  const { return GetLimitGiftEntityById(static_cast<int32_t>(id)); }
  // An offer's time ended or it was bought: the stored offer keeps its fields (a bought one
  // gets its purchase time), and the pause before the next offer starts.
  void SaveLimitGift(int32_t id, bool isPurchasing);
  void NewLimitGift(int32_t id);
  void ChangeIntervalState(bool isLimitIntervalTiming);
  bool IsLimitIntervalTiming() const { return _globalEntity.IsLimitIntervalTiming; }
  int32_t LastShowLimitGiftId() const { return _globalEntity.LastShowLimitGiftId; }
  int64_t LastLimitGiftRecordTime() const { return _globalEntity.LastLimitGiftRecordTime; }
  int32_t CurShowLimitGiftId() const { return _globalEntity.CurShowLimitGiftId; }

  // [SECTION] ads, gifts and notifications (times are UTC seconds)
  bool RemoveADs() const { return _globalEntity.RemoveADs; }
  // Ad removal is bought for good: stores true whatever is passed.
  void SetRemoveADs(bool remove);
  int64_t NextInstTime() const { return _globalEntity.NextInstTime; }
  void SetInstTime(int64_t time);
  int64_t NextInstTipTime() const { return _globalEntity.NextInstTipTime; }
  void SetInstTipTime(int64_t time);
  int64_t RemoveInstTime() const { return _globalEntity.RemoveInstTime; }
  void SetRemoveInstTime(int64_t time);
  int64_t LastActiveTime() const { return _globalEntity.LastActiveTime; }
  // Stores now.
  void SetLastActiveTime();
  int32_t Notification1800ID() const { return _globalEntity.Notification1800ID; }
  void SetNotification1800ID(int32_t id);
  int32_t Notification1200ID() const { return _globalEntity.Notification1200ID; }
  void SetNotification1200ID(int32_t id);
  bool FacebookLogin() const { return _globalEntity.FacebookLogin; }
  void SetFacebookLogin(bool status);

  // [SECTION] saving: each writes its document through at once
  void UpdateNewerGuide();
  // Inserts or replaces the offer.
  void UpdateLimitGiftEntity(const LimitGiftEntity& offer);

 private:
  void UpdateGlobalEntity();
  void UpdateRewardEntity();
  void UpdateSettingEntity();
  void UpdateBonusWordEntity();
  void UpdateCorrectWordEntity();
  void AddProp(int32_t& count, int32_t num);
  bool TryUseProp(int32_t& count);
  // The reward amounts' coin event (after AddGold).
  void LogRewardCoin(int32_t coin);
  // The theme table row with that id, or null.
  const ThemeConfigData* ThemeRow(int32_t id) const;

  engine::SignalBus* _signalBus = nullptr;
  const ThemeConfig* _themeConfig = nullptr;
  ICoinTrace* _coinTrace = nullptr;
  IPlayInfo* _playInfo = nullptr;

  GlobalEntity _globalEntity = GlobalEntity::CreateDefault();
  RewardEntity _rewardEntity = RewardEntity::CreateDefault();
  SettingEntity _settingEntity = SettingEntity::CreateDefault();
  NewerGuideEntity _newerGuideEntity = NewerGuideEntity::CreateDefault();
  BonusWordEntity _bonusWordEntity = BonusWordEntity::CreateDefault();
  CorrectWordFirstEntity _correctWordFirstEntity = CorrectWordFirstEntity::CreateDefault();

  engine::store::Collection<GlobalEntity> _globalCollection;
  engine::store::Collection<RewardEntity> _rewardECollection;
  engine::store::Collection<SettingEntity> _settingCollection;
  engine::store::Collection<NewerGuideEntity> _newerGuideCollection;
  engine::store::Collection<BonusWordEntity> _bonusWordCollection;
  engine::store::Collection<CorrectWordFirstEntity> _correctWordFirstCollection;
  engine::store::Collection<LimitGiftEntity> _limitGiftCollection;
};

}  // namespace tessary
