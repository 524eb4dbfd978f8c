// The in-level screen's and the result panel's particle effects over the shipped templates and
// a real scene: each is made at its trigger, hosted in its graph, played and stopped as the
// level goes, and destroyed with its owner.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/a_base_par_effect.h"
#include "board/eff_btn_star.h"
#include "board/effect_components.h"
#include "board/scene_assets.h"
#include "data/signals.h"
#include "data/ui_game_data.h"
#include "engine/core/log.h"
#include "engine/gui/ggraph.h"
#include "engine/gui/groot.h"
#include "engine/gui/ui_object_factory.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_registry.h"
#include "engine/scene/world.h"
#include "framework/asset_bundle_system.h"
#include "screens/game/ui_game.h"
#include "tests/support/temp_dir.h"
#include "ui/PkgCommon/UI_Btn2_Start.h"
#include "ui/PkgGame/UI_BtnGold.h"
#include "ui/PkgGame/UI_BtnPaypal.h"
#include "ui/PkgGame/UI_WidgetPopGift.h"
#include "ui/PkgGame/UI_WidgetResultContent.h"
#include "ui/ingame/create_widget.h"
#include "ui/ingame/ingame_ports.h"
#include "ui/ingame/ingame_widgets.h"
#include "ui/widgets/day_cells.h"
#include "ui/widgets/widget_test_scene.h"

namespace tessary {
namespace {

// ShowPaypal takes HasQo as the cash button's visibility, and the particle is made only for a
// visible button, so true here is what gives the tests a cash particle to look at.
struct OpenCash : IInGameCash {
  bool HasQo() const override { return true; }
  bool MissionComplete() override { return false; }
  bool PPNewPlayer() override { return false; }
  bool PPAirDrop() override { return false; }
  std::string CashStr(bool) const override { return "$1.00"; }
  void ShowTixian() override {}
};

// A holder without a node, an effect component or a base particle also gives false. A test that
// expects false should therefore check first that the handle is alive, as the first test does for
// its rows.
bool Emitting(const SceneEffectHolder& h) {
  auto* effect = h.Get<ABaseParEffect>();
  return effect && effect->BaseParticle() && effect->BaseParticle()->IsEmitting();
}

// Runs the screen over two containers: ws.scene with the common services, and its child ports,
// which adds the assets, the scene manager and the cash port. Open, Win and Close drive one level;
// Step moves the interface and the particle world on together, so tweens and effects keep the same
// time.
class UIGameEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterInGameWidgets();
    // Ties the generated item's URL to UIGame. It has to come before Open, because CreateWidget
    // needs the package to build this class and not the generated base.
    engine::UIObjectFactory::SetPackageItemExtension<UIGame>(std::string(PkgGame::UI_Game::URL));
    engine::Gui().Root().SetStageSize({1080, 1920});
    assets.Initialize();
    ASSERT_TRUE(assets.IsReady()) << assets.InitializeError();
    // Registered before any template is made, since the holders look for an ABaseParEffect on the
    // node they get.
    RegisterEffectComponents(registry);
    scenes = std::make_unique<engine::SceneManager>(world, registry);
    AddSceneAssetDecoders(assets, world);
    // A child container keeps these bindings out of ws.scene; the test for a missing scene relies
    // on ws.scene having no scene manager.
    ports = ws.scene->CreateChild();
    ports->BindInstance(assets);
    ports->BindInstance(*scenes);
    ports->BindInstance<IInGameCash>(cash);
    ports->Start();
  }
  void TearDown() override {
    // The screen goes first because it was injected from ports, and ports goes before the assets
    // and the scene manager that are bound in it.
    Close();
    ports.reset();
  }
  void Open(GameType mode) {
    game = CreateWidget<UIGame>("PkgGame", "Game");
    ASSERT_NE(game, nullptr);
    engine::Gui().Root().AddChild(game);
    UISystem::GetChildsInject(*game, *ports);
    ports->Inject(*game);
    data = std::make_shared<UIGameData>();
    data->Words = {"sun", "moon"};
    // GainWords is sized to match Words, with one entry for each of the two.
    data->GainWords.resize(2);
    data->EGameMode = mode;
    game->OnCreate(data);
    game->OnShow(data);
  }
  void Close() {
    // A test may close the screen itself; the call from TearDown then finds no game and returns.
    if (!game) return;
    game->OnClose(nullptr);
    engine::Gui().Root().RemoveChild(game.get(), true);
    game.reset();
    Step(1.0f / 60);  // destroyed nodes go at the end of the frame
  }
  // Plays a won level in order: each word is reported, the profile's level goes up, then the end
  // is signalled. EnterResult waits for the word list's transition, so half a second has to pass
  // before the panel can be expected.
  void Win() {
    for (const std::string& w : data->Words) ws.bus->Fire(UICorrectWordMoveStartSignal(w));
    ws.Profile().CheckIncrementLevel();
    ws.bus->Fire(GameEndSignal(true));
    Step(0.5f);
    ASSERT_NE(game->Result(), nullptr);
  }
  // Cuts the time into frames of at most a sixtieth of a second, so 0.5 makes about 30 frames and
  // a short rest makes a shorter last one. The floor of 1e-6 keeps a tiny rounding remainder from
  // costing another frame.
  void Step(float seconds) {
    while (seconds > 1e-6f) {
      float dt = std::min(seconds, 1.0f / 60.0f);
      engine::gui_test::Step(dt);
      world.Update({dt, dt});
      seconds -= dt;
    }
  }

  widget_test::WidgetScene ws;
  AssetBundleSystem assets{testing_support::BuildDir() / "StreamingAssets"};
  engine::ComponentRegistry registry;
  engine::World world;
  // Declared after the world and the registry it is built on, so it is destroyed before them.
  std::unique_ptr<engine::SceneManager> scenes;
  std::unique_ptr<engine::Container> ports;
  OpenCash cash;
  std::shared_ptr<UIGame> game;
  std::shared_ptr<UIGameData> data;
};

TEST_F(UIGameEffectsTest, TheScreensEffectsAreHostedInTheirGraphsAndDieWithTheScreen) {
  Open(GameType::Common);
  auto* gift = dynamic_cast<PkgGame::UI_WidgetPopGift*>(game->m_WidgetPopGift);
  auto* paypal = dynamic_cast<PkgGame::UI_BtnPaypal*>(game->m_BtnPayPal);
  ASSERT_TRUE(gift && paypal);
  struct Row {
    const char* name;
    // A reference to the screen's own holder, so it reads the live state but must not be used
    // after Close.
    const SceneEffectHolder& holder;
    engine::GGraph* graph;
    bool emittingAtStart;
  };
  // Only the cash particle may emit at once: MakeEffects stops the rain and the feather trail as
  // soon as they are made, and the burst waits for PlayResultEffects.
  const Row rows[] = {{"fireworks", game->Fireworks(), game->m_Gp_SaHua, false},
                      {"burst", game->FireworksBurst(), game->m_GpBoom, false},
                      {"feather trail", game->FeatherTrail(), gift->m_GpPartTrail, false},
                      {"cash particle", game->CashParticle(), paypal->m_GraphPar, true}};
  // Handles are copied out because the holders are gone after Close, while a handle can still
  // answer IsAlive.
  std::vector<engine::NodeHandle> handles;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(r.holder.Handle().IsAlive());
    ASSERT_NE(r.graph, nullptr);
    EXPECT_EQ(r.graph->NativeObject(), r.holder.Handle());
    EXPECT_EQ(Emitting(r.holder), r.emittingAtStart);
    handles.push_back(r.holder.Handle());
  }
  EXPECT_EQ(game->m_Gp_SaHua->SortingOrder(), 10000);
  EXPECT_EQ(game->m_GpBoom->SortingOrder(), 10000);

  ws.bus->Fire(UIPanelSwitchWindowSignal(true));  // a window over the screen stops the cash particle
  EXPECT_FALSE(Emitting(game->CashParticle()));
  ws.bus->Fire(UIPanelSwitchWindowSignal(false));

  // PopGiftTweener starts the trail and ClickPopGift stops it on each of its branches, so the kind
  // of gift doesn't matter here.
  game->ShowPopGift(CloudData{});
  EXPECT_TRUE(Emitting(game->FeatherTrail()));
  game->ClickPopGift(CloudData{});
  EXPECT_FALSE(Emitting(game->FeatherTrail()));

  Close();
  for (const auto& h : handles) EXPECT_FALSE(h.IsAlive());
}

TEST_F(UIGameEffectsTest, TheWinPlaysTheFireworksAndTheNextLevelButtonsSparkleWhichGoesWithThePanel) {
  Open(GameType::Common);
  Win();
  EXPECT_TRUE(Emitting(game->Fireworks()));
  auto* burst = game->FireworksBurst().Get<ABaseParEffect>();
  ASSERT_TRUE(burst && burst->BaseParticle());
  // Asked for IsPlaying and not for emission, because a burst may have finished emitting while its
  // particles are still in the air.
  EXPECT_TRUE(burst->BaseParticle()->IsPlaying());

  UI_WidgetResult* panel = game->Result();
  // Taken as a handle since the panel, and its holder with it, is disposed of before the last
  // checks.
  const engine::NodeHandle star = panel->LevelStar().Handle();
  ASSERT_TRUE(star.IsAlive());
  ASSERT_TRUE(panel->m_WidgetContent && panel->m_WidgetContent->m_BtnLevel);
  EXPECT_EQ(panel->m_WidgetContent->m_BtnLevel->m_GpParticle->NativeObject(), star);
  auto* sparkle = panel->LevelStar().Get<EffBtnStar>();
  ASSERT_TRUE(sparkle && sparkle->ParHuan && sparkle->ParStar);
  // The two systems need not be alive in the same frame, so each is remembered once seen. The loop
  // runs 720 frames, which is 12 seconds; IsAlive(false) asks about the system itself without its
  // children.
  bool ring = false, stars = false;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    if (panel->ShowingReward()) {  // collect what the sliders reached
      panel->OnBtnClaim();
      panel->OnBtnCollectTheme();
    }
    Step(1.0f / 60);
    ring = ring || sparkle->ParHuan->IsAlive(false);
    stars = stars || sparkle->ParStar->IsAlive(false);
  }
  ASSERT_TRUE(panel->NextLevelShown());
  EXPECT_TRUE(ring);
  EXPECT_TRUE(stars);

  panel->OnBtnLevel();  // the next level: the panel is disposed, the rain stops
  Step(1.0f / 60);
  EXPECT_EQ(game->Result(), nullptr);
  EXPECT_FALSE(star.IsAlive());
  EXPECT_FALSE(Emitting(game->Fireworks()));
}

TEST_F(UIGameEffectsTest, ADailyWinHostsTheDayCellsSparkle) {
  Open(GameType::Daily);
  // No Step is needed before the panel is read: in Daily mode ShowResult calls EnterResult
  // directly, with no list transition to wait for.
  ws.bus->Fire(GameEndSignal(true));
  UI_WidgetResult* panel = game->Result();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->m_WidgetReseultDaily && panel->m_WidgetReseultDaily->m_ItemDaily);
  const engine::NodeHandle star = panel->DailyStar().Handle();
  ASSERT_TRUE(star.IsAlive());
  EXPECT_EQ(panel->m_WidgetReseultDaily->m_ItemDaily->m_GpStar->NativeObject(), star);
  Close();
  EXPECT_FALSE(star.IsAlive());
}

TEST_F(UIGameEffectsTest, AGainBurstEndsByItselfOrWithTheScreen) {
  Open(GameType::Common);
  TutorialSignal gotIt;
  gotIt.TutorialType = TutorialType::Prop;
  gotIt.IsGotIt = true;
  gotIt.TutorialNo = 102;
  ws.bus->Fire(gotIt);
  // These are copies, so the old handle can be tested below after the end callback has erased the
  // holder.
  std::vector<engine::NodeHandle> bursts = game->GainEffects();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(game->m_BtnReset->m_ParGot->NativeObject(), bursts[0]);
  // Long enough for the burst to finish; its end callback then removes the entry from the list.
  Step(4.0f);
  EXPECT_TRUE(game->GainEffects().empty());
  EXPECT_FALSE(bursts[0].IsAlive());

  // The same signal with another number starts a second burst, which is cut short by Close to show
  // that disposal destroys it as well.
  gotIt.TutorialNo = 302;
  ws.bus->Fire(gotIt);
  bursts = game->GainEffects();
  ASSERT_EQ(bursts.size(), 1u);
  Close();
  EXPECT_FALSE(bursts[0].IsAlive());
}

TEST_F(UIGameEffectsTest, AMissingTemplateOrSceneIsLoggedAndSkipped) {
  engine::LogCapture log;
  auto graph = std::make_shared<engine::GGraph>();
  SceneEffectHolder holder;
  EXPECT_FALSE(holder.Make(ports.get(), "Assets/AssetBundle/Eff/EFF/NoSuch.prefab", graph.get(), "test"));
  EXPECT_TRUE(log.Contains("NoSuch.prefab"));
  // Here the template exists but ws.scene has no scene manager, so it is the second reason for
  // failure that is tested. The holder can be used again because the first failure left it without
  // a node.
  EXPECT_FALSE(holder.Make(ws.scene.get(), "Assets/AssetBundle/Eff/EFF/Par_PP.prefab", graph.get(), "test"));
  EXPECT_TRUE(log.Contains("no scene to hold"));
  // Neither failure may leave a node behind, in the holder or in the graph that would have hosted
  // it.
  EXPECT_FALSE(holder.Handle().IsAlive());
  EXPECT_FALSE(graph->NativeObject().IsAlive());
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

// The calendar as the star's flight sees it: "Daily" on the root with Content.Slider.Title.
class FakeCalendar : public engine::GComponent, public IDailyStarTarget {
 public:
  // The names form the path by which the star finds its goal. The title stands at 200 + 50 and 300
  // + 20, so 250, 320 in the calendar; the point 20 above its corner, which the test expects the
  // star to reach, is 250, 300.
  void Build() {
    SetName("Daily");
    SetSize(1080, 1920);
    auto content = std::make_shared<engine::GComponent>();
    content->SetName("Content");
    auto slider = std::make_shared<engine::GComponent>();
    slider->SetName("Slider");
    slider->SetXY({200, 300});
    auto title = std::make_shared<engine::GComponent>();
    title->SetName("Title");
    title->SetSize(100, 40);
    title->SetXY({50, 20});
    slider->AddChild(title);
    content->AddChild(slider);
    AddChild(content);
  }
  // Counts the calls, so the test can tell that the refresh comes once, and after the burst, not
  // at the landing.
  void RefreshPlayButton() override { ++refreshed; }
  int refreshed = 0;
};

TEST_F(UIGameEffectsTest, TheDailyStarFliesToTheCalendarsSliderBurstsThereAndTheFormGoes) {
  struct Case {
    const char* name;
    bool calendar;
  };
  for (const Case c : {Case{"calendar open", true}, Case{"no calendar", false}}) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<FakeCalendar> calendar;
    if (c.calendar) {
      calendar = std::make_shared<FakeCalendar>();
      calendar->Build();
      engine::Gui().Root().AddChild(calendar);
    }
    int landed = 0;
    // The subscription is scoped to one pass of the loop, because its callback writes to that
    // pass's landed counter.
    auto token = ws.bus->SubscribeScoped<UIDailyResultStarFly>([&](UIDailyResultStarFly&) { ++landed; });
    Open(GameType::Daily);
    ws.bus->Fire(GameEndSignal(true));
    UI_WidgetResult* panel = game->Result();
    ASSERT_TRUE(panel && panel->m_WidgetReseultDaily && panel->m_WidgetReseultDaily->m_ItemDaily);
    auto* form = panel->m_WidgetReseultDaily;
    // Keeps the form's memory after it has left the root, so that IsDisposed and Parent can still
    // be asked at the end.
    std::shared_ptr<engine::GObject> keep = form->shared_from_this();
    // The form hangs on the root and not in the panel, which is why closing the level doesn't take
    // it along.
    EXPECT_EQ(form->Parent(), &engine::Gui().Root());
    PkgCommon::UI_DaliyItemStar* star = form->m_ItemDaily->m_WidgetStarMove;
    ASSERT_TRUE(star && star->m_ImgStar);
    // Cleared so that only the screens named from here on count. The loop allows up to 600 frames,
    // ten seconds, and stops as soon as Game appears.
    ws.screens.clear();
    for (int frame = 0; frame < 600 && std::find(ws.screens.begin(), ws.screens.end(), "Game") == ws.screens.end(); ++frame)
      Step(1.0f / 60);
    ASSERT_EQ(ws.screens, (std::vector<std::string>{"Daily", "Game"}));
    Close();  // the level closes; the form stays on the root until its star has landed
    // Without a calendar the form has already left the root by now; with one it is still there for
    // the star's flight.
    EXPECT_EQ(form->Parent() != nullptr, c.calendar);
    Step(0.6f);
    EXPECT_EQ(landed, c.calendar ? 1 : 0);
    if (c.calendar) {
      auto* title = calendar->GetChild<engine::GComponent>("Content")->GetChild<engine::GComponent>("Slider")->GetChild("Title");
      const engine::Vec2 at = form->m_ItemDaily->LocalToGlobal(star->XY());  // where its position stands
      const engine::Vec2 want = title->LocalToGlobal({0, -20});
      EXPECT_NEAR(at.x, want.x, 1);
      EXPECT_NEAR(at.y, want.y, 1);
      // On landing the star's picture is hidden and the burst in its graph takes over; the
      // calendar's refresh waits until that burst has ended.
      EXPECT_FALSE(star->m_ImgStar->Visible());
      EXPECT_TRUE(star->m_GPStar->NativeObject().IsAlive());
      EXPECT_EQ(calendar->refreshed, 0);
    }
    Step(4.0f);  // the burst ends
    EXPECT_TRUE(form->IsDisposed());
    EXPECT_EQ(form->Parent(), nullptr);
    // The calendar must leave the root, or the second case would find it there and not be the one
    // without a calendar.
    if (calendar) {
      EXPECT_EQ(calendar->refreshed, 1);
      engine::Gui().Root().RemoveChild(calendar.get(), true);
    }
  }
}

}  // namespace
}  // namespace tessary
