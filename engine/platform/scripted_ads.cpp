/*
 * Simulates an ad network with countdowns instead of real ads. Load and Show queue a pending
 * answer, and Step runs its time down and emits the result the switches ask for. The flags in
 * _ready and _loading, indexed by kind, link the two: a filled load makes a kind ready, and one
 * Show uses that up.
 */
#include "engine/platform/scripted_ads.h"

#include <algorithm>

namespace engine {

void ScriptedAds::Load(AdKind kind) {
  const size_t i = static_cast<size_t>(kind);
  // Counted even when the request is then ignored because an ad is ready or on its way.
  ++_loadsAsked[i];
  if (_ready[i] || _loading[i]) return;
  _loading[i] = true;
  _pending.push_back({kind, "", _settings.loadSeconds, true});
}

void ScriptedAds::Show(AdKind kind, std::string_view entry) {
  // A banner needs no load and is not entered in _shown.
  if (kind == AdKind::Banner) return ShowBanner(BannerPosition::Bottom);
  const size_t i = static_cast<size_t>(kind);
  _shown.emplace_back(entry);
  if (!_ready[i]) {
    Emit({AdEventType::PlayFailed, kind, std::string(entry), false, "not_ready", "no ad loaded"});
    return;
  }
  // Spent even if playing fails, so another Load is needed before the next Show.
  _ready[i] = false;
  if (_settings.playFails) {
    Emit({AdEventType::PlayFailed, kind, std::string(entry), false, "play_failed",
          "the ad could not be played"});
    return;
  }
  Emit({AdEventType::Shown, kind, std::string(entry)});
  if (_settings.click) Emit({AdEventType::Clicked, kind, std::string(entry)});
  _pending.push_back({kind, std::string(entry), _settings.watchSeconds, false});
}

void ScriptedAds::ShowBanner(BannerPosition position) {
  _bannerShown = true;
  _bannerAt = position;
  Emit({AdEventType::Shown, AdKind::Banner});
}

void ScriptedAds::Step(float seconds) {
  // Answers are taken out before they are emitted, so a Load or Show made by a listener
  // during delivery starts its own countdown.
  std::vector<Pending> due;
  for (auto it = _pending.begin(); it != _pending.end();) {
    it->left -= seconds;
    // The small margin absorbs float rounding, as when ten steps of 0.1 should use up 1 second.
    if (it->left > 1e-6f) {
      ++it;
      continue;
    }
    due.push_back(std::move(*it));
    it = _pending.erase(it);
  }
  for (const Pending& p : due) {
    const size_t i = static_cast<size_t>(p.kind);
    if (p.isLoad) {
      _loading[i] = false;
      // The switches are read when the load ends, not when it was asked for, and noFill wins over
      // loadFails.
      if (_settings.noFill) {
        Emit({AdEventType::LoadFailed, p.kind, "", false, "no_fill", "no ad to show"});
      } else if (_settings.loadFails) {
        Emit({AdEventType::LoadFailed, p.kind, "", false, "network_error", "the ad could not be loaded"});
      } else {
        _ready[i] = true;
        Emit({AdEventType::Loaded, p.kind});
      }
      continue;
    }
    const bool reward = p.kind == AdKind::Rewarded && _settings.reward;
    // A closeCount below 1 still gives one Closed.
    for (int n = 0; n < std::max(1, _settings.closeCount); ++n)
      Emit({AdEventType::Closed, p.kind, p.entry, reward});
  }
}

}  // namespace engine
