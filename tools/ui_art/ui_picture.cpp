// Index:
//   [SECTION] theme table
//   [SECTION] shared shapes
//   [SECTION] reading recipes
//   [SECTION] plain recipes
//   [SECTION] dispatch
#include "tools/ui_art/ui_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/art/art_pieces.h"
#include "tools/ui_art/ui_art_pieces.h"

namespace ui_art {

using art::Image;
using art::Mask;
using art::P;
using art::Rgba;
using nlohmann::json;
namespace sdf = art::sdf;

// [SECTION] theme table

const art::ThemeRow* ThemeTable::ById(int id) const {
  // The scan returns a pointer into _rows, so the result is valid only while this ThemeTable
  // lives.
  for (const art::ThemeRow& row : _rows)
    if (row.id == id) return &row;
  return nullptr;
}

const art::ThemeRow* ThemeTable::ByBlock(int n) const {
  for (const art::ThemeRow& row : _rows)
    if (row.blockNormal == n) return &row;
  // A null result is an ordinary outcome here: DrawPicture turns it into an error that names the
  // block number.
  return nullptr;
}

// [SECTION] shared shapes

void PaintButton(Image& img, P centre, P half, float radius, Rgba face, Rgba edge, float lip, bool pressed) {
  // Pressing moves only the face, by 4 pixels; the shadow and the edge stay at rest. With a lip of
  // 8, the strip of edge seen below the face shrinks from 8 to 4 pixels, so the button seems to
  // sink.
  const float drop = pressed ? 4.0f : 0.0f;
  const art::Sdf rest = sdf::RoundRect(centre, half, radius);
  const art::Sdf body = sdf::Translate(rest, {0, drop});
  img.Shadow(rest, Rgba{0.05f, 0.04f, 0.08f, 0.22f}, 5, {0, lip + 3});
  img.Paint(sdf::Translate(rest, {0, lip}), edge);
  const Mask faceMask = Mask::FromSdf(img.Width(), img.Height(), body, 1);
  // The gradient starts at the moved top, so the shading travels with the face when it is pressed.
  const float top = centre.y - half.y + drop;
  img.PaintGradient(faceMask, art::Shade(face, pressed ? 0.02f : 0.10f), art::Shade(face, pressed ? -0.10f : -0.04f),
                    top, top + 2 * half.y);
  // A soft light along the upper half of the face.
  const float inset = std::min(radius * 0.55f, half.y * 0.5f);
  Mask light = Mask::FromSdf(img.Width(), img.Height(),
                             sdf::RoundRect({centre.x, top + half.y * 0.42f}, {half.x - inset, half.y * 0.3f},
                                            std::max(2.0f, radius - inset)),
                             2);
  // Blurring spreads the light past its own outline, so the face mask must come after it to keep
  // the light off the edge.
  light.Blur(2).Multiply(faceMask);
  img.Paint(light, art::WithAlpha(kWhite, pressed ? 0.08f : 0.14f));
}

// Shades the accent in steps of -0.03 until its contrast with white reaches 3.1, a little above
// the needed 3. An accent that already passes comes back unchanged; after 40 steps the loop stops
// and the last shade is returned as it is.
Rgba ButtonFace(const art::ThemePalette& palette) {
  Rgba face = palette.accent;
  // Large bold white titles need a contrast of 3 at least.
  for (int i = 0; i < 40 && art::Contrast(face, kWhite) < 3.1f; ++i) face = art::Shade(face, -0.03f);
  return face;
}

// The rectangle reaches 4 pixels beyond the image on each side, so its edge never cuts through
// border pixels. DrawImage and Resample use it to run a colour function over the whole image.
Mask FullMask(int width, int height) {
  return Mask::FromSdf(width, height,
                       sdf::RoundRect({width * 0.5f, height * 0.5f}, {width * 0.5f + 4, height * 0.5f + 4}, 0), 0.01f);
}

void DrawImage(Image& dst, const Image& src, int x, int y) {
  dst.Paint(FullMask(dst.Width(), dst.Height()), [&](int i, int j) {
    // (x, y) is where the top left corner of src lands in dst, and it may be negative: with x =
    // -3, column 0 of dst reads column 3 of src. Pixels outside src give a fully transparent
    // colour.
    const int u = i - x, v = j - y;
    if (u < 0 || v < 0 || u >= src.Width() || v >= src.Height()) return Rgba{0, 0, 0, 0};
    return src.At(u, v);
  });
}

Image Resample(const Image& src, float x, float y, float w, float h, int outW, int outH) {
  Image out(outW, outH);
  const Mask all = FullMask(outW, outH);
  const float sx = w / float(outW), sy = h / float(outH);
  out.Paint(all, [&](int i, int j) {
    // Average a few samples across the source footprint of the output pixel.
    Rgba sum{0, 0, 0, 0};
    float weight = 0;
    // The samples per axis follow the stronger reduction, within 1 to 6. Shrinking 300 by 300
    // pixels to 100 by 100 gives sx = 3 and n = 3, so output column 0 samples x + 0.5, x + 1.5 and
    // x + 2.5, one per source pixel. Enlarging takes a single sample.
    const int n = std::clamp(int(std::ceil(std::max(sx, sy))), 1, 6);
    for (int b = 0; b < n; ++b)
      for (int a = 0; a < n; ++a) {
        // Clamping repeats the border pixels where the source rectangle hangs over the image.
        int px = std::clamp(int(x + (float(i) + (float(a) + 0.5f) / float(n)) * sx), 0, src.Width() - 1);
        int py = std::clamp(int(y + (float(j) + (float(b) + 0.5f) / float(n)) * sy), 0, src.Height() - 1);
        Rgba c = src.At(px, py);
        // Colours are weighted by alpha and later divided by the summed alpha, so the hidden
        // colour of clear pixels cannot tint the rim of a shape. Alpha itself is a plain average
        // over the samples.
        sum.r += c.r * c.a;
        sum.g += c.g * c.a;
        sum.b += c.b * c.a;
        sum.a += c.a;
        weight += 1;
      }
    // With no alpha in the footprint the division below would be by zero.
    if (sum.a <= 0) return Rgba{0, 0, 0, 0};
    return Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / weight};
  });
  return out;
}

namespace {

// [SECTION] reading recipes

// Reads the fields of one recipe; the first problem is kept and every later read is a no-op.
class Fields {
 public:
  // Keeps a reference, so the recipe must outlive this object.
  explicit Fields(const json& recipe) : _j(recipe) {}

  const std::string& Error() const { return _error; }
  bool Ok() const { return _error.empty(); }

  // For a required field: a missing key and a wrong type give the same error, and 4.0 is refused
  // because JSON stores it as a float. The 0 returned on failure is only a filler, so callers
  // check Ok() before they act on it.
  int Int(const char* key) {
    auto it = _j.find(key);
    if (it == _j.end() || !it->is_number_integer()) return Fail(std::string(key) + " must be an integer"), 0;
    return it->get<int>();
  }
  // The fallback covers a missing key only; a key that is present with a wrong type is still an
  // error.
  int Int(const char* key, int fallback) { return _j.contains(key) ? Int(key) : fallback; }
  float Number(const char* key, float fallback) {
    auto it = _j.find(key);
    if (it == _j.end()) return fallback;
    if (!it->is_number()) return Fail(std::string(key) + " must be a number"), fallback;
    return it->get<float>();
  }
  bool Bool(const char* key, bool fallback) {
    auto it = _j.find(key);
    if (it == _j.end()) return fallback;
    if (!it->is_boolean()) return Fail(std::string(key) + " must be true or false"), fallback;
    return it->get<bool>();
  }
  std::string Text(const char* key) {
    auto it = _j.find(key);
    if (it == _j.end() || !it->is_string()) return Fail(std::string(key) + " must be a text"), std::string();
    return it->get<std::string>();
  }
  // [w, h] or one number for a square; both from 1 to 4096.
  std::pair<int, int> Size(const char* key = "size") {
    auto it = _j.find(key);
    int w = 0, h = 0;
    if (it != _j.end() && it->is_number_integer()) {
      w = h = it->get<int>();
    } else if (it != _j.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() &&
               (*it)[1].is_number_integer()) {
      w = (*it)[0].get<int>();
      h = (*it)[1].get<int>();
    } else {
      // Failure yields 1 by 1, so a recipe can go on to build a tiny valid image until DrawPicture
      // discards it.
      return Fail(std::string(key) + " must be [w, h] or a number"), std::pair{1, 1};
    }
    if (w < 1 || h < 1 || w > 4096 || h > 4096) return Fail(std::string(key) + " is out of 1..4096"), std::pair{1, 1};
    return {w, h};
  }
  Rgba Color(const char* key, Rgba fallback) {
    auto it = _j.find(key);
    if (it == _j.end()) return fallback;
    if (!it->is_string()) return Fail(std::string(key) + " must be a colour"), fallback;
    std::optional<Rgba> c = ParseColor(it->get<std::string>());
    if (!c) return Fail(std::string(key) + " \"" + it->get<std::string>() + "\" is not #RRGGBB or #RRGGBBAA"), fallback;
    return *c;
  }

  static std::optional<Rgba> ParseColor(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    float v[4] = {0, 0, 0, 1};
    // Each step reads the two digits after position i, and i / 2 picks the channel. "#00000080"
    // ends with i = 6, which sets v[3] to 128 / 255, about 0.5; a six-digit colour stops at i = 4
    // and keeps the alpha of 1.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      v[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    return Rgba{v[0], v[1], v[2], v[3]};
  }

 private:
  // Only the first message is kept, since later faults may follow from it. Reads after a failure
  // still return values or fallbacks, which lets a recipe read all its fields without checking
  // each one.
  void Fail(std::string why) {
    if (_error.empty()) _error = std::move(why);
  }
  const json& _j;
  std::string _error;
};

// [SECTION] plain recipes

Image Card(Fields& f) {
  auto [w, h] = f.Size();
  const float radius = f.Number("radius", 40);
  const float margin = f.Number("margin", 0);
  const float shadow = f.Number("shadow", 0);
  const float border = f.Number("border", 0);
  const Rgba fill = f.Color("fill", kWhite);
  // The default border derives from the fill, so the fill has to be read first.
  const Rgba borderColor = f.Color("borderColor", art::Shade(fill, -0.12f));
  Image img(w, h);
  // The body sits a quarter of the margin above the middle to leave more room for the shadow. For
  // 176 by 176 with margin 24, half is 64 and c.y is 82: the body spans 18 to 146, with 30 pixels
  // left below, and the shadow is shifted down by 7.2.
  const P c{w * 0.5f, h * 0.5f - margin * 0.25f};
  const P half{w * 0.5f - margin, h * 0.5f - margin};
  const art::Sdf body = sdf::RoundRect(c, half, radius);
  if (shadow > 0) img.Shadow(body, Rgba{0.05f, 0.04f, 0.08f, shadow}, margin * 0.45f, {0, margin * 0.3f});
  if (border > 0) {
    // The border is the full body in the border colour with a smaller body on top. The inner
    // radius shrinks by the same amount to keep the band even around the corners.
    img.Paint(body, borderColor);
    img.Paint(sdf::RoundRect(c, {half.x - border, half.y - border}, std::max(1.0f, radius - border)), fill);
  } else {
    img.Paint(body, fill);
  }
  return img;
}

Image Pill(Fields& f) {
  auto [w, h] = f.Size();
  const float baseHeight = f.Number("baseHeight", 0);
  const float radius = f.Number("radius", (float(h) - baseHeight) * 0.5f);
  const Rgba fill = f.Color("fill", kWhite);
  const Rgba base = f.Color("base", art::Shade(fill, -0.25f));
  const float border = f.Number("border", 0);
  const Rgba borderColor = f.Color("borderColor", art::Shade(fill, -0.2f));
  const bool highlight = f.Bool("highlight", baseHeight > 0);
  Image img(w, h);
  // One pixel stays clear around the shape for its soft edge. For 300 by 100 with baseHeight 8,
  // half.y is 45 and c.y is 46, so the face spans 1 to 91 and the base, the same shape 8 lower,
  // ends at 99.
  const P half{w * 0.5f - 1, (float(h) - baseHeight) * 0.5f - 1};
  const P c{w * 0.5f, half.y + 1};
  if (baseHeight > 0) {
    img.Paint(sdf::RoundRect({c.x, c.y + baseHeight}, half, radius), base);
  }
  if (border > 0) {
    img.Paint(sdf::RoundRect(c, half, radius), borderColor);
    img.Paint(sdf::RoundRect(c, {half.x - border, half.y - border}, std::max(1.0f, radius - border)), fill);
  } else {
    img.Paint(sdf::RoundRect(c, half, radius), fill);
  }
  if (highlight) {
    Mask face = Mask::FromSdf(w, h, sdf::RoundRect(c, half, radius), 1);
    Mask light = Mask::FromSdf(
        w, h, sdf::RoundRect({c.x, c.y - half.y * 0.5f}, {half.x - radius * 0.5f, half.y * 0.28f}, radius * 0.4f), 2);
    light.Multiply(face);
    img.Paint(light, art::WithAlpha(kWhite, 0.18f));
  }
  return img;
}

Image Flat(Fields& f) {
  auto [w, h] = f.Size();
  Image img(w, h);
  img.Fill(f.Color("fill", kWhite));
  return img;
}

Image Outline(Fields& f) {
  auto [w, h] = f.Size();
  const float width = f.Number("width", 6);
  const float radius = f.Number("radius", 20);
  Image img(w, h);
  // The path runs half the width plus one pixel inside the image. At 200 wide with width 6 its
  // half extent is 96, so a stroke centred on it ends at 99, one pixel short of the border.
  const art::Sdf body = sdf::RoundRect({w * 0.5f, h * 0.5f}, {w * 0.5f - width * 0.5f - 1, h * 0.5f - width * 0.5f - 1},
                                       radius);
  img.Paint(sdf::Ring(body, width * 0.5f), f.Color("fill", kWhite));
  return img;
}

Image Slots(Fields& f) {
  const int count = f.Int("count");
  const int cell = f.Int("cell", 84);
  const float inset = f.Number("inset", 6);
  const float radius = f.Number("radius", 16);
  const Rgba fill = f.Color("fill", art::WithAlpha(kWhite, 0.5f));
  const Rgba edge = f.Color("edge", Rgba{0, 0, 0, 0.12f});
  // A missing count reads as 0, and DrawPicture rejects the result anyway, so nothing is drawn.
  if (!f.Ok()) return Image(1, 1);
  Image img(std::clamp(count, 1, 40) * std::clamp(cell, 8, 256), std::clamp(cell, 8, 256));
  for (int i = 0; i < count; ++i) {
    // With the default cell of 84 and inset of 6, slots are centred at 42, 126 and so on with a
    // half extent of 36, which leaves 12 pixels between neighbours.
    const P c{(float(i) + 0.5f) * float(cell), float(cell) * 0.5f};
    const P half{float(cell) * 0.5f - inset, float(cell) * 0.5f - inset};
    img.Paint(sdf::RoundRect({c.x, c.y + 3}, half, radius), edge);
    img.Paint(sdf::RoundRect(c, half, radius), fill);
  }
  return img;
}

Image Glow(Fields& f) {
  auto [w, h] = f.Size();
  Image img(w, h);
  Mask m = Mask::FromSdf(w, h, sdf::Ellipse({w * 0.5f, h * 0.5f}, w * 0.3f, h * 0.3f), 1);
  // The ellipse covers 0.3 of each side from the centre, leaving 0.2 for the blur to fade in: at
  // 128 square that is 25.6 pixels for a blur of about 15.4.
  m.Blur(std::min(w, h) * 0.12f);
  img.Paint(m, f.Color("fill", art::WithAlpha(kWhite, 0.8f)));
  return img;
}

Image Rays(Fields& f) {
  auto [w, h] = f.Size();
  const int count = std::clamp(f.Int("count", 12), 3, 48);
  const Rgba fill = f.Color("fill", art::WithAlpha(kWhite, 0.5f));
  Image img(w, h);
  const P c{w * 0.5f, h * 0.5f};
  const float r = std::min(w, h) * 0.5f;
  art::Sdf rays;
  for (int i = 0; i < count; ++i) {
    // Each ray fills 0.44 of its step. With 12 rays the step is 30 degrees, so ray 0 runs from
    // -6.6 to 6.6 degrees and a gap of 16.8 follows.
    const float a0 = (float(i) - 0.22f) * 2 * std::numbers::pi_v<float> / float(count);
    const float a1 = (float(i) + 0.22f) * 2 * std::numbers::pi_v<float> / float(count);
    art::Sdf one = sdf::Polygon({c, {c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, {c.x + r * std::cos(a1), c.y + r * std::sin(a1)}});
    // The union starts out empty, so the first wedge is taken as it is.
    rays = rays ? sdf::Union(rays, one) : one;
  }
  Mask m = Mask::FromSdf(w, h, rays, 1.5f);
  // Fade out towards the rim.
  Mask fade = Mask::FromSdf(w, h, sdf::Circle(c, r * 0.55f), 1);
  fade.Blur(r * 0.22f);
  m.Multiply(fade);
  img.Paint(m, fill);
  return img;
}

Image Sparkle(Fields& f) {
  auto [w, h] = f.Size();
  Image img(w, h);
  const P c{w * 0.5f, h * 0.5f};
  const float r = std::min(w, h) * 0.48f;
  art::Sdf star = sdf::Star(c, r, r * 0.22f, 4, -90);
  Mask glow = Mask::FromSdf(w, h, sdf::Circle(c, r * 0.35f), 1);
  glow.Blur(r * 0.2f);
  const Rgba fill = f.Color("fill", kWhite);
  // The glow goes down first so that the star stays crisp on top of it.
  img.Paint(glow, art::WithAlpha(fill, 0.6f));
  img.Paint(star, fill);
  return img;
}

}  // namespace

// [SECTION] dispatch

std::vector<std::string_view> IconNames() { return UiIconNames(); }

std::optional<Image> DrawPicture(const json& recipe, const ThemeTable& themes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!recipe.is_object()) return fail("the recipe is not an object");
  Fields f(recipe);
  const std::string draw = f.Text("draw");
  if (!f.Ok()) return fail(f.Error());

  // Kept apart from the errors in Fields: the id can be a valid integer and still have no row.
  // Callers of themeRow use f.Ok() to tell which of the two messages applies.
  std::string themeError;
  auto themeRow = [&]() -> const art::ThemeRow* {
    const int id = f.Int("theme");
    if (!f.Ok()) return nullptr;
    const art::ThemeRow* found = themes.ById(id);
    if (!found) themeError = "theme " + std::to_string(id) + " is not in the theme table";
    return found;
  };

  std::optional<Image> img;
  if (draw == "skin") {
    const int style = f.Int("style");
    const bool pressed = f.Bool("pressed", false);
    // Checked only after clean reads; otherwise a missing style, read as 0, would be reported as
    // out of range instead of missing.
    if (f.Ok() && (style < 1 || style > 5)) return fail("style must be 1 to 5");
    const art::ThemeRow* row = f.Ok() ? themeRow() : nullptr;
    if (!row) return fail(f.Ok() ? themeError : f.Error());
    img = DrawSkin(*row, style, pressed);
  } else if (draw == "answer" || draw == "themeBg" || draw == "themeTitle" || draw == "themeChapter" ||
             draw == "themeIcon" || draw == "background") {
    const art::ThemeRow* row = themeRow();
    if (!row) return fail(f.Ok() ? themeError : f.Error());
    if (draw == "answer") img = DrawAnswerCell(*row);
    else if (draw == "themeBg") img = DrawThemeBg(*row);
    else if (draw == "themeTitle") img = DrawThemeTitle(*row);
    else if (draw == "themeChapter") img = DrawThemeChapter(*row);
    else if (draw == "themeIcon") img = DrawThemeIcon(*row);
    else img = DrawWindowBackground(*row);
  } else if (draw == "block") {
    const int n = f.Int("block");
    if (!f.Ok()) return fail(f.Error());
    const art::ThemeRow* blockRow = themes.ByBlock(n);
    if (!blockRow) return fail("no theme row has the block number " + std::to_string(n));
    img = art::DrawBlock(art::NormalTileFace(*blockRow), art::BlockState::Normal);
  } else if (draw == "icon") {
    const std::string name = f.Text("icon");
    const int size = f.Int("size", 128);
    if (f.Ok() && (size < 8 || size > 1024)) return fail("size must be 8 to 1024");
    // Without this guard a missing name would be looked up as an empty one and its real error
    // lost.
    if (f.Ok()) {
      img = DrawUiIcon(name, size);
      if (!img) return fail("unknown icon \"" + name + "\"");
    }
  } else if (draw == "card") {
    img = Card(f);
  } else if (draw == "pill") {
    img = Pill(f);
  } else if (draw == "flat") {
    img = Flat(f);
  } else if (draw == "outline") {
    img = Outline(f);
  } else if (draw == "slots") {
    img = Slots(f);
  } else if (draw == "glow") {
    img = Glow(f);
  } else if (draw == "rays") {
    img = Rays(f);
  } else if (draw == "sparkle") {
    img = Sparkle(f);
  } else {
    return fail("unknown draw \"" + draw + "\"");
  }
  // The plain recipes do not report errors themselves; they draw with fallbacks, and this check
  // drops the picture if a read failed, even one made while painting, such as the fill in Flat.
  if (!f.Ok()) return fail(f.Error());
  return img;
}

}  // namespace ui_art
