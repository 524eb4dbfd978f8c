// Particle sprites: white shapes the particle colour tints.
#include "tools/art/art_pieces.h"

namespace art {

namespace {

// Draws small white sprites by file name: main takes each name and size from ParticleSprites and
// hands them to DrawParticleSprite, which picks the shape by that name, so a name must stand in
// both places. Apart from the spark's 2 pixel margin, lengths are fractions of h, half the
// picture's side, so a sprite keeps its proportions at another size.
constexpr Rgba kWhite{1, 1, 1, 1};

}  // namespace

const std::vector<ParticleSprite>& ParticleSprites() {
  static const std::vector<ParticleSprite> sprites = {
      {"dot.png", 64},   {"glow.png", 64},     {"star.png", 64},    {"spark.png", 64},
      {"ring.png", 128}, {"confetti.png", 32}, {"feather.png", 64},
  };
  return sprites;
}

Image DrawParticleSprite(std::string_view file, int size) {
  Image img(size, size);
  const float h = float(size) * 0.5f;
  const P c{h, h};
  if (file == "dot.png") {
    // A round dot with a soft rim.
    Mask m = Mask::FromSdf(size, size, sdf::Circle(c, h * 0.7f), 1);
    m.Blur(h * 0.12f);
    img.Paint(m, kWhite);
  } else if (file == "glow.png") {
    Mask m = Mask::FromSdf(size, size, sdf::Circle(c, h * 0.45f), 1);
    m.Blur(h * 0.45f);
    img.Paint(m, kWhite);
  } else if (file == "star.png") {
    Mask glow = Mask::FromSdf(size, size, sdf::Circle(c, h * 0.4f), 1);
    // Dimmed to 0.6 so the crisp star painted over it stands out from its halo.
    glow.Blur(h * 0.3f).Scale(0.6f);
    img.Paint(glow, kWhite);
    img.Paint(sdf::Star(c, h * 0.9f, h * 0.42f, 5), kWhite);
  } else if (file == "spark.png") {
    // A four-pointed twinkle.
    Sdf cross =
        sdf::Union(sdf::Polygon({{h, 2}, {h + h * 0.16f, h}, {h, float(size) - 2}, {h - h * 0.16f, h}}),
                   sdf::Polygon({{2, h}, {h, h - h * 0.16f}, {float(size) - 2, h}, {h, h + h * 0.16f}}));
    Mask glow = Mask::FromSdf(size, size, sdf::Circle(c, h * 0.25f), 1);
    glow.Blur(h * 0.25f);
    img.Paint(glow, kWhite);
    img.Paint(cross, kWhite);
  } else if (file == "ring.png") {
    Mask m = Mask::FromSdf(size, size, sdf::Ring(sdf::Circle(c, h * 0.8f), h * 0.07f), 1);
    m.Blur(h * 0.04f);
    img.Paint(m, kWhite);
  } else if (file == "confetti.png") {
    img.Paint(sdf::RoundRect(c, {h * 0.8f, h * 0.45f}, h * 0.12f), kWhite);
  } else if (file == "feather.png") {
    // Two circles of radius 0.9 h, set h apart, overlap in a narrow upright lens; it is tilted
    // about c by the same 30 degrees as the quill.
    Sdf vane = sdf::Rotate(
        sdf::Intersect(sdf::Circle({h - h * 0.5f, h}, h * 0.9f), sdf::Circle({h + h * 0.5f, h}, h * 0.9f)), c,
        30);
    img.Paint(vane, WithAlpha(kWhite, 0.9f));
    img.Paint(sdf::Rotate(sdf::Capsule({h, h * 0.15f}, {h, h * 1.9f}, h * 0.04f), c, 30), kWhite);
  }
  // An unknown name falls through every branch and returns the image with nothing painted.
  return img;
}

}  // namespace art
