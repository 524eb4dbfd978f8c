/*
 * Holds static members only, so code reads the values through the type and needs no object.
 * GlobalDataController takes its reward amounts, day limits and level thresholds from here.
 * Several values are tied together without being computed from one another, such as the half sizes
 * and the level written out in a tip, so they have to be changed together.
 */
#pragma once
// Program-wide constants: costs, rewards, unlock levels, layout sizes, markers for no value,
// tutorial texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace tessary {

struct GlobalConst {
  // UnlockDailyTip below spells out level 21 in its text, so the two must change together.
  static constexpr int32_t DAILY_UNLOCK_LEVEL = 21;
  static constexpr int32_t CHAR_GOLD = 5;
  static constexpr int32_t CHAR_GOLD_DEFAULT_NUM = 5;
  static constexpr int32_t costSearch = 100;  // spyglass, prop 3
  static constexpr int32_t costTip = 200;     // hint, prop 2
  static constexpr int32_t costReset = 50;    // shuffle, prop 1
  static constexpr int32_t costParrot = 25;   // parrot, prop 4
  static constexpr int32_t FifthGoldRewardCount = 500;
  // Multiplied by the whole days away: 3 days give 150 coins, and 10 or more give 500 because
  // RegressMaxDay caps the factor.
  static constexpr int32_t RegressRewardNumPerDay = 50;
  // Counted in whole days, so an absence of 2 days and 23 hours earns nothing.
  static constexpr int32_t RegressMinDay = 3;
  static constexpr int32_t RegressMaxDay = 10;
  static constexpr int32_t DefaultPropNum = 1;
  static constexpr int32_t MainAdReward = 50;
  static constexpr int32_t GAME_FLY_DEFAULT = 25;
  static constexpr int32_t SHOP_CLOSE_COIN = 50;
  // Paid once per grant in CheckRewardGold, even when several reward levels were passed before it.
  static constexpr int32_t GAME_LEVELPASS_COIN = 50;
  static constexpr int32_t BounsRewardGoldNum = 25;
  // When the collected count reaches this number, CheckBonusWordReward pays BounsRewardGoldNum and
  // sets the count back to 0.
  static constexpr int32_t BounsRewardWordCount = 25;
  // Compared for equality, so the rating condition holds at level 41 and no longer at 42.
  static constexpr int32_t RateShowLevel = 41;
  static constexpr int32_t NullId = -1;
  // The digit character 0 and not the terminating null character, so a test against zero does not
  // match it.
  static constexpr char NullChar = '0';
  static constexpr float DesignHeight = 1920;
  static constexpr float DesignWidth = 1080;
  static constexpr float DesignBgHeight = 1280;
  static constexpr float DesignBgWidth = 720;
  // ShowBanner compares with a strict greater-than, so 21 is the first highest level that shows a
  // banner.
  static constexpr float UNLOCK_BANNER_LEVEL = 20;
  static constexpr float BottomBannerFitY = -120;
  static constexpr float BottomBannerIphoneXFitY = -200;
  static constexpr float RemoveBannerFitY = 10;
  static constexpr float BottomHeight = 350;
  static constexpr float BottomIphoneXHeight = 430;
  static constexpr float BottomHeight2 = 240;
  static constexpr float Block_DropDown_Delay = 0.5f;
  static constexpr int32_t THEMNAME_SPLITE_NUM = 0;
  static constexpr int32_t THEMENAME_FONT_CHANGE = 12;
  static constexpr float NodeWidth = 1.27f;  // scene units
  static constexpr float NodeHeight = 1.27f;
  // Half of 1.27, written out by hand; change it together with NodeWidth, and the height likewise.
  static constexpr float HalfNodeWidth = 0.635f;
  static constexpr float HalfNodeHeight = 0.635f;
  static constexpr bool OPEN_ALL_LEVEL = false;
  static constexpr bool Test = false;

  // The tips carry bold and colour tags in square brackets, so the label showing them has to
  // interpret that markup or the tags appear as text.
  static constexpr std::string_view LanProp1UnlockTip =
      "Use [b][color=#D264DC]SHUFFLE[/color][/b] whenever you want a new perspective!";
  static constexpr std::string_view LanProp2UnlockTip =
      "Tap to use [b][color=#D264DC]HINT[/color][/b] to reveal a letter of an answer.";
  static constexpr std::string_view LanProp3UnlockTip =
      "The [b][color=#D264DC]SPYGLASS[/color][/b] will get you moving if you get stuck!";
  static constexpr std::string_view LanProp4UnlockTip =
      "The [b][color=#D264DC]PARROT[/color][/b] will get you moving if you get stuck!";
  static constexpr std::string_view LanProp3TipShow = "Please follow the first letter to find the answer.";
  static constexpr std::string_view LanProp4TipShow = "Please follow the Description to find the answer.";
  static constexpr std::string_view UnlockDailyTip =
      "Reach [b][color=#D264DC]level 21[/color][/b] to unlock Daily Challenge.";
  static constexpr std::string_view LanGameTip1 = "Swipe the word [b][color=#D264DC]PINK[/color][/b]";
  static constexpr std::string_view LanGameTip2 = "Great! Now play the word [b][color=#D264DC]BLACK[/color][/b]";
  static constexpr std::string_view LanParrotTutorialTip =
      "Tap here, the [b][color=#D264DC]parrot[/color][/b] will give the clue of the word";

  // The marker is an ordinary value, so a real position with these exact coordinates could not be
  // told from it.
  static constexpr engine::Vec3 ErrorVec3{-1, -1, -1};
  static constexpr engine::Vec2 ErrorVec2{-1, -1};
  // Integer components make the defaulted comparison exact, which a check against ErrorVec3Int
  // relies on.
  struct Vec3Int {
    int32_t x, y, z;
    constexpr bool operator==(const Vec3Int&) const = default;
  };
  static constexpr Vec3Int ErrorVec3Int{-1, -1, -1};
  static constexpr engine::Vec2Int ErrorVec2Int{-1, -1};
  // 24 times 3600; CheckRegress divides seconds by it to get whole days.
  static constexpr int32_t SecPerDay = 86400;
  // Full white with zero alpha: only the alpha has to rise for white to appear.
  static constexpr engine::Color Alpha0{1, 1, 1, 0};
  // The app's package identifier.
  static std::string APPID();
};

}  // namespace tessary
