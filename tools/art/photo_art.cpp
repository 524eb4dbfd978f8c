// The picture puzzles: one flat illustration per theme, a few friendly objects of the theme on
// a calm colour field, so the picture hints at the answers without spelling them.
//
// Index:
//   [SECTION] drawing helpers
//   [SECTION] objects
//   [SECTION] scenes by theme
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "tools/art/art_pieces.h"

namespace art {

namespace {

// Paints one fixed illustration for a theme name and returns it as an image. DrawPhoto looks the
// theme up in a static table of scene lambdas, hands the match a fresh Picture, and falls back to
// a generic scene when nothing matches. Scenes call small object functions, which build signed
// distance shapes from the short helpers and paint them through Picture. All painting lands in the
// one image the Picture owns, so call order is depth order: what is painted later covers what came
// before. Coordinates are pixels with y growing downwards.
constexpr int kW = kPhotoWidth, kH = kPhotoHeight;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kInk{0.16f, 0.13f, 0.12f, 1};

// [SECTION] drawing helpers

class Picture {
 public:
  Picture() : _img(kW, kH) {}

  void Sky(uint32_t top, uint32_t bottom) { _img.VerticalGradient(Hex(top), Hex(bottom)); }
  // Covers everything from y down: the box is centred 300 below y with a half height of 300, so y
  // = 330 fills rows 330 to 930. Its half width is the full kW, which pushes both side edges well
  // outside the picture.
  void Ground(float y, uint32_t color) {
    Fill(sdf::RoundRect({kW * 0.5f, y + 300}, {kW, 300}, 0), Hex(color));
  }
  void Fill(const Sdf& shape, Rgba color) { _img.Paint(shape, color); }
  void Fill(const Sdf& shape, uint32_t color) { _img.Paint(shape, Hex(color)); }
  // A flat object with a soft contact shadow under it.
  void Object(const Sdf& shape, uint32_t color) {
    // The shadow has to go down before the fill, which then hides the part lying under the shape.
    // Its size and offset are fixed pixels, so they do not shrink or grow with an object's scale.
    _img.Shadow(shape, Rgba{0.1f, 0.08f, 0.12f, 0.18f}, 6, {0, 6});
    Fill(shape, color);
  }
  // Paints only where shape and clip overlap, which lets stripes and spots be drawn oversized and
  // still end at an outline. The clip must be the same shape, at the same position and rotation,
  // as the one painted underneath.
  void Inside(const Sdf& shape, const Sdf& clip, uint32_t color, float alpha = 1) {
    _img.Paint(sdf::Intersect(shape, clip), Hex(color, alpha));
  }
  void Glow(P c, float r, uint32_t color, float alpha, float blur) {
    // The circle is turned into a mask first because the blur works on coverage, not on a distance
    // shape. Painting the blurred mask gives a halo that fades out instead of a hard edge.
    Mask m = Mask::FromSdf(kW, kH, sdf::Circle(c, r), 1);
    m.Blur(blur);
    _img.Paint(m, Hex(color, alpha));
  }
  // Moves the image out, so this must be the last call on a Picture; drawing afterwards would hit
  // a moved-from image.
  Image Take() { return std::move(_img); }

 private:
  Image _img;
};

// Joining parts before painting matters for the look: one union gets one shadow around the whole
// outline, and a translucent colour is laid down once instead of doubling where parts overlap.
Sdf U(const Sdf& a, const Sdf& b) { return sdf::Union(a, b); }
Sdf U(const Sdf& a, const Sdf& b, const Sdf& c) { return sdf::Union(sdf::Union(a, b), c); }
Sdf Rot(const Sdf& s, P about, float degrees) { return sdf::Rotate(s, about, degrees); }
// Takes half extents, so Box(c, 30, 40) is 60 wide and 80 high. Most layout sums in the objects
// below rest on this.
Sdf Box(P c, float hw, float hh, float r = 0) { return sdf::RoundRect(c, {hw, hh}, r); }
Sdf Disc(P c, float r) { return sdf::Circle(c, r); }
Sdf Oval(P c, float rx, float ry) { return sdf::Ellipse(c, rx, ry); }
// Here w is the full stroke width, unlike the half extents of Box; it is halved to give the
// capsule radius. The round ends reach w / 2 beyond a and b.
Sdf Line(P a, P b, float w) { return sdf::Capsule(a, b, w * 0.5f); }
// Points have to run around the outline in order, because consecutive points become edges;
// swapping two would make the outline cross itself.
Sdf Poly(std::vector<P> v) { return sdf::Polygon(std::move(v)); }

// The three discs are layered from large to small. The highlight's centre is about 0.29 r from the
// pupil's centre and its radius is 0.18 r, so it reaches 0.47 r and stays inside the 0.55 r pupil
// without clipping.
void Eye(Picture& pic, P c, float r) {
  pic.Fill(Disc(c, r), kWhite);
  pic.Fill(Disc({c.x + r * 0.2f, c.y}, r * 0.55f), kInk);
  pic.Fill(Disc({c.x + r * 0.35f, c.y - r * 0.25f}, r * 0.18f), kWhite);
}

// c is the middle of the puffs and s scales every offset and radius. The four parts are merged
// before the single fill because the white is slightly transparent; painted one by one, their
// overlaps would show as brighter patches.
void Cloud(Picture& pic, P c, float s) {
  pic.Fill(
      U(U(Disc({c.x - 30 * s, c.y + 6 * s}, 24 * s), Disc({c.x + 4 * s, c.y - 10 * s}, 32 * s)),
        Disc({c.x + 36 * s, c.y + 6 * s}, 22 * s), Box({c.x + 3 * s, c.y + 16 * s}, 60 * s, 12 * s, 12 * s)),
      Hex(0xFFFFFF, 0.92f));
}

void Sun(Picture& pic, P c, float r) {
  // The glow is wider than the disc (1.6 r) and goes first, so only its outer part remains visible
  // around the sun. Its blur of 24 is in pixels and does not follow r.
  pic.Glow(c, r * 1.6f, 0xFFF1B8, 0.5f, 24);
  pic.Fill(Disc(c, r), 0xFFD34D);
}

// [SECTION] objects

void Apple(Picture& pic, P c, float r, uint32_t color) {
  // Two side discs make the shoulders and a lower one rounds off the base. The shoulders rise to
  // 0.72 r above c while the middle only reaches 0.60 r, which leaves the dip for the stem.
  Sdf body = U(Disc({c.x - r * 0.42f, c.y}, r * 0.72f), Disc({c.x + r * 0.42f, c.y}, r * 0.72f),
               Disc({c.x, c.y + r * 0.18f}, r * 0.78f));
  pic.Object(body, color);
  pic.Inside(Disc({c.x - r * 0.45f, c.y - r * 0.3f}, r * 0.22f), body, 0xFFFFFF, 0.45f);
  // Starts at 0.55 r above c, just inside the body's 0.60 r top at the centre, so no gap shows
  // between stem and fruit.
  pic.Fill(Line({c.x, c.y - r * 0.55f}, {c.x + r * 0.12f, c.y - r * 1.0f}, r * 0.12f), 0x6B4226);
  // Rotating about the oval's own centre tilts the leaf without moving it. The same pattern, with
  // the centre written twice, recurs in many objects; change both copies together.
  pic.Fill(Rot(Oval({c.x + r * 0.38f, c.y - r * 0.85f}, r * 0.3f, r * 0.14f),
               {c.x + r * 0.38f, c.y - r * 0.85f}, -25),
           0x5DBB63);
}

void Banana(Picture& pic, P c, float s) {
  // A crescent: a disc with a slightly smaller, higher disc cut out of it. At the centre line the
  // outer edge is at 40 s and the cut ends at 14 s, so the fruit is 26 s thick there.
  Sdf banana = sdf::Subtract(Disc({c.x, c.y - 40 * s}, 80 * s), Disc({c.x, c.y - 64 * s}, 78 * s));
  // Trims the long thin horns of the crescent: nothing is kept above c.y - 30 s or farther than 72
  // s to either side. The two brown tips are then drawn next to these cuts.
  banana = sdf::Intersect(banana, Box({c.x, c.y + 30 * s}, 72 * s, 60 * s));
  pic.Object(banana, 0xFFD54A);
  pic.Fill(Line({c.x - 70 * s, c.y + 4 * s}, {c.x - 78 * s, c.y - 2 * s}, 8 * s), 0x7A5A2A);
  pic.Fill(Line({c.x + 70 * s, c.y + 4 * s}, {c.x + 78 * s, c.y - 2 * s}, 8 * s), 0x7A5A2A);
}

void Orange(Picture& pic, P c, float r) {
  pic.Object(Disc(c, r), 0xFF9F2E);
  // The highlight can use a plain Fill: its far edge is about 0.68 r from the centre, well inside
  // the disc.
  pic.Fill(Disc({c.x - r * 0.35f, c.y - r * 0.35f}, r * 0.18f), Hex(0xFFFFFF, 0.4f));
  pic.Fill(Rot(Oval({c.x + r * 0.2f, c.y - r * 1.02f}, r * 0.3f, r * 0.13f), {c.x, c.y - r}, 20), 0x5DBB63);
}

void Grapes(Picture& pic, P c, float r) {
  // The union needs a first shape to grow from, so it starts with a grape in the middle of the
  // bunch, where the rows added below surround it.
  Sdf bunch = Disc({c.x, c.y + r * 2.6f}, r);
  // Grapes per row from top to bottom. The loop bound of 5 is written separately, so adding or
  // removing a row means changing both.
  const int rows[] = {4, 3, 3, 2, 1};
  // Each row is centred on c.x by subtracting half of its last index. With 4 grapes the offsets
  // are -2.55 r, -0.85 r, 0.85 r and 2.55 r; with 3 they are -1.7 r, 0 and 1.7 r. The 1.7 r step
  // is less than a diameter, so neighbours overlap into one bunch.
  for (int row = 0; row < 5; ++row)
    for (int i = 0; i < rows[row]; ++i)
      bunch = U(
          bunch,
          Disc({c.x + (float(i) - float(rows[row] - 1) * 0.5f) * r * 1.7f, c.y + float(row) * r * 1.45f}, r));
  pic.Object(bunch, 0x8E5BC8);
  pic.Fill(Line({c.x, c.y - r * 0.8f}, {c.x + r * 0.4f, c.y - r * 2}, r * 0.35f), 0x6B4226);
  pic.Fill(
      Rot(Oval({c.x + r * 1.3f, c.y - r * 1.6f}, r * 1.1f, r * 0.5f), {c.x + r * 1.3f, c.y - r * 1.6f}, -20),
      0x5DBB63);
}

void Cow(Picture& pic, P c, float s) {
  Sdf body = Box(c, 90 * s, 48 * s, 40 * s);
  // Leg tops sit at 36 s below c while the body's lower edge is at 48 s, so each leg is sunk 12 s
  // into the body and joins it without a seam.
  Sdf legs = U(U(Box({c.x - 62 * s, c.y + 60 * s}, 10 * s, 24 * s, 5 * s),
                 Box({c.x - 32 * s, c.y + 60 * s}, 10 * s, 24 * s, 5 * s)),
               U(Box({c.x + 34 * s, c.y + 60 * s}, 10 * s, 24 * s, 5 * s),
                 Box({c.x + 64 * s, c.y + 60 * s}, 10 * s, 24 * s, 5 * s)));
  Sdf head = Box({c.x + 104 * s, c.y - 30 * s}, 30 * s, 34 * s, 22 * s);
  pic.Object(U(body, legs, head), 0xFFFFFF);
  // Clipped to the body alone, not to the full outline, so the dark patches cannot spill onto the
  // legs or head.
  pic.Inside(U(Oval({c.x - 30 * s, c.y - 10 * s}, 30 * s, 22 * s),
               Oval({c.x + 40 * s, c.y + 20 * s}, 22 * s, 18 * s)),
             body, 0x3A3A3A);
  pic.Fill(Box({c.x + 108 * s, c.y - 8 * s}, 26 * s, 14 * s, 12 * s), 0xF4A6A6);
  pic.Fill(U(Oval({c.x + 74 * s, c.y - 58 * s}, 14 * s, 7 * s),
             Oval({c.x + 136 * s, c.y - 58 * s}, 14 * s, 7 * s)),
           0xFFFFFF);
  Eye(pic, {c.x + 98 * s, c.y - 40 * s}, 6 * s);
  Eye(pic, {c.x + 118 * s, c.y - 40 * s}, 6 * s);
}

void Pig(Picture& pic, P c, float s) {
  Sdf body = Oval(c, 70 * s, 48 * s);
  Sdf legs = U(Box({c.x - 36 * s, c.y + 46 * s}, 10 * s, 16 * s, 5 * s),
               Box({c.x + 36 * s, c.y + 46 * s}, 10 * s, 16 * s, 5 * s));
  // Overlaps the right end of the body oval (64 s - 34 s is less than 70 s), so the union forms
  // one silhouette facing right.
  Sdf head = Disc({c.x + 64 * s, c.y - 14 * s}, 34 * s);
  pic.Object(U(body, legs, head), 0xF7A8B8);
  pic.Fill(Oval({c.x + 92 * s, c.y - 8 * s}, 14 * s, 11 * s), 0xE88A9E);
  pic.Fill(U(Disc({c.x + 88 * s, c.y - 8 * s}, 3 * s), Disc({c.x + 96 * s, c.y - 8 * s}, 3 * s)), 0xB85A70);
  pic.Fill(Poly({{c.x + 44 * s, c.y - 40 * s}, {c.x + 50 * s, c.y - 62 * s}, {c.x + 64 * s, c.y - 44 * s}}),
           0xE88A9E);
  Eye(pic, {c.x + 70 * s, c.y - 24 * s}, 5 * s);
}

// Paint order does the joining here: the legs go first and the wool covers their tops, then the
// face and eye go over the wool's right side.
void Sheep(Picture& pic, P c, float s) {
  Sdf wool = Disc(c, 40 * s);
  for (int i = 0; i < 8; ++i) {
    // Eight puffs, 45 degrees apart, on an ellipse 40 s wide and 26 s high from its centre. With a
    // puff radius of 22 s the fleece reaches 62 s sideways and 48 s up and down, a little wider
    // than tall.
    const float a = float(i) * kPi / 4;
    wool = U(wool, Disc({c.x + std::cos(a) * 40 * s, c.y + std::sin(a) * 26 * s}, 22 * s));
  }
  pic.Object(U(Box({c.x - 24 * s, c.y + 44 * s}, 7 * s, 18 * s, 4 * s),
               Box({c.x + 24 * s, c.y + 44 * s}, 7 * s, 18 * s, 4 * s)),
             0x4A4A4A);
  pic.Object(wool, 0xFFFFFF);
  pic.Fill(Oval({c.x + 58 * s, c.y - 12 * s}, 20 * s, 24 * s), 0x4A4A4A);
  Eye(pic, {c.x + 64 * s, c.y - 18 * s}, 5 * s);
}

void Barn(Picture& pic, P c, float s) {
  pic.Object(Poly({{c.x - 80 * s, c.y - 40 * s},
                   {c.x, c.y - 100 * s},
                   {c.x + 80 * s, c.y - 40 * s},
                   {c.x + 80 * s, c.y + 70 * s},
                   {c.x - 80 * s, c.y + 70 * s}}),
             0xD9534F);
  // The roof trim is a bent band: the first three points follow the upper edge from left to right,
  // the last three come back along the lower edge. That order keeps the outline closed without
  // crossing.
  pic.Fill(Poly({{c.x - 90 * s, c.y - 36 * s},
                 {c.x, c.y - 108 * s},
                 {c.x + 90 * s, c.y - 36 * s},
                 {c.x + 80 * s, c.y - 28 * s},
                 {c.x, c.y - 92 * s},
                 {c.x - 80 * s, c.y - 28 * s}}),
           0xFFFFFF);
  // The white box is 6 s larger on each side than the red one painted over it, and this margin is
  // the door frame.
  pic.Fill(Box({c.x, c.y + 30 * s}, 30 * s, 40 * s), 0xFFFFFF);
  pic.Fill(Box({c.x, c.y + 30 * s}, 24 * s, 34 * s), 0xA83A36);
  // The planks run from corner to corner of the red panel, which spans 24 s to each side and from
  // -4 s to 64 s. Their round ends stick out 2.5 s and vanish into the 6 s white frame.
  pic.Fill(U(Line({c.x - 24 * s, c.y - 4 * s}, {c.x + 24 * s, c.y + 64 * s}, 5 * s),
             Line({c.x + 24 * s, c.y - 4 * s}, {c.x - 24 * s, c.y + 64 * s}, 5 * s)),
           0xFFFFFF);
}

// Uses Fill, so it casts no shadow of its own. Car and Bus call it last, which puts the wheels in
// front of the body.
void Wheel(Picture& pic, P c, float r) {
  pic.Fill(Disc(c, r), 0x2E2E38);
  pic.Fill(Disc(c, r * 0.45f), 0xCCD3DD);
}

void Car(Picture& pic, P c, float s, uint32_t color) {
  // The cabin spans -66 s to -6 s and the lower body -30 s to 30 s, so they overlap by 24 s and
  // merge. The cabin sits 6 s left of centre, and the headlight is at the right end.
  Sdf body =
      U(Box({c.x, c.y}, 110 * s, 30 * s, 18 * s), Box({c.x - 6 * s, c.y - 36 * s}, 62 * s, 30 * s, 22 * s));
  pic.Object(body, color);
  pic.Fill(Box({c.x - 36 * s, c.y - 38 * s}, 24 * s, 18 * s, 8 * s), 0xCFEFFF);
  pic.Fill(Box({c.x + 22 * s, c.y - 38 * s}, 24 * s, 18 * s, 8 * s), 0xCFEFFF);
  pic.Fill(Disc({c.x + 104 * s, c.y - 6 * s}, 7 * s), 0xFFE27A);
  // Wheel centres lie on the body's bottom edge at 30 s, so half of each wheel hangs below. The
  // car therefore touches the ground at c.y + 54 s, which is the number to use when placing it.
  Wheel(pic, {c.x - 62 * s, c.y + 30 * s}, 24 * s);
  Wheel(pic, {c.x + 62 * s, c.y + 30 * s}, 24 * s);
}

void Bus(Picture& pic, P c, float s) {
  pic.Object(Box(c, 140 * s, 56 * s, 18 * s), 0xFFC233);
  // Window centres fall at -96 s, -38 s, 20 s and 78 s. Each window is 44 s wide on a 58 s step,
  // leaving 14 s posts and a wider blank stretch at the right end.
  for (int i = 0; i < 4; ++i)
    pic.Fill(Box({c.x - 96 * s + float(i) * 58 * s, c.y - 16 * s}, 22 * s, 18 * s, 5 * s), 0xCFEFFF);
  // As wide as the body with square ends, yet it needs no clipping: it ends at 31 s below c, and
  // the 18 s corner rounding only begins at 38 s.
  pic.Fill(Box({c.x, c.y + 26 * s}, 140 * s, 5 * s), 0xE0892A);
  Wheel(pic, {c.x - 88 * s, c.y + 56 * s}, 22 * s);
  Wheel(pic, {c.x + 88 * s, c.y + 56 * s}, 22 * s);
}

void Bicycle(Picture& pic, P c, float s) {
  // Both wheel centres and the pedal point share the height c.y + 20 s, so the lower tube runs
  // level. The frame, saddle and handlebar are derived from these named points; move a point and
  // the tubes attached to it follow.
  const P a{c.x - 56 * s, c.y + 20 * s}, b{c.x + 56 * s, c.y + 20 * s};
  pic.Fill(sdf::Ring(Disc(a, 34 * s), 5 * s), 0x2E2E38);
  pic.Fill(sdf::Ring(Disc(b, 34 * s), 5 * s), 0x2E2E38);
  const P seat{c.x - 16 * s, c.y - 34 * s}, bar{c.x + 40 * s, c.y - 40 * s}, pedal{c.x, c.y + 20 * s};
  Sdf frame = U(U(Line(a, seat, 7 * s), Line(seat, pedal, 7 * s), Line(pedal, a, 7 * s)),
                U(Line(seat, {bar.x - 8 * s, bar.y + 8 * s}, 7 * s),
                  Line(pedal, {bar.x - 8 * s, bar.y + 8 * s}, 7 * s), Line(bar, b, 7 * s)));
  pic.Fill(frame, 0x3FA7D6);
  pic.Fill(Box({seat.x - 4 * s, seat.y - 6 * s}, 16 * s, 5 * s, 4 * s), 0x2E2E38);
  pic.Fill(Line(bar, {bar.x + 14 * s, bar.y - 8 * s}, 6 * s), 0x2E2E38);
}

void Pot(Picture& pic, P c, float s) {
  Sdf pot = Box(c, 70 * s, 50 * s, 16 * s);
  // The rim spans -60 s to -44 s and overlaps the pot's top edge at -50 s, so pot and rim become
  // one outline with one shadow.
  pic.Object(U(pot, Box({c.x, c.y - 52 * s}, 80 * s, 8 * s, 4 * s)), 0xE4572E);
  // The handles reach from 70 s to 102 s out from the centre, so they start exactly at the pot's
  // straight sides. Widening the pot would bury them, narrowing it would leave a gap.
  pic.Fill(U(Box({c.x - 86 * s, c.y - 20 * s}, 16 * s, 6 * s, 3 * s),
             Box({c.x + 86 * s, c.y - 20 * s}, 16 * s, 6 * s, 3 * s)),
           0x3A3A3A);
  pic.Fill(Box({c.x, c.y - 64 * s}, 12 * s, 6 * s, 3 * s), 0x3A3A3A);
  // Three wisps of steam at -30 s, 0 and 30 s, each leaning 8 s to the right as it rises. They
  // start at 78 s above c, clear of the lid knob that ends at 70 s.
  for (int i = 0; i < 3; ++i) {
    const float x = c.x - 30 * s + float(i) * 30 * s;
    pic.Fill(Line({x, c.y - 78 * s}, {x + 8 * s, c.y - 110 * s}, 6 * s), Hex(0xFFFFFF, 0.7f));
  }
}

void Cup(Picture& pic, P c, float s, uint32_t color) {
  Sdf cup = Box(c, 34 * s, 40 * s, 12 * s);
  // The ring is centred just outside the cup's right side at 34 s, so its left half merges into
  // the cup and only the outer loop reads as a handle.
  Sdf handle = sdf::Ring(Disc({c.x + 36 * s, c.y - 4 * s}, 16 * s), 5 * s);
  pic.Object(U(cup, handle), color);
  pic.Fill(Oval({c.x, c.y - 38 * s}, 30 * s, 6 * s), 0x7A4A2A);
}

void Spoon(Picture& pic, P c, float s) {
  pic.Object(
      U(Oval({c.x, c.y - 50 * s}, 16 * s, 24 * s), Line({c.x, c.y - 30 * s}, {c.x, c.y + 60 * s}, 9 * s)),
      0xC0C8D4);
}

void Bird(Picture& pic, P c, float s, uint32_t color, bool left = false) {
  // Mirrors the bird: x offsets of the head, tail, beak, belly patch and eye are multiplied by d.
  // For example the head is at +34 s normally and at -34 s when left is true. The legs do not use
  // d.
  const float d = left ? -1.0f : 1.0f;
  Sdf body = U(Oval(c, 46 * s, 32 * s), Disc({c.x + d * 34 * s, c.y - 22 * s}, 22 * s));
  Sdf tail = Poly(
      {{c.x - d * 40 * s, c.y - 4 * s}, {c.x - d * 80 * s, c.y - 24 * s}, {c.x - d * 70 * s, c.y + 10 * s}});
  pic.Object(U(body, tail), color);
  pic.Inside(Oval({c.x - d * 6 * s, c.y + 2 * s}, 26 * s, 16 * s), body, 0xFFFFFF, 0.35f);
  pic.Fill(Poly({{c.x + d * 54 * s, c.y - 28 * s},
                 {c.x + d * 74 * s, c.y - 20 * s},
                 {c.x + d * 54 * s, c.y - 14 * s}}),
           0xFFB547);
  Eye(pic, {c.x + d * 40 * s, c.y - 28 * s}, 5 * s);
  pic.Fill(U(Line({c.x - 8 * s, c.y + 30 * s}, {c.x - 10 * s, c.y + 46 * s}, 4 * s),
             Line({c.x + 10 * s, c.y + 30 * s}, {c.x + 8 * s, c.y + 46 * s}, 4 * s)),
           0xE0892A);
}

// The stem length is in unscaled units and is multiplied by s: a stem of 120 at s = 1.1 is 132
// pixels long. c is the centre of the blossom, so the stem ends at c.y + stem * s.
void Flower(Picture& pic, P c, float s, uint32_t petals, uint32_t centre, float stem = 120) {
  pic.Fill(Line({c.x, c.y}, {c.x, c.y + stem * s}, 8 * s), 0x4E9A4A);
  pic.Fill(Rot(Oval({c.x + 22 * s, c.y + stem * 0.6f * s}, 22 * s, 9 * s),
               {c.x + 22 * s, c.y + stem * 0.6f * s}, -30),
           0x5DBB63);
  Sdf flower = Disc(c, 14 * s);
  // Six petals, 60 degrees apart and 22 s from the centre. Neighbouring centres are also 22 s
  // apart, less than the 32 s diameter, so the petals overlap; the 14 s disc they start from
  // closes the hole in the middle.
  for (int i = 0; i < 6; ++i) {
    const float a = float(i) * kPi / 3;
    flower = U(flower, Disc({c.x + std::cos(a) * 22 * s, c.y + std::sin(a) * 22 * s}, 16 * s));
  }
  pic.Object(flower, petals);
  pic.Fill(Disc(c, 13 * s), centre);
}

void Tulip(Picture& pic, P c, float s, uint32_t color) {
  pic.Fill(Line({c.x, c.y}, {c.x, c.y + 130 * s}, 8 * s), 0x4E9A4A);
  pic.Fill(Rot(Oval({c.x - 20 * s, c.y + 90 * s}, 26 * s, 9 * s), {c.x - 20 * s, c.y + 90 * s}, 40),
           0x5DBB63);
  // The box keeps the disc only below c.y - 26 s, giving a cup with a flat top and a round base
  // that ends at 18 s.
  Sdf cup = sdf::Intersect(Disc({c.x, c.y - 16 * s}, 34 * s), Box({c.x, c.y + 4 * s}, 40 * s, 30 * s));
  // Adds three tips that rise to about 44 to 46 s above c, past the flat top of the cup. The
  // points run from left to right, and the closing edge lies hidden inside the cup.
  cup = U(cup, Poly({{c.x - 30 * s, c.y - 12 * s},
                     {c.x - 22 * s, c.y - 44 * s},
                     {c.x - 6 * s, c.y - 20 * s},
                     {c.x, c.y - 46 * s},
                     {c.x + 6 * s, c.y - 20 * s},
                     {c.x + 22 * s, c.y - 44 * s},
                     {c.x + 30 * s, c.y - 12 * s}}));
  pic.Object(cup, color);
}

void Fish(Picture& pic, P c, float s, uint32_t color, bool left = false) {
  // Same mirroring as in Bird: d flips the tail, stripes and eye, so swimming left needs no second
  // set of points.
  const float d = left ? -1.0f : 1.0f;
  Sdf body = Oval(c, 56 * s, 32 * s);
  // The tail's sharp corner is at 46 s, inside the body's 56 s end, so the union joins them
  // instead of letting them meet at a point.
  Sdf tail =
      Poly({{c.x - d * 46 * s, c.y}, {c.x - d * 84 * s, c.y - 30 * s}, {c.x - d * 84 * s, c.y + 30 * s}});
  pic.Object(U(body, tail), color);
  // The stripes are 80 s tall against a 64 s body, so the clip gives them ends that follow the
  // curve of the fish.
  pic.Inside(U(Box({c.x - d * 10 * s, c.y}, 6 * s, 40 * s), Box({c.x + d * 14 * s, c.y}, 6 * s, 40 * s)),
             body, 0xFFFFFF, 0.5f);
  Eye(pic, {c.x + d * 30 * s, c.y - 8 * s}, 7 * s);
}

void Starfish(Picture& pic, P c, float r) {
  pic.Object(sdf::Star(c, r, r * 0.45f, 5), 0xFF8C69);
  for (int i = 0; i < 5; ++i) {
    // Angles start at -90 degrees, which is straight up because y grows downwards, then step by
    // 72: -90, -18, 54, 126 and 198. Converted to radians, they place one dot at half the radius
    // in each direction.
    const float a = (-90 + float(i) * 72) * kPi / 180;
    pic.Fill(Disc({c.x + std::cos(a) * r * 0.5f, c.y + std::sin(a) * r * 0.5f}, r * 0.07f), 0xFFD0B8);
  }
}

void Shell(Picture& pic, P c, float s) {
  // Keeps the disc between its top at -30 s and a straight cut at 26 s, forming the fan. The small
  // box added next straddles that cut and becomes the base of the shell.
  Sdf shell = sdf::Intersect(Disc({c.x, c.y + 20 * s}, 50 * s), Box({c.x, c.y - 4 * s}, 60 * s, 30 * s));
  shell = U(shell, Box({c.x, c.y + 28 * s}, 14 * s, 8 * s, 4 * s));
  pic.Object(shell, 0xFFD0DC);
  // The ribs share one starting point at the base and spread to x offsets of -40 s, -20 s, 0, 20 s
  // and 40 s; clipping to the shell trims the ends that run past its curved edge.
  for (int i = -2; i <= 2; ++i)
    pic.Inside(Line({c.x, c.y + 26 * s}, {c.x + float(i) * 20 * s, c.y - 28 * s}, 3 * s), shell, 0xE89AAE);
}

void Umbrella(Picture& pic, P c, float s, uint32_t a, uint32_t b) {
  // The pole comes first so that the canopy hides its upper end.
  pic.Fill(Line({c.x, c.y}, {c.x + 20 * s, c.y + 190 * s}, 7 * s), 0x8C6A4F);
  // The disc's top is at c.y - 80 s and the box cuts it off flat at c.y + 20 s, leaving a shallow
  // dome nearly 220 s wide.
  Sdf canopy = sdf::Intersect(Disc({c.x, c.y + 30 * s}, 110 * s), Box({c.x, c.y - 40 * s}, 120 * s, 60 * s));
  pic.Object(canopy, a);
  // The step of 2 skips the middle and visits only -1 and 1, putting one stripe on each side from
  // 20 s to 52 s. The bars are taller than the canopy and get their shape from the clip.
  for (int i = -1; i <= 1; i += 2)
    pic.Inside(Box({c.x + float(i) * 36 * s, c.y - 40 * s}, 16 * s, 90 * s), canopy, b);
}

void Bucket(Picture& pic, P c, float s) {
  pic.Object(Poly({{c.x - 34 * s, c.y - 34 * s},
                   {c.x + 34 * s, c.y - 34 * s},
                   {c.x + 26 * s, c.y + 34 * s},
                   {c.x - 26 * s, c.y + 34 * s}}),
             0x3FA7D6);
  // The full ring is centred on the bucket's top edge. Subtracting a box that begins at that edge
  // removes the lower half, so only the arch above the rim remains as a handle.
  pic.Fill(
      sdf::Subtract(sdf::Ring(Disc({c.x, c.y - 34 * s}, 30 * s), 3 * s), Box({c.x, c.y}, 40 * s, 34 * s)),
      0x2E2E38);
}

void Hammer(Picture& pic, P c, float s) {
  pic.Object(Rot(U(Box({c.x, c.y + 20 * s}, 9 * s, 80 * s, 5 * s),
                   Box({c.x - 8 * s, c.y - 60 * s}, 44 * s, 16 * s, 5 * s)),
                 c, 30),
             0x8C6A4F);
  // The head was already part of the wooden shape above, so that the tool casts a single shadow.
  // It is repainted here in metal, and its box, pivot and angle must stay equal to the ones above
  // or brown will show at the edges.
  pic.Fill(Rot(Box({c.x - 8 * s, c.y - 60 * s}, 44 * s, 16 * s, 5 * s), c, 30), 0x8FA3BF);
}

void Wrench(Picture& pic, P c, float s) {
  // The jaw is a disc with a slot 20 s wide cut in from above. The slot ends at c.y - 66 s,
  // exactly where the top of the handle box begins.
  Sdf head = sdf::Subtract(Disc({c.x, c.y - 70 * s}, 28 * s), Box({c.x, c.y - 88 * s}, 10 * s, 22 * s));
  pic.Object(Rot(U(head, Box({c.x, c.y + 10 * s}, 10 * s, 76 * s, 8 * s)), c, -30), 0x8FA3BF);
}

void Saw(Picture& pic, P c, float s) {
  // Starts with the blade's straight back, left to right. The loop then continues from the right
  // end to the left, so the point list runs once around the blade.
  std::vector<P> v{{c.x - 90 * s, c.y - 20 * s}, {c.x + 70 * s, c.y - 30 * s}};
  for (int i = 0; i <= 10; ++i) {
    const float x = c.x + 70 * s - float(i) * 16 * s;
    // Even steps put a point at 20 s below c and odd ones at 12 s, which makes the teeth. Eleven
    // points 16 s apart run from 70 s to -90 s, so the last one ends right under the first and the
    // outline closes with a vertical edge.
    v.push_back({x, c.y + 20 * s - (i % 2 == 0 ? 0 : 8 * s)});
  }
  pic.Object(Poly(v), 0xC0C8D4);
  // Painted after the blade and reaching to -84 s, so it covers the blade's left end at -90 s.
  pic.Object(Box({c.x - 110 * s, c.y - 4 * s}, 26 * s, 24 * s, 10 * s), 0xE4572E);
  pic.Fill(Box({c.x - 110 * s, c.y - 4 * s}, 12 * s, 10 * s, 5 * s), 0xFFF6E8);
}

void Shirt(Picture& pic, P c, float s, uint32_t color) {
  // The outline is symmetric about c.x. It starts at the left shoulder, dips at the neck, goes
  // around the right sleeve and hem and returns over the left sleeve; edit points in mirrored
  // pairs.
  pic.Object(Poly({{c.x - 40 * s, c.y - 60 * s},
                   {c.x - 14 * s, c.y - 66 * s},
                   {c.x, c.y - 54 * s},
                   {c.x + 14 * s, c.y - 66 * s},
                   {c.x + 40 * s, c.y - 60 * s},
                   {c.x + 76 * s, c.y - 30 * s},
                   {c.x + 60 * s, c.y - 8 * s},
                   {c.x + 40 * s, c.y - 22 * s},
                   {c.x + 40 * s, c.y + 60 * s},
                   {c.x - 40 * s, c.y + 60 * s},
                   {c.x - 40 * s, c.y - 22 * s},
                   {c.x - 60 * s, c.y - 8 * s},
                   {c.x - 76 * s, c.y - 30 * s}}),
             color);
  for (int i = 0; i < 3; ++i) pic.Fill(Disc({c.x, c.y - 30 * s + float(i) * 26 * s}, 4 * s), 0xFFFFFF);
}

void Hat(Picture& pic, P c, float s) {
  pic.Object(U(Oval({c.x, c.y + 20 * s}, 80 * s, 16 * s), Box({c.x, c.y - 10 * s}, 46 * s, 34 * s, 16 * s)),
             0x7B4B94);
  pic.Fill(Box({c.x, c.y + 8 * s}, 46 * s, 8 * s), 0xFFB547);
}

void Sock(Picture& pic, P c, float s, uint32_t color) {
  // The upright box is the leg and the wider one the foot. They overlap between 2 s and 20 s below
  // c, and the foot's offset of 20 s makes the toe point right.
  pic.Object(U(Box({c.x, c.y - 30 * s}, 22 * s, 50 * s, 8 * s),
               Box({c.x + 20 * s, c.y + 22 * s}, 42 * s, 20 * s, 18 * s)),
             color);
  pic.Fill(Box({c.x, c.y - 70 * s}, 22 * s, 8 * s, 4 * s), 0xFFFFFF);
}

void Guitar(Picture& pic, P c, float s) {
  Sdf body = U(Disc({c.x, c.y + 40 * s}, 50 * s), Disc({c.x, c.y - 16 * s}, 38 * s));
  pic.Object(U(body, Box({c.x, c.y - 100 * s}, 9 * s, 70 * s, 3 * s),
               Box({c.x, c.y - 176 * s}, 14 * s, 16 * s, 5 * s)),
             0xD98A3C);
  pic.Fill(Disc({c.x, c.y + 6 * s}, 14 * s), 0x3A2A1A);
  // Repeats the neck box from the outline above in a darker wood, so both must change together. It
  // runs down to c.y - 30 s, over the top of the body, and stops short of the sound hole.
  pic.Fill(Box({c.x, c.y - 100 * s}, 9 * s, 70 * s, 3 * s), 0x6B4226);
  pic.Fill(Box({c.x, c.y + 56 * s}, 22 * s, 5 * s, 2 * s), 0x3A2A1A);
}

void Drum(Picture& pic, P c, float s) {
  pic.Object(U(Box({c.x, c.y + 10 * s}, 70 * s, 44 * s, 6 * s), Oval({c.x, c.y - 34 * s}, 70 * s, 16 * s)),
             0xE4572E);
  // Slightly smaller than the oval in the drum's outline at the same centre, which leaves a thin
  // red rim around the skin.
  pic.Fill(Oval({c.x, c.y - 34 * s}, 66 * s, 13 * s), 0xFFF6E8);
  for (int i = -2; i <= 2; ++i)
    pic.Fill(Line({c.x + float(i) * 28 * s, c.y - 20 * s}, {c.x + float(i) * 28 * s + 14 * s, c.y + 50 * s},
                  4 * s),
             0xFFD34D);
  pic.Fill(U(Line({c.x + 40 * s, c.y - 60 * s}, {c.x + 90 * s, c.y - 110 * s}, 7 * s),
             Line({c.x - 40 * s, c.y - 60 * s}, {c.x - 90 * s, c.y - 110 * s}, 7 * s)),
           0x8C6A4F);
}

void Note(Picture& pic, P c, float s, uint32_t color) {
  pic.Fill(U(Rot(Oval(c, 16 * s, 11 * s), c, -20),
             Line({c.x + 13 * s, c.y - 2 * s}, {c.x + 13 * s, c.y - 60 * s}, 5 * s),
             Poly({{c.x + 11 * s, c.y - 62 * s},
                   {c.x + 36 * s, c.y - 44 * s},
                   {c.x + 34 * s, c.y - 34 * s},
                   {c.x + 11 * s, c.y - 48 * s}})),
           color);
}

void Ball(Picture& pic, P c, float r, uint32_t color, uint32_t stripe) {
  pic.Object(Disc(c, r), color);
  // The cross bars reach exactly r, so their square corners would poke out of the round ball
  // without the clip.
  pic.Inside(U(Box(c, r, r * 0.08f), Box(c, r * 0.08f, r)), Disc(c, r), stripe);
  // The side seams are rings centred outside the ball, at 1.1 r with a radius of 0.8 r. Only their
  // inner arcs survive the clip, and these cross the middle line at about 0.3 r on either side of
  // c.
  pic.Inside(sdf::Ring(Disc({c.x - r * 1.1f, c.y}, r * 0.8f), r * 0.06f), Disc(c, r), stripe);
  pic.Inside(sdf::Ring(Disc({c.x + r * 1.1f, c.y}, r * 0.8f), r * 0.06f), Disc(c, r), stripe);
}

void Racket(Picture& pic, P c, float s) {
  Sdf head = Oval({c.x, c.y - 40 * s}, 40 * s, 52 * s);
  pic.Object(Rot(U(sdf::Ring(head, 6 * s), Box({c.x, c.y + 50 * s}, 8 * s, 40 * s, 4 * s)), c, 25), 0x3FA7D6);
  for (int i = -3; i <= 3; ++i) {
    // The frame, the strings and the clip are all turned by 25 degrees about the same pivot c.
    // Rotating a string about its own centre would pull it out of the head, so any change of angle
    // has to be made in all of them.
    pic.Inside(Rot(Box({c.x + float(i) * 10 * s, c.y - 40 * s}, 1.2f * s, 60 * s), c, 25), Rot(head, c, 25),
               0xFFFFFF, 0.8f);
    pic.Inside(Rot(Box({c.x, c.y - 40 * s + float(i) * 12 * s}, 50 * s, 1.2f * s), c, 25), Rot(head, c, 25),
               0xFFFFFF, 0.8f);
  }
}

void Teddy(Picture& pic, P c, float s) {
  const uint32_t fur = 0xB7834F, light = 0xE2C09A;
  // Every fur part goes into one union over two statements, so the arms and legs show no inner
  // edges and the bear gets a single shadow. The lighter patches and the face are painted on top.
  Sdf bear = U(Oval({c.x, c.y + 50 * s}, 48 * s, 54 * s), Disc({c.x, c.y - 30 * s}, 42 * s),
               U(Disc({c.x - 34 * s, c.y - 62 * s}, 16 * s), Disc({c.x + 34 * s, c.y - 62 * s}, 16 * s)));
  bear = U(bear, U(Disc({c.x - 52 * s, c.y + 34 * s}, 18 * s), Disc({c.x + 52 * s, c.y + 34 * s}, 18 * s)),
           U(Disc({c.x - 30 * s, c.y + 100 * s}, 20 * s), Disc({c.x + 30 * s, c.y + 100 * s}, 20 * s)));
  pic.Object(bear, fur);
  pic.Fill(Oval({c.x, c.y - 16 * s}, 18 * s, 13 * s), light);
  pic.Fill(Oval({c.x, c.y + 54 * s}, 28 * s, 30 * s), light);
  pic.Fill(Oval({c.x, c.y - 22 * s}, 7 * s, 5 * s), 0x3A2A1A);
  pic.Fill(U(Disc({c.x - 16 * s, c.y - 40 * s}, 5 * s), Disc({c.x + 16 * s, c.y - 40 * s}, 5 * s)), 0x3A2A1A);
}

void Kite(Picture& pic, P c, float s) {
  Sdf kite = Poly({{c.x, c.y - 70 * s}, {c.x + 50 * s, c.y}, {c.x, c.y + 80 * s}, {c.x - 50 * s, c.y}});
  pic.Object(kite, 0xFF5D8F);
  // Two opposite quarters are painted yellow, upper right here and lower left next. The other two
  // simply keep the pink laid down underneath.
  pic.Inside(Poly({{c.x, c.y - 70 * s}, {c.x + 50 * s, c.y}, {c.x, c.y}}), kite, 0xFFD34D);
  pic.Inside(Poly({{c.x, c.y + 80 * s}, {c.x - 50 * s, c.y}, {c.x, c.y}}), kite, 0xFFD34D);
  for (int i = 0; i < 4; ++i) {
    // Segment i ends where segment i + 1 begins: the first runs from (0, 80 s) to (10 s, 110 s),
    // the second on to (20 s, 140 s). The tail starts at the kite's bottom tip, and each segment
    // gets a bow at its far end.
    const P a{c.x + float(i) * 10 * s, c.y + 80 * s + float(i) * 30 * s},
        b{c.x + float(i + 1) * 10 * s, c.y + 110 * s + float(i) * 30 * s};
    pic.Fill(Line(a, b, 3 * s), 0x5A5A5A);
    pic.Fill(Rot(Oval(b, 8 * s, 4 * s), b, 30), 0x3FA7D6);
  }
}

void Blocks(Picture& pic, P c, float s) {
  // The lower blocks are 60 s wide and 64 s apart, which leaves a 4 s gap. The top block's lower
  // edge is at -30 s, level with their upper edges, so it rests on both.
  pic.Object(Box({c.x - 32 * s, c.y}, 30 * s, 30 * s, 6 * s), 0x3FA7D6);
  pic.Object(Box({c.x + 32 * s, c.y}, 30 * s, 30 * s, 6 * s), 0x5DBB63);
  pic.Object(Box({c.x, c.y - 60 * s}, 30 * s, 30 * s, 6 * s), 0xFFC233);
  pic.Fill(sdf::Star({c.x, c.y - 60 * s}, 16 * s, 7 * s, 5), 0xFFFFFF);
  pic.Fill(Disc({c.x - 32 * s, c.y}, 12 * s), 0xFFFFFF);
  pic.Fill(Poly({{c.x + 32 * s, c.y - 14 * s}, {c.x + 46 * s, c.y + 12 * s}, {c.x + 18 * s, c.y + 12 * s}}),
           0xFFFFFF);
}

void Fence(Picture& pic, float y, uint32_t color) {
  // Unlike most objects this one works in plain pixels across the whole picture: pickets are 32
  // wide on a step of 46, leaving gaps of 14, and the loop runs until it passes the right edge.
  for (float x = 10; x < kW; x += 46)
    pic.Fill(Poly({{x, y}, {x + 16, y - 20}, {x + 32, y}, {x + 32, y + 90}, {x, y + 90}}), color);
  pic.Fill(Box({kW * 0.5f, y + 24}, kW, 7), color);
  pic.Fill(Box({kW * 0.5f, y + 64}, kW, 7), color);
}

void WateringCan(Picture& pic, P c, float s) {
  pic.Object(U(Box(c, 56 * s, 44 * s, 14 * s), Poly({{c.x + 50 * s, c.y + 10 * s},
                                                     {c.x + 120 * s, c.y - 54 * s},
                                                     {c.x + 128 * s, c.y - 46 * s},
                                                     {c.x + 56 * s, c.y + 28 * s}})),
             0x3FA7D6);
  // The oval ring is reduced to the part above c.y - 46 s, so the handle appears to rise from the
  // top of the can and none of it is drawn across the front.
  pic.Fill(sdf::Subtract(sdf::Ring(Oval({c.x - 10 * s, c.y - 46 * s}, 40 * s, 30 * s), 6 * s),
                         Box({c.x, c.y}, 70 * s, 46 * s)),
           0x2E7FA8);
  pic.Fill(Oval({c.x + 124 * s, c.y - 52 * s}, 12 * s, 16 * s), 0x2E7FA8);
}

void Tree(Picture& pic, P c, float s) {
  pic.Fill(Box({c.x, c.y + 40 * s}, 14 * s, 60 * s, 6 * s), 0x8C6A4F);
  pic.Object(U(Disc({c.x, c.y - 40 * s}, 60 * s), Disc({c.x - 44 * s, c.y}, 44 * s),
               Disc({c.x + 44 * s, c.y}, 44 * s)),
             0x5DBB63);
  for (P a : {P{c.x - 30, c.y - 50}, P{c.x + 20, c.y - 20}, P{c.x - 10, c.y + 10}})
    pic.Fill(Disc(a, 8 * s), 0xE4572E);
}

void Chair(Picture& pic, P c, float s, uint32_t color) {
  pic.Object(
      U(U(Box({c.x, c.y}, 50 * s, 8 * s, 4 * s), Box({c.x - 42 * s, c.y + 46 * s}, 6 * s, 46 * s, 3 * s),
          Box({c.x + 42 * s, c.y + 46 * s}, 6 * s, 46 * s, 3 * s)),
        Box({c.x - 42 * s, c.y - 50 * s}, 6 * s, 50 * s, 3 * s),
        Box({c.x - 16 * s, c.y - 80 * s}, 30 * s, 18 * s, 6 * s)),
      color);
}

void Table(Picture& pic, P c, float s) {
  pic.Object(U(Box(c, 110 * s, 10 * s, 4 * s), Box({c.x - 90 * s, c.y + 60 * s}, 8 * s, 56 * s, 3 * s),
               Box({c.x + 90 * s, c.y + 60 * s}, 8 * s, 56 * s, 3 * s)),
             0xC8864E);
}

void Lamp(Picture& pic, P c, float s) {
  pic.Glow({c.x, c.y - 20 * s}, 70 * s, 0xFFF1B8, 0.5f, 20);
  // The shade, pole and foot are first painted yellow as one outline to share a shadow, then the
  // pole and foot are painted again in grey. Keep the two copies of those shapes equal.
  pic.Object(U(Poly({{c.x - 40 * s, c.y},
                     {c.x - 24 * s, c.y - 56 * s},
                     {c.x + 24 * s, c.y - 56 * s},
                     {c.x + 40 * s, c.y}}),
               Box({c.x, c.y + 70 * s}, 5 * s, 70 * s), Oval({c.x, c.y + 140 * s}, 32 * s, 8 * s)),
             0xFFD34D);
  pic.Fill(U(Box({c.x, c.y + 70 * s}, 5 * s, 70 * s), Oval({c.x, c.y + 140 * s}, 32 * s, 8 * s)), 0x5A5A5A);
}

void Sofa(Picture& pic, P c, float s) {
  pic.Object(U(Box({c.x, c.y}, 120 * s, 40 * s, 20 * s), Box({c.x, c.y - 50 * s}, 100 * s, 40 * s, 20 * s)),
             0x3FA7D6);
  pic.Fill(U(Box({c.x - 116 * s, c.y - 10 * s}, 22 * s, 40 * s, 16 * s),
             Box({c.x + 116 * s, c.y - 10 * s}, 22 * s, 40 * s, 16 * s)),
           0x2E7FA8);
  pic.Fill(Line({c.x, c.y - 6 * s}, {c.x, c.y + 30 * s}, 3 * s), 0x2E7FA8);
  pic.Fill(
      U(Box({c.x - 96 * s, c.y + 48 * s}, 8 * s, 10 * s), Box({c.x + 96 * s, c.y + 48 * s}, 8 * s, 10 * s)),
      0x6B4226);
}

void Bee(Picture& pic, P c, float s) {
  // The wings come first so the body overlaps their lower edge. They overlap each other too and
  // are translucent, so they are merged to avoid a denser patch in the middle.
  pic.Fill(U(Oval({c.x - 12 * s, c.y - 34 * s}, 22 * s, 14 * s),
             Oval({c.x + 14 * s, c.y - 36 * s}, 22 * s, 14 * s)),
           Hex(0xE8F7FF, 0.85f));
  Sdf body = Oval(c, 44 * s, 30 * s);
  pic.Object(body, 0xFFC93C);
  for (int i = -1; i <= 1; ++i)
    pic.Inside(Box({c.x + float(i) * 22 * s, c.y}, 7 * s, 40 * s), body, 0x3A2A1A);
  pic.Fill(Disc({c.x + 40 * s, c.y - 6 * s}, 18 * s), 0x3A2A1A);
  Eye(pic, {c.x + 46 * s, c.y - 10 * s}, 5 * s);
}

void Ladybug(Picture& pic, P c, float s) {
  pic.Object(Disc({c.x + 40 * s, c.y}, 20 * s), 0x3A2A1A);
  Sdf shell = Disc(c, 42 * s);
  pic.Object(shell, 0xE4473A);
  pic.Fill(Box(c, 2.5f * s, 42 * s), 0x3A2A1A);
  // Spot positions are written unscaled around the centre and multiplied by s here, so the pattern
  // keeps its proportions at any size.
  for (P d : {P{-18, -18}, P{18, -16}, P{-20, 14}, P{20, 16}, P{0, 30}})
    pic.Inside(Disc({c.x + d.x * s, c.y + d.y * s}, 8 * s), shell, 0x3A2A1A);
}

void Butterfly(Picture& pic, P c, float s) {
  // The two wings mirror each other: same size, opposite x offset and opposite angle, each turned
  // about its own centre.
  Sdf upper = U(Rot(Oval({c.x - 36 * s, c.y - 24 * s}, 36 * s, 26 * s), {c.x - 36 * s, c.y - 24 * s}, -30),
                Rot(Oval({c.x + 36 * s, c.y - 24 * s}, 36 * s, 26 * s), {c.x + 36 * s, c.y - 24 * s}, 30));
  Sdf lower = U(Oval({c.x - 26 * s, c.y + 24 * s}, 24 * s, 20 * s),
                Oval({c.x + 26 * s, c.y + 24 * s}, 24 * s, 20 * s));
  pic.Object(U(upper, lower), 0x8E7CF0);
  pic.Fill(U(Disc({c.x - 40 * s, c.y - 26 * s}, 10 * s), Disc({c.x + 40 * s, c.y - 26 * s}, 10 * s)),
           0xFFD34D);
  pic.Fill(Oval(c, 7 * s, 38 * s), 0x3A2A1A);
  pic.Fill(U(Line({c.x, c.y - 34 * s}, {c.x - 16 * s, c.y - 60 * s}, 3 * s),
             Line({c.x, c.y - 34 * s}, {c.x + 16 * s, c.y - 60 * s}, 3 * s)),
           0x3A2A1A);
}

void Carrot(Picture& pic, P c, float s) {
  pic.Object(
      Rot(Poly({{c.x - 22 * s, c.y - 50 * s}, {c.x + 22 * s, c.y - 50 * s}, {c.x, c.y + 70 * s}}), c, 20),
      0xFF8C2E);
  // The three leaves fan out by 25 degrees around the carrot's own tilt of 20, so they are turned
  // by -5, 20 and 45 degrees.
  for (float a : {-25.0f, 0.0f, 25.0f})
    pic.Fill(Rot(Oval({c.x, c.y - 76 * s}, 8 * s, 26 * s), {c.x, c.y - 52 * s}, a + 20), 0x5DBB63);
}

void Tomato(Picture& pic, P c, float r) {
  pic.Object(Oval(c, r, r * 0.86f), 0xE8433A);
  pic.Fill(sdf::Star({c.x, c.y - r * 0.8f}, r * 0.45f, r * 0.16f, 5), 0x4E9A4A);
  pic.Fill(Disc({c.x - r * 0.4f, c.y - r * 0.3f}, r * 0.16f), Hex(0xFFFFFF, 0.4f));
}

void Eggplant(Picture& pic, P c, float s) {
  Sdf body =
      Rot(U(Oval({c.x, c.y + 20 * s}, 40 * s, 56 * s), Oval({c.x, c.y - 30 * s}, 26 * s, 34 * s)), c, -25);
  pic.Object(body, 0x7B4B94);
  // Uses the same pivot and angle as the body, which keeps the cap seated on the upper end after
  // the turn.
  pic.Fill(Rot(U(Oval({c.x, c.y - 62 * s}, 28 * s, 12 * s), Box({c.x, c.y - 80 * s}, 5 * s, 14 * s, 3 * s)),
               c, -25),
           0x4E9A4A);
}

void Corn(Picture& pic, P c, float s) {
  Sdf cob = Oval(c, 26 * s, 70 * s);
  pic.Object(cob, 0xFFD34D);
  // Eleven rows of three kernels; the clip trims those near the pointed ends. The husk leaves come
  // afterwards and cover the lower sides.
  for (int row = -5; row <= 5; ++row)
    for (int col = -1; col <= 1; ++col)
      pic.Inside(Disc({c.x + float(col) * 14 * s, c.y + float(row) * 12 * s}, 5 * s), cob, 0xF2B61E);
  pic.Fill(U(Rot(Oval({c.x - 26 * s, c.y + 30 * s}, 16 * s, 56 * s), {c.x - 26 * s, c.y + 30 * s}, -18),
             Rot(Oval({c.x + 26 * s, c.y + 30 * s}, 16 * s, 56 * s), {c.x + 26 * s, c.y + 30 * s}, 18)),
           0x5DBB63);
}

void Elephant(Picture& pic, P c, float s) {
  const uint32_t grey = 0x9AA5B8;
  Sdf body = Oval(c, 90 * s, 60 * s);
  Sdf legs = U(U(Box({c.x - 60 * s, c.y + 60 * s}, 16 * s, 30 * s, 6 * s),
                 Box({c.x - 20 * s, c.y + 60 * s}, 16 * s, 30 * s, 6 * s)),
               U(Box({c.x + 24 * s, c.y + 60 * s}, 16 * s, 30 * s, 6 * s),
                 Box({c.x + 62 * s, c.y + 60 * s}, 16 * s, 30 * s, 6 * s)));
  Sdf head = Disc({c.x + 90 * s, c.y - 30 * s}, 46 * s);
  // Two strokes share the point at (136 s, 50 s) and get thinner, 24 s and then 18 s wide, so the
  // trunk bends and narrows without a break.
  Sdf trunk = U(Line({c.x + 122 * s, c.y - 14 * s}, {c.x + 136 * s, c.y + 50 * s}, 24 * s),
                Line({c.x + 136 * s, c.y + 50 * s}, {c.x + 152 * s, c.y + 60 * s}, 18 * s));
  pic.Object(U(body, legs, U(head, trunk)), grey);
  // Painted last over the merged grey shape, where the darker ear covers the place where head and
  // body meet.
  pic.Fill(Oval({c.x + 64 * s, c.y - 26 * s}, 30 * s, 40 * s), 0x8592A8);
  Eye(pic, {c.x + 100 * s, c.y - 44 * s}, 6 * s);
}

void Lion(Picture& pic, P c, float s) {
  Sdf mane = Disc(c, 64 * s);
  // Twelve tufts, 30 degrees apart, around a 60 s circle. Their centres are about 31 s apart and
  // each is 44 s across, so they overlap into a closed scalloped edge reaching 82 s from c.
  for (int i = 0; i < 12; ++i) {
    const float a = float(i) * kPi / 6;
    mane = U(mane, Disc({c.x + std::cos(a) * 60 * s, c.y + std::sin(a) * 60 * s}, 22 * s));
  }
  pic.Object(mane, 0xD9822B);
  pic.Fill(Disc(c, 50 * s), 0xFFC35A);
  pic.Fill(U(Disc({c.x - 38 * s, c.y - 40 * s}, 12 * s), Disc({c.x + 38 * s, c.y - 40 * s}, 12 * s)),
           0xFFC35A);
  pic.Fill(Oval({c.x, c.y + 18 * s}, 24 * s, 18 * s), 0xFFE3A8);
  pic.Fill(Poly({{c.x - 9 * s, c.y + 6 * s}, {c.x + 9 * s, c.y + 6 * s}, {c.x, c.y + 16 * s}}), 0x6B4226);
  Eye(pic, {c.x - 18 * s, c.y - 12 * s}, 7 * s);
  Eye(pic, {c.x + 18 * s, c.y - 12 * s}, 7 * s);
}

void Giraffe(Picture& pic, P c, float s) {
  const uint32_t coat = 0xF2B84B, spot = 0xB7753A;
  Sdf body = Oval({c.x, c.y + 40 * s}, 56 * s, 32 * s);
  Sdf neck = Line({c.x + 36 * s, c.y + 30 * s}, {c.x + 66 * s, c.y - 110 * s}, 24 * s);
  Sdf head = Oval({c.x + 80 * s, c.y - 124 * s}, 26 * s, 16 * s);
  Sdf legs = U(U(Box({c.x - 40 * s, c.y + 90 * s}, 7 * s, 34 * s, 3 * s),
                 Box({c.x - 18 * s, c.y + 90 * s}, 7 * s, 34 * s, 3 * s)),
               U(Box({c.x + 20 * s, c.y + 90 * s}, 7 * s, 34 * s, 3 * s),
                 Box({c.x + 42 * s, c.y + 90 * s}, 7 * s, 34 * s, 3 * s)));
  // The whole animal is kept as one named shape because it serves twice: as the painted outline
  // and as the clip for the spots, which may lie on the body or the neck.
  Sdf all = U(U(body, neck), U(head, legs));
  pic.Object(all, coat);
  for (P d : {P{-30, 30}, P{0, 46}, P{24, 28}, P{-8, 24}, P{50, -10}, P{56, -60}, P{62, -96}})
    pic.Inside(Disc({c.x + d.x * s, c.y + d.y * s}, 8 * s), all, spot);
  pic.Fill(U(Line({c.x + 72 * s, c.y - 138 * s}, {c.x + 68 * s, c.y - 152 * s}, 4 * s),
             Line({c.x + 84 * s, c.y - 138 * s}, {c.x + 84 * s, c.y - 152 * s}, 4 * s)),
           spot);
  Eye(pic, {c.x + 82 * s, c.y - 128 * s}, 4 * s);
}

// [SECTION] scenes by theme

using Scene = std::function<void(Picture&)>;

// The table is built on the first call and shared by all later ones; the returned reference stays
// valid until static destruction. Scenes keep no state, so each run depends only on the Picture it
// is given. Keys must be unique, since a map holds one entry per name.
const std::map<std::string, Scene>& Scenes() {
  static const std::map<std::string, Scene> scenes = {
      {"FRUITS",
       [](Picture& p) {
         // Each scene starts with the background gradient and works from far to near. Positions
         // are literal pixels laid out for a width of 640, for example boxes centred on 320 with a
         // half width of 320.
         p.Sky(0xFFF1DC, 0xFFE0C2);
         p.Fill(Oval({320, 400}, 280, 60), 0xF5C9A0);
         Banana(p, {200, 330}, 1.3f);
         Apple(p, {330, 300}, 70, 0xE8433A);
         Orange(p, {470, 320}, 62);
         Grapes(p, {230, 180}, 18);
         Apple(p, {470, 190}, 48, 0x8CCB5E);
       }},
      {"FARM ANIMALS",
       [](Picture& p) {
         p.Sky(0xBFE6FF, 0xE6F6FF);
         Sun(p, {560, 70}, 40);
         Cloud(p, {140, 80}, 1);
         // The ground comes after the sky objects and before the barn and animals. The barn's base
         // is at 250 + 70 * 1.1 = 327, about level with the ground's edge at 330, so moving one
         // means moving the other.
         p.Ground(330, 0x8FD36E);
         Barn(p, {510, 250}, 1.1f);
         Cow(p, {200, 300}, 0.9f);
         Pig(p, {330, 400}, 0.7f);
         Sheep(p, {110, 410}, 0.7f);
       }},
      {"VEHICLES",
       [](Picture& p) {
         p.Sky(0xCDEBFF, 0xF0F8FF);
         Cloud(p, {480, 80}, 1);
         p.Ground(330, 0x9AA5B8);
         p.Fill(Box({320, 400}, 320, 4), 0xFFFFFF);
         Bus(p, {200, 250}, 0.9f);
         Car(p, {420, 380}, 0.9f, 0xE8433A);
         Bicycle(p, {520, 220}, 0.8f);
       }},
      {"KITCHEN",
       [](Picture& p) {
         p.Sky(0xFFF6E8, 0xFFEBD1);
         // Wall tiles: eight steps of 80 fill the 640 width, and each tile is 76 wide, which
         // leaves lines of 4 pixels between them.
         for (int i = 0; i < 8; ++i)
           p.Fill(Box({40.0f + float(i) * 80, 100}, 38, 38, 4), Hex(0xFFFFFF, 0.5f));
         p.Fill(Box({320, 400}, 320, 80), 0xC8864E);
         // This strip covers rows 320 to 332 and reads as the worktop edge. The pot's base at 325
         // and the cup's at 326 fall inside it, so both appear to stand on the counter.
         p.Fill(Box({320, 326}, 320, 6), 0xA86A3A);
         Pot(p, {220, 270}, 1.1f);
         Cup(p, {400, 286}, 1.0f, 0x3FA7D6);
         Spoon(p, {520, 250}, 1.1f);
       }},
      {"BIRDS",
       [](Picture& p) {
         p.Sky(0xBFE6FF, 0xEAF7FF);
         Cloud(p, {520, 90}, 1.1f);
         // The branch slopes, so a bird's height depends on its x. Under the first bird its upper
         // edge is near row 314, and that bird's feet end near 313; shift the bird and the branch
         // together.
         p.Fill(Line({0, 330}, {640, 300}, 14), 0x8C6A4F);
         p.Fill(Rot(Oval({120, 300}, 40, 14), {120, 300}, -20), 0x5DBB63);
         p.Fill(Rot(Oval({540, 288}, 40, 14), {540, 288}, 20), 0x5DBB63);
         Bird(p, {200, 270}, 0.9f, 0x3FA7D6);
         Bird(p, {400, 256}, 0.9f, 0xE4473A, true);
         Bird(p, {300, 130}, 0.6f, 0xFFC93C);
       }},
      {"FLOWERS",
       [](Picture& p) {
         p.Sky(0xE6F6FF, 0xF4FFF0);
         // Flowers come after the ground so their stems stay visible over it. Each stem ends below
         // row 380: the first reaches 250 + 120 * 1.1 = 382 and the others go lower.
         p.Ground(380, 0x8FD36E);
         Flower(p, {140, 250}, 1.1f, 0xFF8FB1, 0xFFD34D, 120);
         Tulip(p, {260, 260}, 1.1f, 0xE4473A);
         Flower(p, {380, 220}, 1.3f, 0xFFD34D, 0xE0892A, 140);
         Tulip(p, {500, 270}, 1.0f, 0x8E7CF0);
       }},
      {"SEA LIFE",
       [](Picture& p) {
         // The sky gradient doubles as water here, running from light at the top to deep blue.
         p.Sky(0x7CC6F2, 0x2E6FB0);
         // The centre lies far down at 520 so that only the top of the oval, from row 410, shows
         // as a gently curved sea floor.
         p.Fill(Oval({320, 520}, 420, 110), 0xF2D49B);
         // Bubbles move 100 to the right each time while i % 3 cycles the height through 80, 120
         // and 160, which breaks up the straight line.
         for (int i = 0; i < 6; ++i)
           p.Fill(sdf::Ring(Disc({80.0f + float(i) * 100, 80.0f + float(i % 3) * 40}, 8), 2),
                  Hex(0xFFFFFF, 0.5f));
         Fish(p, {200, 170}, 1.0f, 0xFFB547);
         Fish(p, {450, 260}, 0.8f, 0xFF8FB1, true);
         Starfish(p, {170, 420}, 46);
         Shell(p, {460, 428}, 0.9f);
         p.Fill(U(Line({560, 470}, {540, 330}, 12), Line({600, 470}, {620, 360}, 12)), 0x4E9A4A);
       }},
      {"WEATHER",
       [](Picture& p) {
         p.Sky(0xBFE6FF, 0xEAF7FF);
         // Five arcs around one centre, with radii 300, 278, 256, 234 and 212. The subtracted box
         // starts at row 480, the height of that centre, and removes the lower half of each ring.
         // The sun and cloud follow so that they lie over the rainbow.
         for (int i = 0; i < 5; ++i) {
           const uint32_t colors[] = {0xE4473A, 0xFF9F2E, 0xFFD34D, 0x5DBB63, 0x3FA7D6};
           p.Fill(
               sdf::Subtract(sdf::Ring(Disc({320, 480}, 300 - float(i) * 22), 11), Box({320, 600}, 400, 120)),
               Hex(colors[i], 0.8f));
         }
         Sun(p, {130, 120}, 56);
         Cloud(p, {440, 160}, 1.6f);
         for (int i = 0; i < 5; ++i)
           p.Fill(Rot(Oval({400.0f + float(i) * 22, 240.0f + float(i % 2) * 16}, 5, 10),
                      {400.0f + float(i) * 22, 240}, 15),
                  0x3FA7D6);
       }},
      {"TOOLS",
       [](Picture& p) {
         p.Sky(0xE9ECF2, 0xD7DCE6);
         p.Fill(Box({320, 240}, 270, 180, 20), 0xC8864E);
         // Peg holes in 4 rows and 10 columns, from (95, 90) to (545, 390). They stay within the
         // board, which spans 50 to 590 across and 60 to 420 down.
         for (int r = 0; r < 4; ++r)
           for (int c = 0; c < 10; ++c)
             p.Fill(Disc({95.0f + float(c) * 50, 90.0f + float(r) * 100}, 4), 0x8C6A4F);
         Hammer(p, {200, 240}, 1.0f);
         Wrench(p, {330, 240}, 1.0f);
         Saw(p, {470, 250}, 0.8f);
       }},
      {"CLOTHES",
       [](Picture& p) {
         p.Sky(0xFFF1E8, 0xFFE0D0);
         p.Fill(Line({0, 90}, {640, 90}, 4), 0x8C6A4F);
         Shirt(p, {160, 210}, 1.1f, 0x3FA7D6);
         Sock(p, {330, 190}, 1.0f, 0xFF5D8F);
         Shirt(p, {490, 220}, 1.0f, 0x5DBB63);
         Hat(p, {330, 400}, 1.0f);
       }},
      {"MUSIC",
       [](Picture& p) {
         p.Sky(0xF4E8FF, 0xE0D0F6);
         Guitar(p, {210, 300}, 1.0f);
         Drum(p, {440, 350}, 1.0f);
         Note(p, {360, 140}, 1.0f, 0x7B4B94);
         Note(p, {520, 110}, 0.8f, 0xFF5D8F);
         Note(p, {90, 120}, 0.8f, 0x3FA7D6);
       }},
      {"SPORTS GEAR",
       [](Picture& p) {
         p.Sky(0xDFF3E4, 0xBFE3C6);
         p.Fill(Box({320, 420}, 320, 70), 0x5DBB63);
         p.Fill(Box({320, 356}, 320, 3), 0xFFFFFF);
         Ball(p, {180, 300}, 60, 0xFF9F2E, 0x8A4A12);
         Racket(p, {400, 230}, 1.0f);
         Ball(p, {520, 360}, 36, 0xFFFFFF, 0x3A3A3A);
       }},
      {"TOYS",
       [](Picture& p) {
         p.Sky(0xFFF6DC, 0xFFE9C0);
         p.Fill(Box({320, 430}, 320, 50), 0xE6C79A);
         Teddy(p, {180, 270}, 1.0f);
         Blocks(p, {360, 370}, 1.0f);
         Kite(p, {510, 150}, 0.9f);
       }},
      {"BEACH",
       [](Picture& p) {
         p.Sky(0x8FD3FF, 0xDDF3FF);
         Sun(p, {540, 80}, 44);
         p.Fill(Box({320, 290}, 320, 40), 0x3FA7D6);
         p.Fill(Oval({320, 470}, 420, 160), 0xF2D49B);
         // The pole ends at 200 + 190 = 390, below the top of the sand, so the umbrella looks
         // planted in it.
         Umbrella(p, {220, 200}, 1.0f, 0xE4473A, 0xFFFFFF);
         Bucket(p, {420, 390}, 1.0f);
         Starfish(p, {530, 420}, 30);
         Ball(p, {110, 400}, 34, 0xFFD34D, 0xE4473A);
       }},
      {"GARDEN",
       [](Picture& p) {
         p.Sky(0xCDEBFF, 0xEFF9FF);
         Sun(p, {90, 80}, 36);
         // Has to come before the ground, tree and flowers, which stand in front of it.
         Fence(p, 220, 0xFFFFFF);
         p.Ground(330, 0x8FD36E);
         Tree(p, {500, 200}, 1.0f);
         Flower(p, {150, 300}, 0.9f, 0xFF8FB1, 0xFFD34D, 100);
         Flower(p, {240, 320}, 0.8f, 0xFFD34D, 0xE0892A, 90);
         WateringCan(p, {330, 400}, 0.7f);
       }},
      {"SHAPES",
       [](Picture& p) {
         p.Sky(0xF2F4FF, 0xE1E6FA);
         p.Object(Disc({140, 150}, 70), 0xE4473A);
         p.Object(Box({320, 150}, 64, 64, 10), 0x3FA7D6);
         p.Object(Poly({{500, 80}, {580, 220}, {420, 220}}), 0xFFC233);
         p.Object(sdf::Star({160, 350}, 80, 34, 5), 0x5DBB63);
         p.Object(sdf::Heart({320, 350}, 150), 0xFF5D8F);
         p.Object(Poly(RegularPolygon({500, 350}, 74, 6, 0)), 0x8E7CF0);
       }},
      {"BODY PARTS",
       [](Picture& p) {
         p.Sky(0xFFF1E8, 0xFFE3D2);
         // Every feature is placed relative to this point, so the whole face can be moved by
         // changing it alone. Sizes are plain pixels.
         const P c{320, 250};
         // Painted before the face, which then covers the inner half of each ear; their centres
         // lie right on the face's edge at 150.
         p.Object(U(Disc({c.x - 150, c.y}, 30), Disc({c.x + 150, c.y}, 30)), 0xF2C2A0);  // ears
         p.Object(Oval(c, 150, 175), 0xF7D2B4);
         p.Fill(Oval({c.x, c.y - 150}, 150, 60), 0x6B4226);  // hair
         Eye(p, {c.x - 55, c.y - 30}, 22);
         Eye(p, {c.x + 55, c.y - 30}, 22);
         p.Fill(U(Line({c.x - 80, c.y - 70}, {c.x - 30, c.y - 74}, 8),
                  Line({c.x + 30, c.y - 74}, {c.x + 80, c.y - 70}, 8)),
                0x6B4226);
         p.Fill(Poly({{c.x, c.y - 10}, {c.x - 18, c.y + 40}, {c.x + 18, c.y + 40}}), 0xE8AD8A);
         // The box begins at the oval's centre line, c.y + 80, and keeps only its lower half, so
         // the mouth becomes a smile with a straight upper edge.
         p.Fill(sdf::Intersect(Oval({c.x, c.y + 80}, 56, 30), Box({c.x, c.y + 100}, 60, 20)), 0xD9534F);
         p.Fill(U(Disc({c.x - 95, c.y + 50}, 20), Disc({c.x + 95, c.y + 50}, 20)), Hex(0xFF8FA0, 0.4f));
       }},
      {"FURNITURE",
       [](Picture& p) {
         p.Sky(0xFFF6E8, 0xFFEBD1);
         p.Fill(Box({320, 430}, 320, 60), 0xC8A27A);
         // The white box is 8 pixels larger on each side than the blue one painted over it, which
         // leaves the window frame.
         p.Fill(Box({120, 120}, 60, 50, 6), 0xFFFFFF);
         p.Fill(Box({120, 120}, 52, 42, 4), 0x8FD3FF);
         Sofa(p, {220, 330}, 0.8f);
         Lamp(p, {560, 230}, 0.8f);
         Table(p, {420, 350}, 0.55f);
         Chair(p, {470, 330}, 0.6f, 0xE4572E);
       }},
      {"INSECTS",
       [](Picture& p) {
         p.Sky(0xE6F6FF, 0xF4FFF0);
         p.Ground(380, 0x8FD36E);
         p.Fill(Rot(Oval({200, 380}, 120, 40), {200, 380}, -10), 0x5DBB63);
         Flower(p, {500, 280}, 1.0f, 0xFF8FB1, 0xFFD34D, 110);
         Bee(p, {340, 150}, 1.0f);
         Ladybug(p, {200, 350}, 0.9f);
         Butterfly(p, {140, 140}, 1.0f);
       }},
      {"VEGETABLES",
       [](Picture& p) {
         p.Sky(0xF4FFF0, 0xE3F3DC);
         p.Fill(Oval({320, 410}, 290, 60), 0xC8A27A);
         Carrot(p, {150, 290}, 1.2f);
         Tomato(p, {300, 330}, 62);
         Eggplant(p, {450, 290}, 1.1f);
         Corn(p, {560, 300}, 0.9f);
       }},
      {"WILD ANIMALS",
       [](Picture& p) {
         p.Sky(0xFFE3B3, 0xFFF3DC);
         Sun(p, {520, 90}, 50);
         p.Ground(360, 0xE0B869);
         // The tree goes in first at almost the same x as the giraffe, so the giraffe ends up
         // standing in front of it.
         p.Fill(U(Box({110, 300}, 8, 70), Oval({110, 220}, 80, 24)), 0x6B8E3A);
         Giraffe(p, {140, 290}, 1.0f);
         Elephant(p, {380, 320}, 0.8f);
         Lion(p, {560, 330}, 0.7f);
       }},
  };
  return scenes;
}

// Any theme without a picture of its own: a calm still life of simple shapes.
void Generic(Picture& p) {
  p.Sky(0xEAF2FF, 0xDCE6F7);
  p.Object(Disc({220, 260}, 80), 0xFFB547);
  p.Object(Box({400, 280}, 70, 70, 14), 0x3FA7D6);
  p.Object(sdf::Star({320, 160}, 50, 22, 5), 0xFF5D8F);
}

}  // namespace

// Names come out in sorted order because the table is a std::map, not in the order the scenes are
// written above. The generic fallback has no name and does not appear.
std::vector<std::string> PhotoThemes() {
  std::vector<std::string> out;
  for (const auto& [name, scene] : Scenes()) out.push_back(name);
  return out;
}

Image DrawPhoto(const PhotoEntry& entry) {
  Picture picture;
  auto it = Scenes().find(entry.theme);
  // The match is exact, including case and spaces, so an empty or unlisted theme ends up in
  // Generic instead of failing. Only the theme field of the entry is read, and both branches paint
  // a complete background before the image is taken.
  if (it != Scenes().end())
    it->second(picture);
  else
    Generic(picture);
  return picture.Take();
}

}  // namespace art
