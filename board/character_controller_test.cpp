// The tiles and shadows of the board over the shipped templates: pools, the tile table, the
// shuffle matching, the shadows per column, the cash card and the tile flags.
#include "board/character_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board_scene_test_support.h"
#include "board/board_services.h"
#include "board/character_installer.h"
#include "board/character_pools.h"
#include "board/effect_components.h"
#include "board/game_manager.h"
#include "board/scene_assets.h"
#include "data/signal_installer.h"
#include "data/signals.h"
#include "engine/core/frame_clock.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/template_registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/asset_bundle_system.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

// Scripted cash-card port: "open" answers HasQo, "opens" answers whether an offer screen opened,
// and "asked" counts the offers. By default the feature is open but no offer opens.
class FakeCashCard : public ICashCard {
 public:
  bool HasQo() const override { return open; }
  bool PPLevelCard(bool) override {
    ++asked;
    return opens;
  }
  bool PPLevelSuccess() const override { return false; }
  void SetPPLevelSuccess(bool) override {}
  bool open = true;
  bool opens = false;
  int asked = 0;
};

// Runs the controller in the opened scenes with real bindings; only the cash card is faked. The
// clock and the routine scheduler are shared, so SetUp resets them first, or an earlier test would
// leak in.
class CharacterControllerTest : public BoardSceneTest {
 protected:
  void SetUp() override {
    engine::Time().Reset();
    engine::Routines().Clear();
    ASSERT_NO_FATAL_FAILURE(OpenScenes(RegisterEffectComponents));
    SignalInstaller signals;
    container.Install(signals);
    // Bound before the installer and Start, so the controller finds the fake port when it is
    // injected.
    container.BindInstance<ICashCard>(cash);
    CharacterInstaller installer;
    container.Install(installer);
    container.Start();
    controller = container.Resolve<CharacterController>();
    // Records the Touchable value of each lock signal in order, so a test can check both that a
    // signal fired and what it said.
    container.Resolve<engine::SignalBus>()->Subscribe<GameLockSignal>(
        [this](GameLockSignal& s) { locks.push_back(s.Touchable); });
  }
  void TearDown() override {
    // Routines go first, while the controller they may be working on still exists.
    engine::Routines().Clear();
    container.Dispose();
  }
  void Seconds(float seconds) {
    // Whole frames only, so the run may pass the asked time by part of a step; the tests wait a
    // little longer than the tween they watch.
    for (float t = 0; t < seconds; t += kStep) Step();
  }
  // Tiles of a layout "ids:letters" laid out along row 0.
  void Board(const std::string& letters) {
    // The index serves as both id and column: in "CAT", C is id 0 in column 0 and T is id 2 in
    // column 2.
    for (size_t i = 0; i < letters.size(); ++i)
      controller->CreateCharacterNode(int32_t(i), int32_t(i), 0, letters[i], {0, 9, 0});
  }

  FakeCashCard cash;
  CharacterController* controller = nullptr;
  engine::RoutineHost host;
  std::vector<bool> locks;
};

TEST_F(CharacterControllerTest, PoolsLendTilesAtTheirColumnAndTakeThemBack) {
  CharacterNode* a = controller->CreateCharacterNode(7, 2, 3, 'Q', {5, 9, 5});
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Id, 7);
  EXPECT_EQ(a->Pos, (engine::Vec2Int{2, 3}));
  // The offset was {5, 9, 5}, yet only its y survives: x comes from the column (2 * 1.27 = 2.54)
  // and z is 0.
  EXPECT_FLOAT_EQ(a->GetNode().Position().x, 2 * 1.27f);
  EXPECT_FLOAT_EQ(a->GetNode().Position().y, 9);
  EXPECT_FLOAT_EQ(a->GetNode().Position().z, 0);
  ASSERT_TRUE(a->Text());
  EXPECT_EQ(a->Text()->text, "Q");
  // Cell (2, 3) gives 3 * 100 + 2 * 10 = 320 for the block, and the letter sits three layers above
  // it.
  EXPECT_EQ(a->Normal()->sortingOrder, 320);
  EXPECT_EQ(a->Text()->sortingOrder, 323);

  // The same id again: the old tile goes back first.
  CharacterNode* b = controller->CreateCharacterNode(7, 0, 0, 'R', {});
  ASSERT_TRUE(b);
  EXPECT_EQ(controller->CharacterNodes().size(), 1u);
  EXPECT_EQ(controller->Find(7), b);
  EXPECT_TRUE(controller->NeedClear());
  controller->ClearNode();
  EXPECT_FALSE(controller->NeedClear());
  EXPECT_FALSE(b->GetNode().ActiveSelf());
  EXPECT_EQ(b->GetNode().Position(), CharacterNode::kParked);

  // Past the initial 26 the pool grows.
  Board("ABCDEFGHIJKLMNOPQRSTUVWXYZAB");
  // Ids 0 to 27 are distinct, so the repeated letters A and B replace no tile.
  EXPECT_EQ(controller->CharacterNodes().size(), 28u);
}

TEST_F(CharacterControllerTest, TileFlagsGateMarksReleasesAndShakes) {
  Board("AB");
  CharacterNode* a = controller->Find(0);
  controller->MarkNode(0);
  EXPECT_TRUE(a->EqualState(CharacterState::Mark));
  // A push release completes the mark at once.
  controller->ResetSelect({0}, {1, 0, 0});
  // No frame has run since the release, so these two checks show that the flags change within the
  // call itself.
  EXPECT_FALSE(a->EqualState(CharacterState::Mark));
  EXPECT_TRUE(a->EqualState(CharacterState::Unmark));
  // A greyed tile refuses presses and marks until lit again.
  controller->HighLightNodes({1});
  EXPECT_TRUE(controller->IsLock(0));
  EXPECT_FALSE(controller->IsLock(1));
  // An id with no tile counts as unlocked.
  EXPECT_FALSE(controller->IsLock(99));
  controller->MarkNode(0);
  EXPECT_FALSE(a->EqualState(CharacterState::Mark));
  controller->HighLightAllNodes();
  controller->MarkNode(0);
  EXPECT_TRUE(a->EqualState(CharacterState::Mark));
  // A new mark ended the push release; a zero direction releases without a push.
  EXPECT_EQ(a->State(), CharacterState::Mark);
  controller->ResetSelect({0}, {0, 0, 0});
  // The zero direction takes the plain release, which drops Mark and sets no Unmark, so no flag is
  // left.
  EXPECT_EQ(a->State(), CharacterState::Idle);
  // Unknown ids are ignored.
  controller->MarkNode(42);
  controller->ShakeNode(42);
  controller->UnShowTipNode(42);
}

TEST_F(CharacterControllerTest, FoundTilesVanishThenLeaveTheTable) {
  Board("CAT");
  // Id 77 has no tile and must be skipped without holding up the other two.
  host.StartRoutine(controller->ClearSelect({0, 2, 77}));
  // The routine has run to its first wait: the tiles are flagged Exchange but stay in the table
  // until the 0.2 s shrink is over.
  EXPECT_EQ(controller->CharacterNodes().size(), 3u);
  EXPECT_TRUE(controller->Find(0)->EqualState(CharacterState::Exchange));
  Seconds(0.3f);
  ASSERT_EQ(controller->CharacterNodes().size(), 1u);
  EXPECT_EQ(controller->CharacterNodes()[0].first, 1);
}

// Both A tiles fit both A cells, so table order decides: tile 0 becomes 10, tile 2 becomes 12, and
// B becomes 11. The nodes are the same ones under new ids.
TEST_F(CharacterControllerTest, ShuffleMatchesEqualLettersInTableOrder) {
  Board("ABA");
  CharacterNode* first = controller->Find(0);
  CharacterNode* b = controller->Find(1);
  CharacterNode* last = controller->Find(2);
  controller->ClearCharacterData();
  controller->CreateCharacterData(10, 0, 1, 'A');
  controller->CreateCharacterData(11, 1, 1, 'B');
  controller->CreateCharacterData(12, 2, 1, 'A');
  host.StartRoutine(controller->ExchangeNode(0.4f));
  Seconds(0.5f);
  EXPECT_EQ(controller->Find(10), first);
  EXPECT_EQ(controller->Find(11), b);
  EXPECT_EQ(controller->Find(12), last);
  EXPECT_EQ(first->Pos, (engine::Vec2Int{0, 1}));
  EXPECT_FALSE(first->EqualState(CharacterState::Exchange));
  // Row 1 is centred at 1.5 cells, so y is 1.5 * 1.27 = 1.905.
  EXPECT_NEAR(last->GetNode().Position().y, 1.5f * 1.27f, 1e-3);
}

// However the letters fail to match, the outcome must be the same: exactly the layout's ids,
// letters and cells. "AB" against "AC" leaves both a tile and a cell over, "ABC" against "AB" only
// a tile, "AB" against "ABB" only a cell.
TEST_F(CharacterControllerTest, AShuffleLayoutTheTilesCannotFillIsRebuiltFromTheLayout) {
  struct Case {
    const char* name;
    std::string tiles;
    std::string layout;
  } cases[] = {
      {"a letter no tile carries", "AB", "AC"},
      {"a tile left unclaimed", "ABC", "AB"},
      {"more cells than tiles", "AB", "ABB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller->ClearNode();
    Board(c.tiles);
    // CreateCharacterData adds to the layout, so the cells of the previous case must be dropped
    // first.
    controller->ClearCharacterData();
    for (size_t i = 0; i < c.layout.size(); ++i)
      controller->CreateCharacterData(int32_t(20 + i), int32_t(i), 2, c.layout[i]);
    host.StartRoutine(controller->ExchangeNode(0.4f));
    Seconds(0.5f);
    // The size check catches leftover tiles, which looking up the expected ids alone would miss.
    ASSERT_EQ(controller->CharacterNodes().size(), c.layout.size());
    for (size_t i = 0; i < c.layout.size(); ++i) {
      CharacterNode* n = controller->Find(int32_t(20 + i));
      ASSERT_TRUE(n);
      EXPECT_EQ(n->Character, c.layout[i]);
      EXPECT_EQ(n->Pos, (engine::Vec2Int{int32_t(i), 2}));
      EXPECT_NEAR(n->GetNode().Position().y, 2.5f * 1.27f, 1e-3);
    }
  }
}

TEST_F(CharacterControllerTest, ShadowsFollowTheColumnCounts) {
  controller->CreateShadow({2, 0, 1});
  // Column 1 holds no letters and gets no shadow, so the counts {2, 0, 1} make two.
  ASSERT_EQ(controller->ShadowNodes().size(), 2u);
  ShadowNode* first = controller->FindShadow(0);
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->GetNode().Position().y, 0.1f);
  // Held so the fade-in runs to its end.
  [[maybe_unused]] auto fade = controller->InitShadowNode(0.01f, 1, {2, 0, 1});
  Seconds(1.1f);
  EXPECT_TRUE(first->IsShow());
  // Column 0 empties (faded, then back to the pool), column 1 gains letters (fades in).
  controller->HideShadowNode({0, 3, 1}, 0.2f);
  EXPECT_FALSE(controller->FindShadow(0));
  ShadowNode* gained = controller->FindShadow(1);
  ASSERT_TRUE(gained);
  EXPECT_TRUE(gained->IsShow());
  EXPECT_FALSE(gained->IsInit());
  // The shadow of column 0 has left the table, but its node stays active until the 0.2 s fade
  // ends.
  EXPECT_TRUE(first->GetNode().ActiveSelf());
  Seconds(0.3f);
  EXPECT_FALSE(first->GetNode().ActiveSelf());
  // A window hides them; Show needs the first fade-in, so the gained one stays hidden.
  UIPanelSwitchWindowSignal cover(true);
  controller->OnPanelSwitch(cover);
  UIPanelSwitchWindowSignal back(false);
  controller->OnPanelSwitch(back);
  EXPECT_FALSE(gained->IsShow());
  EXPECT_TRUE(controller->FindShadow(2)->IsShow());
}

// The badge on tile 1 is what triggers the offer: tile 0 vanishes without a question, tile 1 asks
// once. The lock depends on the port's answer, so it is checked with both.
TEST_F(CharacterControllerTest, AVanishedCashCardHoldsTheBoardOnlyWhenAnOfferOpened) {
  for (bool opens : {false, true}) {
    SCOPED_TRACE(opens);
    locks.clear();
    cash.asked = 0;
    cash.opens = opens;
    controller->ClearNode();
    Board("AB");
    controller->ShowPaypal(1, true);
    controller->DespawnNode(0);
    EXPECT_EQ(cash.asked, 0);
    controller->DespawnNode(1);
    EXPECT_EQ(cash.asked, 1);
    // The braces make a list holding one value, false: a single lock signal with Touchable off.
    // With no offer opened, no signal may arrive at all.
    EXPECT_EQ(locks, opens ? std::vector<bool>{false} : std::vector<bool>{});
  }
}

// With the feature closed the request to show the badge is dropped, so the later despawn has
// nothing to offer.
TEST_F(CharacterControllerTest, TheCashBadgeShowsOnlyWhileTheCashFeatureIsOpen) {
  struct Case {
    bool open;
    bool badge;     // the tile shows it
    int asked;      // "LevelCard" offers when the tile vanishes
  };
  for (const Case c : {Case{false, false, 0}, Case{true, true, 1}}) {
    SCOPED_TRACE(c.open);
    cash.open = c.open;
    cash.asked = 0;
    controller->ClearNode();
    Board("AB");
    controller->ShowPaypal(1, true);
    ASSERT_TRUE(controller->Find(1));
    EXPECT_EQ(controller->Find(1)->IsPaypal(), c.badge);
    controller->DespawnNode(1);
    EXPECT_EQ(cash.asked, c.asked);
  }
  // Hiding needs no open feature.
  cash.open = true;
  controller->ClearNode();
  Board("AB");
  controller->ShowPaypal(0, true);
  // The feature closes after the badge was shown, so the hide below must work without asking
  // HasQo.
  cash.open = false;
  controller->ShowPaypal(0, false);
  EXPECT_FALSE(controller->Find(0)->IsPaypal());
}

}  // namespace
}  // namespace tessary
