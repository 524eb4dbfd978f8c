// The moving pieces of the theme backgrounds, each on a transparent picture: a cloud, a tree,
// a water band and a lantern. The theme templates slide, sway and fade them.
#include "tools/art/art_pieces.h"

namespace art {

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};

void SoftPaint(Image& img, int w, int h, const Sdf& shape, Rgba color, float blur) {
  Mask m = Mask::FromSdf(w, h, shape, 1);
  if (blur > 0) m.Blur(blur);
  img.Paint(m, color);
}

Image Cloud() {
  Image img(256, 128);
  Sdf cloud = sdf::Union(sdf::Union(sdf::Circle({88, 74}, 34), sdf::Circle({132, 54}, 46)),
                         sdf::Union(sdf::Circle({178, 72}, 32), sdf::RoundRect({133, 88}, {90, 18}, 18)));
  SoftPaint(img, 256, 128, cloud, WithAlpha(kWhite, 0.55f), 5);
  return img;
}

Image Tree() {
  Image img(200, 320);
  SoftPaint(img, 200, 320, sdf::RoundRect({100, 250}, {12, 70}, 8), WithAlpha(Hex(0x2F4A32), 0.55f), 1);
  Sdf crown = sdf::Union(sdf::Union(sdf::Circle({100, 110}, 70), sdf::Circle({60, 160}, 48)),
                         sdf::Circle({140, 160}, 48));
  SoftPaint(img, 200, 320, crown, WithAlpha(Hex(0x3E6B45), 0.5f), 3);
  return img;
}

Image Water() {
  Image img(720, 120);
  SoftPaint(img, 720, 120, sdf::RoundRect({360, 70}, {380, 34}, 30), WithAlpha(kWhite, 0.22f), 12);
  return img;
}

Image Lantern() {
  Image img(96, 96);
  SoftPaint(img, 96, 96, sdf::Circle({48, 48}, 36), WithAlpha(Hex(0xFFE6A8), 0.35f), 10);
  SoftPaint(img, 96, 96, sdf::Circle({48, 48}, 12), WithAlpha(Hex(0xFFF4D6), 0.9f), 2);
  return img;
}

}  // namespace

const std::vector<ScenePiece>& ScenePieces() {
  static const std::vector<ScenePiece> pieces = {
      {"cloud.png", Cloud}, {"tree.png", Tree}, {"water.png", Water}, {"lantern.png", Lantern}};
  return pieces;
}

}  // namespace art
