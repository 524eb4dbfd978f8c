// Icons of the UI: the game's icons from the art build (coin, cash, life, the four props,
// settings, shop) and the UI's own: stars, glyphs for the round buttons, lock, check, the
// tutorial hand and arrow, the gift box halves, books, palettes, calendars, video, help.
// Each is drawn on a 128-unit square, flat in two or three tones with a dark outline.
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "tools/art/art_pieces.h"
#include "tools/art/icon_canvas.h"
#include "tools/ui_art/ui_art_pieces.h"

namespace ui_art {

using art::Hex;
using Canvas = art::IconCanvas;
using art::Image;
using art::P;
using art::Rgba;
using art::Sdf;
namespace sdf = art::sdf;

namespace {

constexpr Rgba kInk{0.231f, 0.165f, 0.102f, 1};  // #3B2A1A

// The centre is 4 units below the middle of the square, since a five-pointed star with one point
// up reaches less far down (56 * cos 36° = 45) than up (56).
Sdf Star(float outer = 56, float inner = 25) { return sdf::Star({64, 68}, outer, inner, 5); }

// Only the colours are parameters, so the gold and the gray star have the same silhouette and can
// replace each other in place.
Image StarIcon(int size, Rgba fill, Rgba light, Rgba outline) {
  Canvas c(size);
  const Sdf s = Star();
  c.Body(s, fill, outline, 5);
  // The circle reaches past the star at the upper left; clipping to the star keeps the light tone
  // off the background.
  c.FillInside(sdf::Circle({44, 40}, 30), s, light);
  return c.Take();
}

Image Close(int size) {
  Canvas c(size);
  const Sdf disc = sdf::Circle({64, 62}, 52);
  c.Body(disc, Hex(0xF26B5B), Hex(0x9C2F25), 4);
  // The circle ends at y = 84 while the disc goes down to 114, which leaves the lower part of the
  // disc in the plain tone.
  c.FillInside(sdf::Circle({64, 40}, 44), disc, art::WithAlpha(kWhite, 0.14f));
  // Both strokes have their midpoint at (64, 62), the centre of the disc, so the cross stays
  // centred if the two are moved together.
  c.Glyph(sdf::Union(sdf::Capsule({44, 42}, {84, 82}, 9), sdf::Capsule({84, 42}, {44, 82}, 9)));
  return c.Take();
}

Image Back(int size) {
  Canvas c(size);
  // The three strokes share the end (36, 64), the tip of a left-pointing arrow. Each barb runs 26
  // units across and 26 up or down, which is 45 degrees.
  c.Glyph(sdf::Union(sdf::Capsule({36, 64}, {92, 64}, 10),
                     sdf::Union(sdf::Capsule({36, 64}, {62, 38}, 10), sdf::Capsule({36, 64}, {62, 90}, 10))));
  return c.Take();
}

Image Levels(int size) {
  Canvas c(size);
  Sdf g;
  for (int row = 0; row < 3; ++row) {
    // The rows fall at y = 36, 64 and 92, evenly about the middle of the square.
    const float y = 36 + float(row) * 28;
    Sdf line = sdf::Union(sdf::Circle({34, y}, 9), sdf::Capsule({54, y}, {96, y}, 8));
    // g starts empty, so the first row is taken as it is and only later rows are joined to it.
    g = g ? sdf::Union(g, line) : line;
  }
  c.Glyph(g);
  return c.Take();
}

Image GearGlyph(int size) {
  Canvas c(size);
  const P o{64, 64};
  Sdf gear = sdf::Circle(o, 34);
  // Eight teeth at 45 degree steps close the circle. A tooth spans 28 to 52 units from the centre,
  // so its foot sinks 6 units into the wheel of radius 34 and leaves no gap.
  for (int i = 0; i < 8; ++i)
    gear = sdf::Union(gear, sdf::Rotate(sdf::RoundRect({o.x, o.y - 40}, {10, 12}, 4), o, float(i) * 45));
  // The hole is cut last, from the finished union of wheel and teeth.
  c.Glyph(sdf::Subtract(gear, sdf::Circle(o, 14)));
  return c.Take();
}

Image PlusGlyph(int size) {
  Canvas c(size);
  c.Glyph(sdf::Union(sdf::Capsule({64, 32}, {64, 96}, 11), sdf::Capsule({32, 64}, {96, 64}, 11)));
  return c.Take();
}

Image Lock(int size) {
  Canvas c(size);
  // The subtracted box covers y = 52 to 92, which leaves the upper arch of the ring. The straight
  // arms start at y = 50 and run to 74, bridging the arch and the body, whose top is at 56.
  const Sdf shackle = sdf::Subtract(sdf::Ring(sdf::Circle({64, 50}, 24), 7), sdf::RoundRect({64, 72}, {40, 20}, 0));
  const Sdf arms = sdf::Union(sdf::RoundRect({40.5f, 62}, {7, 12}, 2), sdf::RoundRect({87.5f, 62}, {7, 12}, 2));
  const Sdf body = sdf::RoundRect({64, 86}, {38, 30}, 10);
  c.Body(sdf::Union(sdf::Union(shackle, arms), body), Hex(0xB9AFA3), Hex(0x5A4E42));
  // Repaints the body over the shackle's gray, which also hides the lower ends of the arms. The
  // highlight and the keyhole must follow it.
  c.Fill(body, Hex(0xE0B44A));
  c.FillInside(sdf::RoundRect({64, 70}, {40, 10}, 0), body, Hex(0xF0CC6A));
  c.Fill(sdf::Union(sdf::Circle({64, 84}, 7), sdf::RoundRect({64, 96}, {3.5f, 8}, 2)), Hex(0x6A4A14));
  return c.Take();
}

Image Check(int size) {
  Canvas c(size);
  const Sdf disc = sdf::Circle({64, 62}, 52);
  c.Body(disc, Hex(0x4CC27A), Hex(0x1D5A37));
  // The strokes meet at (56, 82), the corner of the tick; move that point in both.
  c.Glyph(sdf::Union(sdf::Capsule({38, 64}, {56, 82}, 10), sdf::Capsule({56, 82}, {92, 44}, 10)));
  return c.Take();
}

Image Hand(int size) {
  // A pointing hand, finger up, in a white glove.
  Canvas c(size);
  const Sdf finger = sdf::Capsule({50, 22}, {50, 70}, 12);
  const Sdf palm = sdf::RoundRect({66, 88}, {30, 28}, 16);
  const Sdf knuckles = sdf::Union(sdf::Capsule({66, 64}, {66, 76}, 10), sdf::Capsule({84, 68}, {84, 80}, 10));
  const Sdf thumb = sdf::Capsule({36, 84}, {46, 100}, 10);
  const Sdf cuff = sdf::RoundRect({68, 118}, {26, 9}, 4);
  // All parts are joined before drawing, so the outline follows the whole hand instead of crossing
  // it where finger, palm and cuff overlap.
  const Sdf hand = sdf::Union(sdf::Union(sdf::Union(finger, palm), sdf::Union(knuckles, thumb)), cuff);
  c.Body(hand, kWhite, kInk, 4);
  c.Fill(cuff, Hex(0xFFB547));
  c.FillInside(sdf::RoundRect({76, 100}, {22, 10}, 8), palm, Hex(0xE9E2D6));
  return c.Take();
}

Image PointerArrow(int size) {
  // A chunky arrow pointing down, for tutorials.
  Canvas c(size);
  // Mirrored about x = 64, with the tip at (64, 116); a change to one side needs its twin on the
  // other.
  const Sdf arrow = sdf::Polygon({{44, 12}, {84, 12}, {84, 62}, {110, 62}, {64, 116}, {18, 62}, {44, 62}});
  c.Body(arrow, Hex(0xFFC93C), Hex(0x8A5208), 5);
  c.FillInside(sdf::RoundRect({50, 40}, {8, 30}, 4), arrow, Hex(0xFFE27A));
  return c.Take();
}

Image Book(int size) {
  Canvas c(size);
  const Sdf left = sdf::Polygon({{12, 30}, {62, 38}, {62, 112}, {12, 104}});
  const Sdf right = sdf::Polygon({{116, 30}, {66, 38}, {66, 112}, {116, 104}});
  c.Body(sdf::Union(left, right), Hex(0xFFF4DC), Hex(0x6A3B1E));
  // The pages end at x = 62 and start again at 66; the spine spans 61 to 67 and so covers the gap.
  c.Fill(sdf::RoundRect({64, 75}, {3, 38}, 1), Hex(0x6A3B1E));
  for (int i = 0; i < 3; ++i) {
    const float y = 56 + float(i) * 14;
    // The text lines drop 4 units towards the spine on both pages, following the slant of the page
    // edges.
    c.Fill(sdf::Capsule({24, y - 2}, {52, y + 2}, 2.5f), Hex(0xD9B88A));
    c.Fill(sdf::Capsule({76, y + 2}, {104, y - 2}, 2.5f), Hex(0xD9B88A));
  }
  c.Fill(sdf::Polygon({{86, 36}, {100, 34}, {100, 62}, {93, 56}, {86, 62}}), Hex(0xFF5A6E));
  return c.Take();
}

Image Palette(int size) {
  Canvas c(size);
  // The thumb hole is taken out of the board before it is drawn, so the background shows through
  // it.
  const Sdf board = sdf::Subtract(sdf::Ellipse({64, 66}, 54, 46), sdf::Circle({88, 88}, 12));
  c.Body(board, Hex(0xF2D3A2), Hex(0x6A3B1E));
  c.Fill(sdf::Circle({40, 52}, 10), Hex(0xFF5A6E));
  c.Fill(sdf::Circle({64, 40}, 10), Hex(0xFFC93C));
  c.Fill(sdf::Circle({88, 52}, 10), Hex(0x4CC27A));
  c.Fill(sdf::Circle({40, 80}, 10), Hex(0x4FA3F0));
  return c.Take();
}

Image Calendar(int size) {
  Canvas c(size);
  const Sdf page = sdf::RoundRect({64, 70}, {50, 46}, 12);
  c.Body(page, kWhite, kInk);
  // The band starts at y = 22, above the page's top edge at 24, and is clipped so that it takes on
  // the rounded corners.
  c.FillInside(sdf::RoundRect({64, 36}, {50, 14}, 0), page, Hex(0xFF6B5B));
  c.Fill(sdf::Union(sdf::Capsule({40, 16}, {40, 32}, 6), sdf::Capsule({88, 16}, {88, 32}, 6)), kInk);
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 3; ++k)
      c.Fill(sdf::RoundRect({40 + float(k) * 24, 72 + float(r) * 22}, {7, 6}, 2), Hex(0xD9CFC2));
  // Paints over the middle day of the lower row (k = 1, r = 1 gives 64, 94), so it must come after
  // the loop.
  c.Fill(sdf::RoundRect({64, 94}, {7, 6}, 2), Hex(0xFF6B5B));
  return c.Take();
}

Image Video(int size) {
  Canvas c(size);
  const Sdf screen = sdf::RoundRect({64, 64}, {52, 40}, 14);
  c.Body(screen, Hex(0xFF5D8F), Hex(0x7A1F3D));
  c.FillInside(sdf::RoundRect({64, 40}, {52, 16}, 0), screen, art::WithAlpha(kWhite, 0.16f));
  // The play triangle is centred by its centroid: (52 + 88 + 52) / 3 = 64.
  c.Glyph(sdf::Polygon({{52, 42}, {88, 64}, {52, 86}}));
  return c.Take();
}

Image Help(int size) {
  Canvas c(size);
  const Sdf disc = sdf::Circle({64, 62}, 52);
  c.Body(disc, Hex(0x4FA3F0), Hex(0x16416E));
  // The triangle cuts a wedge out of the ring's lower left, which opens it into the hook of a
  // question mark. The stem starts at y = 64, where the ring of radius 17 about y = 48 reaches its
  // bottom.
  const Sdf hook = sdf::Subtract(sdf::Ring(sdf::Circle({64, 48}, 17), 7), sdf::Polygon({{64, 48}, {20, 70}, {20, 48}}));
  c.Glyph(sdf::Union(sdf::Union(hook, sdf::Capsule({64, 64}, {64, 72}, 7)), sdf::Circle({64, 92}, 8)));
  return c.Take();
}

// Each half fills its own picture, and the lid is 8 units wider than the box on either side (half
// widths 56 and 48).
Image GiftHalf(int size, bool top) {
  // The two halves of a gift box: the lid with its bow, and the box.
  Canvas c(size);
  const Rgba box = Hex(0xFF6B5B), edge = Hex(0x7A2A1A), ribbon = Hex(0xFFC93C);
  if (top) {
    const Sdf bow = sdf::Union(sdf::Ellipse({46, 52}, 20, 14), sdf::Ellipse({82, 52}, 20, 14));
    const Sdf lid = sdf::RoundRect({64, 86}, {56, 18}, 8);
    c.Body(sdf::Union(bow, lid), box, edge);
    c.Fill(bow, ribbon);
    c.Fill(sdf::Circle({64, 58}, 9), Hex(0xE0A526));
    c.FillInside(sdf::RoundRect({64, 86}, {10, 20}, 0), lid, ribbon);
  } else {
    const Sdf body = sdf::RoundRect({64, 64}, {48, 44}, 8);
    c.Body(body, box, edge);
    c.FillInside(sdf::RoundRect({64, 64}, {10, 46}, 0), body, ribbon);
    // The shadow under the lid: of the strip from y = 18 to 26 only the part below the box's top
    // at 20 remains. Drawn after the ribbon so that it darkens that too.
    c.FillInside(sdf::RoundRect({64, 22}, {48, 4}, 0), body, art::Shade(box, -0.2f));
  }
  return c.Take();
}

Image Gift(int size) {
  Canvas c(size);
  const Rgba box = Hex(0xFF6B5B), edge = Hex(0x7A2A1A), ribbon = Hex(0xFFC93C);
  const Sdf bow = sdf::Union(sdf::Ellipse({48, 30}, 17, 12), sdf::Ellipse({80, 30}, 17, 12));
  const Sdf lid = sdf::RoundRect({64, 50}, {54, 12}, 6);
  const Sdf body = sdf::RoundRect({64, 88}, {46, 30}, 6);
  c.Body(sdf::Union(sdf::Union(bow, lid), body), box, edge);
  c.Fill(bow, ribbon);
  // Clipping to lid and body together lets one strip serve as the ribbon of both.
  c.FillInside(sdf::RoundRect({64, 74}, {9, 50}, 0), sdf::Union(lid, body), ribbon);
  return c.Take();
}

Image Mail(int size) {
  Canvas c(size);
  const Sdf env = sdf::RoundRect({64, 66}, {52, 36}, 8);
  c.Body(env, kWhite, kInk);
  // The two flap lines run from the upper corners to a common point at (64, 72); the clip keeps
  // their ends within the envelope.
  c.FillInside(sdf::Union(sdf::Capsule({14, 34}, {64, 72}, 4), sdf::Capsule({114, 34}, {64, 72}, 4)), env, kInk);
  return c.Take();
}

Image Wallet(int size) {
  // The cash-out card: a gift card with a dollar badge.
  Canvas c(size);
  const Sdf card = sdf::RoundRect({64, 66}, {54, 36}, 10);
  c.Body(card, Hex(0xFFB13B), Hex(0x7A4A08));
  // The stripe is 2 units wider than the card on each side, so the clip makes it end exactly at
  // the card's edges.
  c.FillInside(sdf::RoundRect({64, 48}, {56, 7}, 0), card, Hex(0x7A4A08));
  c.Fill(sdf::RoundRect({44, 82}, {18, 6}, 3), art::WithAlpha(kWhite, 0.7f));
  return c.Take();
}

// One callable type for plain functions, lambdas with fixed colours and the game's icons, so the
// table treats them alike.
struct IconEntry {
  std::function<Image(int)> draw;
};

// Built on the first call and shared from then on. The keys are views of string literals, which
// live as long as the program.
const std::map<std::string_view, IconEntry>& Table() {
  using art::Icon;
  // The icon is captured by value because the entries outlive this call.
  auto game = [](Icon icon) { return IconEntry{[icon](int size) { return art::DrawIcon(icon, size); }}; };
  static const std::map<std::string_view, IconEntry> table = {
      {"coin", game(Icon::Coin)},
      {"cash", game(Icon::Cash)},
      {"life", game(Icon::Life)},
      {"shuffle", game(Icon::Shuffle)},
      {"lightning", game(Icon::Lightning)},
      {"spyglass", game(Icon::Spyglass)},
      {"parrot", game(Icon::Parrot)},
      {"settings", game(Icon::Settings)},
      {"shop", game(Icon::Shop)},
      {"star", {[](int s) { return StarIcon(s, Hex(0xFFC93C), Hex(0xFFE27A), Hex(0x8A5208)); }}},
      {"starGray", {[](int s) { return StarIcon(s, Hex(0xD8D1C6), Hex(0xE9E4DC), Hex(0x8F877C)); }}},
      {"close", {Close}},
      {"glyphBack", {Back}},
      {"glyphLevels", {Levels}},
      {"glyphSettings", {GearGlyph}},
      {"glyphPlus", {PlusGlyph}},
      {"lock", {Lock}},
      {"check", {Check}},
      {"hand", {Hand}},
      {"arrow", {PointerArrow}},
      {"book", {Book}},
      {"palette", {Palette}},
      {"calendar", {Calendar}},
      {"video", {Video}},
      {"help", {Help}},
      {"gift", {Gift}},
      {"giftTop", {[](int s) { return GiftHalf(s, true); }}},
      {"giftBottom", {[](int s) { return GiftHalf(s, false); }}},
      {"mail", {Mail}},
      {"wallet", {Wallet}},
  };
  return table;
}

}  // namespace

// The table's names come first, in the map's byte order (gift, giftBottom, giftTop), then the
// window icons. The lists are not checked against each other, so a name in both would appear
// twice.
std::vector<std::string_view> UiIconNames() {
  std::vector<std::string_view> names;
  for (const auto& [name, entry] : Table()) names.push_back(name);
  for (std::string_view name : WindowIconNames()) names.push_back(name);
  return names;
}

// The table wins over a window icon of the same name. A name missing from it is passed on, and
// DrawWindowIcon's answer is returned as it is.
std::optional<Image> DrawUiIcon(std::string_view name, int size) {
  auto it = Table().find(name);
  if (it == Table().end()) return DrawWindowIcon(name, size);
  return it->second.draw(size);
}

}  // namespace ui_art
