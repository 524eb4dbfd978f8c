#pragma once
// The full-screen cards the desktop stand-ins draw in the UI toolkit's root, above every
// screen: a dimmed backdrop that takes the pointer, a panel with a title and a line of
// text, and a row of buttons. A tap on a button runs its action; a tap anywhere else on
// the card runs onBodyTap (when set).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GComponent;
class GRoot;

struct PlatformCardButton {
  std::string name;  // the button's object name ("Close", "Buy", ...)
  std::string label;
  std::function<void()> onTap;
};

struct PlatformCardSpec {
  std::string name;  // the card's object name
  std::string title;
  std::string text;
  std::vector<PlatformCardButton> buttons;
  std::function<void()> onBodyTap;
};

// The highest sorting order: the phone's own screens cover every screen of the game, its
// overlays and popups included (the loading screen sits at the same order, and is gone first).
inline constexpr int kPlatformCardSortingOrder = 2147483647;

// Adds the card to the root; dispose the returned component to close it.
std::shared_ptr<GComponent> OpenPlatformCard(GRoot& root, const PlatformCardSpec& spec);

// A strip across the bottom (or top) of the root, for the house banner.
std::shared_ptr<GComponent> OpenPlatformStrip(GRoot& root, const std::string& text, bool atTop,
                                              std::function<void()> onTap);

}  // namespace engine
