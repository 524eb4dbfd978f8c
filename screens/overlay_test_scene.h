#pragma once
// For the overlay screens' tests: one game scene's worth of the real services the overlays
// talk to (profile, ad service over the scripted ad network, placements, tutorials), the
// screen router over the shipped UI packages with the screens' classes, a world and scene
// manager for scene effects (left out with withScene false), and a stepped frame that moves
// both clocks, the ad network, the routines and the tweens together.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/effect_components.h"
#include "board/scene_assets.h"
#include "data/signals.h"
#include "engine/core/frame_clock.h"
#include "engine/core/wall_clock.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/asset_bundle_system.h"
#include "framework/ui_system.h"
#include "screens/screen_classes.h"
#include "services/ad_controller.h"
#include "services/induce_controller.h"
#include "services/services_test_support.h"
#include "services/tutorial_controller.h"
#include "tests/support/temp_dir.h"
#include "ui/game_ui_installer.h"
#include "ui/ui_controller.h"

namespace tessary::overlay_test {

struct OverlaySceneOptions {
  bool withScene = true;           // a world and scene manager (scene effects can be made)
  bool withAds = true;             // the ad service and the placements are bound
  engine::ScriptedAdSettings ads;  // the scripted ad network from the first load on
};

class OverlayScene {
 public:
  static constexpr float kStep = 1.0f / 60;

  explicit OverlayScene(OverlaySceneOptions options = {}) {
    engine::Routines().Clear();
    engine::Time().Reset();
    engine::Wall().SetFixed(testing_services::kLaunch * 1000);
    engine::Wall().SetUtcOffset(0);
    engine::UITweens().KillAll();
    assets.Initialize();
    EXPECT_TRUE(assets.IsReady()) << assets.InitializeError();
    if (options.withScene) {
      RegisterEffectComponents(registry);
      scenes = std::make_unique<engine::SceneManager>(world, registry);
      AddSceneAssetDecoders(assets, world);
    }
    scene = std::make_unique<testing_services::ServiceScene>([this, options](engine::Container& c) {
      c.BindInstance(assets);
      if (scenes) c.BindInstance(*scenes);
      c.Bind<UISystem>().AsSingle();
      c.Bind<TutorialController>().As<IInstTutorial>().AsSingle();
      if (options.withAds) {
        c.Bind<ADController>().AsSingle();
        c.Bind<InduceController>().AsSingle();
        c.Bind<InducePlacements>().As<IAdPlacements>().AsSingle();
      }
      c.Install<GameUIInstaller>(&AddScreenClasses);
    });
    scene->ads.Settings() = options.ads;
    scene->Start();
    bus = &scene->Bus();
    tokens.push_back(
        bus->SubscribeScoped<GameLockSignal>([this](GameLockSignal& s) { locks.push_back(s.Touchable); }));
    tokens.push_back(bus->SubscribeScoped<UISignal>([this](UISignal& s) {
      fired.push_back(s.Name + (s.eState == EState::EShow    ? " show"
                                : s.eState == EState::EClose ? " close"
                                                             : " hide"));
    }));
    tokens.push_back(
        bus->SubscribeScoped<ADInstSignal>([this](ADInstSignal&) { fired.push_back("interstitial"); }));
    Step(kStep);  // the first ad loads are answered
  }
  ~OverlayScene() {
    tokens.clear();
    scene.reset();
    engine::UITweens().KillAll();
    engine::Routines().Clear();
    engine::Time().Reset();
    engine::Wall().UseRealTime();
  }

  // Seconds of frames: clocks, ad network, services' ticks, routines, tweens, the world.
  void Step(float seconds) {
    while (seconds > 1e-6f) {
      const float dt = std::min(seconds, kStep);
      engine::Wall().Advance(dt);
      engine::Time().Advance(dt);
      scene->ads.Poll(dt);
      scene->container.Tick();
      engine::Routines().StepFrame();
      engine::Tweens().Step(dt, dt);
      engine::UITweens().Step(dt, dt);
      if (scenes) world.Update({dt, dt});
      engine::Routines().StepEndOfFrame();
      seconds -= dt;
    }
  }

  void Open(const std::string& key, EState state = EState::EShow) { bus->Fire(UISignal(key, state)); }
  template <class T>
  T* Screen(const std::string& key) {
    return dynamic_cast<T*>(gui.Root().GetChild(key));
  }
  template <class T>
  T* Get() {
    return scene->container.TryResolve<T>();
  }
  engine::ScriptedAds& Ads() { return scene->ads; }
  GlobalDataController& Profile() { return *scene->profile; }
  const testing_services::SignalLog& Signals() const { return scene->signals; }
  std::vector<std::string> Fired(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& f : fired)
      if (f.starts_with(prefix)) out.push_back(f);
    return out;
  }

  engine::GuiContext gui;
  AssetBundleSystem assets{testing_support::BuildDir() / "StreamingAssets"};
  engine::ComponentRegistry registry;
  engine::World world;
  std::unique_ptr<engine::SceneManager> scenes;
  std::unique_ptr<testing_services::ServiceScene> scene;
  engine::SignalBus* bus = nullptr;
  std::vector<engine::ScopedSignalToken> tokens;
  std::vector<bool> locks;         // Touchable of every GameLockSignal
  std::vector<std::string> fired;  // "InstTip close", "interstitial", ...
};

}  // namespace tessary::overlay_test
