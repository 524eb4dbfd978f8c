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

// The flight's step callback: every share reaches the widget, the finish runs once, after
// the last landing, and a stray extra step changes nothing.
TEST(ServiceAdapters, CoinLandingsAddUpAndFinishAfterTheLast) {
  struct Case {
    int32_t count;
    std::vector<int32_t> steps;
    int64_t landed;
    int finishedAfterLast;  // finishes seen after all steps
    int finishedBeforeLast;
  };
  const Case cases[] = {
      {1, {7}, 7, 1, 0},
      {3, {5, 5, 6}, 16, 1, 0},
      {2, {5, 5, 5}, 10, 1, 0},
  };
  for (const Case& c : cases) {
    int64_t landed = 0;
    int finished = 0;
    auto step = CoinFlightAdapter::CountLandings(c.count, [&](int64_t share) { landed += share; }, [&] { ++finished; });
    int early = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      if (int32_t(i) + 1 < c.count) early += finished;
      step(c.steps[i]);
    }
    EXPECT_EQ(landed, c.landed) << c.count;
    EXPECT_EQ(finished, c.finishedAfterLast) << c.count;
    EXPECT_EQ(early, c.finishedBeforeLast) << c.count;
  }
  // No flight service: one landing with the whole amount, then the finish; nothing to land:
  // only the finish.
  engine::Container c;
  BindServiceAdapters(c);
  c.Start();
  std::vector<int64_t> landings;
  int finished = 0;
  ICoinFlight* flight = c.Resolve<ICoinFlight>();
  flight->PlayCoinAnim({}, {}, 120, 0.8f, 0, [&](int64_t share) { landings.push_back(share); }, [&] { ++finished; });
  flight->PlayCoinAnim({}, {}, 0, 0.8f, 0, [&](int64_t share) { landings.push_back(share); }, [&] { ++finished; });
  EXPECT_EQ(landings, std::vector<int64_t>{120});
  EXPECT_EQ(finished, 2);
  int cash = 0;
  flight->PlayPaypalAnim({}, {}, 20, 0.8f, 0, [&] { ++cash; });
  EXPECT_EQ(cash, 1);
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
