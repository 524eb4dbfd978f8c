// Icons: flat shapes in two or three tones with a dark outline and a soft shadow, drawn on a
// 128-unit square and scaled to the asked size.
#include <cmath>
#include <numbers>

#include "tools/art/art_pieces.h"
#include "tools/art/icon_canvas.h"

namespace art {

namespace {

// Draws icons as layered flat shapes in a 128-unit square, y growing downwards, which IconCanvas
// scales to the pixel size asked for. A drawing function calls Body first for shadow, outline and
// base colour, adds details with Fill and FillInside, and ends with Take, which moves the image
// out, so the canvas must not be drawn on afterwards. DrawIcon chooses the function, and Icons
// pairs each icon with the file name it is saved under.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Rgba kWhite{1, 1, 1, 1};

// from and to must be different points, since dir divides by their distance. The shaft stops head
// units short of to, and the tip spreads 0.75 head to either side: from {20, 40} to {108, 88} with
// head 24, the shaft ends near {86.9, 76.5}.
Sdf Arrow(P from, P to, float width, float head) {
  const float dx = to.x - from.x, dy = to.y - from.y, len = std::sqrt(dx * dx + dy * dy);
  const P dir{dx / len, dy / len}, side{-dir.y, dir.x};
  const P base = to - dir * head;
  Sdf shaft = sdf::Capsule(from, base, width * 0.5f);
  Sdf tip = sdf::Polygon({base + side * head * 0.75f, to + dir * 2, base - side * head * 0.75f});
  return sdf::Union(shaft, tip);
}

Image Coin(int size) {
  IconCanvas c(size);
  const P o{64, 62};
  c.Body(sdf::Circle(o, 50), Hex(0xF2A81D), Hex(0x8A5208));
  c.Fill(sdf::Circle(o, 39), Hex(0xFFC93C));
  c.Fill(sdf::Ring(sdf::Circle(o, 39), 1.5f), Hex(0xE08E12));
  c.Fill(sdf::Star(o, 22, 10, 5), Hex(0xF2A81D));
  // The large circle only selects the upper left part of the rim ring, so the shine is an arc.
  c.FillInside(sdf::Circle({o.x - 18, o.y - 22}, 30), sdf::Ring(sdf::Circle(o, 45), 3),
               WithAlpha(kWhite, 0.7f));
  return c.Take();
}

Image Cash(int size) {
  IconCanvas c(size);
  const P o{64, 64};
  Sdf note = sdf::Rotate(sdf::RoundRect(o, {52, 32}, 8), o, -12);
  Sdf back = sdf::Rotate(sdf::RoundRect({o.x + 6, o.y - 8}, {52, 32}, 8), o, -4);
  // The back note goes down first so the front note's outline covers it.
  c.Body(back, Hex(0x3E9E57), Hex(0x1E5430));
  c.Body(note, Hex(0x5CC46E), Hex(0x1E5430));
  c.FillInside(sdf::Ring(sdf::Rotate(sdf::RoundRect(o, {42, 22}, 5), o, -12), 1.6f), note, Hex(0x3E9E57));
  c.Fill(sdf::Rotate(sdf::Ellipse(o, 16, 18), o, -12), Hex(0xA6E8A6));
  // A simple dollar mark: an S of two arcs and a bar.
  Sdf upper = sdf::Subtract(sdf::Ring(sdf::Circle({o.x, o.y - 5}, 6.5f), 2.2f),
                            sdf::RoundRect({o.x + 5, o.y - 2}, {4, 3}, 0));
  // The upper ring is opened at its lower right and the lower one at its upper left; what remains
  // joins into an S.
  Sdf lower = sdf::Subtract(sdf::Ring(sdf::Circle({o.x, o.y + 6}, 6.5f), 2.2f),
                            sdf::RoundRect({o.x - 5, o.y + 3}, {4, 3}, 0));
  Sdf bar = sdf::Capsule({o.x, o.y - 16}, {o.x, o.y + 17}, 1.8f);
  c.Fill(sdf::Rotate(sdf::Union(sdf::Union(upper, lower), bar), o, -12), Hex(0x1E5430));
  return c.Take();
}

Image Life(int size) {
  IconCanvas c(size);
  const P o{64, 66};
  Sdf heart = sdf::Heart(o, 100);
  c.Body(heart, Hex(0xFF5A6E), Hex(0x8E1F33));
  c.FillInside(sdf::Ellipse({o.x - 24, o.y - 26}, 12, 8), heart, WithAlpha(kWhite, 0.75f));
  // The heart minus a copy moved up and left leaves a thin rim at the lower right; the circle
  // limits the shade to that corner.
  c.FillInside(sdf::Circle({o.x + 30, o.y + 24}, 40), sdf::Subtract(heart, sdf::Translate(heart, {-6, -6})),
               Hex(0xE23A55));
  return c.Take();
}

Image Shuffle(int size) {
  IconCanvas c(size);
  const Rgba line = Hex(0x16416E);
  // Two arrows that cross: the one in front keeps its outline over the other.
  c.Body(Arrow({20, 40}, {108, 88}, 13, 24), Hex(0x4FA3F0), line);
  c.Body(Arrow({20, 88}, {108, 40}, 13, 24), Hex(0x7CC0F7), line);
  return c.Take();
}

Image Lightning(int size) {
  IconCanvas c(size);
  Sdf bolt = sdf::Polygon({{74, 8}, {28, 72}, {58, 72}, {48, 120}, {100, 50}, {68, 50}, {84, 8}});
  c.Body(bolt, Hex(0xFFC93C), Hex(0x8A5208), 5);
  c.FillInside(sdf::Polygon({{74, 8}, {28, 72}, {44, 72}, {80, 8}}), bolt, Hex(0xFFE27A));
  return c.Take();
}

Image Spyglass(int size) {
  IconCanvas c(size);
  const P lens{54, 52};
  Sdf handle = sdf::Capsule({80, 78}, {110, 108}, 10);
  Sdf frame = sdf::Circle(lens, 38);
  // Joined first so that one outline runs round both, with no line where the handle meets the
  // frame.
  c.Body(sdf::Union(handle, frame), Hex(0x8C6A4F), Hex(0x3A2A1A));
  c.Fill(sdf::Capsule({84, 82}, {108, 106}, 6), Hex(0xB08A68));
  c.Fill(sdf::Circle(lens, 29), Hex(0xBFE7FF));
  c.FillInside(sdf::Circle({lens.x - 12, lens.y - 12}, 18), sdf::Circle(lens, 29), WithAlpha(kWhite, 0.85f));
  return c.Take();
}

Image ParrotHead(int size, bool figure) {
  IconCanvas c(size);
  const Rgba green = Hex(0x4CC27A), dark = Hex(0x1D5A37);
  Sdf head = sdf::Union(sdf::Circle({60, 58}, 38), sdf::Ellipse({56, 96}, 34, 30));
  if (figure) {
    // Body and tail for the figure: perched, wings folded.
    head = sdf::Union(head, sdf::Ellipse({58, 98}, 36, 28));
  }
  Sdf beak = sdf::Intersect(sdf::Circle({96, 62}, 24), sdf::Circle({78, 48}, 30));
  // The beak is part of the green body so they share one outline; the next fill gives it its own
  // colour.
  c.Body(sdf::Union(head, beak), green, dark);
  c.Fill(beak, Hex(0xFFB547));
  c.FillInside(sdf::Circle({100, 82}, 20), beak, Hex(0xE0892A));
  c.FillInside(sdf::Ellipse({40, 104}, 28, 22), head, Hex(0xFF6B5B));  // the red wing
  c.FillInside(sdf::Ellipse({34, 110}, 14, 12), head, Hex(0x4FA3F0));  // a blue wing tip
  c.Fill(sdf::Circle({66, 48}, 11), kWhite);
  c.Fill(sdf::Circle({69, 48}, 6), Hex(0x1B1B1B));
  c.Fill(sdf::Circle({71, 45}, 2), kWhite);
  c.FillInside(sdf::Ellipse({44, 34}, 16, 10), head, WithAlpha(kWhite, 0.35f));
  return c.Take();
}

Image Settings(int size) {
  IconCanvas c(size);
  const P o{64, 64};
  Sdf gear = sdf::Circle(o, 38);
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * kPi / 4;
    // Rotate takes degrees, so a is turned back: tooth 2 has a = pi / 2 and turns by 90.
    gear = sdf::Union(gear, sdf::Rotate(sdf::RoundRect({o.x, o.y - 44}, {10, 12}, 4), o, a * 180 / kPi));
  }
  // Cut before Body, so the hole gets an outline along its edge too.
  gear = sdf::Subtract(gear, sdf::Circle(o, 15));
  c.Body(gear, Hex(0x8FA3BF), Hex(0x2C3A52));
  c.Fill(sdf::Ring(sdf::Circle(o, 26), 4), Hex(0xB7C6DA));
  return c.Take();
}

Image Shop(int size) {
  IconCanvas c(size);
  Sdf bag = sdf::Polygon({{24, 44}, {104, 44}, {112, 116}, {16, 116}});
  bag = sdf::Union(bag, sdf::RoundRect({64, 108}, {47, 8}, 6));
  // The box cuts away the ring below the bag's top edge, leaving an arch.
  Sdf handle =
      sdf::Subtract(sdf::Ring(sdf::Circle({64, 44}, 22), 4.5f), sdf::RoundRect({64, 62}, {40, 18}, 0));
  c.Body(sdf::Union(bag, handle), Hex(0xFF7A59), Hex(0x7A2A1A));
  c.FillInside(sdf::RoundRect({64, 44}, {50, 7}, 0), bag, Hex(0xE25D3E));
  c.Fill(sdf::Star({64, 82}, 16, 7, 5), Hex(0xFFE27A));
  return c.Take();
}

}  // namespace

// A new icon needs an enumerator, a row here and a case in DrawIcon; main saves what this list
// holds.
const std::vector<IconInfo>& Icons() {
  static const std::vector<IconInfo> icons = {
      {Icon::Coin, "coin.png"},       {Icon::Cash, "cash.png"},           {Icon::Life, "life.png"},
      {Icon::Shuffle, "shuffle.png"}, {Icon::Lightning, "lightning.png"}, {Icon::Spyglass, "spyglass.png"},
      {Icon::Parrot, "parrot.png"},   {Icon::Settings, "settings.png"},   {Icon::Shop, "shop.png"},
  };
  return icons;
}

Image DrawIcon(Icon icon, int size) {
  switch (icon) {
    case Icon::Coin:
      return Coin(size);
    case Icon::Cash:
      return Cash(size);
    case Icon::Life:
      return Life(size);
    case Icon::Shuffle:
      return Shuffle(size);
    case Icon::Lightning:
      return Lightning(size);
    case Icon::Spyglass:
      return Spyglass(size);
    case Icon::Parrot:
      return ParrotHead(size, false);
    case Icon::Settings:
      return Settings(size);
    case Icon::Shop:
      return Shop(size);
  }
  // Reached only by a value that matches no case; gives an image with nothing drawn.
  return Image(size, size);
}

// Twice the default icon size, with the fuller body that the figure flag adds.
Image DrawParrotFigure() { return ParrotHead(256, true); }

}  // namespace art
