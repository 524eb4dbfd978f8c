// The way home from a level: the in-level screen's return hands home the record that makes it
// play its back-to-home transition.
#include <gtest/gtest.h>

#include "data/signals.h"
#include "data/ui_game_data.h"
#include "data/ui_main_data.h"
#include "engine/gui/transition.h"
#include "screens/game/ui_game.h"
#include "screens/main/ui_main_screen.h"
#include "screens/run_screen_scene.h"
#include "ui/ingame/ingame_widgets.h"

namespace tessary {
namespace {

// Checks both halves of the handover: the level's return publishes a UIMainData with
// IsBackMainAnim set, and a home opened with that same record plays the transition.
TEST(GameReturn, ACommonLevelsReturnOpensHomeWithItsBackToHomeTransition) {
  RegisterInGameWidgets();
  run_test::RunScreenScene s;
  // Holds shared pointers, so the record outlives the signal that carried it and can be given to
  // the home screen below.
  std::vector<std::shared_ptr<IUIData>> homeData;
  auto token = s.bus->SubscribeScoped<UISignal>([&](UISignal& u) {
    if (u.Name == "Main" && u.eState == EState::EShow) homeData.push_back(u.data);
  });
  auto data = std::make_shared<UIGameData>();
  data->Words = {"sun", "moon"};
  data->GainWords.resize(2);
  data->EGameMode = GameType::Common;
  auto game = s.Open<UIGame>("PkgGame", "Game", data);
  ASSERT_TRUE(game);
  game->onBtnReturn();
  // Exactly one home opening is expected; the assertion also guards the homeData[0] accesses that
  // follow.
  ASSERT_EQ(homeData.size(), 1u);
  auto* back = dynamic_cast<UIMainData*>(homeData[0].get());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->IsBackMainAnim);
  auto home = s.Open<UIMain>("PkgMain", "Main", homeData[0]);
  ASSERT_TRUE(home && home->m_EffBackMain);
  EXPECT_TRUE(home->m_EffBackMain->Playing());
  s.Close(home);
  s.Close(game);
}

}  // namespace
}  // namespace tessary
