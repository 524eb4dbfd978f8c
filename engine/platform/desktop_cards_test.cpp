// The desktop house ads and the store's confirmation card, drawn headless in the UI root and
// answered by taps: ready a second after a load, a click and a close that grants the
// reward, pause and resume sent to input, the pointer kept from the game beneath, the
// banner at the bottom. The frames are written to the build folder for a look.
#include <gtest/gtest.h>

#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_ads.h"
#include "engine/platform/desktop_store.h"
#include "engine/render/render_system.h"
#include "engine/render/render_test_helpers.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

struct Screen : testing::Test {
  testing_support::TempDir assets{"platform-cards"};
  std::unique_ptr<RenderSystem> render;
  Input input{false};
  World world;
  GuiContext gui;
  GRoot& root = gui.Root();
  std::vector<std::string> game;  // taps that reached the game's UI beneath the cards

  Screen() {
    RenderConfig config;
    config.headless = true;
    config.clearColor = Color::FromHex(0x8FD3A8);
    render = std::make_unique<RenderSystem>(config, FileByteLoader(assets.Path()));
    render->Attach(world);
    root.Attach(*render, input);
    gui.SetDefaultFont("Lato");
    auto board = std::make_shared<GGraph>();
    board->DrawRect(root.Size().x, root.Size().y, Color::FromHex(0x4FA38A));
    board->SetSize(root.Size());
    board->onClick.Add([this] { game.push_back("board"); });
    root.AddChild(board);
  }
  ~Screen() override { Tweens().KillAll(); }

  // A tap at a point of the root, as the pointer would bring it.
  void Tap(Vec2 rootPoint) {
    root.DispatchPointer(PointerPhase::Down, root.RootToGlobal(rootPoint));
    root.DispatchPointer(PointerPhase::Up, root.RootToGlobal(rootPoint));
  }
  // The centre of a named child of a card.
  Vec2 CentreOf(const std::string& card, const std::string& child) {
    auto* c = root.GetChild<GComponent>(card);
    if (!c) return {};
    GObject* o = c->GetChild(child);
    return o ? c->XY() + o->XY() + o->Size() * 0.5f : Vec2{};
  }
  void Shot(const char* name) {
    render->RenderFrame(world);
    EXPECT_TRUE(render->SaveScreenshot(testing_support::BuildDir() / name));
  }
};

std::vector<std::string> Names(const std::vector<AdEvent>& events) {
  static const char* kNames[] = {"loaded", "load_failed", "play_failed", "shown", "clicked", "closed"};
  std::vector<std::string> out;
  for (const auto& e : events)
    out.push_back(std::string(kNames[static_cast<int>(e.type)]) + (e.reward ? "+reward" : ""));
  return out;
}

TEST_F(Screen, AHouseAdIsACardWhoseCloseGrantsTheRewardAndThatPausesTheGame) {
  DesktopAds ads(root, &input);
  std::vector<AdEvent> events;
  ads.SetListener([&](const AdEvent& e) { events.push_back(e); });

  ads.Show(AdKind::Rewarded, "home_coin");  // nothing loaded yet
  ads.Load(AdKind::Rewarded);
  ads.Poll(0.9f);
  EXPECT_FALSE(ads.IsReady(AdKind::Rewarded));
  ads.Poll(0.1f);
  EXPECT_TRUE(ads.IsReady(AdKind::Rewarded));
  EXPECT_EQ(Names(events), (std::vector<std::string>{"play_failed", "loaded"}));

  events.clear();
  ads.Show(AdKind::Rewarded, "home_coin");
  ASSERT_TRUE(ads.CardOpen());
  EXPECT_FALSE(ads.IsReady(AdKind::Rewarded));
  input.Update(1);
  EXPECT_TRUE(input.IsPaused());
  Shot("house_ad_card.png");

  Tap(CentreOf("HouseAd", "Panel"));  // the ad itself: a click
  Tap({20, 20});                      // the backdrop: also the ad, never the game
  EXPECT_TRUE(game.empty());
  Tap(CentreOf("HouseAd", "Close"));
  Tap(CentreOf("HouseAd", "Close"));  // the card is gone: the game gets this one
  EXPECT_FALSE(ads.CardOpen());
  EXPECT_EQ(game, std::vector<std::string>{"board"});
  EXPECT_TRUE(events.empty());  // only Poll delivers
  ads.Poll(0);
  EXPECT_EQ(Names(events), (std::vector<std::string>{"shown", "clicked", "clicked", "closed+reward"}));
  EXPECT_EQ(events.back().entry, "home_coin");
  input.Update(2);
  EXPECT_FALSE(input.IsPaused());

  // An interstitial's close carries no reward.
  events.clear();
  ads.Load(AdKind::Interstitial);
  ads.Poll(1);
  ads.Show(AdKind::Interstitial, "level_pass");
  Tap(CentreOf("HouseAd", "Close"));
  ads.Poll(0);
  EXPECT_EQ(Names(events), (std::vector<std::string>{"loaded", "shown", "closed"}));
}

TEST_F(Screen, TheHouseBannerIsAStripInTheBottom350Pixels) {
  DesktopAds ads(root, &input);
  std::vector<AdEvent> events;
  ads.SetListener([&](const AdEvent& e) { events.push_back(e); });
  ads.ShowBanner(BannerPosition::Bottom);
  auto* strip = root.GetChild<GComponent>("HouseBanner");
  ASSERT_NE(strip, nullptr);
  EXPECT_GE(strip->XY().y, root.Size().y - 350);
  EXPECT_FLOAT_EQ(strip->XY().y + strip->Size().y, root.Size().y);
  Shot("house_banner.png");
  Tap(strip->XY() + strip->Size() * 0.5f);
  Tap({20, 20});  // above the strip: the game
  ads.Poll(0);
  EXPECT_EQ(Names(events), (std::vector<std::string>{"shown", "clicked"}));
  EXPECT_EQ(game, std::vector<std::string>{"board"});
  ads.HideBanner();
  EXPECT_EQ(root.GetChild("HouseBanner"), nullptr);
}

TEST_F(Screen, TheStoreAsksForConfirmationAndChargesNothing) {
  DesktopStore store(root);
  store.AddProduct("coins_1", "$0.99");
  EXPECT_EQ(store.Price("coins_1"), "$0.99");
  EXPECT_EQ(store.Currency("coins_1"), "USD");
  std::vector<std::string> results;
  store.SetListener([&](const PurchaseResult& r) {
    results.push_back(r.productId + (r.outcome == PurchaseOutcome::Bought ? ":bought" : ":cancelled"));
  });

  store.Purchase("coins_1");
  ASSERT_TRUE(store.CardOpen());
  Shot("store_card.png");
  Tap({20, 20});  // the backdrop answers nothing and keeps the tap from the game
  EXPECT_TRUE(game.empty());
  Tap(CentreOf("StoreConfirm", "Cancel"));
  store.Poll(0);
  EXPECT_EQ(results, std::vector<std::string>{"coins_1:cancelled"});

  store.Purchase("coins_1");
  Tap(CentreOf("StoreConfirm", "Buy"));
  Tap(CentreOf("StoreConfirm", "Buy"));  // gone: one result only
  store.Poll(0);
  store.Poll(0);
  EXPECT_EQ(results, (std::vector<std::string>{"coins_1:cancelled", "coins_1:bought"}));
}

}  // namespace
}  // namespace engine
