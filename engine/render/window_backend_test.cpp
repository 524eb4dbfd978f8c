// The window backend under a virtual X display. The outer test starts this test binary
// again under xvfb-run with only the inner test selected; the inner test opens the window.
#include "engine/render/window_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Set in the child's environment: the outer test skips itself when it is present, so the child
// cannot start another child, and the inner test skips when it is absent.
constexpr const char* kChildFlag = "TESSARY_WINDOW_SMOKE_CHILD";

TEST(WindowBackend, OpensUnderAVirtualDisplay) {
  if (std::getenv(kChildFlag)) GTEST_SKIP() << "inside the child run";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::error_code ec;
  // The link names the running test binary, which is the one to start again.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  ASSERT_FALSE(ec);
  // Unsets SDL_VIDEODRIVER so an inherited choice cannot keep SDL off the virtual X display. Leak
  // reports are off so that they cannot change the exit status, the only result read back.
  std::string command = std::string("env -u SDL_VIDEODRIVER ") + kChildFlag +
                        "=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                        self.string() + "' --gtest_filter='WindowBackendChild.*' > /dev/null 2>&1";
  int status = std::system(command.c_str());
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the window run failed; run it by hand:\n  " << kChildFlag << "=1 xvfb-run -a " << self.string()
      << " --gtest_filter='WindowBackendChild.*'";
}

// Checks two things on a real window: that it yields the same frame as the headless system, and
// that a click in a letterboxed window maps back to design coordinates.
TEST(WindowBackendChild, PresentsFramesAndMapsThePointer) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "run by WindowBackend.OpensUnderAVirtualDisplay";
  World world;
  RenderConfig config;
  config.headless = false;
  RenderSystem window(config, nullptr);
  ASSERT_TRUE(window.IsOpen());
  RenderSystem headless(render_test::Headless(), nullptr);
  // Both systems draw the same world and the same UI hook, so any difference comes from the
  // backend.
  for (RenderSystem* r : {&window, &headless}) r->Attach(world);
  Node* n = world.CreateNode("Camera");
  n->AddComponent<Camera>()->clearColor = Color::FromHex(0x4FA38A);
  auto ui = [](Canvas& c) {
    c.FillRoundedRect({100, 100, 880, 300}, 40, Color::FromHex(0xFF7A59));
    TextStyle s;
    s.size = 80;
    s.align = TextAlign::Center;
    c.DrawText("Tessary", s, {540, 200});
  };
  window.SetUiHook(ui);
  headless.SetUiHook(ui);
  for (int i = 0; i < 3; ++i) window.RenderFrame(world);
  headless.RenderFrame(world);
  int differing = 0;
  // Compares every third pixel in both directions, 180 x 320 samples.
  for (int y = 0; y < 960; y += 3)
    for (int x = 0; x < 540; x += 3)
      differing += window.Frame().PixelRgb(x, y) != headless.Frame().PixelRgb(x, y);
  EXPECT_EQ(differing, 0) << "both backends draw the same frame";

  // A window twice as wide: the frame is letterboxed in its middle.
  auto* backend = dynamic_cast<WindowBackend*>(&window.Backend());
  ASSERT_NE(backend, nullptr);
  SDL_SetWindowSize(backend->Window(), 1080, 960);
  // The window system may apply the resize later, so this pumps events for up to about a second
  // (100 x 10 ms) until the new size shows.
  for (int i = 0; i < 100 && window.Backend().WindowSize() != Vec2(1080, 960); ++i) {
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  ASSERT_EQ(window.Backend().WindowSize(), Vec2(1080, 960));
  // Renders once at the new size before the pointer is mapped.
  window.RenderFrame(world);
  Input input;
  input.SetPointerMapping(
      {[&](Vec2 p) { return window.WindowToDesign(p); }, [&](Vec2 p) { return window.DesignToScreen(p); }});
  std::optional<PointerEvent> press;
  input.AddPointerListener([&](const PointerEvent& e) {
    if (e.phase == PointerPhase::Down) press = e;
  });
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.windowID = backend->WindowId();
  // The frame fills 540 of the 1080 points, starting at 270, so this is 135 points into it.
  click.button.x = 270 + 135;
  click.button.y = 240;
  SDL_PushEvent(&click);
  input.Update(1);
  ASSERT_TRUE(press);
  EXPECT_TRUE(input.PointerDown());
  // Design units are half a window point here: (405 - 270) x 2 = 270 across and 240 x 2 = 480
  // down.
  EXPECT_NEAR(press->position.x, 270, 0.01);
  EXPECT_NEAR(press->position.y, 480, 0.01);
  // Screen positions count up from the bottom edge, while SDL's y counts down from the top.
  EXPECT_NEAR(press->screenPosition.y, 960 - 240, 0.01);
}

}  // namespace
}  // namespace engine
