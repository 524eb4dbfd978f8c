/*
 * Checks the camera's mapping between screen pixels and world positions, the world rectangle it
 * shows and the layers it draws. Each test builds its own World, puts a camera on a node and
 * compares results with numbers worked out by hand. The first test passes the screen size to each
 * call, while the second sets it on the world and leaves it out of the calls.
 */
#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

using namespace engine;

TEST(Camera, ScreenToWorldAndBackAtSeveralScreenSizes) {
  World world;
  Node* node = world.CreateNode("GameCamera");
  node->SetPosition({2, 3, -10});
  auto* camera = node->AddComponent<Camera>();
  camera->orthographicSize = 5;

  for (Vec2Int screen : {Vec2Int{1080, 1920}, Vec2Int{720, 1280}, Vec2Int{1200, 1920}, Vec2Int{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    const float aspect = float(screen.x) / float(screen.y);
    // The middle pixel lands on the node's own x and y, and depth is added to the node's z: -10 +
    // 10 = 0.
    const Vec3 centre = camera->ScreenToWorldPoint({screen.x / 2.0f, screen.y / 2.0f, 10}, screen);
    EXPECT_NEAR(centre.x, 2, 1e-4f);
    EXPECT_NEAR(centre.y, 3, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);  // 10 in front of the camera
    const Vec3 corner = camera->ScreenToWorldPoint({0, 0, 0}, screen);
    // Half the shown height is orthographicSize and half the width is that times the aspect. At
    // 1080x1920 the aspect is 0.5625, so the left edge is 2 - 2.8125 = -0.8125; the bottom is 3 -
    // 5 = -2.
    EXPECT_NEAR(corner.x, 2 - 5 * aspect, 1e-4f);
    EXPECT_NEAR(corner.y, -2, 1e-4f);
    const Vec3 top = camera->ScreenToWorldPoint({float(screen.x), float(screen.y), 0}, screen);
    EXPECT_NEAR(top.x, 2 + 5 * aspect, 1e-4f);
    EXPECT_NEAR(top.y, 8, 1e-4f);
    for (Vec3 world3 : {Vec3{0, 0, 0}, Vec3{-4.5f, 7.25f, 3}, Vec3{10, -1, 0}}) {
      const Vec3 screenPoint = camera->WorldToScreenPoint(world3, screen);
      EXPECT_NEAR(screenPoint.z, world3.z + 10, 1e-4f);
      const Vec3 back = camera->ScreenToWorldPoint(screenPoint, screen);
      EXPECT_NEAR(back.x, world3.x, 1e-3f);
      EXPECT_NEAR(back.y, world3.y, 1e-3f);
      EXPECT_NEAR(back.z, world3.z, 1e-3f);
    }
    const Rect shown = camera->WorldRect(screen);
    EXPECT_NEAR(shown.height, 10, 1e-4f);
    EXPECT_NEAR(shown.width, 10 * aspect, 1e-4f);
  }
}

TEST(Camera, ViewportAndRotationAndWorldScreenSize) {
  World world;
  world.SetScreenSize({1000, 2000});
  Node* node = world.CreateNode("UICamera");
  auto* camera = node->AddComponent<Camera>();
  camera->orthographicSize = 10;
  camera->viewport = {0.5f, 0, 0.5f, 0.5f};  // bottom-right quarter: 500 x 1000 pixels
  const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
  // The viewport starts at pixel 500 and is 500 wide, so its middle is 500 + 250 = 750; vertically
  // it is 0 + 500.
  EXPECT_NEAR(centre.x, 750, 1e-3f);
  EXPECT_NEAR(centre.y, 500, 1e-3f);
  EXPECT_NEAR(camera->WorldToScreenPoint({10, 0, 0}).y, 500, 1e-3f);
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 10, 0}).y, 1000, 1e-3f);  // 50 px per unit

  node->SetLocalRotation(90);
  // Turned a quarter to the left, the camera looks "up" along world -x.
  const Vec3 p = camera->WorldToScreenPoint({-2, 0, 0});
  EXPECT_NEAR(p.x, 750, 1e-3f);
  // Two units up in the turned view at 50 pixels each: 500 + 100 = 600.
  EXPECT_NEAR(p.y, 600, 1e-3f);
  const Vec3 back = camera->ScreenToWorldPoint(p);
  EXPECT_NEAR(back.x, -2, 1e-3f);
  EXPECT_NEAR(back.y, 0, 1e-3f);
}

TEST(Camera, CullingMaskByLayerNames) {
  World world;
  auto* camera = world.CreateNode("cam")->AddComponent<Camera>();
  camera->SetCullingMask({"UI", "Flutter"});
  EXPECT_TRUE(camera->DrawsLayer(world.Layers().NameToLayer("UI")));
  EXPECT_TRUE(camera->DrawsLayer(world.Layers().NameToLayer("Flutter")));
  // Layer 0 is "Default", which the mask does not name.
  EXPECT_FALSE(camera->DrawsLayer(0));
  EXPECT_FALSE(camera->DrawsLayer(world.Layers().NameToLayer("Background")));
}
