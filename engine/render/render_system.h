#pragma once
// The renderer of the game: one frame target drawn the same way in a window and headless,
// with the texture, font and text caches, the scene drawer and the design-pixel Canvas.
//
// Both backends draw into a software RGB888 surface of the frame size (540 x 960 by
// default: the 1080 x 1920 design at half scale), so they give identical pixels; the
// window then shows that surface scaled to fit, letterboxed.
//
// Each frame, after the world's update:
//   render.RenderFrame(world);          // clear, cameras, UI hook, screen images, present
// or by hand:
//   render.BeginFrame();  render.DrawCameras(world);  ...Canvas...  render.EndFrame();
// and, when asked for, render.SaveScreenshot("shot.png") after the frame.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/canvas.h"
#include "engine/render/font_library.h"
#include "engine/render/frame_target.h"
#include "engine/render/letterbox.h"
#include "engine/render/painter.h"
#include "engine/render/render_backend.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/text_cache.h"
#include "engine/render/texture_cache.h"

namespace engine {

class World;

struct RenderConfig {
  bool headless = false;
  int frameWidth = 540;  // pixels of the frame every backend draws
  int frameHeight = 960;
  int windowWidth = 0;  // window size in screen points; 0: the frame size
  int windowHeight = 0;
  std::string title = "Tessary";
  std::filesystem::path fontFolder = "/usr/share/fonts/truetype/lato";
  Vec2 designSize{1080, 1920};
  Color clearColor = Color::Black();  // behind every camera
};

class RenderSystem {
 public:
  RenderSystem(const RenderConfig& config, ByteLoader loader);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // False when the frame or the window could not be made (logged).
  bool IsOpen() const;
  bool IsHeadless() const { return _config.headless; }

  // Gives the world the frame size as its screen size and the texture sizes of sprites.
  void Attach(World& world);

  // The UI toolkit's drawing, called with the Canvas after the cameras (empty: none).
  void SetUiHook(std::function<void(Canvas&)> hook) { _uiHook = std::move(hook); }
  // One whole frame of the world: BeginFrame, the cameras under the UI, the UI hook, the
  // cameras flagged drawOverUi, DrawScreenImages, EndFrame.
  void RenderFrame(const World& world);

  void BeginFrame();
  void DrawCameras(const World& world, CameraPass pass = CameraPass::All) { _drawer->DrawCameras(world, pass); }
  void DrawScreenImages(const World& world) { _drawer->DrawScreenImages(world); }
  // Presents the frame and ages the text cache.
  void EndFrame();
  // Writes the last frame as a PNG.
  bool SaveScreenshot(const std::filesystem::path& path) { return _frame->SavePng(path); }

  // Window points to frame pixels and design pixels (through both letterboxes), and design
  // pixels to screen pixels (origin bottom-left, y up, what cameras take).
  Vec2 WindowToFrame(Vec2 windowPoint) const;
  Vec2 WindowToDesign(Vec2 windowPoint) const;
  Vec2 DesignToScreen(Vec2 designPoint) const;
  Vec2 ScreenToDesign(Vec2 screenPoint) const;
  const Letterbox& DesignToFrame() const { return _design; }
  Letterbox WindowLetterbox() const;

  FrameTarget& Frame() { return *_frame; }
  Painter& GetPainter() { return *_painter; }
  Canvas& GetCanvas() { return *_canvas; }
  TextureCache& Textures() { return *_textures; }
  TextCache& Texts() { return *_texts; }
  FontLibrary& Fonts() { return *_fonts; }
  SceneDrawer& Drawer() { return *_drawer; }
  RenderBackend& Backend() { return *_backend; }

 private:
  RenderConfig _config;
  Letterbox _design;
  std::unique_ptr<FrameTarget> _frame;
  std::unique_ptr<RenderBackend> _backend;
  std::unique_ptr<FontLibrary> _fonts;
  std::unique_ptr<TextCache> _texts;
  std::unique_ptr<TextureCache> _textures;
  std::unique_ptr<Painter> _painter;
  std::unique_ptr<SceneDrawer> _drawer;
  std::unique_ptr<Canvas> _canvas;
  std::function<void(Canvas&)> _uiHook;
};

}  // namespace engine
