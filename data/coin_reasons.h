#pragma once
// The reason texts that name the cause of a coin change for analytics
// (GlobalDataController::AddGold and TrySubGold). They are the game's own keys: keep them
// byte for byte.
#include <string_view>

namespace tessary {

struct CoinReason {
  static constexpr std::string_view LevelPass = "关卡完成";  // +50 every fifth level; result-panel ad bonus
  static constexpr std::string_view BonusWords = "额外单词收集";          // +25 for 25 bonus words
  static constexpr std::string_view Regress = "回归奖励";                 // welcome-back reward
  static constexpr std::string_view FifthLevel = "第五关奖励";            // the fifth-level popup
  static constexpr std::string_view AnswerListRandom = "答案栏随机奖励";  // answer list
  static constexpr std::string_view MainAd = "主页面广告";                // home-screen rewarded ad
  static constexpr std::string_view ShopAd = "商城广告";                  // shop rewarded ad
  static constexpr std::string_view GameAd = "游戏中广告";                // in-level rewarded ad
  static constexpr std::string_view PopGift = "游戏中弹出的金币礼包";     // in-level pop gift
  static constexpr std::string_view DailyGift = "每日礼包";               // daily gift box
  static constexpr std::string_view DailyReward = "Daily奖励";            // daily calendar
  static constexpr std::string_view BuyCoins = "购买金币";                // shop purchase
  static constexpr std::string_view BuyLife = "购买体力";                 // -200, a life in the revive dialog
  static constexpr std::string_view DailyUnlock = "Daily解锁";            // -25, a day of the calendar
  static constexpr std::string_view PropFirstLetter = "道具首字母提示";   // -25 parrot, -100 spyglass
  static constexpr std::string_view PropHint = "道具提示";                // -200 hint
  static constexpr std::string_view PropShuffle = "道具重新布局";         // -50 shuffle
};

}  // namespace tessary
