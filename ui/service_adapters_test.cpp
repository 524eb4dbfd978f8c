#include "ui/service_adapters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/limit_gift_entity.h"
#include "data/shop_config.h"
#include "engine/core/frame_clock.h"
#include "engine/di/container.h"
#include "engine/routine/routine_scheduler.h"
#include "services/dictionary_controller.h"
#include "ui/ui_test_scene.h"

namespace tessary {
namespace {

using ui_test::UITestScene;

// The UI installer binds the board's screen port over the router: HasUI follows each screen
// state, and the top bar's touch switch is safe before the bar exists.
TEST(ServiceAdapters, TheScreenPortAnswersTheRoutersStateAndTheTopBarPortWaitsForTheBar) {
  struct Case {
    const char* name;
    EState state;
    bool open;
  };
  const Case cases[] = {
      {"Game", EState::EShow, true},
      {"Game", EState::EHide, true},
      {"Game", EState::EClose, false},
      {"Shop", EState::EShow, true},
  };
  UITestScene s;
  IScreenState* screens = s.scene->TryResolve<IScreenState>();
  ITopBarTouch* topBar = s.scene->TryResolve<ITopBarTouch>();
  ASSERT_TRUE(screens);
  ASSERT_TRUE(topBar);
  for (const Case& c : cases) {
    s.Fire(c.name, c.state);
    EXPECT_EQ(screens->HasUI(c.name), c.open) << c.name << " " << static_cast<int>(c.state);
    EXPECT_EQ(screens->HasUI(c.name), s.Router().HasUI(c.name)) << c.name;
  }
  topBar->SetTouch(false);  // no top bar made in this scene: nothing to switch, no fault
  topBar->SetTouch(true);
}

// Without the service behind it, each adapter gives its port's safe answer.
TEST(ServiceAdapters, WithoutTheirServicesTheAdaptersGiveTheSafeAnswers) {
  engine::Container c;
  BindServiceAdapters(c);
  c.Start();
  ShopConfigData row;
  row.defaultprice = "$0.99";
  EXPECT_EQ(c.Resolve<IShopStore>()->GetPriceString(row), "$0.99");
  c.Resolve<IShopStore>()->Purchase(row);
  EXPECT_EQ(c.Resolve<ILimitOfferSource>()->GetShopConfigData("pack"), nullptr);
  EXPECT_EQ(c.Resolve<ILimitOfferSource>()->LastGift(), nullptr);
  EXPECT_FALSE(c.Resolve<ICashBridge>()->HasQo());
  EXPECT_EQ(c.Resolve<ICashBridge>()->CashStr(true), "");
  c.Resolve<ICashBridge>()->ShowTixian();
  c.Resolve<IStoreRating>()->OpenAppStoreForRate();
  c.Resolve<IBottomStrip>()->HideBottom(true);
  EXPECT_FALSE(c.Resolve<IScreenState>()->HasUI("Game"));
  c.Resolve<ITopBarTouch>()->SetTouch(false);
  c.Dispose();
}

// Overlapping lookups: each answers once, later, with the word it was asked for; without the
// dictionary the answer is NetworkError at once.
TEST(ServiceAdapters, EachWordLookupAnswersOnceWithItsOwnWord) {
  engine::Routines().Clear();
  engine::Time().Reset();
  struct Reply {
    std::string word;
    bool success;
    std::string content;
  };
  std::vector<Reply> replies;
  auto keep = [&](const std::string& w, bool ok, const std::string& text) { replies.push_back({w, ok, text}); };
  {
    engine::Container c;
    c.Bind<DictionaryController>().AsSingle();  // offline, no word table
    BindServiceAdapters(c);
    c.Start();
    auto* lookup = static_cast<WordLookupAdapter*>(c.Resolve<IWordLookup>());
    ASSERT_TRUE(lookup);
    lookup->Translate("apple", keep);
    lookup->Translate("pear", keep);
    EXPECT_TRUE(replies.empty()) << "answered inside Translate";
    for (int frame = 0; frame < 20 && lookup->Pending() > 0; ++frame) {
      engine::Time().Advance(engine::FrameClock::kFixedStep);
      engine::Routines().StepFrame();
      engine::Routines().StepEndOfFrame();
    }
    EXPECT_EQ(lookup->Pending(), 0u);
    for (int frame = 0; frame < 5; ++frame) engine::Routines().StepFrame();  // nothing answers twice
    ASSERT_EQ(replies.size(), 2u);
    std::vector<std::string> words = {replies[0].word, replies[1].word};
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"apple", "pear"}));
    for (const Reply& r : replies) EXPECT_FALSE(r.success) << r.word;
    c.Dispose();
  }
  replies.clear();
  engine::Container bare;
  BindServiceAdapters(bare);
  bare.Start();
  bare.Resolve<IWordLookup>()->Translate("apple", keep);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].word, "apple");
  EXPECT_EQ(replies[0].content, DictionaryController::kNetworkError);
  bare.Dispose();
  engine::Routines().Clear();
}

}  // namespace
}  // namespace tessary
