/*
 * Builds two overlays from plain shapes and labels and adds them to the UI root: a modal card and
 * a banner strip. Box makes the coloured areas that carry the click handlers, Text the labels on
 * top of them. Children are added back to front, and the root's size is read at opening, so the
 * layout is fixed from then on.
 */
#include "engine/platform/platform_card.h"

#include "engine/gui/ggraph.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtext_field.h"

namespace engine {

namespace {

// Ocean's ink and panel colours; the card must read on every theme.
constexpr Color kBackdrop{0.05f, 0.08f, 0.14f, 0.82f};
constexpr Color kPanel = Color::FromHex(0xF2FAFF);
constexpr Color kInk = Color::FromHex(0x17324D);
constexpr Color kButton = Color::FromHex(0x2E6FB0);
constexpr Color kStrip = Color::FromHex(0x17324D);
constexpr float kStripHeight = 160;  // inside the 350 px the scene keeps free for the banner

// The text is centred in a box of fixed size. Touch is off so that a tap on a label reaches the
// button or panel under it.
std::shared_ptr<GTextField> Text(const std::string& text, float size, Color color, Vec2 xy, Vec2 box,
                                 bool bold) {
  auto field = std::make_shared<GTextField>();
  field->SetAutoSize(AutoSizeType::None);
  field->SetXY(xy);
  field->SetSize(box);
  field->SetFontSize(size);
  field->SetColor(color);
  field->SetBold(bold);
  field->SetAlign(AlignType::Center);
  field->SetVerticalAlign(VertAlignType::Middle);
  field->SetText(text);
  field->SetTouchable(false);
  return field;
}

std::shared_ptr<GGraph> Box(Vec2 xy, Vec2 size, float radius, Color fill) {
  auto box = std::make_shared<GGraph>();
  box->SetXY(xy);
  if (radius > 0) {
    box->DrawRoundRect(size.x, size.y, radius, fill);
  } else {
    box->DrawRect(size.x, size.y, fill);
  }
  box->SetSize(size);
  return box;
}

}  // namespace

std::shared_ptr<GComponent> OpenPlatformCard(GRoot& root, const PlatformCardSpec& spec) {
  const Vec2 size = root.Size();
  auto card = std::make_shared<GComponent>();
  card->SetName(spec.name);
  card->SetSize(size);
  card->SetOpaque(true);  // the game under the card gets no touches
  card->SetSortingOrder(kPlatformCardSortingOrder);

  auto backdrop = Box({0, 0}, size, 0, kBackdrop);
  backdrop->SetName("Backdrop");
  // The handler holds its own copy of the action, so spec need not outlive the card.
  if (spec.onBodyTap) backdrop->onClick.Add([tap = spec.onBodyTap] { tap(); });
  card->AddChild(backdrop);

  // 80 px stay free on each side: a 1080 x 1920 root gives a panel 920 wide at (80, 580).
  const Vec2 panelSize{size.x - 160, 760};
  const Vec2 panelXY{80, (size.y - panelSize.y) / 2};
  auto panel = Box(panelXY, panelSize, 48, kPanel);
  panel->SetName("Panel");
  // The panel lies over the backdrop as its sibling, so it needs the same handler for taps that
  // land on it.
  if (spec.onBodyTap) panel->onClick.Add([tap = spec.onBodyTap] { tap(); });
  card->AddChild(panel);
  card->AddChild(Text(spec.title, 72, kInk, panelXY + Vec2{40, 60}, {panelSize.x - 80, 110}, true));
  card->AddChild(Text(spec.text, 46, kInk, panelXY + Vec2{40, 200}, {panelSize.x - 80, 260}, false));

  const float gap = 40;
  const float count = static_cast<float>(spec.buttons.size());
  // The buttons share the panel's width less 40 px at both ends: at 920, two get (840 - 40) / 2 =
  // 400 each, at x 120 and 560. With no buttons the width is 0, which avoids dividing by zero.
  const float width = count > 0 ? (panelSize.x - 80 - gap * (count - 1)) / count : 0;
  float x = panelXY.x + 40;
  for (const auto& b : spec.buttons) {
    auto button = Box({x, panelXY.y + panelSize.y - 200}, {width, 140}, 36, kButton);
    button->SetName(b.name);
    button->onClick.Add([tap = b.onTap](EventContext& ctx) {
      // Stopped before the action runs, and also when there is no action, so the click goes no
      // further up the tree.
      ctx.StopPropagation();
      if (tap) tap();
    });
    card->AddChild(button);
    card->AddChild(Text(b.label, 54, Color::White(), button->XY(), button->Size(), true));
    x += width + gap;
  }
  root.AddChild(card);
  return card;
}

std::shared_ptr<GComponent> OpenPlatformStrip(GRoot& root, const std::string& text, bool atTop,
                                              std::function<void()> onTap) {
  const Vec2 size{root.Size().x, kStripHeight};
  auto strip = std::make_shared<GComponent>();
  strip->SetName("HouseBanner");
  strip->SetSize(size);
  strip->SetXY({0, atTop ? 0 : root.Size().y - size.y});
  // One below the card's order, so an open card covers the strip.
  strip->SetSortingOrder(kPlatformCardSortingOrder - 1);
  auto fill = Box({0, 0}, size, 0, kStrip);
  if (onTap) fill->onClick.Add([tap = std::move(onTap)] { tap(); });
  strip->AddChild(fill);
  strip->AddChild(Text(text, 48, kPanel, {0, 0}, size, true));
  root.AddChild(strip);
  return strip;
}

}  // namespace engine
