#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/box_blur.h"

namespace engine {

namespace {

constexpr int kMaxCircleDiameter = 2048;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Pixel edges of a rectangle: rounding both edges (not the size) keeps neighbours seamless.
SDL_Rect Snap(const Rect& r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.width)), y1 = static_cast<int>(std::lround(r.y + r.height));
  return {x0, y0, x1 - x0, y1 - y0};
}

void Tint(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
  SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

}  // namespace

Painter::Painter(FrameTarget& target, FontLibrary& fonts, TextCache& texts)
    : _target(target), _fonts(fonts), _texts(texts) {}

Painter::~Painter() = default;

void Painter::FillRect(const Rect& r, Color color) {
  SDL_Rect px = Snap(r);
  if (px.w <= 0 || px.h <= 0 || color.a <= 0) return;
  SDL_Renderer* renderer = _target.Renderer();
  SDL_SetRenderDrawBlendMode(renderer, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  SDL_RenderFillRect(renderer, &px);
}

void Painter::FillRoundedRect(const Rect& r, float radius, Color color) {
  SDL_Rect px = Snap(r);
  if (px.w <= 0 || px.h <= 0 || color.a <= 0) return;
  int rad = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(px.w, px.h) / 2);
  if (rad <= 0) return FillRect(r, color);
  // Four corner quadrants of one disc plus three rectangles that do not overlap, so a
  // translucent fill blends once everywhere.
  const float x = float(px.x), y = float(px.y), w = float(px.w), h = float(px.h), d = float(rad);
  FillRect({x, y + d, w, h - 2 * d}, color);
  FillRect({x + d, y, w - 2 * d, d}, color);
  FillRect({x + d, y + h - d, w - 2 * d, d}, color);
  Texture disc = Circle(2 * rad);
  if (!disc) return;
  Tint(disc.handle, color);
  const int q = rad;
  SDL_Rect srcs[4] = {{0, 0, q, q},
                      {disc.width - q, 0, q, q},
                      {0, disc.height - q, q, q},
                      {disc.width - q, disc.height - q, q, q}};
  SDL_Rect dsts[4] = {{px.x, px.y, q, q},
                      {px.x + px.w - q, px.y, q, q},
                      {px.x, px.y + px.h - q, q, q},
                      {px.x + px.w - q, px.y + px.h - q, q, q}};
  for (int i = 0; i < 4; ++i) SDL_RenderCopy(_target.Renderer(), disc.handle, &srcs[i], &dsts[i]);
}

void Painter::FillCircle(Vec2 center, float radius, Color color) {
  if (radius <= 0 || color.a <= 0) return;
  int diameter = std::max(1, static_cast<int>(std::lround(radius * 2)));
  Texture disc = Circle(std::min(diameter, kMaxCircleDiameter));
  if (!disc) return;
  Tint(disc.handle, color);
  SDL_Rect dst =
      Snap({center.x - diameter * 0.5f, center.y - diameter * 0.5f, float(diameter), float(diameter)});
  SDL_RenderCopy(_target.Renderer(), disc.handle, nullptr, &dst);
}

void Painter::DrawTexture(const Texture& texture, const std::optional<Rect>& src, const Rect& dst,
                          const QuadStyle& style) {
  if (!texture || style.tint.a <= 0 || dst.width == 0 || dst.height == 0) return;
  Tint(texture.handle, style.tint);
  SDL_Rect srcPx;
  if (src) srcPx = Snap(*src);
  const SDL_Rect* srcArg = src ? &srcPx : nullptr;
  // Negative sizes mirror the quad (a scale of -1 on a node).
  Rect d = dst;
  bool flipX = style.flipX, flipY = style.flipY;
  Vec2 pivot = style.pivot;
  if (d.width < 0) {
    d.x += d.width;
    d.width = -d.width;
    flipX = !flipX;
    pivot.x = 1 - pivot.x;
  }
  if (d.height < 0) {
    d.y += d.height;
    d.height = -d.height;
    flipY = !flipY;
    pivot.y = 1 - pivot.y;
  }
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  float angle = std::fmod(style.rotation, 360.0f);
  if (std::fabs(angle) < 0.01f) {
    SDL_Rect px = Snap(d);
    if (px.w <= 0 || px.h <= 0) return;
    if (flip == 0)
      SDL_RenderCopy(_target.Renderer(), texture.handle, srcArg, &px);
    else
      SDL_RenderCopyEx(_target.Renderer(), texture.handle, srcArg, &px, 0, nullptr, SDL_RendererFlip(flip));
    return;
  }
  SDL_FRect f{d.x, d.y, d.width, d.height};
  SDL_FPoint centre{d.width * pivot.x, d.height * pivot.y};
  SDL_RenderCopyExF(_target.Renderer(), texture.handle, srcArg, &f, angle, &centre, SDL_RendererFlip(flip));
}

const TextImage* Painter::SetText(std::string_view text, const TextStyle& style, float scale) {
  int pixelSize = static_cast<int>(std::lround(style.size * scale));
  if (pixelSize <= 0) return nullptr;
  int wrap = style.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.wrapWidth * scale))) : 0;
  return _texts.Get(text, style.weight, pixelSize, wrap, style.align);
}

void Painter::DrawTextBlock(std::string_view text, const TextStyle& style, Vec2 anchor, TextAlign anchorX,
                            float scale, float rotation) {
  if (style.color.a <= 0 || scale <= 0) return;
  const TextImage* image = SetText(text, style, scale);
  if (!image) return;
  // The image is set at a whole pixel size; k maps it to the exact requested size.
  float k = style.size * scale / float(image->pixelSize);
  float w = image->texture.width * k, h = image->texture.height * k;
  float left = anchor.x;
  if (anchorX == TextAlign::Center)
    left -= w * 0.5f;
  else if (anchorX == TextAlign::Right)
    left -= w;
  float top = anchor.y;
  if (style.valign == TextVAlign::Middle)
    top -= (image->capTop + image->lastBaseline) * 0.5f * k;
  else if (style.valign == TextVAlign::Bottom)
    top -= h;
  QuadStyle quad;
  quad.tint = style.color;
  quad.rotation = rotation;
  quad.pivot = {(anchor.x - left) / w, (anchor.y - top) / h};
  DrawTexture(image->texture, std::nullopt, {left, top, w, h}, quad);
}

Vec2 Painter::MeasureText(std::string_view text, const TextStyle& style) {
  const TextImage* image = SetText(text, style, 1);
  if (!image) return {};
  float k = style.size / float(image->pixelSize);
  return {image->texture.width * k, image->texture.height * k};
}

void Painter::SetClip(const std::optional<Rect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(_target.Renderer(), nullptr);
    return;
  }
  SDL_Rect px = Snap(*clip);
  px.w = std::max(px.w, 0);
  px.h = std::max(px.h, 0);
  SDL_RenderSetClipRect(_target.Renderer(), &px);
}

void Painter::Blur(const Rect& region, int radius) {
  _target.Flush();
  BoxBlur(_target.Surface(), Snap(region), radius);
}

Texture Painter::Circle(int diameter) {
  diameter = std::clamp(diameter, 1, kMaxCircleDiameter);
  if (auto it = _circles.find(diameter); it != _circles.end()) {
    int w = 0, h = 0;
    SDL_QueryTexture(it->second.get(), nullptr, nullptr, &w, &h);
    return {it->second.get(), w, h};
  }
  SurfacePtr disc(SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!disc) return {};
  // Coverage from the distance of each pixel centre to the rim: a one-pixel soft edge.
  const float r = diameter * 0.5f;
  for (int y = 0; y < diameter; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(disc->pixels) + y * disc->pitch);
    for (int x = 0; x < diameter; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      float cover = Clamp01(r - std::sqrt(dx * dx + dy * dy) + 0.5f);
      row[x] = (uint32_t(ToByte(cover)) << 24) | 0xFFFFFFu;
    }
  }
  TexturePtr texture(SDL_CreateTextureFromSurface(_target.Renderer(), disc.get()));
  if (!texture) return {};
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  Texture view{texture.get(), diameter, diameter};
  _circles.emplace(diameter, std::move(texture));
  return view;
}

}  // namespace engine
