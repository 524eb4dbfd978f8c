#pragma once
// For the screens' tests: screens opened through the router as the game opens them. A
// start-up context (the asset bundles the build ships, the screen manager, the language
// stub) and a game scene of the data services over in-memory databases (profile, lives,
// level records) with fakes of the play flow, then the UI installer with the game's screen
// classes (AddScreenClasses). The clocks are held still; Step moves the frame and the UI
// tweens. Frame() draws the UI root at 1080 x 1920 for golden comparisons.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/chapter_entity.h"
#include "data/entity_defaults.h"
#include "data/entity_installer.h"
#include "data/global_entity.h"
#include "data/hp_entity.h"
#include "data/level_info_entity.h"
#include "data/profile_test_support.h"
#include "data/signal_installer.h"
#include "data/theme_config.h"
#include "engine/bundle/bundle_archive.h"
#include "engine/core/frame_clock.h"
#include "engine/core/wall_clock.h"
#include "engine/di/container.h"
#include "engine/gui/gloader.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/gui_test_support.h"
#include "engine/gui/gtween.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/store/database.h"
#include "framework/asset_bundle_system.h"
#include "framework/lan_system.h"
#include "framework/ui_system.h"
#include "screens/screen_classes.h"
#include "tests/support/temp_dir.h"
#include "ui/game_ui_installer.h"

namespace tessary::screen_test {

// What the stored profile and lives hold when the scene starts.
struct Save {
  int32_t currentLevel = 1;
  int32_t unlockMaxLevel = 1;
  std::optional<int32_t> lives;  // default: the first-start lives
  std::vector<LevelInfoEntity> levels;

  static Save At(int32_t current, int32_t unlocked) {
    Save s;
    s.currentLevel = current;
    s.unlockMaxLevel = unlocked;
    return s;
  }
  Save& Lives(int32_t n) {
    lives = n;
    return *this;
  }
  Save& Levels(std::vector<LevelInfoEntity> records) {
    levels = std::move(records);
    return *this;
  }
};

class RoutedScreenScene {
 public:
  // chapters: the ladder's layout, or none for a scene without one.
  explicit RoutedScreenScene(const Save& stored = {}, std::optional<ChapterEntity> chapters = ChapterEntity{10, 2000})
      : _chapters(chapters) {
    engine::Routines().Clear();
    engine::Time().Reset();
    engine::Wall().SetFixed(testing_profile::kLaunch * 1000);
    Store(stored);
    gui.Root().SetStageSize({1080, 1920});
    assets = std::make_unique<AssetBundleSystem>(testing_support::BuildDir() / "StreamingAssets");
    startup.BindInstance(*assets);
    startup.Bind<UISystem>().AsSingle();
    startup.Bind<LanSystem>().AsSingle();
    startup.Start();
    data = startup.CreateChild();
    data->Install<SignalInstaller>();
    data->BindInstance(databases);
    data->Install<EntityInstaller>();
    data->BindInstance<ICoinTrace>(trace);
    data->BindInstance<IPlayInfo>(info);
    data->BindInstance<IGameRunState>(game);
    data->BindInstance(themes);
    signals.Listen(*data->Resolve<engine::SignalBus>());
    data->Resolve<engine::SignalBus>()->Subscribe<GameLockSignal>([this](GameLockSignal& s) { locks.push_back(s.Touchable); });
    scene = data->CreateChild();
    if (_chapters) scene->BindInstance(*_chapters);
    scene->Install<GameUIInstaller>(&AddScreenClasses);
    data->Start();
    scene->Start();
    bus = scene->Resolve<engine::SignalBus>();
  }
  ~RoutedScreenScene() {
    engine::UITweens().KillAll();
    scene->Dispose();
    data->Dispose();
    startup.Dispose();
    scene.reset();
    data.reset();
    engine::Routines().Clear();
    engine::Wall().UseRealTime();
  }

  void Fire(const std::string& name, EState state, std::shared_ptr<IUIData> payload = nullptr) {
    bus->Fire(UISignal(name, state, std::move(payload)));
  }
  template <class T>
  T* Screen(const std::string& key) {
    engine::GObject* child = gui.Root().GetChild(key);
    return child ? dynamic_cast<T*>(child) : nullptr;
  }
  UISystem& System() { return *startup.Resolve<UISystem>(); }
  GlobalDataController& Profile() { return *data->Resolve<GlobalDataController>(); }
  HPController& Lives() { return *data->Resolve<HPController>(); }
  // The screens fired since the scene started: "Level show", "Main close"...
  std::vector<std::string> Screens() const {
    std::vector<std::string> out;
    for (const auto& s : signals.screens)
      out.push_back(s.Name + (s.eState == EState::EClose ? " close" : s.eState == EState::EHide ? " hide" : " show"));
    return out;
  }
  // Moves the clocks and the UI tweens (enter and exit animations) on.
  static void Step(float seconds) { engine::gui_test::Step(seconds); }

  // Puts the meadow theme's scene background under the screens, as the game shows it.
  void AddMeadowBackground() {
    auto background = std::make_shared<engine::GLoader>();
    background->SetUrl("Assets/AssetBundle/Texture/bg/t1.png");
    background->SetFill(engine::LoaderFillType::ScaleNoBorder);
    background->SetSize({1080, 1920});
    gui.Root().AddChildAt(background, 0);
  }
  // Draws the UI root at the design size and compares it with golden (see
  // ExpectFrameMatchesGolden); a failure writes <actualName>_actual.png to the build folder.
  void ExpectFrameMatchesGolden(const std::filesystem::path& golden, const std::string& actualName) {
    engine::RenderConfig config;
    config.headless = true;
    config.frameWidth = 1080;
    config.frameHeight = 1920;
    config.clearColor = engine::Color::FromHex(0x4FA38A);
    OpenBundles();
    engine::RenderSystem render(config, [this](const std::string& path) { return ReadAsset(path); });
    gui.SetTextureCache(&render.Textures());
    render.BeginFrame();
    gui.Root().DrawTree(render.GetCanvas());
    render.EndFrame();
    engine::render_test::ExpectFrameMatchesGolden(render, golden, testing_support::BuildDir() / (actualName + "_actual.png"));
    gui.SetTextureCache(nullptr);
  }

  engine::GuiContext gui;
  std::unique_ptr<engine::store::Database> save = engine::store::Database::OpenInMemory();
  std::unique_ptr<engine::store::Database> words = engine::store::Database::OpenInMemory();
  DocumentDatabases databases{save.get(), words.get()};
  testing_profile::FakeCoinTrace trace;
  testing_profile::FakePlayInfo info;
  testing_profile::FakeGameRun game;
  ThemeConfig themes;
  testing_profile::SignalLog signals;
  std::vector<bool> locks;  // Touchable of every GameLockSignal
  std::unique_ptr<AssetBundleSystem> assets;
  engine::Container startup;
  std::unique_ptr<engine::Container> data;
  std::unique_ptr<engine::Container> scene;
  engine::SignalBus* bus = nullptr;

 private:
  void Store(const Save& stored) {
    auto profiles = save->GetCollection<GlobalEntity>();
    GlobalEntity profile = CreateGlobalEntity(profiles);
    profile.CurrentLevel = stored.currentLevel;
    profile.UnlockMaxLevel = stored.unlockMaxLevel;
    EXPECT_TRUE(profiles.Upsert(profile));
    if (stored.lives) {
      auto lives = save->GetCollection<HPEntity>();
      HPEntity hp = CreateHPEntity(lives);
      hp.Num = *stored.lives;
      EXPECT_TRUE(lives.Upsert(hp));
    }
    auto records = save->GetCollection<LevelInfoEntity>();
    for (const LevelInfoEntity& level : stored.levels) EXPECT_TRUE(records.Upsert(level));
  }
  void OpenBundles() {
    if (!_bundles.empty()) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             testing_support::BuildDir() / "StreamingAssets" / "AssetBundles" / "Linux", ec))
      if (entry.is_regular_file())
        if (auto bundle = engine::BundleArchive::Open(entry.path())) _bundles.push_back(std::move(bundle));
  }
  std::optional<std::string> ReadAsset(const std::string& path) const {
    for (const auto& bundle : _bundles)
      if (bundle->Contains(path)) return bundle->Read(path);
    return std::nullopt;
  }
  std::optional<ChapterEntity> _chapters;
  std::vector<std::shared_ptr<engine::BundleArchive>> _bundles;
};

}  // namespace tessary::screen_test
