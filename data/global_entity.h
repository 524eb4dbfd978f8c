#pragma once
// The player profile: one document, Id 1, in the save database. Member values are the
// constructor's (what a member missing from an older save reads as); CreateDefault gives
// the first-start profile. Times are UTC Unix seconds unless noted.
#include <cstdint>
#include <string>

#include "engine/store/fields.h"
#include "engine/store/key_only_map.h"

namespace tessary {

struct GlobalEntity {
  static constexpr const char* kCollection = "GlobalEntity";

  int64_t Id = 0;
  std::string FacebookID = "test_facebook_id";  // placeholder, never read
  int32_t CurrentLevel = 0;                     // the common level in play or next to play
  int32_t UnlockMaxLevel = 0;
  int64_t Coin = 0;  // never below 0
  int32_t ShowThemeId = 0;
  engine::store::KeyOnlyMap DicGainThemeId;  // gained themes, by theme id in decimal
  bool FirstPlay = false;                    // no level has been entered yet
  bool FacebookLogin = false;
  int32_t Prop1 = 0;  // shuffle
  int32_t Prop2 = 0;  // hint
  int32_t Prop3 = 0;  // spyglass
  int32_t Prop4 = 0;  // parrot
  bool RemoveADs = false;
  int64_t NextInstTime = 0;  // no interstitial before this time
  bool FirstTutorial = false;
  bool IsFifthLevelGoldGot = false;
  int64_t LastActiveTime = 0;
  bool DailyTutorial = false;
  int32_t Notification1200ID = 0;
  int32_t Notification1800ID = 0;
  int64_t LastGiftTime = 0;  // seconds since 1970-01-01 counted on the local clock
  bool IsRate = false;
  int64_t LastLeaveGameTime = 0;  // 0 = no absence pending
  int64_t LastLimitGiftRecordTime = 0;
  bool IsLimitIntervalTiming = false;
  int32_t CurShowLimitGiftId = 0;  // 0 = none
  int32_t LastShowLimitGiftId = 0;
  int64_t NextInstTipTime = 0;
  int64_t RemoveInstTime = 0;  // end of the ad-free period
  bool FirstAirDrop = false;

  // Level 1 of 1, no coins, theme 1 gained and shown, first play pending.
  static GlobalEntity CreateDefault();

  static void Describe(engine::store::Fields<GlobalEntity>& f);
  bool operator==(const GlobalEntity&) const = default;
};

}  // namespace tessary
