#pragma once
// Desktop house ads: no ad network and no app id. A load is ready about a second later; a
// shown ad is a full-screen card (a tap on it is a click, its Close button closes it and,
// for a rewarded video, grants the reward); the banner is a strip at the bottom of the
// screen. While a card is up it takes the pointer, and the app is sent pause on show and
// resume on close, as a phone does when an ad's own screen covers the game.
#include <array>
#include <memory>
#include <string>

#include "engine/platform/ad_network.h"

namespace engine {

class GComponent;
class GRoot;
class Input;

class DesktopAds : public AdNetwork {
 public:
  static constexpr float kLoadSeconds = 1.0f;

  // input: where pause and resume are sent (null: not sent).
  DesktopAds(GRoot& root, Input* input);
  ~DesktopAds() override;

  void Load(AdKind kind) override;
  bool IsReady(AdKind kind) const override;
  void Show(AdKind kind, std::string_view entry) override;
  void ShowBanner(BannerPosition position) override;
  void HideBanner() override;

  bool CardOpen() const { return _card != nullptr; }
  bool BannerShown() const { return _banner != nullptr; }

 protected:
  void Step(float seconds) override;

 private:
  struct Slot {
    bool ready = false;
    float loadLeft = -1;  // seconds until the load is ready; below 0: not loading
  };
  Slot& SlotOf(AdKind kind) { return _slots[static_cast<size_t>(kind)]; }
  const Slot& SlotOf(AdKind kind) const { return _slots[static_cast<size_t>(kind)]; }
  void CloseCard();
  void SendApp(bool pause);

  GRoot& _root;
  Input* _input;
  std::array<Slot, 3> _slots;
  std::shared_ptr<GComponent> _card;
  AdKind _cardKind = AdKind::Interstitial;
  std::string _cardEntry;
  std::shared_ptr<GComponent> _banner;
};

}  // namespace engine
