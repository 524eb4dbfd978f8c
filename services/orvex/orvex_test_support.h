// Test helpers shared by the SDK's tests.
#pragma once

#include <string>
#include <vector>

#include "services/orvex/orvex_ad.h"

namespace tessary {

// Records each rewarded-video callback as one line: "start e", "fail e code", "closed e reward|none", "click e".
struct RewardListener final : RewardedVideoListener {
  void onRewardedVideoAdPlayStart(const std::string& e) override { calls.push_back("start " + e); }
  void onRewardedVideoAdPlayFail(const std::string& e, const std::string& c, const std::string&) override {
    calls.push_back("fail " + e + " " + c);
  }
  void onRewardedVideoAdPlayClosed(const std::string& e, bool r) override {
    calls.push_back("closed " + e + (r ? " reward" : " none"));
  }
  void onRewardedVideoAdPlayClicked(const std::string& e) override { calls.push_back("click " + e); }
  std::vector<std::string> calls;
};

}  // namespace tessary
