/*
 * Builds the first-start player profile and lists the members the store handles by name.
 * CreateDefault starts from the constructor's values and overwrites a few, while Describe pairs
 * each stored name with a member pointer.
 */
#include "data/global_entity.h"

#include "data/entity_defaults.h"

namespace tessary {

GlobalEntity GlobalEntity::CreateDefault() {
  GlobalEntity e;
  e.Id = 1;
  e.CurrentLevel = 1;
  e.UnlockMaxLevel = 1;
  e.Coin = 0;
  // Differs from the constructor's false: a save without this member reads as already played, so
  // just a fresh profile starts with the first play pending.
  e.FirstPlay = true;
  e.ShowThemeId = 1;
  // Uses the same theme number as ShowThemeId above, so the theme on show is also a gained one;
  // change the two together.
  e.DicGainThemeId = CreateInitThemeId(1);
  return e;
}

// Id is not among the fields listed here. The strings are the stored names, so renaming one
// separates it from values in existing saves.
void GlobalEntity::Describe(engine::store::Fields<GlobalEntity>& f) {
  using T = GlobalEntity;
  f.Field("FacebookID", &T::FacebookID);
  f.Field("CurrentLevel", &T::CurrentLevel);
  f.Field("UnlockMaxLevel", &T::UnlockMaxLevel);
  f.Field("Coin", &T::Coin);
  f.Field("ShowThemeId", &T::ShowThemeId);
  f.Field("DicGainThemeId", &T::DicGainThemeId);
  f.Field("FirstPlay", &T::FirstPlay);
  f.Field("FacebookLogin", &T::FacebookLogin);
  f.Field("Prop1", &T::Prop1);
  f.Field("Prop2", &T::Prop2);
  f.Field("Prop3", &T::Prop3);
  f.Field("Prop4", &T::Prop4);
  f.Field("RemoveADs", &T::RemoveADs);
  f.Field("NextInstTime", &T::NextInstTime);
  f.Field("FirstTutorial", &T::FirstTutorial);
  f.Field("IsFifthLevelGoldGot", &T::IsFifthLevelGoldGot);
  f.Field("LastActiveTime", &T::LastActiveTime);
  f.Field("DailyTutorial", &T::DailyTutorial);
  f.Field("Notification1200ID", &T::Notification1200ID);
  f.Field("Notification1800ID", &T::Notification1800ID);
  f.Field("LastGiftTime", &T::LastGiftTime);
  f.Field("IsRate", &T::IsRate);
  f.Field("LastLeaveGameTime", &T::LastLeaveGameTime);
  f.Field("LastLimitGiftRecordTime", &T::LastLimitGiftRecordTime);
  f.Field("IsLimitIntervalTiming", &T::IsLimitIntervalTiming);
  f.Field("CurShowLimitGiftId", &T::CurShowLimitGiftId);
  f.Field("LastShowLimitGiftId", &T::LastShowLimitGiftId);
  f.Field("NextInstTipTime", &T::NextInstTipTime);
  f.Field("RemoveInstTime", &T::RemoveInstTime);
  f.Field("FirstAirDrop", &T::FirstAirDrop);
}

}  // namespace tessary
