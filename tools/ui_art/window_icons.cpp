// Icons of the window screens (settings, shop, calendar, gift box): the settings badges,
// the shop's packs and coin piles, the puzzle-type marks of the calendar, the countdown
// clock and the gift box halves in each of the box colours. Drawn like the other UI icons:
// a 128-unit square, flat in two or three tones with a dark outline and a soft shadow.
#include <functional>
#include <map>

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

// A round badge in one colour with a white glyph on it (the settings rows).
Image Badge(int size, Rgba fill, const Sdf& glyph) {
  Canvas c(size);
  const Sdf disc = sdf::Circle({64, 62}, 54);
  c.Body(disc, fill, art::Shade(fill, -0.55f), 3);
  c.FillInside(sdf::Circle({64, 30}, 50), disc, art::WithAlpha(kWhite, 0.14f));
  c.Glyph(glyph);
  return c.Take();
}

Sdf NoteGlyph() {
  const Sdf heads = sdf::Union(sdf::Rotate(sdf::Ellipse({44, 88}, 13, 10), {44, 88}, -20),
                               sdf::Rotate(sdf::Ellipse({86, 80}, 13, 10), {86, 80}, -20));
  const Sdf stems = sdf::Union(sdf::RoundRect({54, 60}, {4, 28}, 2), sdf::RoundRect({96, 52}, {4, 28}, 2));
  const Sdf beam = sdf::Polygon({{50, 30}, {100, 20}, {100, 36}, {50, 46}});
  return sdf::Union(sdf::Union(heads, stems), beam);
}

Sdf SpeakerGlyph() {
  const Sdf box = sdf::RoundRect({36, 62}, {10, 14}, 3);
  const Sdf cone = sdf::Polygon({{40, 50}, {64, 30}, {64, 94}, {40, 74}});
  const Sdf wave1 = sdf::Subtract(sdf::Ring(sdf::Circle({64, 62}, 18), 4.5f), sdf::RoundRect({52, 62}, {14, 40}, 0));
  const Sdf wave2 = sdf::Subtract(sdf::Ring(sdf::Circle({64, 62}, 32), 4.5f), sdf::RoundRect({58, 62}, {22, 50}, 0));
  return sdf::Union(sdf::Union(box, cone), sdf::Union(wave1, wave2));
}

Sdf BellGlyph() {
  const Sdf dome = sdf::Union(sdf::Circle({64, 54}, 24), sdf::Polygon({{40, 54}, {88, 54}, {96, 86}, {32, 86}}));
  const Sdf rim = sdf::RoundRect({64, 86}, {36, 6}, 5);
  const Sdf clapper = sdf::Circle({64, 98}, 8);
  const Sdf knob = sdf::Circle({64, 28}, 6);
  return sdf::Union(sdf::Union(dome, rim), sdf::Union(clapper, knob));
}

Image NoAds(int size) {
  Canvas c(size);
  const Sdf screen = sdf::RoundRect({64, 64}, {48, 36}, 12);
  c.Body(screen, kWhite, kInk);
  // "AD" in strokes: an A of two legs and a bar, a D of a stem and a half ring.
  const Sdf a = sdf::Union(sdf::Union(sdf::Capsule({36, 84}, {50, 44}, 5), sdf::Capsule({50, 44}, {64, 84}, 5)),
                           sdf::Capsule({42, 70}, {58, 70}, 4));
  const Sdf d = sdf::Union(sdf::Capsule({76, 44}, {76, 84}, 5),
                           sdf::Subtract(sdf::Ring(sdf::Ellipse({78, 64}, 16, 20), 5), sdf::RoundRect({66, 64}, {12, 30}, 0)));
  c.Fill(sdf::Union(a, sdf::Union(d, sdf::Union(sdf::Capsule({76, 44}, {80, 44}, 5), sdf::Capsule({76, 84}, {80, 84}, 5)))),
         Hex(0x4FA3F0));
  // The red "no" ring with its slash.
  const Sdf ring = sdf::Ring(sdf::Circle({64, 64}, 50), 7);
  const Sdf slash = sdf::Capsule({30, 30}, {98, 98}, 7);
  c.Fill(sdf::Union(ring, slash), Hex(0xE8483A));
  return c.Take();
}

// A coin seen from the front, for piles.
void CoinAt(Canvas& c, P o, float r) {
  c.Body(sdf::Circle(o, r), Hex(0xF2A81D), Hex(0x8A5208), 3);
  c.Fill(sdf::Circle(o, r * 0.76f), Hex(0xFFC93C));
  c.Fill(sdf::Star(o, r * 0.42f, r * 0.19f, 5), Hex(0xF2A81D));
  c.FillInside(sdf::Circle({o.x - r * 0.36f, o.y - r * 0.44f}, r * 0.6f), sdf::Ring(sdf::Circle(o, r * 0.88f), 2),
               art::WithAlpha(kWhite, 0.7f));
}

// A coin seen edge-on, stacked.
void CoinEdge(Canvas& c, P o, float halfWidth) {
  const Sdf edge = sdf::RoundRect(o, {halfWidth, 7}, 7);
  c.Body(edge, Hex(0xF2A81D), Hex(0x8A5208), 3);
  c.FillInside(sdf::RoundRect({o.x, o.y - 4}, {halfWidth, 3}, 0), edge, Hex(0xFFD35C));
}

Image CoinPile(int size) {
  Canvas c(size);
  for (int i = 0; i < 4; ++i) CoinEdge(c, {40, 104 - float(i) * 13}, 26);
  for (int i = 0; i < 6; ++i) CoinEdge(c, {88, 104 - float(i) * 13}, 26);
  CoinAt(c, {64, 86}, 28);
  return c.Take();
}

void Chest(Canvas& c, Rgba wood, bool open) {
  const Rgba edge = art::Shade(wood, -0.6f), band = Hex(0xE0A526);
  const Sdf body = sdf::RoundRect({64, 90}, {50, 26}, 8);
  if (open) {
    const Sdf lid = sdf::RoundRect({64, 38}, {48, 18}, 14);
    c.Body(lid, art::Shade(wood, -0.15f), edge);
    c.FillInside(sdf::RoundRect({64, 38}, {6, 20}, 0), lid, band);
    // Coins heaped in the open chest.
    for (int i = 0; i < 5; ++i) CoinAt(c, {28 + float(i) * 18, 66 - float((i * 7) % 3) * 4}, 14);
  }
  c.Body(body, wood, edge);
  c.FillInside(sdf::RoundRect({64, 72}, {52, 5}, 0), body, band);
  c.FillInside(sdf::RoundRect({64, 90}, {8, 30}, 0), body, band);
  c.Fill(sdf::RoundRect({64, 88}, {7, 9}, 3), art::Shade(band, -0.35f));
  if (!open) {
    const Sdf lid = sdf::RoundRect({64, 58}, {50, 16}, 12);
    c.Body(lid, art::Shade(wood, 0.1f), edge);
    c.FillInside(sdf::RoundRect({64, 58}, {8, 18}, 0), lid, band);
  }
}

Image CoinChest(int size) {
  Canvas c(size);
  Chest(c, Hex(0xB8743A), true);
  return c.Take();
}

struct BoxColors {
  Rgba box, edge, ribbon;
};

BoxColors BoxColor(std::string_view name) {
  if (name == "blue") return {Hex(0x4FA3F0), Hex(0x16416E), Hex(0xFFE27A)};
  if (name == "green") return {Hex(0x4CC27A), Hex(0x1D5A37), Hex(0xFF8FB1)};
  if (name == "violet") return {Hex(0x9B7CF0), Hex(0x3D2A78), Hex(0xFFC93C)};
  return {Hex(0xFF6B5B), Hex(0x7A2A1A), Hex(0xFFC93C)};
}

// The two halves of a gift box: the lid with its bow (top), and the box; the same shapes
// as the plain gift halves, in a box colour.
Image GiftHalf(int size, bool top, const BoxColors& k) {
  Canvas c(size);
  if (top) {
    const Sdf bow = sdf::Union(sdf::Ellipse({46, 52}, 20, 14), sdf::Ellipse({82, 52}, 20, 14));
    const Sdf lid = sdf::RoundRect({64, 86}, {56, 18}, 8);
    c.Body(sdf::Union(bow, lid), k.box, k.edge);
    c.Fill(bow, k.ribbon);
    c.Fill(sdf::Circle({64, 58}, 9), art::Shade(k.ribbon, -0.2f));
    c.FillInside(sdf::RoundRect({64, 86}, {10, 20}, 0), lid, k.ribbon);
    c.FillInside(sdf::RoundRect({64, 74}, {56, 4}, 0), lid, art::WithAlpha(kWhite, 0.22f));
  } else {
    const Sdf body = sdf::RoundRect({64, 64}, {48, 44}, 8);
    c.Body(body, k.box, k.edge);
    c.FillInside(sdf::RoundRect({64, 64}, {10, 46}, 0), body, k.ribbon);
    c.FillInside(sdf::RoundRect({64, 22}, {48, 4}, 0), body, art::Shade(k.box, -0.2f));
  }
  return c.Take();
}

// The gift packs of the shop, small to large: a gift box, a gift box with coins, a chest.
Image Pack(int size, int n) {
  Canvas c(size);
  if (n == 3) {
    Chest(c, Hex(0x9B5A2E), true);
    return c.Take();
  }
  const BoxColors k = BoxColor(n == 1 ? "blue" : "violet");
  const float s = n == 1 ? 0.82f : 1.0f;
  auto at = [s](P p) { return P{64 + (p.x - 64) * s, 116 + (p.y - 116) * s}; };
  const Sdf bow = sdf::Union(sdf::Ellipse(at({48, 30}), 17 * s, 12 * s), sdf::Ellipse(at({80, 30}), 17 * s, 12 * s));
  const Sdf lid = sdf::RoundRect(at({64, 50}), {54 * s, 12 * s}, 6);
  const Sdf body = sdf::RoundRect(at({64, 88}), {46 * s, 30 * s}, 6);
  c.Body(sdf::Union(sdf::Union(bow, lid), body), k.box, k.edge);
  c.Fill(bow, k.ribbon);
  c.FillInside(sdf::RoundRect(at({64, 74}), {9 * s, 50 * s}, 0), sdf::Union(lid, body), k.ribbon);
  if (n == 2) {
    CoinAt(c, {24, 104}, 16);
    CoinAt(c, {106, 100}, 18);
  } else {
    CoinAt(c, {106, 104}, 15);
  }
  return c.Take();
}

// Puzzle-type marks of the calendar's day cells.
Image TypePhoto(int size) {
  Canvas c(size);
  const Sdf frame = sdf::RoundRect({64, 64}, {50, 40}, 10);
  c.Body(frame, kWhite, Hex(0x2E6FB0));
  const Sdf view = sdf::RoundRect({64, 64}, {40, 30}, 5);
  c.Fill(view, Hex(0xBDE6FF));
  c.FillInside(sdf::Polygon({{20, 96}, {54, 52}, {76, 80}, {88, 66}, {112, 96}}), view, Hex(0x4CC27A));
  c.Fill(sdf::Circle({86, 48}, 8), Hex(0xFFC93C));
  return c.Take();
}

Image TypeClues(int size) {
  Canvas c(size);
  const Sdf bulb = sdf::Union(sdf::Circle({64, 52}, 32), sdf::RoundRect({64, 82}, {16, 10}, 4));
  c.Body(bulb, Hex(0xFFD35C), Hex(0x8A5208));
  c.Fill(sdf::RoundRect({64, 100}, {16, 5}, 3), Hex(0x8F877C));
  c.Fill(sdf::RoundRect({64, 110}, {11, 4}, 3), Hex(0x8F877C));
  c.FillInside(sdf::Circle({52, 40}, 14), bulb, art::WithAlpha(kWhite, 0.7f));
  return c.Take();
}

Image TypeWords(int size) {
  // Four letter tiles in a square.
  Canvas c(size);
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 2; ++k) {
      const P o{40 + float(k) * 48, 40 + float(r) * 48};
      const Sdf tile = sdf::RoundRect(o, {21, 21}, 7);
      c.Body(tile, (r + k) % 2 ? Hex(0xFFF4DC) : Hex(0xFFD98A), Hex(0x6A3B1E), 3);
      c.Fill(sdf::RoundRect({o.x, o.y - 2}, {8, 8}, 3), Hex(0x6A3B1E));
    }
  return c.Take();
}

Image Clock(int size) {
  Canvas c(size);
  const Sdf face = sdf::Circle({64, 66}, 48);
  c.Body(face, kWhite, kInk);
  c.Fill(sdf::Ring(sdf::Circle({64, 66}, 40), 2), Hex(0xE6DED2));
  c.Fill(sdf::Union(sdf::Capsule({64, 66}, {64, 38}, 5), sdf::Capsule({64, 66}, {84, 76}, 5)), kInk);
  c.Fill(sdf::Circle({64, 66}, 7), Hex(0xE8483A));
  c.Fill(sdf::Union(sdf::Capsule({30, 22}, {44, 14}, 6), sdf::Capsule({98, 22}, {84, 14}, 6)), kInk);
  return c.Take();
}

// A white video mark for coloured buttons: a screen outline with a play triangle.
Image VideoGlyph(int size) {
  Canvas c(size);
  const Sdf screen = sdf::Ring(sdf::RoundRect({64, 64}, {46, 34}, 12), 6);
  c.Glyph(sdf::Union(screen, sdf::Polygon({{54, 46}, {84, 64}, {54, 82}})));
  return c.Take();
}

const std::map<std::string_view, std::function<Image(int)>>& Table() {
  static const std::map<std::string_view, std::function<Image(int)>> table = {
      {"music", [](int s) { return Badge(s, Hex(0x9B7CF0), NoteGlyph()); }},
      {"sound", [](int s) { return Badge(s, Hex(0x4FA3F0), SpeakerGlyph()); }},
      {"bell", [](int s) { return Badge(s, Hex(0xFFA63D), BellGlyph()); }},
      {"noAds", NoAds},
      {"coinPile", CoinPile},
      {"coinChest", CoinChest},
      {"pack1", [](int s) { return Pack(s, 1); }},
      {"pack2", [](int s) { return Pack(s, 2); }},
      {"pack3", [](int s) { return Pack(s, 3); }},
      {"typePhoto", TypePhoto},
      {"typeClues", TypeClues},
      {"typeWords", TypeWords},
      {"clock", Clock},
      {"glyphVideo", VideoGlyph},
      {"giftTopRed", [](int s) { return GiftHalf(s, true, BoxColor("red")); }},
      {"giftBottomRed", [](int s) { return GiftHalf(s, false, BoxColor("red")); }},
      {"giftTopBlue", [](int s) { return GiftHalf(s, true, BoxColor("blue")); }},
      {"giftBottomBlue", [](int s) { return GiftHalf(s, false, BoxColor("blue")); }},
      {"giftTopGreen", [](int s) { return GiftHalf(s, true, BoxColor("green")); }},
      {"giftBottomGreen", [](int s) { return GiftHalf(s, false, BoxColor("green")); }},
  };
  return table;
}

}  // namespace

std::vector<std::string_view> WindowIconNames() {
  std::vector<std::string_view> names;
  for (const auto& [name, draw] : Table()) names.push_back(name);
  return names;
}

std::optional<Image> DrawWindowIcon(std::string_view name, int size) {
  auto it = Table().find(name);
  if (it == Table().end()) return std::nullopt;
  return it->second(size);
}

}  // namespace ui_art
