/*
 * Builds the drawing stack around one frame target, runs the passes of a frame in order and
 * converts points between window, frame, design and screen. The constructor makes each part after
 * those it takes by reference, and the destructor releases them in the opposite order. Window
 * points go through two letterboxes, window to frame and then frame to design, while screen points
 * differ from frame points only by a flipped y.
 */
#include "engine/render/render_system.h"

#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/render/window_backend.h"
#include "engine/scene/world.h"

namespace engine {

RenderSystem::RenderSystem(const RenderConfig& config, ByteLoader loader) : _config(config) {
  // IMG_Init returns the formats that are ready. A missing PNG decoder is only logged, and
  // construction goes on.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    LogWarning(std::string("Render: PNG support is missing: ") + IMG_GetError());
  _frame = std::make_unique<FrameTarget>(config.frameWidth, config.frameHeight);
  Vec2 frameSize{float(config.frameWidth), float(config.frameHeight)};
  _design = Letterbox(config.designSize, frameSize);
  if (config.headless) {
    _backend = std::make_unique<HeadlessBackend>(frameSize);
  } else {
    int ww = config.windowWidth > 0 ? config.windowWidth : config.frameWidth;
    int wh = config.windowHeight > 0 ? config.windowHeight : config.frameHeight;
    _backend = std::make_unique<WindowBackend>(config.title, ww, wh, config.frameWidth, config.frameHeight);
  }
  _fonts = std::make_unique<FontLibrary>(config.fontFolder);
  _texts = std::make_unique<TextCache>(*_fonts);
  _textures = std::make_unique<TextureCache>(std::move(loader));
  _painter = std::make_unique<Painter>(*_frame, *_fonts, *_texts);
  _drawer = std::make_unique<SceneDrawer>(*_painter, *_textures);
  _canvas = std::make_unique<Canvas>(*_painter, *_textures, _design, _drawer.get());
}

RenderSystem::~RenderSystem() {
  // The painter and drawers hold views of the caches: drop them first.
  _canvas.reset();
  _drawer.reset();
  _painter.reset();
  _textures.reset();
  _texts.reset();
  _fonts.reset();
  _backend.reset();
  _frame.reset();
  // IMG_Quit is left out: it is not counted, and another renderer may still be decoding.
}

// A headless backend always reports open, so there the frame alone decides.
bool RenderSystem::IsOpen() const { return _frame->IsValid() && _backend->IsOpen(); }

void RenderSystem::Attach(World& world) {
  world.SetScreenSize({_frame->Width(), _frame->Height()});
  // The resolver captures this object, so the world must not ask for sizes once the renderer is
  // gone. A texture that cannot be had gives no size instead of 0 x 0.
  world.SetTextureSizeResolver([this](const std::string& path) -> std::optional<Vec2Int> {
    Texture t = _textures->Get(path);
    if (!t) return std::nullopt;
    return Vec2Int{t.width, t.height};
  });
}

void RenderSystem::RenderFrame(const World& world) {
  BeginFrame();
  DrawCameras(world, CameraPass::UnderUi);
  if (_uiHook) _uiHook(*_canvas);
  // Drops any clip the UI hook left set, which would otherwise cut the cameras drawn over the UI.
  _painter->SetClip(std::nullopt);
  DrawCameras(world, CameraPass::OverUi);
  DrawScreenImages(world);
  EndFrame();
}

void RenderSystem::BeginFrame() {
  _frame->Clear(_config.clearColor);
  _painter->BeginFrame();
}

void RenderSystem::EndFrame() {
  _frame->Flush();
  _backend->Present(*_frame);
  _texts->EndFrame();
}

Letterbox RenderSystem::WindowLetterbox() const {
  // Worked out on each call, so a changed window size takes effect at once.
  return Letterbox({float(_frame->Width()), float(_frame->Height())}, _backend->WindowSize());
}

Vec2 RenderSystem::WindowToFrame(Vec2 windowPoint) const {
  return WindowLetterbox().OuterToContent(windowPoint);
}

Vec2 RenderSystem::WindowToDesign(Vec2 windowPoint) const {
  return _design.OuterToContent(WindowToFrame(windowPoint));
}

Vec2 RenderSystem::DesignToScreen(Vec2 designPoint) const {
  Vec2 frame = _design.ContentToOuter(designPoint);
  // With the default sizes, design y 1618 is frame y 809 and screen y 960 - 809 = 151.
  return {frame.x, float(_frame->Height()) - frame.y};
}

Vec2 RenderSystem::ScreenToDesign(Vec2 screenPoint) const {
  // The flip comes first here, because the letterbox works in frame pixels with y down.
  return _design.OuterToContent({screenPoint.x, float(_frame->Height()) - screenPoint.y});
}

}  // namespace engine
