#pragma once
// Test form of the ad network: every answer is set by a fault switch, and time is the
// seconds given to Poll. With the defaults a load is ready at the next Poll and a shown
// rewarded video reports Shown, then Closed with the reward, at the next Poll.
#include <string>
#include <vector>

#include "engine/platform/ad_network.h"

namespace engine {

struct ScriptedAdSettings {
  bool noFill = false;     // loads answer LoadFailed "no_fill"
  bool loadFails = false;  // loads answer LoadFailed "network_error"
  bool playFails = false;  // Show answers PlayFailed "play_failed"
  bool reward = true;      // the reward flag of a closed rewarded video
  bool click = false;      // the player taps the ad just after it starts
  float loadSeconds = 0;   // slow fill: a load answers this long after it was asked
  float watchSeconds = 0;  // seconds from Shown to Closed
  int closeCount = 1;      // Closed is reported this many times (repeated close)
};

class ScriptedAds : public AdNetwork {
 public:
  explicit ScriptedAds(ScriptedAdSettings settings = {}) : _settings(settings) {}

  // The switches may be changed between frames; a change applies to later calls.
  ScriptedAdSettings& Settings() { return _settings; }

  void Load(AdKind kind) override;
  bool IsReady(AdKind kind) const override { return _ready[static_cast<size_t>(kind)]; }
  void Show(AdKind kind, std::string_view entry) override;
  void ShowBanner(BannerPosition position) override;
  void HideBanner() override { _bannerShown = false; }

  bool BannerShown() const { return _bannerShown; }
  BannerPosition BannerAt() const { return _bannerAt; }
  int LoadsAsked(AdKind kind) const { return _loadsAsked[static_cast<size_t>(kind)]; }
  // Entries handed to Show, in order.
  const std::vector<std::string>& ShownEntries() const { return _shown; }

 protected:
  void Step(float seconds) override;

 private:
  struct Pending {
    AdKind kind;
    std::string entry;
    float left;
    bool isLoad;
  };

  ScriptedAdSettings _settings;
  bool _ready[3] = {false, false, false};
  bool _loading[3] = {false, false, false};
  int _loadsAsked[3] = {0, 0, 0};
  bool _bannerShown = false;
  BannerPosition _bannerAt = BannerPosition::Bottom;
  std::vector<Pending> _pending;
  std::vector<std::string> _shown;
};

}  // namespace engine
