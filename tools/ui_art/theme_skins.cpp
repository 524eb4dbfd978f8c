// The theme pieces of the UI: button skins in five styles, the found-word cell, the small
// themed panel, the title ribbon, the chapter band, the theme icon and the window background.
#include <algorithm>

#include "tools/art/art_pieces.h"
#include "tools/ui_art/ui_art_pieces.h"

namespace ui_art {

using art::Image;
using art::Mask;
using art::P;
using art::Rgba;
namespace sdf = art::sdf;

namespace {

// A light, slightly warm tone of the palette for secondary faces.
Rgba SoftFace(const art::ThemePalette& p) { return art::Mix(kWhite, p.tile, 0.35f); }

}  // namespace

SkinSize SkinPictureSize(int style) {
  switch (style) {
    case 1:
      return {180, 184};
    case 4:
      return {128, 136};
    case 5:
      return {360, 128};
    default:
      return {560, 152};
  }
}

Image DrawSkin(const art::ThemeRow& row, int style, bool pressed) {
  const art::ThemePalette& p = row.palette;
  const SkinSize size = SkinPictureSize(style);
  Image img(size.width, size.height);
  const float w = float(size.width);
  const Rgba accent = ButtonFace(p);
  switch (style) {
    case 1: {
      // The prop chip: a light rounded square on a base in the theme's deep tone.
      const Rgba face = pressed ? art::Shade(SoftFace(p), -0.06f) : SoftFace(p);
      PaintButton(img, {w * 0.5f, 82}, {82, 76}, 40, face, art::Shade(p.bgBottom, -0.05f), 9, pressed);
      break;
    }
    case 4:
      // The round icon button, in the accent.
      PaintButton(img, {64, 62}, {56, 56}, 56, accent, art::Shade(accent, -0.32f), 7, pressed);
      break;
    case 5: {
      // The secondary pill: white with an accent edge.
      const Rgba face = pressed ? art::Shade(kWhite, -0.06f) : kWhite;
      PaintButton(img, {w * 0.5f, 56}, {w * 0.5f - 8, 50}, 40, face, art::Shade(accent, -0.05f), 8, pressed);
      break;
    }
    default:
      // The main pill (styles 2 and 3), in the accent.
      PaintButton(img, {w * 0.5f, 68}, {w * 0.5f - 8, 62}, 40, accent, art::Shade(accent, -0.32f), 9, pressed);
      break;
  }
  return img;
}

Image DrawAnswerCell(const art::ThemeRow& row) {
  const art::ThemePalette& p = row.palette;
  Image img(420, 84);
  const art::Sdf body = sdf::RoundRect({210, 39}, {206, 36}, 20);
  img.Paint(sdf::Translate(body, {0, 4}), art::Shade(p.answer, -0.3f));
  Mask face = Mask::FromSdf(420, 84, body, 1);
  img.PaintGradient(face, art::Shade(p.answer, 0.25f), p.answer, 3, 75);
  return img;
}

Image DrawThemeBg(const art::ThemeRow& row) {
  // A rounded band in the theme's background gradient, for headers and small panels.
  const art::ThemePalette& p = row.palette;
  Image img(800, 168);
  const art::Sdf body = sdf::RoundRect({400, 80}, {392, 72}, 40);
  img.Shadow(body, Rgba{0.05f, 0.04f, 0.08f, 0.2f}, 5, {0, 5});
  Mask face = Mask::FromSdf(800, 168, body, 1);
  img.PaintGradient(face, p.bgTop, p.bgBottom, 8, 152);
  // Soft bubbles of light.
  for (int i = 0; i < 6; ++i) {
    Mask dot = Mask::FromSdf(800, 168, sdf::Circle({70.0f + float(i) * 131, 40.0f + float((i * 37) % 70)}, 14.0f + float(i % 3) * 6), 1);
    dot.Multiply(face);
    img.Paint(dot, art::WithAlpha(kWhite, 0.12f));
  }
  return img;
}

Image DrawThemeTitle(const art::ThemeRow& row) {
  // A ribbon in the accent with folded tails.
  const art::ThemePalette& p = row.palette;
  const Rgba face = ButtonFace(p);
  const Rgba tail = art::Shade(face, -0.25f);
  Image img(720, 150);
  img.Paint(sdf::Polygon({{20, 50}, {140, 50}, {140, 130}, {20, 130}, {56, 90}}), tail);
  img.Paint(sdf::Polygon({{700, 50}, {580, 50}, {580, 130}, {700, 130}, {664, 90}}), tail);
  img.Paint(sdf::Polygon({{110, 122}, {140, 122}, {140, 140}}), art::Shade(face, -0.45f));
  img.Paint(sdf::Polygon({{610, 122}, {580, 122}, {580, 140}}), art::Shade(face, -0.45f));
  const art::Sdf band = sdf::RoundRect({360, 72}, {250, 52}, 14);
  img.Shadow(band, Rgba{0.05f, 0.04f, 0.08f, 0.25f}, 4, {0, 4});
  Mask m = Mask::FromSdf(720, 150, band, 1);
  img.PaintGradient(m, art::Shade(face, 0.12f), art::Shade(face, -0.05f), 20, 124);
  return img;
}

Image DrawThemeChapter(const art::ThemeRow& row) {
  // The chapter band of the level chooser: a card washed with the theme's colours.
  const art::ThemePalette& p = row.palette;
  Image img(960, 200);
  const art::Sdf body = sdf::RoundRect({480, 96}, {470, 86}, 36);
  img.Shadow(body, Rgba{0.05f, 0.04f, 0.08f, 0.22f}, 6, {0, 6});
  Mask face = Mask::FromSdf(960, 200, body, 1);
  img.PaintGradient(face, art::Mix(kWhite, p.bgTop, 0.35f), art::Mix(kWhite, p.bgTop, 0.55f), 10, 182);
  Mask stripe = Mask::FromSdf(960, 200, sdf::RoundRect({10, 96}, {28, 86}, 20), 1);
  stripe.Multiply(face);
  img.Paint(stripe, ButtonFace(p));
  return img;
}

Image DrawThemeIcon(const art::ThemeRow& row) {
  // The theme's background seen through a rounded window, with two of its tiles.
  constexpr int kSize = 200;
  Image back = art::DrawBackground(row);
  Image img(kSize, kSize);
  const art::Sdf frame = sdf::RoundRect({100, 98}, {92, 90}, 40);
  img.Shadow(frame, Rgba{0.05f, 0.04f, 0.08f, 0.28f}, 5, {0, 5});
  img.Paint(frame, kWhite);
  const art::Sdf window = sdf::RoundRect({100, 98}, {84, 82}, 34);
  Mask clip = Mask::FromSdf(kSize, kSize, window, 1);
  const float crop = float(back.Width());
  Image view = Resample(back, 0, (float(back.Height()) - crop) * 0.55f, crop, crop, 168, 164);
  img.Paint(clip, [&](int x, int y) {
    const int u = x - 16, v = y - 16;
    if (u < 0 || v < 0 || u >= view.Width() || v >= view.Height()) return Rgba{0, 0, 0, 0};
    return view.At(u, v);
  });
  // Two tiles of the theme on the window's floor.
  Image tile = art::DrawBlock(art::NormalTileFace(row), art::BlockState::Normal);
  Image small = Resample(tile, 0, 0, float(tile.Width()), float(tile.Height()), 64, 64);
  DrawImage(img, small, 36, 104);
  DrawImage(img, small, 100, 104);
  return img;
}

Image DrawWindowBackground(const art::ThemeRow& row) {
  // The theme's background under a light veil, so the window cards stand out.
  Image img = art::DrawBackground(row);
  img.Paint(FullMask(img.Width(), img.Height()), art::WithAlpha(kWhite, 0.12f));
  return img;
}

}  // namespace ui_art
