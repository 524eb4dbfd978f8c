#pragma once
// The ad network behind the game's ad adapter: rewarded videos, interstitials and a banner.
// Load asks for an ad, IsReady says one is loaded, Show plays one tagged with an entry
// name, ShowBanner/HideBanner place the banner. Results come back as AdEvents from Poll
// (once per frame), in the order they happened:
//   Load    -> Loaded, or LoadFailed (code, message)
//   Show    -> PlayFailed (nothing loaded, or the play failed), or Shown [Clicked] Closed
//   banner  -> Shown when it appears, Clicked on a tap
// Closed carries the network's reward flag for a rewarded video (false for interstitials).
#include <string>
#include <string_view>

#include "engine/platform/platform_events.h"

namespace engine {

enum class AdKind { Rewarded, Interstitial, Banner };
enum class BannerPosition { Top = 0, Bottom = 1 };
enum class AdEventType { Loaded, LoadFailed, PlayFailed, Shown, Clicked, Closed };

struct AdEvent {
  AdEvent() = default;
  AdEvent(AdEventType type_, AdKind kind_, std::string entry_ = {}, bool reward_ = false,
          std::string code_ = {}, std::string message_ = {})
      : type(type_),
        kind(kind_),
        entry(std::move(entry_)),
        reward(reward_),
        code(std::move(code_)),
        message(std::move(message_)) {}

  AdEventType type = AdEventType::Loaded;
  AdKind kind = AdKind::Rewarded;
  std::string entry;  // the entry name given to Show ("" for loads and the banner)
  bool reward = false;
  std::string code;     // failures only
  std::string message;  // failures only
};

// "reward", "interstitial" or "banner".
std::string_view AdKindName(AdKind kind);

class AdNetwork {
 public:
  using Listener = PlatformEventQueue<AdEvent>::Listener;
  virtual ~AdNetwork() = default;

  // Asks for an ad of the kind; nothing happens while one is loading or loaded.
  virtual void Load(AdKind kind) = 0;
  virtual bool IsReady(AdKind kind) const = 0;
  // Plays the loaded rewarded video or interstitial; the ad is used up.
  virtual void Show(AdKind kind, std::string_view entry) = 0;
  virtual void ShowBanner(BannerPosition position) = 0;
  virtual void HideBanner() = 0;

  void SetListener(Listener listener) { _events.SetListener(std::move(listener)); }
  // Once per frame: moves the network on by the frame's unscaled seconds, then delivers.
  void Poll(float seconds) {
    Step(seconds);
    _events.Deliver();
  }

 protected:
  virtual void Step(float seconds) = 0;
  void Emit(AdEvent event) { _events.Push(std::move(event)); }

 private:
  PlatformEventQueue<AdEvent> _events;
};

}  // namespace engine
