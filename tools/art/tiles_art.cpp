// Tile blocks, the column shadow and the bottom bar.
#include <algorithm>

#include "tools/art/art_pieces.h"

namespace art {

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};
// The platform's body: a light veil over the background, the same in every theme.
constexpr float kFillAlpha = 0.28f;

// Deep faces by the ladder theme a row borrows its look from (1 Meadow ... 5 Night).
Rgba BaseFace(int base) {
  switch (base) {
    case 2:
      return Hex(0xE8665A);  // coral on the ocean blues
    case 3:
      return Hex(0x2A9D8F);  // teal against the dusk
    case 4:
      return Hex(0xC8663C);  // terracotta in the forest
    case 5:
      return Hex(0x5468D8);  // periwinkle in the night
    default:
      return Hex(0xE07444);  // warm orange on the meadow
  }
}

}  // namespace

Rgba NormalTileFace(const ThemeRow& row) {
  Rgba face = BaseFace(row.palette.base);
  // White letters need a contrast of 3 at least (large bold text).
  while (Contrast(face, kWhite) < 3.0f) face = Shade(face, -0.04f);
  return face;
}

Image DrawBlock(Rgba face, BlockState state) {
  const int s = kBlockSize;
  Image img(s, s);
  const float half = 72;  // a 144 px body: the rest is room for the shadow and the glow
  const float radius = half * 2 * 0.18f;
  const bool lifted = state == BlockState::Pressed;
  const P centre{s * 0.5f, s * 0.5f - (lifted ? 3.0f : 1.0f)};
  const Sdf body = sdf::RoundRect(centre, {half, half - 2}, radius);

  if (state == BlockState::Hint) {
    // A warm glow ring around the block.
    Mask glow = Mask::FromSdf(s, s, sdf::RoundRect(centre, {half + 4, half + 2}, radius + 4), 1);
    glow.Blur(5);
    img.Paint(glow, WithAlpha(Shade(face, 0.25f), 0.9f));
  }
  // Drop shadow: deeper when the tile is lifted.
  img.Shadow(body, Rgba{0.05f, 0.04f, 0.08f, lifted ? 0.34f : 0.24f}, lifted ? 6.0f : 4.0f,
             {0, lifted ? 7.0f : 5.0f});
  // The lower edge: the same shape in a darker tone, showing below the face.
  const float lip = lifted ? 6 : state == BlockState::Answer ? 3 : 5;
  img.Paint(sdf::Translate(body, {0, lip}), Shade(face, -0.22f));
  // The face: a gentle vertical gradient, lighter at the top.
  Mask faceMask = Mask::FromSdf(s, s, body, 1);
  img.PaintGradient(faceMask, Shade(face, 0.12f), Shade(face, -0.03f), centre.y - half, centre.y + half);
  // A soft highlight along the rim, fading out down the sides.
  Mask rim = Mask::FromSdf(s, s, sdf::Ring(body, 1.5f), 1);
  rim.Multiply(faceMask);
  const float top = centre.y - half;
  img.Paint(rim, [top](int, int y) {
    const float t = std::clamp(1 - (float(y) - top) / 60.0f, 0.0f, 1.0f);
    return Rgba{1, 1, 1, 0.5f * t * t};
  });
  if (state == BlockState::Answer) {
    // Found letters sit in a quiet inset ring.
    Mask inset =
        Mask::FromSdf(s, s, sdf::Ring(sdf::RoundRect(centre, {half - 9, half - 11}, radius - 7), 1.5f), 1);
    img.Paint(inset, WithAlpha(Shade(face, -0.25f), 0.5f));
  }
  return img;
}

Image DrawColumnShadow() {
  // 150 x 60 pixels: 1.5 x 0.6 units centred just above the grid's lower edge.
  Image img(150, 60);
  Mask m = Mask::FromSdf(150, 60, sdf::Ellipse({75, 30}, 58, 14), 1);
  m.Blur(9);
  img.Paint(m, Rgba{0.04f, 0.05f, 0.1f, 0.2f});
  return img;
}

Image DrawBottomA() {
  // 20 x 5.6 units: wider than any grid the camera frames and deep enough to reach the screen's
  // lower edge under the grid, banner strip included. The platform's top edge is the picture's
  // middle line (world y 0, the grid's lower edge); above it stays clear.
  const int w = 2000, h = 560;
  Image img(w, h);
  const float top = h * 0.5f;
  Mask slab = Mask::FromSdf(w, h, sdf::RoundRect({w * 0.5f, top + 300}, {w * 0.5f + 40, 300}, 12), 1);
  img.PaintGradient(slab, Rgba{1, 1, 1, kFillAlpha + 0.08f}, Rgba{1, 1, 1, kFillAlpha}, top, top + 60);
  // A brighter top edge catches the light.
  Mask edge = Mask::FromSdf(w, h, sdf::RoundRect({w * 0.5f, top + 4}, {w * 0.5f + 40, 4}, 4), 1);
  img.Paint(edge, Rgba{1, 1, 1, 0.4f});
  // A soft shade just under the edge gives the slab some depth.
  Mask under = Mask::FromSdf(w, h, sdf::RoundRect({w * 0.5f, top + 14}, {w * 0.5f + 40, 4}, 4), 1);
  under.Blur(5);
  img.Paint(under, Rgba{0.1f, 0.1f, 0.2f, 0.07f});
  return img;
}

Image DrawBottomB() {
  // A quiet shade towards the screen's lower edge. The scene centres it on the slab's lower
  // edge and stretches it, so its upper half stays clear and the shade starts from nothing:
  // no seam shows where the two pieces meet, whatever the stretch.
  const int w = 24, h = 512;
  Image img(w, h);
  Mask lower = Mask::FromSdf(w, h, sdf::RoundRect({w * 0.5f, h * 0.75f}, {w * 0.5f + 4, h * 0.25f}, 0), 0.01f);
  img.PaintGradient(lower, Rgba{0.05f, 0.08f, 0.12f, 0}, Rgba{0.05f, 0.08f, 0.12f, 0.1f}, h * 0.5f, float(h));
  return img;
}

}  // namespace art
