// The scripted ad network's fault switches: each case loads, shows one rewarded video and
// lists the events the frames deliver, in order.
#include "engine/platform/scripted_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::string Describe(const AdEvent& e) {
  static const char* kNames[] = {"loaded", "load_failed", "play_failed", "shown", "clicked", "closed"};
  std::string text = kNames[static_cast<int>(e.type)];
  if (!e.code.empty()) text += ":" + e.code;
  if (e.type == AdEventType::Closed) text += e.reward ? "+reward" : "-reward";
  return text;
}

struct Recorder {
  std::vector<std::string> events;
  void Attach(AdNetwork& ads) {
    ads.SetListener([this](const AdEvent& e) { events.push_back(Describe(e)); });
  }
};

struct FaultCase {
  const char* name;
  ScriptedAdSettings settings;
  std::vector<std::string> expected;
};

TEST(ScriptedAds, EachFaultSwitchGivesItsEvents) {
  const std::vector<FaultCase> cases = {
      {"defaults", {}, {"loaded", "shown", "closed+reward"}},
      {"no fill", {.noFill = true}, {"load_failed:no_fill", "play_failed:not_ready"}},
      {"load failure", {.loadFails = true}, {"load_failed:network_error", "play_failed:not_ready"}},
      {"play failure", {.playFails = true}, {"loaded", "play_failed:play_failed"}},
      {"no reward", {.reward = false}, {"loaded", "shown", "closed-reward"}},
      {"click", {.click = true}, {"loaded", "shown", "clicked", "closed+reward"}},
      {"repeated close", {.closeCount = 2}, {"loaded", "shown", "closed+reward", "closed+reward"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedAds ads(c.settings);
    Recorder rec;
    rec.Attach(ads);
    ads.Load(AdKind::Rewarded);
    ads.Poll(1.0f / 60);
    ads.Show(AdKind::Rewarded, "home_coin");
    ads.Poll(1.0f / 60);
    ads.Poll(1.0f / 60);
    EXPECT_EQ(rec.events, c.expected);
    EXPECT_FALSE(ads.IsReady(AdKind::Rewarded));  // used up, or never loaded
  }
}

// Slow fill and a long watch: nothing arrives before its time, and events come only from Poll.
TEST(ScriptedAds, SlowLoadsAndLongWatchesAnswerOnTheFrameTheirTimeIsUp) {
  ScriptedAds ads({.loadSeconds = 2.0f, .watchSeconds = 36.0f});
  Recorder rec;
  rec.Attach(ads);
  ads.Load(AdKind::Interstitial);
  ads.Load(AdKind::Interstitial);  // already loading: no second answer
  ads.Poll(1.5f);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_FALSE(ads.IsReady(AdKind::Interstitial));
  ads.Poll(0.5f);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded"}));
  ASSERT_TRUE(ads.IsReady(AdKind::Interstitial));

  rec.events.clear();
  ads.Show(AdKind::Interstitial, "level_pass");
  EXPECT_TRUE(rec.events.empty());  // never inside the call
  ads.Poll(35.0f);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"shown"}));
  ads.Poll(1.0f);
  EXPECT_EQ(rec.events,
            (std::vector<std::string>{"shown", "closed-reward"}));  // interstitials carry no reward
  EXPECT_EQ(ads.ShownEntries(), (std::vector<std::string>{"level_pass"}));
}

// A listener that loads again on close (as the SDK does) gets its answer on a later frame.
TEST(ScriptedAds, ALoadAskedDuringDeliveryAnswersOnTheNextPoll) {
  ScriptedAds ads;
  std::vector<std::string> events;
  ads.SetListener([&](const AdEvent& e) {
    events.push_back(Describe(e));
    if (e.type == AdEventType::Closed) ads.Load(AdKind::Rewarded);
  });
  ads.Load(AdKind::Rewarded);
  ads.Poll(0);
  ads.Show(AdKind::Rewarded, "revive_ad");
  ads.Poll(0);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "shown", "closed+reward"}));
  ads.Poll(0);
  EXPECT_EQ(events.back(), "loaded");
  EXPECT_TRUE(ads.IsReady(AdKind::Rewarded));

  ads.ShowBanner(BannerPosition::Bottom);
  EXPECT_TRUE(ads.BannerShown());
  ads.HideBanner();
  EXPECT_FALSE(ads.BannerShown());
}

}  // namespace
}  // namespace engine
