/*
 * Checks the signal records first as plain values and then as they travel over the bus. The value
 * tests build records and compare their fields in tables, with numbers, flags and enumerators all
 * widened to one integer type. The installer tests walk SignalCatalogue by index at compile time,
 * compare its type names with a written list, and then install the signals into a container to see
 * that each type is declared and that a fired record reaches its subscribers by address. A signal
 * added to the catalogue therefore needs its name at the same position in the list here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/signal_installer.h"
#include "data/signals.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/signal_bus.h"

using namespace tessary;

namespace {

// One row of a comparison table. Both values are int64_t so that flags, enumerators and integers
// share one type; a bool becomes 0 or 1. A float has to be cast before it goes in, because brace
// initialisation rejects the narrowing.
struct FieldCase {
  const char* what;
  int64_t actual;
  int64_t expected;
};

// Uses EXPECT and not ASSERT, so one run reports every wrong row instead of stopping at the first.
// All rows fail on the same source line, so the label is what identifies the row.
void ExpectAll(const std::vector<FieldCase>& cases) {
  for (const FieldCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// A scoped enum such as SignalType has no implicit conversion to an integer, so enum fields pass
// through this cast on their way into a FieldCase.
template <class E>
int64_t V(E value) {
  return static_cast<int64_t>(value);
}

// Fields that a constructor is not given must keep the defaults from the header. The expected
// numbers are written out here, so a changed default has to be changed in both places.
TEST(Signals, ConstructorDefaults) {
  const GameStartSignal start;
  // The constructor takes level, type, force, while the fields are declared Level, Force, Type.
  // Three values away from the defaults show that each argument lands in its own field.
  const GameStartSignal chosen(7, GameType::Photo, true);
  const UISignal ui;
  const UICoinSignal coin;
  const UIPanelSwitchWindowSignal toWindow(true);
  const UIPanelSwitchWindowSignal backNow(false, true);
  const UILimitedPerMinSignal tick(true);
  const UIInduceAdPanelSignal induce(std::make_shared<CloudData>(), "game_coin");
  const TutorialSignal tutorial;
  const UIDailyItemSignal day;
  const UITargetSignal target;
  // The first expected value is the int32_t minimum, -2^31, which survives the widening to 64 bits
  // unchanged.
  ExpectAll({
      {"GameStartSignal() Level is the current-level marker", start.Level, -2147483648LL},
      {"GameStartSignal() Type", V(start.Type), V(GameType::Common)},
      {"GameStartSignal() Force", start.Force, false},
      {"GameStartSignal() StartDate empty", start.StartDate.empty(), true},
      {"GameStartSignal(l,t,f) Level", chosen.Level, 7},
      {"GameStartSignal(l,t,f) Type", V(chosen.Type), V(GameType::Photo)},
      {"GameStartSignal(l,t,f) Force", chosen.Force, true},
      {"GameStartSignal(l,t,f) StartDate empty", chosen.StartDate.empty(), true},
      {"GameEndSignal() Success", GameEndSignal().Success, false},
      {"GamePropSignal(t) UseCoin", GamePropSignal(GamePropSignal::kShuffle).UseCoin, 0},
      {"UIStartSignal() IsNeedReAnim", UIStartSignal().IsNeedReAnim, true},
      {"UISignal() eState", V(ui.eState), V(EState::EShow)},
      {"UISignal() Name empty", ui.Name.empty(), true},
      {"UISignal() data null", ui.data == nullptr, true},
      {"UICoinSignal() AddNum", coin.AddNum, 0},
      {"UICoinSignal() IsTweenValue", coin.IsTweenValue, false},
      {"UITargetSignal() Scale", static_cast<int64_t>(target.Scale), 0},
      {"UICorrectWordMoveEndSignal(w) IsLast", UICorrectWordMoveEndSignal("CAT").IsLast, false},
      {"UIPanelSwitchWindowSignal(m) IsMainToWindow", toWindow.IsMainToWindow, true},
      {"UIPanelSwitchWindowSignal(m) IsForceWindow", toWindow.IsForceWindow, false},
      {"UIPanelSwitchWindowSignal(m) IsImmediately", toWindow.IsImmediately, false},
      {"UIPanelSwitchWindowSignal(m,i) IsImmediately", backNow.IsImmediately, true},
      {"UIPanelSwitchWindowSignal(m,i) IsClear", backNow.IsClear, false},
      {"UIDailyItemSignal() DayNo", day.DayNo, 0},
      {"UIDailyItemSignal() Entity null", day.Entity == nullptr, true},
      {"UILimitedPerMinSignal(b) IsDisappearView", tick.IsDisappearView, true},
      {"UILimitedPerMinSignal(b) RemainFormat empty", tick.RemainFormat.empty(), true},
      {"UIInduceAdPanelSignal(d,n) IsShowBox", induce.IsShowBox, false},
      {"PurchaseSignal() ShopConfigData null", PurchaseSignal().ShopConfigData == nullptr, true},
      {"PurchaseSignal() GiftInfo null", PurchaseSignal().GiftInfo == nullptr, true},
      {"RewardADSignal() ADStatus", V(RewardADSignal().ADStatus), V(ADStatus::OPEN)},
      {"ParrotSignal() ShowStatus", ParrotSignal().ShowStatus, 0},
      {"TipSignal() TipType", TipSignal().TipType, 1},
      {"RewardTipSignal(t,n) RewardTipInfo empty", RewardTipSignal(1, 5).RewardTipInfo.empty(), true},
      {"TutorialSignal() TutorialType", V(tutorial.TutorialType), V(TutorialType::Game)},
      {"TutorialSignal() TutorialNo", tutorial.TutorialNo, 0},
      {"TutorialSignal() IsGotIt", tutorial.IsGotIt, false},
      {"ADInstSignal() Show", ADInstSignal().Show, false},
      {"QoCollectSignal() Success", QoCollectSignal().Success, false},
      {"HPSignal() Type", V(HPSignal().Type), V(SignalType::Refresh)},
      {"HPSignal() num", HPSignal().num, 0},
  });
}

// Pins the numbers themselves, because an inserted or reordered enumerator would still compile. A
// new entry before ADStatus::REWARD, for example, would move REWARD from 3 to 4 and fail here.
TEST(Signals, EnumerationValues) {
  ExpectAll({
      {"SignalType::Refresh", V(SignalType::Refresh), 0},
      {"SignalType::Use", V(SignalType::Use), 1},
      {"TutorialType::Game", V(TutorialType::Game), 0},
      {"TutorialType::Prop", V(TutorialType::Prop), 1},
      {"TutorialType::Daily", V(TutorialType::Daily), 2},
      {"TutorialType::GainBounds", V(TutorialType::GainBounds), 3},
      {"TutorialType::InstAD", V(TutorialType::InstAD), 4},
      {"ADStatus::OPEN", V(ADStatus::OPEN), 0},
      {"ADStatus::SHOW", V(ADStatus::SHOW), 1},
      {"ADStatus::CLICK", V(ADStatus::CLICK), 2},
      {"ADStatus::REWARD", V(ADStatus::REWARD), 3},
      {"ADStatus::CLOSE", V(ADStatus::CLOSE), 4},
      {"GameType::Common", V(GameType::Common), 1},
      {"GameType::Photo", V(GameType::Photo), 2},
      {"GameType::Clues", V(GameType::Clues), 3},
      {"GameType::Daily", V(GameType::Daily), 4},
      {"EState::EShow", V(EState::EShow), 0},
      {"EState::EHide", V(EState::EHide), 1},
      {"EState::EClose", V(EState::EClose), 2},
      // The prop signal numbers its props its own way: the reverse of the profile's 1 shuffle, 3 spyglass.
      {"GamePropSignal::kSpyglass", GamePropSignal::kSpyglass, 1},
      {"GamePropSignal::kHint", GamePropSignal::kHint, 2},
      {"GamePropSignal::kShuffle", GamePropSignal::kShuffle, 3},
      {"GamePropSignal::kParrot", GamePropSignal::kParrot, 4},
  });
  // The sizes stand for the underlying types: 8 bytes for GameType, 4 for the others. A change of
  // width stops the build instead of failing at run time.
  static_assert(sizeof(GameType) == 8 && sizeof(SignalType) == 4 && sizeof(TutorialType) == 4);
  static_assert(sizeof(ADStatus) == 4 && sizeof(EState) == 4);
}

// The match is exact and case-sensitive, so "coins" and "CoinsFree" fall back to 0 just as the
// empty text does. A result of 0 thus means either "coinsReward" or an unknown kind.
TEST(Signals, PopBoxTypeFollowsTheRewardKind) {
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"coinsFree", -1}, {"coinsReward", 0}, {"shuffle", 1}, {"get_start", 2},
      {"lightning", 3},  {"", 0},            {"coins", 0},   {"CoinsFree", 0},
  };
  for (const auto& [current, expected] : cases) {
    auto data = std::make_shared<CloudData>();
    data->current = current;
    // The quotes around the text keep the empty case visible in a failure message.
    EXPECT_EQ(UIInduceAdPanelSignal(data, "game_gift_box").GetPopBoxType(), expected) << '"' << current << '"';
  }
  // With null settings there is no text to compare, so GetPopBoxType must test the pointer before
  // it reads current.
  EXPECT_EQ(UIInduceAdPanelSignal(nullptr, "game_gift_box").GetPopBoxType(), 0);
}

// Both conditions count: (true, 0) and (true, -3) fail on the amount, (false, 5) fails on the
// flag, and (true, 5) alone passes.
TEST(Signals, CoinCounterCountsUpOnlyForAPositiveTweenStep) {
  const std::vector<std::pair<UICoinSignal, bool>> cases = {
      {UICoinSignal(), false},
      {UICoinSignal(true, 0), false},  // shows the stored balance
      {UICoinSignal(true, 5), true},
      {UICoinSignal(false, 5), false},
      {UICoinSignal(true, -3), false},
  };
  for (const auto& [signal, countsUp] : cases) {
    EXPECT_EQ(signal.IsCountUp(), countsUp) << signal.IsTweenValue << " " << signal.AddNum;
  }
}

// A literal turns into a bool by a standard conversion, which overload resolution ranks above the
// user-defined conversion to std::string. The const char* overload beats both. If it were removed,
// "23:59:59" would set IsDisappearView and leave RemainFormat empty, which is why both fields are
// checked.
TEST(Signals, TextCountdownPicksTheTextConstructor) {
  const UILimitedPerMinSignal fromLiteral("23:59:59");
  EXPECT_EQ(fromLiteral.RemainFormat, "23:59:59");
  EXPECT_FALSE(fromLiteral.IsDisappearView);
  EXPECT_EQ(UILimitedPerMinSignal(std::string("00:10")).RemainFormat, "00:10");
  // Building a std::string from a null pointer is undefined, so the constructor replaces null with
  // an empty text.
  EXPECT_EQ(UILimitedPerMinSignal(static_cast<const char*>(nullptr)).RemainFormat, "");
}

TEST(Signals, OfferRecordsReadTheirJson) {
  const auto gift = nlohmann::json::parse(R"({"badge":"HOT","badge2":"-50%","coins":1200,"shuffle":2,
      "get_start":3,"lightning":4,"cost":499,"description":"Mega pack","duration":3600,"sku":"word_mega",
      "cd_seconds":21600,"min_level":11})")
                        .get<GiftInfo>();
  EXPECT_EQ(gift.badge2, "-50%");
  EXPECT_EQ(gift.coins, 1200);
  EXPECT_EQ(gift.get_start, 3);
  EXPECT_EQ(gift.lightning, 4);
  EXPECT_EQ(gift.sku, "word_mega");
  EXPECT_EQ(gift.cd_seconds, 21600);
  EXPECT_EQ(gift.min_level, 11);

  // A missing key is no error: the member keeps its default, here 0 coins.
  const auto partial = nlohmann::json::parse(R"({"sku":"word_cute"})").get<GiftInfo>();
  EXPECT_EQ(partial.sku, "word_cute");
  EXPECT_EQ(partial.coins, 0);
  // A key of the wrong type does throw, unlike a missing one. The expected type is the library's
  // base exception, so its derived errors pass too.
  EXPECT_THROW(nlohmann::json::parse(R"({"coins":"many"})").get<GiftInfo>(), nlohmann::json::exception);

  const auto cloud = nlohmann::json::parse(R"({"open":1,"current":"lightning","amount":2,"cdSeconds":180})")
                         .get<CloudData>();
  // Starts from the defaults and sets just the four members named in the text, so the comparison
  // also catches a member changed without being in the JSON.
  CloudData expected;
  expected.open = 1;
  expected.current = "lightning";
  expected.amount = 2;
  expected.cdSeconds = 180;
  EXPECT_EQ(cloud, expected);
}

// [SECTION] The installed catalogue

template <std::size_t... I>
std::vector<std::string> CatalogueNames(std::index_sequence<I...>) {
  // The pack expands in index order, so entry i names catalogue element i. Each name becomes a
  // std::string, which lets the caller cut off its prefix in place.
  return {std::string(engine::TypeName<std::tuple_element_t<I, SignalCatalogue>>())...};
}

template <std::size_t... I>
bool AllDeclared(const engine::SignalBus& bus, std::index_sequence<I...>) {
  // The fold stops at the first undeclared type; the result does not tell which one it was.
  return (bus.IsDeclared<std::tuple_element_t<I, SignalCatalogue>>() && ...);
}

TEST(SignalInstaller, DeclaresTheCatalogueInOrder) {
  const std::vector<std::string> expected = {
      "GameStartSignal",        "GameEndSignal",
      "GameQuitSignal",         "GameLockSignal",
      "GameReturnMainSignal",   "GamePropSignal",
      "UIStartSignal",          "UISignal",
      "UILockSignal",           "UICoinSignal",
      "UIThemeSignal",          "UITargetSignal",
      "UICorrectWordMoveEndSignal", "UILetterChooseSignal",
      "UICollectBonusSignal",   "UICorrectWordMoveStartSignal",
      "UIPanelSwitchWindowSignal", "UICluesSignal",
      "UIDailyItemSignal",      "UIMainFadeSignal",
      "UIDailyResultStarFly",   "UILimitedPerMinSignal",
      "UILimitedTipSignal",     "UIInduceAdPanelSignal",
      "PurchaseSignal",         "FBLoginSignal",
      "RewardADSignal",         "RewardLoadSignal",
      "ParrotSignal",           "TipSignal",
      "RewardTipSignal",        "TutorialSignal",
      "ADInstSignal",           "QoCollectSignal",
      "UIQoEventCloseSignal",   "QoCashRefreshSignal",
      "HPSignal",
  };
  // Holds the indices 0 to 36, one for each of the 37 names above. The sequence is carried by its
  // type, so passing kAll is enough to deduce I.
  constexpr auto kAll = std::make_index_sequence<std::tuple_size_v<SignalCatalogue>>();
  std::vector<std::string> names = CatalogueNames(kAll);
  for (std::string& name : names) {
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the name begins with the namespace.
    EXPECT_EQ(name.rfind("tessary::", 0), 0u) << name;
    name.erase(0, std::string("tessary::").size());
  }
  EXPECT_EQ(names, expected);

  engine::Container container;
  // Created before Install, so the empty-log check at the end covers installing, starting and
  // firing alike.
  engine::LogCapture capture;
  container.Install<SignalInstaller>();
  engine::SignalBus* bus = container.Resolve<engine::SignalBus>();
  // Stops the test on a null bus, because the lines below dereference it.
  ASSERT_NE(bus, nullptr);
  EXPECT_TRUE(AllDeclared(*bus, kAll));
  container.Start();
  // Signals nobody handles: firing them changes nothing and is no error.
  bus->Fire(GameQuitSignal{});
  bus->Fire(FBLoginSignal{});
  bus->Fire(UIQoEventCloseSignal{});
  EXPECT_TRUE(capture.Records().empty());
}

// Derives from IUIData so that a shared pointer to it converts to the type UISignal holds.
struct DemoData : IUIData {
  int value = 3;
};

TEST(SignalInstaller, EverySubscriberGetsTheFirersRecordAndReferences) {
  engine::Container container;
  container.Install<SignalInstaller>();
  engine::SignalBus& bus = *container.Resolve<engine::SignalBus>();
  // Keeps addresses and not copies, since identity is what this test is about. They are compared
  // while signal and record are still alive.
  std::vector<const UISignal*> seen;
  std::vector<IUIData*> data;
  for (int i = 0; i < 2; ++i) {
    // The handlers capture the two vectors by reference, which holds because the only Fire happens
    // while both are in scope.
    bus.Subscribe<UISignal>([&](UISignal& s) {
      seen.push_back(&s);
      data.push_back(s.data.get());
    });
  }
  auto record = std::make_shared<DemoData>();
  UISignal signal("Revive", EState::EShow, record);
  // Two handlers and one firing must give the same address twice: each handler runs once and
  // receives this very object, with its data pointer still leading to record.
  bus.Fire(signal);
  EXPECT_THAT(seen, ::testing::ElementsAre(&signal, &signal));
  EXPECT_THAT(data, ::testing::ElementsAre(record.get(), record.get()));
}

}  // namespace
