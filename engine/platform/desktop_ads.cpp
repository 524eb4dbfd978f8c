/*
 * Plays house ads through three slots, one card and one banner. Load starts a countdown in the
 * kind's slot, Step runs it down and marks the slot ready, and Show uses the slot up to open the
 * card. Rewarded and interstitial ads share that card, so one blocks the other, while the banner
 * needs no load. Taps and state changes are emitted as events, which the listener gets from Poll.
 */
#include "engine/platform/desktop_ads.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/input/input.h"
#include "engine/platform/platform_card.h"

namespace engine {

namespace {
constexpr std::string_view kContext = "Platform";
}

std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded:
      return "reward";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Banner:
      return "banner";
  }
  return "banner";
}

DesktopAds::DesktopAds(GRoot& root, Input* input) : _root(root), _input(input) {}

DesktopAds::~DesktopAds() {
  // The callbacks of both capture this, so neither may stay on screen after the object is gone.
  if (_card) _card->Dispose();
  if (_banner) _banner->Dispose();
}

void DesktopAds::Load(AdKind kind) {
  Slot& slot = SlotOf(kind);
  // A repeated Load neither restarts a running countdown nor reports a ready ad again.
  if (slot.ready || slot.loadLeft >= 0) return;
  slot.loadLeft = kLoadSeconds;
}

bool DesktopAds::IsReady(AdKind kind) const { return SlotOf(kind).ready; }

void DesktopAds::Step(float seconds) {
  for (size_t i = 0; i < _slots.size(); ++i) {
    Slot& slot = _slots[i];
    if (slot.loadLeft < 0) continue;
    slot.loadLeft -= seconds;
    if (slot.loadLeft > 1e-4f) continue;  // float steps need not sum exactly to the second
    // Below 0 means idle, so Loaded is sent once per load.
    slot.loadLeft = -1;
    slot.ready = true;
    Emit({AdEventType::Loaded, static_cast<AdKind>(i)});
  }
}

void DesktopAds::Show(AdKind kind, std::string_view entry) {
  if (kind == AdKind::Banner) return ShowBanner(BannerPosition::Bottom);
  Slot& slot = SlotOf(kind);
  // An open card gives "busy" even if nothing is loaded, and a ready ad stays ready for a later
  // Show.
  if (!slot.ready || _card) {
    Emit({AdEventType::PlayFailed, kind, std::string(entry), false, _card ? "busy" : "not_ready",
          _card ? "another ad is showing" : "no ad loaded"});
    return;
  }
  // Used up on show, not on close: the next ad of this kind needs a new Load.
  slot.ready = false;
  _cardKind = kind;
  _cardEntry = entry;
  const bool rewarded = kind == AdKind::Rewarded;
  PlatformCardSpec spec;
  spec.name = "HouseAd";
  spec.title = "House ad";
  spec.text = rewarded ? "Close this card to collect your reward." : "Thanks for playing!";
  spec.buttons.push_back({"Close", "Close", [this] { CloseCard(); }});
  // Reads the members, since entry is a view that may not outlive this call.
  spec.onBodyTap = [this] { Emit({AdEventType::Clicked, _cardKind, _cardEntry}); };
  _card = OpenPlatformCard(_root, spec);
  Log("house " + std::string(AdKindName(kind)) + " ad shown for " + _cardEntry, kContext);
  Emit({AdEventType::Shown, kind, _cardEntry});
  SendApp(true);
}

void DesktopAds::CloseCard() {
  if (!_card) return;  // a second tap on a closing card reports nothing
  _card->Dispose();
  _card.reset();
  Emit({AdEventType::Closed, _cardKind, _cardEntry, _cardKind == AdKind::Rewarded});
  SendApp(false);
}

void DesktopAds::ShowBanner(BannerPosition position) {
  // A second call replaces the strip, so a new position takes effect, and reports Shown again.
  if (_banner) _banner->Dispose();
  _banner = OpenPlatformStrip(_root, "House ad", position == BannerPosition::Top, [this] {
    Emit({AdEventType::Clicked, AdKind::Banner});
  });
  Emit({AdEventType::Shown, AdKind::Banner});
}

void DesktopAds::HideBanner() {
  if (!_banner) return;
  _banner->Dispose();
  _banner.reset();
}

void DesktopAds::SendApp(bool pause) {
  if (!_input) return;
  SDL_Event event{};
  event.type = pause ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  _input->QueueSdlEvent(event);
}

}  // namespace engine
