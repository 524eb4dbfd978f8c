// Theme backgrounds: the palette's two-stop vertical gradient with soft shapes that stay quiet
// behind the board: the ladder theme's landscape, and for a monthly theme a seasonal touch in
// its accent colour.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/art/art_pieces.h"

namespace art {

namespace {

// Paints the 720 x 1280 backgrounds: a vertical gradient, then one of five landscapes chosen by
// the palette's base, then a seasonal layer chosen by the theme id. Shapes are distance functions
// in picture pixels, y growing downwards; Soft turns each into a mask and paints it over what is
// already there, so call order is stacking order. One Rng runs through the landscape and then the
// season, so an extra draw early on moves everything placed after it.
constexpr int kW = 720, kH = 1280;
constexpr Rgba kWhite{1, 1, 1, 1};

// A small deterministic generator, so a build draws the same picture every time.
class Rng {
 public:
  // Seed 0 becomes state 1: from a state of zero the shifts in Next would give zero forever.
  explicit Rng(uint32_t seed) : _state(seed * 2654435761u + 1) {}
  float Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return float(_state % 100000) / 100000.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t _state;
};

// The mask covers the whole picture whatever the shape's size, and a blur of 0 keeps the edge
// crisp.
void Soft(Image& img, const Sdf& shape, Rgba color, float blur) {
  Mask m = Mask::FromSdf(kW, kH, shape, 1);
  if (blur > 0) m.Blur(blur);
  img.Paint(m, color);
}

// A band whose upper edge is a sine wave, filled to the bottom of the picture.
Sdf WaveBand(float y, float amplitude, float wavelength, float phase) {
  std::vector<P> v;
  // Runs past both sides so the band's upright edges lie outside the picture: the last sample is
  // at x = 736, still beyond the width of 720.
  for (int x = -20; x <= kW + 20; x += 12) {
    const float t = float(x) / wavelength * 2 * std::numbers::pi_v<float> + phase;
    v.push_back({float(x), y + std::sin(t) * amplitude});
  }
  v.push_back({kW + 20.0f, kH + 20.0f});
  v.push_back({-20.0f, kH + 20.0f});
  return sdf::Polygon(std::move(v));
}

// Large soft light spots scattered over the picture.
void Bokeh(Image& img, Rng& rng, int count, Rgba tint, float alpha) {
  for (int i = 0; i < count; ++i) {
    const P c{rng.Range(-40, kW + 40), rng.Range(40, kH * 0.75f)};
    Soft(img, sdf::Circle(c, rng.Range(50, 140)), WithAlpha(tint, alpha * rng.Range(0.5f, 1.0f)), 30);
  }
}

void Cloud(Image& img, P c, float scale, float alpha) {
  // Joined into one shape before painting: painted one by one, the translucent parts would add up
  // to brighter patches where they overlap.
  Sdf cloud = sdf::Union(
      sdf::Union(sdf::Circle({c.x - 40 * scale, c.y + 8 * scale}, 34 * scale),
                 sdf::Circle({c.x + 4 * scale, c.y - 12 * scale}, 46 * scale)),
      sdf::Union(sdf::Circle({c.x + 50 * scale, c.y + 6 * scale}, 32 * scale),
                 sdf::RoundRect({c.x + 5 * scale, c.y + 22 * scale}, {90 * scale, 18 * scale}, 18 * scale)));
  Soft(img, cloud, WithAlpha(kWhite, alpha), 6);
}

void Meadow(Image& img, const ThemePalette& p, Rng& rng) {
  Bokeh(img, rng, 6, kWhite, 0.10f);
  Cloud(img, {170, 190}, 1.1f, 0.35f);
  Cloud(img, {560, 300}, 0.8f, 0.28f);
  // Hill crests lie at centre minus radius: 1190 - 240 = 950 for the lighter one at the back, 1240
  // - 250 = 990 for the darker one in front.
  Soft(img, sdf::Ellipse({160, 1190}, 520, 240), WithAlpha(Shade(p.bgBottom, 0.18f), 0.55f), 10);
  Soft(img, sdf::Ellipse({640, 1240}, 560, 250), WithAlpha(Shade(p.bgBottom, -0.12f), 0.45f), 10);
}

void Ocean(Image& img, const ThemePalette& p, Rng& rng) {
  Bokeh(img, rng, 5, kWhite, 0.10f);
  for (int i = 0; i < 3; ++i) {
    // Edges at 980, 1070 and 1160. Each band fills down to the bottom, so the water deepens as up
    // to three translucent layers overlap; the phase step keeps the crests from lining up.
    const float y = 980 + float(i) * 90;
    Soft(img, WaveBand(y, 18, 360 - float(i) * 40, float(i) * 1.7f),
         WithAlpha(Shade(p.bgBottom, -0.1f * float(i)), 0.28f), 4);
  }
  for (int i = 0; i < 14; ++i) {
    const P c{rng.Range(30, kW - 30), rng.Range(360, 1100)};
    const float r = rng.Range(6, 20);
    Soft(img, sdf::Ring(sdf::Circle(c, r), 1.6f), WithAlpha(kWhite, 0.22f), 0);
    Soft(img, sdf::Circle({c.x - r * 0.35f, c.y - r * 0.35f}, r * 0.22f), WithAlpha(kWhite, 0.25f), 0);
  }
}

void Dusk(Image& img, const ThemePalette& p, Rng& rng) {
  Soft(img, sdf::Circle({520, 330}, 210), WithAlpha(Hex(0xFFE3B3), 0.35f), 60);
  Soft(img, sdf::Circle({520, 330}, 110), WithAlpha(Hex(0xFFE9C4), 0.55f), 8);
  Bokeh(img, rng, 4, Hex(0xFFD6E0), 0.08f);
  Soft(img, WaveBand(1060, 40, 900, 0.4f), WithAlpha(Shade(p.bgBottom, -0.15f), 0.5f), 6);
  Soft(img, WaveBand(1140, 30, 640, 2.1f), WithAlpha(Shade(p.bgBottom, -0.3f), 0.5f), 6);
}

void Forest(Image& img, const ThemePalette& p, Rng& rng) {
  // Light falling through the canopy.
  for (int i = 0; i < 4; ++i) {
    const float x = 80 + float(i) * 190;
    Soft(img, sdf::Polygon({{x, -20}, {x + 70, -20}, {x + 250, kH * 0.7f}, {x + 120, kH * 0.7f}}),
         WithAlpha(kWhite, 0.06f), 24);
  }
  Bokeh(img, rng, 4, Hex(0xFFF3C4), 0.08f);
  // Rows of rounded trees, darker towards the front.
  for (int row = 0; row < 2; ++row) {
    const float base = 1110 + float(row) * 90;
    const Rgba tone = WithAlpha(Shade(p.bgBottom, row == 0 ? 0.08f : -0.18f), 0.6f);
    // The front row starts 60 further right, about half the 130 spacing, so its trees stand in the
    // gaps of the row behind.
    for (float x = -40 + float(row) * 60; x < kW + 80; x += 130) {
      const float hgt = rng.Range(150, 230);
      // The crown's centre height and radius are both 0.55 of hgt, so it rests on base: hgt 200
      // makes a crown 220 tall.
      Sdf tree = sdf::Union(sdf::Ellipse({x, base - hgt * 0.55f}, 62, hgt * 0.55f),
                            sdf::RoundRect({x, base}, {12, 60}, 6));
      Soft(img, tree, tone, 3);
    }
    Soft(img, sdf::RoundRect({kW * 0.5f, base + 120}, {kW, 130}, 0), tone, 3);
  }
}

void Night(Image& img, const ThemePalette& p, Rng& rng) {
  for (int i = 0; i < 70; ++i) {
    const P c{rng.Range(0, kW), rng.Range(0, kH * 0.8f)};
    const float r = rng.Range(1.2f, 3.2f);
    Soft(img, sdf::Circle(c, r), WithAlpha(kWhite, rng.Range(0.35f, 0.8f)), 0);
    // Only the largest stars get a halo: r spans 1.2 to 3.2, so about one in four passes 2.7.
    if (r > 2.7f) Soft(img, sdf::Circle(c, r * 4), WithAlpha(kWhite, 0.12f), 6);
  }
  // A crescent moon.
  Soft(img, sdf::Circle({560, 220}, 120), WithAlpha(Hex(0xFFF4D0), 0.1f), 40);
  // The cutting circle lies 40 pixels off, up and to the right, so the crescent is thickest at the
  // lower left: 64 - (56 - 40) = 48 pixels.
  Soft(img, sdf::Subtract(sdf::Circle({560, 220}, 64), sdf::Circle({592, 196}, 56)),
       WithAlpha(Hex(0xFFF4D0), 0.9f), 0);
  Soft(img, WaveBand(1130, 36, 820, 1.0f), WithAlpha(Shade(p.bgBottom, 0.1f), 0.8f), 4);
}

// [SECTION] seasonal touches of the monthly themes

void Scatter(Image& img, Rng& rng, int count, const std::function<Sdf(P, float, float)>& shape, Rgba color,
             float minSize, float maxSize) {
  for (int i = 0; i < count; ++i) {
    const P c{rng.Range(10, kW - 10), rng.Range(20, kH - 200)};
    const float size = rng.Range(minSize, maxSize), angle = rng.Range(0, 360);
    // The alpha in color is the upper limit; a piece gets 60 to 100 percent of it.
    Soft(img, shape(c, size, angle), WithAlpha(color, color.a * rng.Range(0.6f, 1.0f)), 0);
  }
}

Sdf Snowflake(P c, float size, float angle) {
  Sdf flake = sdf::Circle(c, size * 0.12f);
  for (int arm = 0; arm < 6; ++arm) {
    const float a = (angle + float(arm) * 60) * std::numbers::pi_v<float> / 180;
    const P tip{c.x + std::cos(a) * size, c.y + std::sin(a) * size};
    flake = sdf::Union(flake, sdf::Capsule(c, tip, size * 0.07f));
    const P mid{c.x + std::cos(a) * size * 0.55f, c.y + std::sin(a) * size * 0.55f};
    // Twigs leave each arm at 0.55 of its length, 0.6 radians (about 34 degrees) to either side:
    // for size 20, at 11 from the centre and 6 long.
    for (float side : {-0.6f, 0.6f}) {
      const P twig{mid.x + std::cos(a + side) * size * 0.3f, mid.y + std::sin(a + side) * size * 0.3f};
      flake = sdf::Union(flake, sdf::Capsule(mid, twig, size * 0.05f));
    }
  }
  return flake;
}

Sdf Petal(P c, float size, float angle) { return sdf::Rotate(sdf::Ellipse(c, size, size * 0.5f), c, angle); }

// Petals 72 degrees apart reach 0.55 + 0.42 = 0.97 of size; neighbours overlap and the centre
// circle closes the gap between them.
Sdf Blossom(P c, float size, float angle) {
  Sdf flower = sdf::Circle(c, size * 0.3f);
  for (int i = 0; i < 5; ++i) {
    const float a = (angle + float(i) * 72) * std::numbers::pi_v<float> / 180;
    flower = sdf::Union(
        flower,
        sdf::Circle({c.x + std::cos(a) * size * 0.55f, c.y + std::sin(a) * size * 0.55f}, size * 0.42f));
  }
  return flower;
}

// The overlap of two circles is a lens 1.6 size long and 0.8 size thick before turning: size 20
// gives 32 by 16.
Sdf Leaf(P c, float size, float angle) {
  Sdf leaf = sdf::Intersect(sdf::Circle({c.x, c.y - size * 0.6f}, size),
                            sdf::Circle({c.x, c.y + size * 0.6f}, size));
  return sdf::Rotate(leaf, c, angle);
}

// The season goes by id, not by base, so it can fall on any landscape; an id outside 1001 to 1012
// adds nothing.
void Seasonal(Image& img, const ThemeRow& row, Rng& rng) {
  const Rgba accent = row.palette.accent;
  switch (row.id) {
    case 1001:  // winter night: snow
      Scatter(img, rng, 26, Snowflake, WithAlpha(kWhite, 0.5f), 10, 24);
      break;
    case 1002:  // hearts
      // Turns Scatter's 0 to 360 into a slight tilt of -18 to 18 degrees, so no heart hangs upside
      // down.
      Scatter(
          img, rng, 18, [](P c, float s, float a) { return sdf::Rotate(sdf::Heart(c, s), c, a * 0.1f - 18); },
          WithAlpha(accent, 0.35f), 26, 56);
      break;
    case 1003:  // spring petals
      Scatter(img, rng, 34, Petal, WithAlpha(accent, 0.45f), 8, 16);
      break;
    case 1004:  // rain
      for (int i = 0; i < 60; ++i) {
        const P c{rng.Range(0, kW), rng.Range(0, kH - 200)};
        const float len = rng.Range(18, 40);
        // The lower end drifts left by a quarter of the length: a 40 pixel drop from (100, 200)
        // ends at (90, 240).
        Soft(img, sdf::Capsule(c, {c.x - len * 0.25f, c.y + len}, 1.8f), WithAlpha(kWhite, 0.3f), 0);
      }
      break;
    case 1005:  // blossoms
      Scatter(img, rng, 16, Blossom, WithAlpha(accent, 0.35f), 14, 30);
      break;
    case 1006:  // summer sun
      Soft(img, sdf::Circle({600, 150}, 260), WithAlpha(Hex(0xFFF1B8), 0.3f), 60);
      Soft(img, sdf::Circle({600, 150}, 90), WithAlpha(Hex(0xFFE27A), 0.7f), 4);
      break;
    case 1007:  // a low sunset sun and birds
      Soft(img, sdf::Circle({200, 760}, 300), WithAlpha(accent, 0.18f), 70);
      for (int i = 0; i < 5; ++i) {
        const P c{rng.Range(320, 680), rng.Range(200, 520)};
        const float s = rng.Range(10, 18);
        Soft(img,
             sdf::Union(sdf::Capsule({c.x - s, c.y - s * 0.4f}, c, 2),
                        sdf::Capsule(c, {c.x + s, c.y - s * 0.4f}, 2)),
             WithAlpha(Shade(row.palette.bgBottom, -0.3f), 0.5f), 0);
      }
      break;
    case 1008:  // tropical leaves at the sides
      for (int i = 0; i < 7; ++i) {
        const bool left = i % 2 == 0;
        const P c{left ? rng.Range(-10, 60) : rng.Range(660, 730), rng.Range(120, 900)};
        // Left and right angles mirror each other about 90 degrees: 20 to 70 against 110 to 160.
        Soft(img, Leaf(c, rng.Range(50, 90), left ? rng.Range(20, 70) : rng.Range(110, 160)),
             WithAlpha(Shade(row.palette.bgBottom, -0.1f), 0.45f), 2);
      }
      break;
    case 1009:  // harvest leaves
    case 1010:  // autumn leaves
      Scatter(img, rng, 22, Leaf, WithAlpha(accent, 0.45f), 12, 22);
      break;
    case 1011:  // mist
      for (int i = 0; i < 6; ++i)
        Soft(img,
             sdf::Ellipse({rng.Range(0, kW), rng.Range(500, 1150)}, rng.Range(260, 420), rng.Range(30, 60)),
             WithAlpha(kWhite, 0.12f), 26);
      break;
    case 1012:  // holiday lights
      for (int strand = 0; strand < 2; ++strand) {
        const float y0 = 120 + float(strand) * 140;
        for (int i = 0; i <= 12; ++i) {
          const float x = float(i) * kW / 12.0f;
          // Half a sine turn makes the string sag: the first strand runs from 120 at the ends to
          // 180 in the middle.
          const float y = y0 + std::sin(float(i) / 12.0f * std::numbers::pi_v<float>) * 60;
          const Rgba bulb = i % 3 == 0 ? accent : i % 3 == 1 ? Hex(0xFFD36E) : Hex(0x9AD7FF);
          Soft(img, sdf::Circle({x, y}, 20), WithAlpha(bulb, 0.25f), 10);
          Soft(img, sdf::Circle({x, y}, 7), WithAlpha(bulb, 0.9f), 0);
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace

Image DrawBackground(const ThemeRow& row) {
  Image img(kW, kH);
  const ThemePalette& p = row.palette;
  img.VerticalGradient(p.bgTop, p.bgBottom);
  // Themes that share a background number share the seed; main draws one picture per number, from
  // the first row that has it.
  Rng rng(uint32_t(row.bgid));
  // Values other than 2 to 5 fall back to the meadow.
  switch (p.base) {
    case 2:
      Ocean(img, p, rng);
      break;
    case 3:
      Dusk(img, p, rng);
      break;
    case 4:
      Forest(img, p, rng);
      break;
    case 5:
      Night(img, p, rng);
      break;
    default:
      Meadow(img, p, rng);
      break;
  }
  Seasonal(img, row, rng);
  return img;
}

}  // namespace art
