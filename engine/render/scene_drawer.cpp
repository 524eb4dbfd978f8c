/*
 * Turns a world's cameras and screen images into Painter calls in frame pixels, whose y runs down
 * from the top-left corner. For a camera, the view transform is flipped into frame space, a draw
 * list is built, and its items go one by one to the drawing routine for their kind. Sprites and
 * textured particles then meet in one quad helper that works out rotation and mirroring from two
 * transformed edges. Screen images skip the camera transform, because their rectangles are
 * fractions of the frame. The clip on the shared painter is state that carries over between calls,
 * so it is set per camera and lifted afterwards.
 */
#include "engine/render/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/screen_image.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

constexpr float kDesignHeight = 1920;

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A textured quad given by its corner at local (0, 0) and its two edges, all in frame
// pixels: ex runs along the texture's width, ey along its height from bottom to top.
void DrawQuad(Painter& painter, const Texture& texture, const std::optional<Rect>& src, Vec2 origin, Vec2 ex,
              Vec2 ey, Color tint, bool flipX, bool flipY) {
  float w = ex.Length(), h = ey.Length();
  // Both lengths are divisors below, so a quad collapsed to a line or a point leaves here.
  if (w < 1e-4f || h < 1e-4f) return;
  Vec2 down{-ex.y / w, ex.x / w};  // the quad's downward axis when it is not mirrored
  // Painter gets only an angle and flips, so a mirroring transform has to become a flip. Upright,
  // ex = (w, 0) and ey = (0, -h): down is (0, 1), the dot product is 1 and flipY stays. With x
  // scaled by -1, ex = (-w, 0): the angle is 180 degrees, down is (0, -1), the dot product is -1
  // and flipY toggles; a half turn plus a vertical flip equals the left-right mirror.
  if (Vec2::Dot(down, ey * (-1.0f / h)) < 0) flipY = !flipY;
  Vec2 centre = origin + (ex + ey) * 0.5f;
  QuadStyle style;
  style.tint = tint;
  style.rotation = std::atan2(ex.y, ex.x) * kRad2Deg;
  style.flipX = flipX;
  style.flipY = flipY;
  painter.DrawTexture(texture, src, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, style);
}

// Part of a texture (in texture pixels) that covers dst while keeping the texture's aspect.
Rect CoverSource(Vec2 textureSize, const Rect& dst) {
  // The larger scale fills dst on both axes, and the excess is cropped equally from both sides. A
  // 100x200 texture in a 540x540 dst has scales 5.4 and 2.7; 5.4 wins, giving the source {0, 50,
  // 100, 100}.
  float sx = dst.width / textureSize.x, sy = dst.height / textureSize.y;
  float s = std::max(sx, sy);
  float w = dst.width / s, h = dst.height / s;
  return {(textureSize.x - w) * 0.5f, (textureSize.y - h) * 0.5f, w, h};
}

}  // namespace

// Both are held by reference, so they must outlive the drawer.
SceneDrawer::SceneDrawer(Painter& painter, TextureCache& textures) : _painter(painter), _textures(textures) {}

Vec2Int SceneDrawer::FrameSize() const { return {_painter.Target().Width(), _painter.Target().Height()}; }

Affine2D SceneDrawer::CameraToFrame(const Camera& camera) const {
  Vec2Int size = FrameSize();
  Affine2D flip;  // screen pixels (y up) to frame pixels (y down)
  flip.d = -1;
  flip.ty = float(size.y);
  // The camera's transform applies first, then the flip: in a 960 px high frame, screen y 960
  // lands on row 0.
  return flip * camera.WorldToScreen(size);
}

Rect SceneDrawer::CameraRect(const Camera& camera) const {
  Vec2Int size = FrameSize();
  Rect r = camera.PixelRect(size);
  // PixelRect measures y from the bottom, so the top edge is what remains above the rectangle: y 0
  // and height 480 in a 960 px frame give a top of 480.
  return {r.x, float(size.y) - r.y - r.height, r.width, r.height};
}

void SceneDrawer::DrawCameras(const World& world, CameraPass pass) {
  for (const Camera* camera : CollectCameras(world)) {
    // All skips nobody; the other two passes split the cameras by drawOverUi, so running both
    // draws each camera once.
    if (pass != CameraPass::All && camera->drawOverUi != (pass == CameraPass::OverUi)) continue;
    Rect viewport = CameraRect(*camera);
    // Set before clearing, so that the clear, the items and the blur of this camera all run under
    // its own viewport clip.
    _painter.SetClip(viewport);
    if (camera->clear == CameraClear::SolidColor) {
      Color c = camera->clearColor;
      // The clear ignores the colour's own alpha; a translucent one would let earlier cameras show
      // through.
      c.a = 1;
      _painter.FillRect(viewport, c);
    }
    DrawItems(BuildDrawList(world, *camera), CameraToFrame(*camera));
    if (camera->blur) {
      // A box blur of radius / 10 design pixels stands in for the blur shader.
      float designPixels = std::max(0.0f, camera->blurSettings.radius) / 10.0f;
      // Scales with the frame: a radius setting of 40 is 4 design pixels, or 2 px in a 960 px high
      // frame. Results that round to 0 skip the blur.
      int radius = static_cast<int>(std::lround(designPixels * float(FrameSize().y) / kDesignHeight));
      if (radius > 0) _painter.Blur(viewport, radius);
    }
  }
  // Without this, whatever is painted next would stay confined to the last camera's viewport.
  _painter.SetClip(std::nullopt);
}

void SceneDrawer::DrawScreenImages(const World& world) {
  _painter.SetClip(std::nullopt);
  for (const engine::DrawItem& item : BuildScreenOverlayList(world)) DrawScreenImage(item);
}

void SceneDrawer::DrawItems(const std::vector<engine::DrawItem>& items, const Affine2D& worldToFrame) {
  for (const engine::DrawItem& item : items) DrawItem(item, worldToFrame);
}

void SceneDrawer::DrawItem(const engine::DrawItem& item, const Affine2D& worldToFrame) {
  if (item.alpha <= 0) return;
  switch (item.kind) {
    case RendererKind::Sprite:
      DrawSprite(item, worldToFrame);
      break;
    case RendererKind::Text:
      DrawText(item, worldToFrame);
      break;
    case RendererKind::Particles:
      DrawParticles(item, worldToFrame);
      break;
    case RendererKind::ScreenImage:
      DrawScreenImage(item);
      break;
  }
}

void SceneDrawer::DrawSprite(const engine::DrawItem& item, const Affine2D& worldToFrame) {
  const SpriteRenderer* sr = item.Sprite();
  if (!sr || !sr->sprite || sr->sprite->texture.empty()) return;
  Texture texture = _textures.Get(sr->sprite->texture);
  if (!texture) return;
  Rect local = sr->LocalRect();
  // Flips mirror the quad about the node's origin, as a negative scale would.
  if (sr->flipX) local.x = -(local.x + local.width);
  // With a bottom of -0.5 and a height of 2 the top is 1.5, so the mirrored bottom is -1.5. This
  // only moves the rectangle; the flags passed to DrawQuad mirror the texture inside it.
  if (sr->flipY) local.y = -(local.y + local.height);
  Affine2D m = worldToFrame * item.localToWorld;
  Vec3 origin = m.Apply(Vec3(local.x, local.y, 0));
  Vec2 ex = m.ApplyVector({local.width, 0});
  Vec2 ey = m.ApplyVector({0, local.height});
  std::optional<Rect> src;
  if (sr->sprite->HasRect()) src = sr->sprite->rect;
  DrawQuad(_painter, texture, src, origin.xy(), ex, ey, WithAlpha(sr->color, item.alpha), sr->flipX,
           sr->flipY);
}

void SceneDrawer::DrawText(const engine::DrawItem& item, const Affine2D& worldToFrame) {
  const TextMesh* mesh = item.Text();
  if (!mesh || mesh->text.empty()) return;
  Affine2D m = worldToFrame * item.localToWorld;
  Vec2 ux = m.ApplyVector({1, 0});
  // Text size follows the vertical scale alone and its angle the x axis, so a wider x scale does
  // not stretch the letters.
  float unitPixels = m.ApplyVector({0, 1}).Length();
  float pixelSize = mesh->LineHeight() * unitPixels;
  if (pixelSize < 0.5f) return;
  TextStyle style;
  style.size = pixelSize;
  style.color = WithAlpha(mesh->color, item.alpha);
  // A font name containing "Black" wins over the bold flag.
  style.weight = mesh->font.find("Black") != std::string::npos ? FontWeight::Black
                 : mesh->bold                                  ? FontWeight::Bold
                                                               : FontWeight::Regular;
  style.align = mesh->alignment == TextAlignment::Center  ? TextAlign::Center
                : mesh->alignment == TextAlignment::Right ? TextAlign::Right
                                                          : TextAlign::Left;
  // Relies on the anchor values counting row by row from the top left, three to a row: 5 gives
  // column 2 (right) and row 1 (middle).
  int a = static_cast<int>(mesh->anchor);
  TextAlign anchorX = a % 3 == 0 ? TextAlign::Left : a % 3 == 1 ? TextAlign::Center : TextAlign::Right;
  style.valign = a / 3 == 0 ? TextVAlign::Top : a / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
  Vec3 origin = m.Apply(Vec3(0, 0, 0));
  _painter.DrawTextBlock(mesh->text, style, origin.xy(), anchorX, 1, std::atan2(ux.y, ux.x) * kRad2Deg);
}

void SceneDrawer::DrawParticles(const engine::DrawItem& item, const Affine2D& worldToFrame) {
  const ParticleSystem* ps = item.Particles();
  if (!ps || ps->Particles().empty()) return;
  Texture texture;
  std::optional<Rect> src;
  if (ps->sprite && !ps->sprite->texture.empty()) {
    texture = _textures.Get(ps->sprite->texture);
    if (ps->sprite->HasRect()) src = ps->sprite->rect;
  }
  for (const Particle& p : ps->Particles()) {
    float size = ps->ParticleWorldSize(p);
    Color tint = WithAlpha(p.color, item.alpha);
    if (size <= 0 || tint.a <= 0) continue;
    // Particle positions are already in world space, so item.localToWorld is not applied here.
    Vec2 centre = worldToFrame.Apply(ps->ParticleWorldPosition(p)).xy();
    Vec2 ex = worldToFrame.ApplyVector({size, 0});
    Vec2 ey = worldToFrame.ApplyVector({0, size});
    if (texture) {
      // DrawQuad expects a corner, hence the step back by half of both edges.
      DrawQuad(_painter, texture, src, centre - (ex + ey) * 0.5f, ex, ey, tint, false, false);
    } else {
      float w = ex.Length(), h = ey.Length();
      _painter.FillRect({centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, tint);
    }
  }
}

void SceneDrawer::DrawScreenImage(const engine::DrawItem& item) {
  const ScreenImage* image = item.Image();
  if (!image) return;
  Vec2Int size = FrameSize();
  // The image's y is its bottom edge measured upwards: y 0.25 and height 0.5 in a 960 px frame
  // start at row 240.
  Rect dst{image->rect.x * size.x, (1 - image->rect.y - image->rect.height) * size.y,
           image->rect.width * size.x, image->rect.height * size.y};
  Color tint = WithAlpha(image->color, item.alpha);
  Texture texture;
  if (image->sprite && !image->sprite->texture.empty()) texture = _textures.Get(image->sprite->texture);
  if (!texture) {
    // Only an image with no sprite at all becomes a plain rectangle; one whose texture is unnamed
    // or unavailable draws nothing.
    if (!image->sprite) _painter.FillRect(dst, tint);
    return;
  }
  Rect whole = image->sprite->HasRect() ? image->sprite->rect
                                        : Rect{0, 0, float(texture.width), float(texture.height)};
  QuadStyle style;
  style.tint = tint;
  switch (image->fit) {
    case ImageFit::Stretch:
      _painter.DrawTexture(texture, whole, dst, style);
      break;
    case ImageFit::Cover: {
      Rect src = CoverSource({whole.width, whole.height}, dst);
      // CoverSource answers relative to the used part, so that part's own corner is added back.
      src.x += whole.x;
      src.y += whole.y;
      _painter.DrawTexture(texture, src, dst, style);
      break;
    }
    case ImageFit::Contain: {
      // The smaller scale wins here: a 100x100 image in a 540x960 dst becomes 540x540, starting
      // 210 px down.
      Letterbox fit({whole.width, whole.height}, {dst.width, dst.height});
      Rect inner = fit.Viewport();
      _painter.DrawTexture(texture, whole, {dst.x + inner.x, dst.y + inner.y, inner.width, inner.height},
                           style);
      break;
    }
  }
}

}  // namespace engine
