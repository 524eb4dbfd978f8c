// The answer list: its order, its rows and scale, the slot targets it publishes, words that
// land, the swipe preview and hint letters.
#include <gtest/gtest.h>

#include <set>

#include "data/ui_game_data.h"
#include "engine/core/log.h"
#include "engine/gui/groot.h"
#include "framework/ui_system.h"
#include "ui/ingame/answer_list_layout.h"
#include "ui/ingame/ingame_test_scene.h"
#include "ui/ingame/ui_t_lab_word.h"
#include "ui/ingame/ui_widget_word_point.h"
#include "ui/ingame/ui_widget_world_ver_list.h"
#include "ui/ingame/word_comparison.h"
#include "ui/ingame/word_point_info.h"

namespace tessary {
namespace {

// Length decides before text, so "ox" comes ahead of "bee". Six words go in and five come out,
// because the second "cat" compares equal to the first.
TEST(WordComparison, OrdersByLengthThenTextAndKeepsEveryWord) {
  std::set<std::string, WordComparison> words{"tea", "cat", "apple", "ox", "cat", "bee"};
  std::vector<std::string> got(words.begin(), words.end());
  EXPECT_EQ(got, (std::vector<std::string>{"ox", "bee", "cat", "tea", "apple"}));
  EXPECT_TRUE(words.contains("cat"));
  EXPECT_EQ(WordComparison::Compare("cat", "cat"), 0);
  EXPECT_EQ(WordComparison::Compare("cat", "bee"), 1);
  EXPECT_EQ(WordComparison::Compare("ox", "bee"), -1);
}

TEST(AnswerRows, RowsScaleAndLimitByTotalLetters) {
  struct Row {
    int32_t total, rows;
    float scale;
    int32_t limit;
  };
  // The totals sit on both sides of each band edge: 32 and 33, 66 and 67, 108 and 109. Limits
  // round up, so 109 letters over 5 rows give 22, not 21.
  for (const Row& r : {Row{32, 2, 1.0f, 16}, Row{33, 3, 0.8f, 11}, Row{66, 3, 0.8f, 22}, Row{67, 4, 0.6f, 27},
                       Row{108, 4, 0.6f, 27}, Row{109, 5, 0.5f, 22}, Row{14, 2, 1.0f, 7}}) {
    AnswerRows got = ChooseAnswerRows(r.total);
    EXPECT_EQ(got.rows, r.rows) << r.total;
    EXPECT_FLOAT_EQ(got.maxScale, r.scale) << r.total;
    EXPECT_EQ(got.rowLimit, r.limit) << r.total;
  }
}

TEST(AnswerRows, WordsFillRowsByTheWordJustPlaced) {
  // 3, 3, 8: after the second word T = 6 and 6 + 3 > 7, so the 8-letter word opens row 1.
  EXPECT_EQ(FillAnswerRows({"abc", "def", "ghijklmn"}, ChooseAnswerRows(14)), (std::vector<int32_t>{0, 0, 1}));
  // The last row takes the rest; empty words are not placed.
  AnswerRows two{2, 1.0f, 4};
  // With a limit of 4, "abcd" closes row 0 because 4 + 4 = 8. "efgh" closes row 1 in the same way,
  // but the index is capped at rows - 1, so "ijkl" is placed in row 1 too.
  EXPECT_EQ(FillAnswerRows({"abcd", "", "efgh", "ijkl"}, two), (std::vector<int32_t>{0, -1, 1, 1}));
  EXPECT_FLOAT_EQ(AnswerListScale(1100, 1000, 0.8f), 0.8f);  // 1.1 x the width still gets 0.8
  // Here 1000 / 2000 = 0.5 is below the cap and wins. The next case fits the list, so it gets the
  // cap itself and is not enlarged to fill the width.
  EXPECT_FLOAT_EQ(AnswerListScale(2000, 1000, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(AnswerListScale(900, 1000, 0.6f), 0.6f);
}

// The draw order is random, so the indexes are compared as a set. Three draws must yield three
// different letters; a fourth fails and leaves -1 in the out parameter.
TEST(WordPointInfo, RandomGoldTakesEachLetterOnce) {
  WordPointInfo info("cat");
  std::set<int32_t> got;
  int32_t index = 0;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(info.RandomGold(index));
    got.insert(index);
  }
  EXPECT_EQ(got, (std::set<int32_t>{0, 1, 2}));
  EXPECT_FALSE(info.RandomGold(index));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(info.IsCanRanGold());
}

class AnswerListTest : public ::testing::Test {
 protected:
  // Initialize comes last, after the container has been applied to the list's children and to the
  // list itself.
  void SetUp() override {
    list = UI_WidgetWorldVerList::CreateInstance();
    ASSERT_NE(list, nullptr);
    scene.packages.Gui().Root().AddChild(list);
    UISystem::GetChildsInject(*list, scene.container);
    scene.container.Inject(*list);
    list->Initialize();
  }
  void Show(std::vector<std::string> words, std::vector<std::optional<std::string>> gain = {}) {
    UIGameData data;
    // Pads an omitted gain list with one empty entry per word, meaning that no word is found yet.
    // It has to run before words is moved from, since it reads the size.
    if (gain.empty()) gain.resize(words.size());
    data.Words = std::move(words);
    data.GainWords = std::move(gain);
    list->OnShow("Fruit", data, {}, GameType::Common, true);
  }

  // Declared before list, so it is destroyed after it: the test drops its own reference first, and
  // the scene then takes the widget off the root while the bus is still there.
  ingame_test::InGameScene scene;
  std::shared_ptr<UI_WidgetWorldVerList> list;
};

TEST_F(AnswerListTest, PublishesOneTargetPerSlotInSortedOrder) {
  Show({"pear", "fig", "kiwi"});
  EXPECT_EQ(list->FullWords(), (std::vector<std::string>{"fig", "kiwi", "pear"}));
  // One OnShow publishes a single signal that carries the slots of all the words, keyed by word.
  ASSERT_EQ(scene.targetSignals.size(), 1u);
  const UITargetSignal& t = scene.targetSignals[0];
  ASSERT_EQ(t.FlyTargets.size(), 3u);
  EXPECT_EQ(t.FlyTargets.at("fig").size(), 3u);
  EXPECT_FLOAT_EQ(t.Scale, 1.0f);
  // Slots of one word step by the slot size, left to right on one line.
  const auto& kiwi = t.FlyTargets.at("kiwi");
  // The 11 letters fall in the first band, whose largest scale is 1.0, so the step equals the
  // unscaled slot size.
  EXPECT_NEAR(kiwi[1].x - kiwi[0].x, UI_WidgetWorldVerList::IMGPOINT_WH, 0.01);
  EXPECT_FLOAT_EQ(kiwi[1].y, kiwi[0].y);
  // y counts from the bottom: the slots sit above the list's bottom edge.
  EXPECT_GT(kiwi[0].y, t.AnswerBgBottom.y);
}

TEST_F(AnswerListTest, BadAnswerListsAreLoggedAndSkipped) {
  engine::LogCapture log;
  UIGameData data;
  // Words has four entries and GainWords three, which triggers the length message. The second
  // "fig" is dropped as a duplicate, the third entry gets its word from the gain list, and the
  // fourth has no word in either list.
  data.Words = {"fig", "fig", "", ""};
  data.GainWords = {std::nullopt, std::nullopt, std::string("kiwi")};
  list->OnShow("Fruit", data, {}, GameType::Common, true);
  EXPECT_EQ(list->FullWords(), (std::vector<std::string>{"fig", "kiwi"}));
  EXPECT_TRUE(log.Contains("listed twice"));
  EXPECT_TRUE(log.Contains("differ in length"));
  // A found word shows its label at once; the last unfound word's flight completes the level.
  ASSERT_NE(list->DrawnWord("kiwi"), nullptr);
  EXPECT_TRUE(list->DrawnWord("kiwi")->m_LabWord->Visible());
  EXPECT_FALSE(list->DrawnWord("fig")->m_LabWord->Visible());
  // "kiwi" counts as found from the start, which leaves "fig" as the only open word, so the first
  // call already answers true.
  EXPECT_TRUE(list->IsLastCorrectWord());
}

// The landing signal, not a direct call, moves a word to the found side and reveals its label.
TEST_F(AnswerListTest, LandedWordShowsItsLabelOnce) {
  Show({"fig", "kiwi"});
  scene.bus->Fire(UICorrectWordMoveEndSignal("kiwi"));
  EXPECT_TRUE(list->DrawnWord("kiwi")->m_LabWord->Visible());
  EXPECT_FALSE(list->NonGainWordsContain("kiwi"));
  EXPECT_TRUE(list->GainWords().contains("kiwi"));
  scene.bus->Fire(UICorrectWordMoveEndSignal("plum"));  // not an answer: ignored
  EXPECT_EQ(list->GainWords().size(), 1u);
  // This is not a plain query, since two calls in a row give different answers. Each call uses up
  // one of the two words that were open at OnShow; the landing of "kiwi" above did not count as
  // one.
  EXPECT_FALSE(list->IsLastCorrectWord());
  EXPECT_TRUE(list->IsLastCorrectWord());
}

TEST_F(AnswerListTest, PreviewFollowsTheSwipe) {
  Show({"fig", "kiwi"});
  UI_T_LabWord* preview = list->Preview();
  ASSERT_NE(preview, nullptr);
  scene.bus->Fire(UILetterChooseSignal("KI", true, 1));
  EXPECT_EQ(preview->Title(), "KI");
  EXPECT_FLOAT_EQ(preview->Alpha(), 1.0f);
  for (int32_t keep : {0, 6}) {  // no transition, no fade
    scene.bus->Fire(UILetterChooseSignal("", false, keep));
    // A full second passes so that a fade started by mistake would show up in the alpha.
    scene.Step(1.0f);
    EXPECT_FLOAT_EQ(preview->Alpha(), 1.0f) << keep;
    EXPECT_EQ(preview->Title(), "KI");
  }
  // Only the wrong-word code fades the preview out. The title stays in place, so the text remains
  // readable while it fades.
  scene.bus->Fire(UILetterChooseSignal("", false, UILetterChooseSignal::kWrong));
  scene.Step(3.0f);
  EXPECT_FLOAT_EQ(preview->Alpha(), 0.0f);
  EXPECT_EQ(preview->Title(), "KI");
}

// A hint code is the word's position in the sorted list, counted from 1, times 100, plus the
// letter. So 150 means letter 50 of "fig", and 901 asks for a ninth word when there are two.
TEST_F(AnswerListTest, HintCodesPastTheAnswersAreSkipped) {
  Show({"fig", "kiwi"});
  engine::LogCapture log;
  // 201: kiwi's letter 1; 901 names no word; 150 is past "fig".
  list->ShowRandomTip({201, 901, 150}, {0, 0});
  EXPECT_TRUE(log.Contains("names no answer"));
  EXPECT_TRUE(log.Contains(" wordPoint :  50, fig"));
}

}  // namespace
}  // namespace tessary
