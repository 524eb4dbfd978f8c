/*
 * Keeps the player's profile in memory and writes changed documents back to their collections.
 * Inject copies the documents and collections in; after that, getters read the copies, and setters
 * change a field and call the matching Update method, without which the change stays in memory.
 * Coin changes pass through AddGold, which also saves, signals and traces them.
 * CheckIncrementLevel moves the level on, and the reward checks then compare the level just passed
 * with the next reward due.
 */
#include "data/global_data_controller.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/coin_reasons.h"
#include "data/global_const.h"
#include "data/profile_services.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "data/time_helper.h"
#include "data/write_through.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/di/signal_bus.h"

namespace tessary {

namespace {

constexpr const char* kLog = "GlobalDataController";

// Differences of these stamps are divided by SecPerDay in CheckRegress, so the class treats them
// as seconds.
int64_t Now() { return TimeHelper::GetTimeStamp(true); }

// Takes the bound document, or keeps the in-memory default when none is bound (logged).
template <class T>
void TakeDocument(engine::Container& container, T& field, const char* name) {
  if (T* bound = container.Resolve<T>()) {
    // This is a copy: later changes go to the controller's own document and reach the store
    // through the Update methods, not through the bound object.
    field = *bound;
  } else {
    engine::LogError(std::string("no ") + name + " is bound; the profile starts from its defaults", kLog);
  }
}

template <class T>
void TakeCollection(engine::Container& container, engine::store::Collection<T>& field, const char* name) {
  if (auto* bound = container.Resolve<engine::store::Collection<T>>()) {
    // If nothing is bound, the field stays as constructed; UpdateRewardEntity and
    // UpdateLimitGiftEntity ask IsUsable before they write.
    field = *bound;
  } else {
    engine::LogError(std::string("no collection ") + name + " is bound; its changes are not saved", kLog);
  }
}

// Takes a 64-bit value so that the caller's sum cannot overflow before it is limited. The result
// lies between 0 and 2147483647: a count of 3 less 5 gives 0.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

// A missing dependency does not stop the start. Documents keep their defaults, and the signal bus,
// theme table and ports are tested for null wherever they are used, so each absence switches off
// just its own feature.
void GlobalDataController::Inject(engine::Container& container) {
  _signalBus = container.Resolve<engine::SignalBus>();
  TakeDocument(container, _globalEntity, "GlobalEntity");
  TakeDocument(container, _rewardEntity, "RewardEntity");
  TakeDocument(container, _settingEntity, "SettingEntity");
  TakeDocument(container, _newerGuideEntity, "NewerGuideEntity");
  TakeDocument(container, _bonusWordEntity, "BonusWordEntity");
  TakeDocument(container, _correctWordFirstEntity, "CorrectWordFirstEntity");
  TakeCollection(container, _globalCollection, "GlobalEntity");
  TakeCollection(container, _rewardECollection, "RewardEntity");
  TakeCollection(container, _settingCollection, "SettingEntity");
  TakeCollection(container, _newerGuideCollection, "NewerGuideEntity");
  TakeCollection(container, _bonusWordCollection, "BonusWordEntity");
  TakeCollection(container, _correctWordFirstCollection, "CorrectWordFirstEntity");
  TakeCollection(container, _limitGiftCollection, "LimitGiftEntity");
  // The table and the ports last: a service made on the way may already read the profile.
  _themeConfig = container.TryResolve<ThemeConfig>();
  if (!_themeConfig) engine::LogWarning("no ThemeConfig table is bound; no theme is won as a level reward", kLog);
  _coinTrace = engine::ResolvePort<ICoinTrace>(container, kLog, "coin changes are not traced");
  _playInfo = engine::ResolvePort<IPlayInfo>(container, kLog, "coin changes are not in the play record");
}

// Searches by id because a row's position need not equal its id; with duplicate ids the first row
// wins. Null means either no table or no such theme. The pointer refers into the table's own
// vector, so it holds only while that vector is unchanged.
const ThemeConfigData* GlobalDataController::ThemeRow(int32_t id) const {
  if (!_themeConfig) return nullptr;
  for (const ThemeConfigData& row : _themeConfig->dataArray) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// [SECTION] coins

bool GlobalDataController::AddGold(int64_t coin, std::string_view result, bool isAnim) {
  // A reference into the document, so the assignments below change the profile itself, and the
  // save and the traces see the new balance.
  int64_t& balance = _globalEntity.Coin;
  // Refuses an excessive spend before anything changes. With a balance of 30, -30 passes and -31
  // is refused; a negative stored balance counts as 0.
  if (coin < 0 && coin < -std::max<int64_t>(balance, 0)) {
    engine::LogWarning("a spend of " + std::to_string(-coin) + " coins (" + std::string(result) +
                           ") is more than the balance of " + std::to_string(balance) + "; refused",
                       kLog);
    return false;
  }
  // Compares with the maximum less coin because the sum itself could overflow, which is undefined
  // for signed integers. A grant beyond the limit leaves the balance at the limit.
  if (coin > 0 && balance > std::numeric_limits<int64_t>::max() - coin) {
    balance = std::numeric_limits<int64_t>::max();
  } else {
    // The floor matters for a negative stored balance: -20 plus 5 ends at 0.
    balance = std::max<int64_t>(balance + coin, 0);
  }
  // Saved before the signal and the traces, so whoever reacts to them finds the new balance
  // already written.
  UpdateGlobalEntity();

  const std::string reason(result);
  // isAnim counts only for gains; the other branch fires the signal regardless. That branch also
  // takes an amount of 0, and it passes coin on with its sign, so a spend of 50 is reported as
  // -50.
  if (coin > 0) {
    if (isAnim && _signalBus) _signalBus->Fire(UICoinSignal());
    if (_playInfo) _playInfo->AddCoin(coin);
    if (_coinTrace) _coinTrace->TraceAddCoin(reason, coin, balance);
  } else {
    if (_signalBus) _signalBus->Fire(UICoinSignal());
    if (_playInfo) _playInfo->UseCoin(coin);
    if (_coinTrace) _coinTrace->TraceUseCoin(reason, coin, balance);
  }
  return true;
}

bool GlobalDataController::TrySubGold(int64_t coin, std::string_view result, bool isAnim) {
  // The amount is negated below, so a negative one would turn into a grant; it is refused here.
  if (coin < 0) {
    engine::LogWarning(
        "TrySubGold of a negative amount (" + std::to_string(coin) + ", " + std::string(result) + ") refused",
        kLog);
    return false;
  }
  // A shortfall is an ordinary answer here, so it returns false without the warning that AddGold
  // would log.
  if (_globalEntity.Coin < coin) return false;
  return AddGold(-coin, result, isAnim);
}

// [SECTION] props

void GlobalDataController::AddProp(int32_t& count, int32_t num) {
  // Adds in 64 bits, so a count near the int32 limit stops there, and a negative num stops at 0.
  // count must be a field of _globalEntity, because that is the document saved next.
  count = ClampToInt32(static_cast<int64_t>(count) + num);
  UpdateGlobalEntity();
}

// The test comes first because AddProp merely stops at 0, and a use with nothing left would
// otherwise look successful.
bool GlobalDataController::TryUseProp(int32_t& count) {
  if (count <= 0) return false;
  AddProp(count, -1);
  return true;
}

void GlobalDataController::AddProp1(int32_t num) { AddProp(_globalEntity.Prop1, num); }
void GlobalDataController::AddProp2(int32_t num) { AddProp(_globalEntity.Prop2, num); }
void GlobalDataController::AddProp3(int32_t num) { AddProp(_globalEntity.Prop3, num); }
void GlobalDataController::AddProp4(int32_t num) { AddProp(_globalEntity.Prop4, num); }
bool GlobalDataController::TryUseProp1() { return TryUseProp(_globalEntity.Prop1); }
bool GlobalDataController::TryUseProp2() { return TryUseProp(_globalEntity.Prop2); }
bool GlobalDataController::TryUseProp3() { return TryUseProp(_globalEntity.Prop3); }
bool GlobalDataController::TryUseProp4() { return TryUseProp(_globalEntity.Prop4); }

// Unlike AddProp1 to AddProp4, this changes only the count in memory; the store gets it with the
// next save of the global document. A type outside 1 to 4 changes nothing.
void GlobalDataController::AddTutorialProp(int32_t propType, int32_t num) {
  int32_t* count = nullptr;
  switch (propType) {
    case 1:
      count = &_globalEntity.Prop1;
      break;
    case 2:
      count = &_globalEntity.Prop2;
      break;
    case 3:
      count = &_globalEntity.Prop3;
      break;
    case 4:
      count = &_globalEntity.Prop4;
      break;
    default:
      return;
  }
  *count = ClampToInt32(static_cast<int64_t>(*count) + num);
}

// [SECTION] level progress

int32_t GlobalDataController::PassLevel() const { return std::max(_globalEntity.CurrentLevel - 1, 0); }
// At current level 5 this gives 3 while PassLevel gives 4; the floor at 0 covers levels 1 and 2.
int32_t GlobalDataController::LastLevel() const { return std::max(_globalEntity.CurrentLevel - 2, 0); }

void GlobalDataController::EntryLevel(int32_t level) {
  // The marker for staying on the current level is tested before the range, so it passes without a
  // warning whatever its value.
  if (level == GameStartSignal::kCurrentLevel) return;
  if (level < 1) {
    engine::LogWarning("EntryLevel " + std::to_string(level) + " is not a level; ignored", kLog);
    return;
  }
  // UnlockMaxLevel is left alone. Entering a lower level makes the two differ, which the reward
  // checks take as a replay.
  _globalEntity.CurrentLevel = level;
  _globalEntity.FirstPlay = false;
  UpdateGlobalEntity();
}

// Has to run once per win and before the reward checks, which take CurrentLevel minus 1 as the
// level passed. With both levels at 7 it moves both to 8 and sets FirstPass. Replaying 3 with a
// highest level of 8 gives 4, and FirstPass stays false.
void GlobalDataController::CheckIncrementLevel() {
  _globalEntity.CurrentLevel += 1;
  FirstPass = false;
  if (_globalEntity.CurrentLevel > _globalEntity.UnlockMaxLevel) {
    FirstPass = true;
    _globalEntity.UnlockMaxLevel = _globalEntity.CurrentLevel;
    // The correct-word record belongs to one level, so a new highest level empties it and ties it
    // to that level.
    ClearCorrectWordRecord(_globalEntity.UnlockMaxLevel);
  }
  UpdateGlobalEntity();
}

// [SECTION] themes

void GlobalDataController::SetThemeId(int32_t id, bool isChangeThemeShow) {
  // Read before the change because the signal carries both ids. If the theme is already shown,
  // nothing is saved, yet a requested signal still goes out with two equal ids.
  const int32_t previous = _globalEntity.ShowThemeId;
  if (id != previous) {
    _globalEntity.ShowThemeId = id;
    // Showing a theme also counts as owning it; CheckRewardTheme relies on this to grant a won
    // theme.
    _globalEntity.DicGainThemeId.Add(std::to_string(id));
    UpdateGlobalEntity();
  }
  if (isChangeThemeShow && _signalBus) {
    UIThemeSignal signal;
    signal.LastThemeId = previous;
    signal.CurThemeId = _globalEntity.ShowThemeId;
    _signalBus->Fire(signal);
  }
}

bool GlobalDataController::IsGainThemeId(int32_t id) const {
  return _globalEntity.DicGainThemeId.ContainsKey(std::to_string(id));
}

// [SECTION] switches and tutorials

void GlobalDataController::SetChangeMusic(bool isOn) {
  _settingEntity.IsMusicOn = isOn;
  UpdateSettingEntity();
}

void GlobalDataController::SetChangeSound(bool isOn) {
  _settingEntity.IsSoundOn = isOn;
  UpdateSettingEntity();
}

void GlobalDataController::SetChangeNoti(bool isOn) {
  _settingEntity.IsNotiOn = isOn;
  UpdateSettingEntity();
}

void GlobalDataController::SetFirstTutorial() {
  _globalEntity.FirstTutorial = true;
  UpdateGlobalEntity();
}

void GlobalDataController::SetGainBonusTutorial() {
  _newerGuideEntity.HasGainBonus = true;
  UpdateNewerGuide();
}

void GlobalDataController::SetInstTutorial() {
  _newerGuideEntity.HasInstTutorial = true;
  UpdateNewerGuide();
}

void GlobalDataController::SetDailyTutorial() {
  _globalEntity.DailyTutorial = true;
  UpdateGlobalEntity();
}

// Above level 1 the flags are not consulted, and even an id outside 1 to 4 gives true. On level 1
// each prop depends on its own tutorial flag.
bool GlobalDataController::GetPropUnlock(int32_t id) const {
  if (_globalEntity.CurrentLevel > 1) return true;
  switch (id) {
    case 1:
      return _newerGuideEntity.HasShowProp1;
    case 2:
      return _newerGuideEntity.HasShowProp2;
    case 3:
      return _newerGuideEntity.HasShowProp3;
    case 4:
      return _newerGuideEntity.HasShowProp4;
    default:
      return false;
  }
}

void GlobalDataController::SetUnlockProp(int32_t id, bool isunlock) {
  switch (id) {
    case 1:
      _newerGuideEntity.HasShowProp1 = isunlock;
      break;
    case 2:
      _newerGuideEntity.HasShowProp2 = isunlock;
      break;
    case 3:
      _newerGuideEntity.HasShowProp3 = isunlock;
      break;
    case 4:
      _newerGuideEntity.HasShowProp4 = isunlock;
      break;
    default:
      break;
  }
  // Also reached for an unknown id, in which case the unchanged guide document is written again.
  UpdateNewerGuide();
}

// Not while an old level is replayed; not on the level where a prop tutorial is still to be
// shown, nor on the first-tutorial level before that tutorial ran.
bool GlobalDataController::IsNeedShowWordLib(int32_t unlock1, int32_t unlock2, int32_t unlock3,
                                             int32_t unlock4, int32_t firstTutorialLevel) const {
  const int32_t max = _globalEntity.UnlockMaxLevel;
  // On a replay the tutorial checks below are skipped and the answer is true.
  if (max != _globalEntity.CurrentLevel) return true;
  // For example, with unlock1 and both levels at 5, the answer is false until SetUnlockProp sets
  // the flag of prop 1.
  if (unlock1 == max && !_newerGuideEntity.HasShowProp1) return false;
  if (unlock2 == max && !_newerGuideEntity.HasShowProp2) return false;
  if (unlock3 == max && !_newerGuideEntity.HasShowProp3) return false;
  if (unlock4 == max && !_newerGuideEntity.HasShowProp4) return false;
  // True unless this is the first-tutorial level and that tutorial has not run yet.
  return !(firstTutorialLevel == max && !_globalEntity.FirstTutorial);
}

// [SECTION] rewards

void GlobalDataController::LogRewardCoin(int32_t coin) {
  // An additional entry with its source, besides the AddCoin report that AddGold makes for the
  // same coins.
  if (_playInfo) _playInfo->GameCoinEventLog(coin, "system");
}

// A reward level that was passed without being asked for (the app ended between the win and
// the result panel) is granted at the next win on the highest level, so the ladder goes on.
bool GlobalDataController::CheckRewardGold(bool& isGain, int32_t& nextRewardLevel) {
  // Taken before any grant, so on a gain the caller receives the reward level just reached, not
  // the one after it.
  nextRewardLevel = _rewardEntity.NextRewardGoldLevel;
  const int32_t current = _globalEntity.CurrentLevel;
  // False means the question does not apply: an old level is being replayed, or this level has
  // already been granted. The second test keeps a repeated call from paying twice.
  if (current != _globalEntity.UnlockMaxLevel || current == _rewardEntity.LastRewardGoldLevel) {
    isGain = false;
    return false;
  }
  const int32_t passed = PassLevel();
  // The reward is due for levels passed, not entered: with the next reward at 10, it is gained
  // once the current level is 11.
  isGain = _rewardEntity.NextRewardGoldLevel <= passed;
  if (!isGain) return true;
  _rewardEntity.LastRewardGoldLevel = current;
  // At least 1, since the loop below would never end with a step of 0 or less.
  const int32_t step = std::max(_rewardEntity.RRESULT_GOLD_LEVEL, 1);
  do {
    // Skips all missed reward levels at once while the coins are paid a single time. With the next
    // reward at 10, a step of 10 and 25 levels passed, it goes to 20 and then 30.
    _rewardEntity.NextRewardGoldLevel += step;
  } while (_rewardEntity.NextRewardGoldLevel <= passed);
  AddGold(GlobalConst::GAME_LEVELPASS_COIN, CoinReason::LevelPass, false);
  LogRewardCoin(GlobalConst::GAME_LEVELPASS_COIN);
  UpdateRewardEntity();
  return true;
}

// Themes are won in id order; one whose level was passed without being asked for is won at
// the next win on the highest level.
bool GlobalDataController::CheckRewardTheme(bool& isGain, ThemeConfigData& nextLevelData) {
  const int32_t nextId = _rewardEntity.NextRewardThemeId;
  const ThemeConfigData* row = ThemeRow(nextId);
  const int32_t current = _globalEntity.CurrentLevel;
  // A missing row counts as no theme left to win; otherwise the conditions match those of
  // CheckRewardGold.
  if (current != _globalEntity.UnlockMaxLevel || !row || _rewardEntity.LastRewardThemeLevel == current) {
    nextLevelData = ThemeConfigData();
    // The caller gets a default row that still carries the id it was looking for.
    nextLevelData.id = nextId;
    isGain = false;
    return false;
  }
  nextLevelData = *row;
  // unlockcond is a level to have passed: a value of 20 is met once the current level is 21.
  isGain = row->unlockcond <= PassLevel();
  if (!isGain) return true;
  _rewardEntity.LastRewardThemeLevel = current;
  // Puts the theme on show and marks it as owned, but sends no theme signal.
  SetThemeId(nextId, false);
  // Theme ids must run on without a gap, because ThemeRow finds nothing for a missing id and the
  // check then returns false.
  _rewardEntity.NextRewardThemeId = nextId + 1;
  UpdateRewardEntity();
  return true;
}

bool GlobalDataController::CheckRegress(int32_t& rewardNum) {
  rewardNum = 0;
  // 0 means that no leave time is recorded; without this test the whole time stamp would pass for
  // an absence.
  if (_globalEntity.LastLeaveGameTime == 0) return false;
  const int64_t away = Now() - _globalEntity.LastLeaveGameTime;
  engine::Log("==================CheckRegress.leaveDuration = " + std::to_string(away));
  // Integer division drops the started day: 250000 seconds count as 2 days and earn nothing, while
  // 259200 make 3 days and 150 coins.
  const int64_t days = away / GlobalConst::SecPerDay;
  if (days >= GlobalConst::RegressMinDay) {
    // The cap is applied in 64 bits before the cast, so a very long absence cannot overflow; 30
    // days count as 10 and give 500 coins.
    rewardNum = static_cast<int32_t>(std::min<int64_t>(days, GlobalConst::RegressMaxDay)) *
                GlobalConst::RegressRewardNumPerDay;
    RegressRewardGoldGain(rewardNum);
    return true;
  }
  // Too short an absence is used up as well, so later checks stop early until a new leave time is
  // set. A clock set back gives a negative difference and ends here too.
  SetLastLeaveGameTime(0);
  return false;
}

void GlobalDataController::RegressRewardGoldGain(int32_t num) {
  AddGold(num, CoinReason::Regress, false);
  LogRewardCoin(num);
  // Clearing the time keeps the same absence from being paid again at the next check.
  _globalEntity.LastLeaveGameTime = 0;
  UpdateGlobalEntity();
}

void GlobalDataController::SetLastLeaveGameTime(int64_t time) {
  _globalEntity.LastLeaveGameTime = time;
  UpdateGlobalEntity();
}

// Sets the flag but does not test it, so a caller must look at the flag first or the coins are
// paid again.
void GlobalDataController::FifthRewadGoldGain(int32_t num) {
  AddGold(num, CoinReason::FifthLevel, false);
  LogRewardCoin(num);
  _globalEntity.IsFifthLevelGoldGot = true;
  UpdateGlobalEntity();
}

float GlobalDataController::GetBonusWordSlider() const {
  // The casts keep the fraction that integer division would drop. The result is not limited, so it
  // exceeds 1 if the count passes kBonusWordMax.
  return static_cast<float>(_bonusWordEntity.HasCollectCount) / static_cast<float>(kBonusWordMax);
}

void GlobalDataController::GetBonusWordCount(int32_t& max, int32_t& cur) const {
  max = kBonusWordMax;
  cur = _bonusWordEntity.HasCollectCount;
}

// The list replaces the stored one, while the counter rises by one per call. Call it once for each
// word found, with the full list so far. On a replay the words are saved but the counter stays.
void GlobalDataController::GainBonusToEntity(int64_t levelId, const std::vector<std::string>& boundsWord) {
  _bonusWordEntity.SaveLevelId = levelId;
  _bonusWordEntity.Words = boundsWord;
  if (IsRunMaxUnlockLevel()) _bonusWordEntity.HasCollectCount += 1;
  UpdateBonusWordEntity();
}

bool GlobalDataController::CheckBonusWordReward(int32_t& goldNum) {
  goldNum = 0;
  // A full counter is not paid out during a replay; it waits for the highest level.
  if (!IsRunMaxUnlockLevel() || _bonusWordEntity.HasCollectCount < GlobalConst::BounsRewardWordCount)
    return false;
  AddGold(GlobalConst::BounsRewardGoldNum, CoinReason::BonusWords, false);
  LogRewardCoin(GlobalConst::BounsRewardGoldNum);
  goldNum = GlobalConst::BounsRewardGoldNum;
  // Set to 0 rather than reduced by the threshold, so a count of 27 carries nothing over.
  _bonusWordEntity.HasCollectCount = 0;
  UpdateBonusWordEntity();
  return true;
}

bool GlobalDataController::CheckBonusWordClear(int64_t gamingLevel, std::vector<std::string>& bonudsWord) {
  // A saved level of 0 means that nothing is saved. If the level matches, the player is resuming
  // it: the words found so far go back to the caller, and false says that nothing was cleared.
  if (_bonusWordEntity.SaveLevelId != 0 && _bonusWordEntity.SaveLevelId == gamingLevel) {
    bonudsWord = _bonusWordEntity.Words.value_or(std::vector<std::string>{});
    return false;
  }
  _bonusWordEntity.SaveLevelId = 0;
  // Only the words are dropped; HasCollectCount stays, because it adds up across levels.
  _bonusWordEntity.Words.reset();
  UpdateBonusWordEntity();
  bonudsWord.clear();
  return true;
}

void GlobalDataController::ClearCorrectWordRecord(int64_t maxLevel) {
  _correctWordFirstEntity.DicRecordWords.Clear();
  _correctWordFirstEntity.RecordLevelID = maxLevel;
  UpdateCorrectWordEntity();
}

bool GlobalDataController::TryAddFirstCorrectWordRecord(int32_t gamingLevel, const std::string& word) {
  // Words are accepted only for the level the record is tied to, so replaying an older level adds
  // nothing.
  if (_correctWordFirstEntity.RecordLevelID != gamingLevel) return false;
  // Add returns false for a word already present, so a repeat is not reported as a first find and
  // causes no save.
  if (!_correctWordFirstEntity.DicRecordWords.Add(word)) return false;
  UpdateCorrectWordEntity();
  return true;
}

bool GlobalDataController::IsRate() const {
  // True says that the rating is due now, whereas the field of the same name says that SetRate has
  // already recorded it.
  return !_globalEntity.IsRate && _globalEntity.CurrentLevel == GlobalConst::RateShowLevel;
}

void GlobalDataController::SetRate() {
  _globalEntity.IsRate = true;
  UpdateGlobalEntity();
}

bool GlobalDataController::ShowBanner() const {
  // Uses the highest level rather than the current one, so replaying an early level does not hide
  // the banner.
  return !_globalEntity.RemoveADs && _globalEntity.UnlockMaxLevel > GlobalConst::UNLOCK_BANNER_LEVEL;
}

void GlobalDataController::GainReward() {
  _rewardEntity.Gain = true;
  UpdateRewardEntity();
}

void GlobalDataController::SetLastGiftTime(int64_t time) {
  _globalEntity.LastGiftTime = time;
  UpdateGlobalEntity();
}

void GlobalDataController::UpdatePopGiftTime() {
  _rewardEntity.LastGamePopGiftTime = Now();
  // Stored together with the time, and taken from the highest level, so a replay does not lower
  // it.
  _rewardEntity.LastPopLevel = _globalEntity.UnlockMaxLevel;
  UpdateRewardEntity();
}

void GlobalDataController::SetFirstAirDrop() {
  _globalEntity.FirstAirDrop = true;
  UpdateGlobalEntity();
}

// [SECTION] limited offers

std::optional<LimitGiftEntity> GlobalDataController::GetLimitGiftEntityById(int32_t id) const {
  return _limitGiftCollection.FindById(id);
}

// The offer's own fields (written by the offer service) are kept: only the purchase record
// changes here.
void GlobalDataController::SaveLimitGift(int32_t id, bool isPurchasing) {
  const int64_t now = Now();
  // An unknown id starts from an empty offer, so a purchase is recorded even if no offer was
  // stored before.
  LimitGiftEntity offer = _limitGiftCollection.FindById(id).value_or(LimitGiftEntity{});
  offer.Id = id;
  // The key is fixed, so a later purchase of the same offer overwrites the earlier time.
  if (isPurchasing) offer.PuchasingRecord["1"] = now;
  UpdateLimitGiftEntity(offer);

  // Done with or without a purchase: the offer moves from shown to last shown, and the waiting
  // interval starts at the same time stamp as the purchase.
  _globalEntity.LastShowLimitGiftId = id;
  _globalEntity.LastLimitGiftRecordTime = now;
  _globalEntity.CurShowLimitGiftId = 0;
  _globalEntity.IsLimitIntervalTiming = true;
  UpdateGlobalEntity();
}

void GlobalDataController::NewLimitGift(int32_t id) {
  // The same field marks the start of a showing here and the start of the interval in
  // SaveLimitGift, so it has to be read together with the offer id and the interval flag.
  _globalEntity.LastLimitGiftRecordTime = Now();
  _globalEntity.CurShowLimitGiftId = id;
  UpdateGlobalEntity();
}

void GlobalDataController::ChangeIntervalState(bool isLimitIntervalTiming) {
  // Stamped at every call, so setting the flag to the value it already has starts the timing
  // again.
  _globalEntity.LastLimitGiftRecordTime = Now();
  _globalEntity.IsLimitIntervalTiming = isLimitIntervalTiming;
  UpdateGlobalEntity();
}

// [SECTION] ads, gifts and notifications

void GlobalDataController::SetRemoveADs(bool /*remove*/) {
  _globalEntity.RemoveADs = true;
  UpdateGlobalEntity();
}

void GlobalDataController::SetInstTime(int64_t time) {
  _globalEntity.NextInstTime = time;
  UpdateGlobalEntity();
}

void GlobalDataController::SetInstTipTime(int64_t time) {
  _globalEntity.NextInstTipTime = time;
  UpdateGlobalEntity();
}

void GlobalDataController::SetRemoveInstTime(int64_t time) {
  _globalEntity.RemoveInstTime = time;
  UpdateGlobalEntity();
}

void GlobalDataController::SetLastActiveTime() {
  // Takes the time itself, whereas the setters above receive theirs from the caller.
  _globalEntity.LastActiveTime = Now();
  UpdateGlobalEntity();
}

void GlobalDataController::SetNotification1800ID(int32_t id) {
  _globalEntity.Notification1800ID = id;
  UpdateGlobalEntity();
}

void GlobalDataController::SetNotification1200ID(int32_t id) {
  _globalEntity.Notification1200ID = id;
  UpdateGlobalEntity();
}

void GlobalDataController::SetFacebookLogin(bool status) {
  _globalEntity.FacebookLogin = status;
  UpdateGlobalEntity();
}

// [SECTION] saving

void GlobalDataController::UpdateGlobalEntity() { WriteThrough(_globalCollection, _globalEntity, kLog); }
void GlobalDataController::UpdateSettingEntity() { WriteThrough(_settingCollection, _settingEntity, kLog); }
void GlobalDataController::UpdateNewerGuide() {
  WriteThrough(_newerGuideCollection, _newerGuideEntity, kLog);
}
void GlobalDataController::UpdateBonusWordEntity() {
  WriteThrough(_bonusWordCollection, _bonusWordEntity, kLog);
}
void GlobalDataController::UpdateCorrectWordEntity() {
  WriteThrough(_correctWordFirstCollection, _correctWordFirstEntity, kLog);
}

void GlobalDataController::UpdateRewardEntity() {
  // An absent collection was already logged in Inject, so saving is skipped quietly here; only a
  // failed write is reported.
  if (_rewardECollection.IsUsable() && !_rewardECollection.Upsert(_rewardEntity)) {
    engine::LogError("could not save RewardEntity", kLog);
  }
}

// The offer comes as an argument because the controller keeps no copy of it. That is also why a
// missing collection is logged at each call: the change exists nowhere else.
void GlobalDataController::UpdateLimitGiftEntity(const LimitGiftEntity& offer) {
  if (!_limitGiftCollection.IsUsable()) {
    engine::LogWarning("offer " + std::to_string(offer.Id) + " not saved: no offer collection", kLog);
    return;
  }
  // A failure is logged but not returned, so SaveLimitGift goes on to update the profile either
  // way.
  if (!_limitGiftCollection.Upsert(offer))
    engine::LogError("could not save offer " + std::to_string(offer.Id), kLog);
}

}  // namespace tessary
