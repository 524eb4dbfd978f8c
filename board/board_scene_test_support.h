// A test fixture for board pieces over the shipped scene templates: a world, the scene manager
// over the built asset bundles, both bound in a container, and a fixed-step frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "board/scene_assets.h"
#include "engine/core/frame_clock.h"
#include "engine/di/container.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/asset_bundle_system.h"
#include "tests/support/temp_dir.h"

namespace tessary {

class BoardSceneTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60;

  // Registers the components, opens the bundles and binds the assets and the scenes.
  // Call under ASSERT_NO_FATAL_FAILURE: it fails when the bundles do not open.
  void OpenScenes(void (*registerComponents)(engine::ComponentRegistry&)) {
    registerComponents(registry);
    scenes = std::make_unique<engine::SceneManager>(world, registry);
    assets = std::make_unique<AssetBundleSystem>(testing_support::BuildDir() / "StreamingAssets");
    assets->Initialize();
    ASSERT_TRUE(assets->IsReady()) << assets->InitializeError();
    AddSceneAssetDecoders(*assets, world);
    container.BindInstance(*assets);
    container.BindInstance(*scenes);
  }
  // One frame: the clock, the routines when asked, the tweens, then the world.
  void Step(bool routines = true) {
    engine::Time().Advance(kStep);
    if (routines) engine::Routines().StepFrame();
    world.TweenSystem().Step(kStep, kStep);
    world.Update({kStep, kStep});
  }

  engine::ComponentRegistry registry;
  engine::World world;
  std::unique_ptr<engine::SceneManager> scenes;
  std::unique_ptr<AssetBundleSystem> assets;
  engine::Container container;
};

}  // namespace tessary
