// The level chooser opened through the router over the shipped package and a real profile:
// chapter pages, the open chapter and the scroll target, the rows and their labels, chapter
// taps, a level tap with and without a life, the way back, and layouts that give no chapters.
#include "screens/level/ui_level.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "data/global_data_controller.h"
#include "data/level_data_controller.h"
#include "engine/gui/controller.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/scroll_pane.h"
#include "screens/routed_screen_scene.h"
#include "ui/PkgCommon/UI_WidgetMask.h"
#include "ui/PkgLevelChoose/UI_ItemChapter.h"
#include "ui/PkgLevelChoose/UI_ItemLevel.h"

namespace tessary {
namespace {

using PkgLevelChoose::UI_ItemChapter;
using PkgLevelChoose::UI_ItemLevel;
using screen_test::RoutedScreenScene;
using screen_test::Save;

// Raises the click event on the object itself instead of simulating a touch, so the handlers run
// without the pointer having to reach the object. The assert on null ends only this helper; the
// calling test records the failure and runs on.
void Click(engine::GObject* object) {
  ASSERT_NE(object, nullptr);
  object->onClick.Call(object, "onClick");
}

// Builds a stored level record: the default one for the id with only its theme replaced. An empty
// theme is a valid input and shows as "NEW LEVEL" in the row.
LevelInfoEntity Record(int64_t id, std::string theme) {
  LevelInfoEntity e = LevelInfoEntity::CreateDefault(id);
  e.Theme = std::move(theme);
  return e;
}

// A chapter's head is 180 high, the chapter list's gap 28; an open chapter adds its ten
// rows of 104 with gaps of 10.
constexpr float kHead = 180, kGap = 28, kOpen = 180 + 10 * 104 + 9 * 10;

class LevelTest : public testing::Test {
 protected:
  // Replaces the whole scene, so tests can call it in a loop and each case starts from its own
  // profile, signal log and lock log. The default layout is ten levels per chapter and 2000
  // levels, which gives 200 chapters; std::nullopt means no layout at all.
  UILevel& Open(const Save& stored, std::optional<ChapterEntity> chapters = ChapterEntity{10, 2000}) {
    scene = std::make_unique<RoutedScreenScene>(stored, chapters);
    return Show();
  }
  // Works on the scene that is already there, for tests that prepare it by hand or show the
  // chooser a second time. The screen pointer is fetched again on each show because a closed
  // chooser is gone. The half second lets the entrance run before anything is checked.
  UILevel& Show() {
    scene->Fire("Level", EState::EShow);
    level = scene->Screen<UILevel>("Level");
    EXPECT_NE(level, nullptr) << "Level is not made as UILevel";
    RoutedScreenScene::Step(0.5f);
    return *level;
  }
  void TearDown() override { scene.reset(); }

  engine::GList& List() { return *level->ChapterList(); }
  // Chapters count from 1 and list items from 0, hence chapter - 1. A chapter out of view has no
  // cell, so it is scrolled in first, which moves the list. Cells are recycled: a reference kept
  // across a later scroll may show another chapter, so ask again after scrolling.
  UI_ItemChapter& Cell(int32_t chapter) {
    UI_ItemChapter* cell = level->ChapterCell(chapter);
    if (!cell) {
      List().ScrollToView(chapter - 1, false, true);
      cell = level->ChapterCell(chapter);
    }
    EXPECT_NE(cell, nullptr) << "chapter " << chapter;
    return *cell;
  }
  // k counts from 0 inside the chapter, so with ten levels per chapter Row(4, 2) is level 3 * 10 +
  // 2 + 1 = 33. The chapter has to be the open one, since a closed chapter holds no rows.
  UI_ItemLevel* Row(int32_t chapter, int k) {
    engine::GObject* row = Cell(chapter).m_ListItem->GetChildAt(k);
    return row ? row->As<UI_ItemLevel>() : nullptr;
  }

  // The scene owns the screens; level is only borrowed and is valid until the chooser closes or
  // the scene is replaced.
  std::unique_ptr<RoutedScreenScene> scene;
  UILevel* level = nullptr;
};

// With ten levels per chapter, chapter n runs from (n - 1) * 10 + 1 to n * 10, so chapter 57 is
// 561-570. The item count covers the whole ladder while the child count covers only the cells made
// for the view.
TEST_F(LevelTest, TheLadderIsTwoHundredChaptersNamedWithTheirRanges) {
  UILevel& chooser = Open({});
  EXPECT_EQ(chooser.ChapterCount(), 200);
  EXPECT_EQ(List().NumItems(), 200);
  EXPECT_LE(List().NumChildren(), 10) << "only the chapters in view are made";
  struct {
    int32_t chapter;
    const char* name;
    const char* range;
  } cases[] = {{1, "CHAPTER 1", "1-10"}, {57, "CHAPTER 57", "561-570"}, {200, "CHAPTER 200", "1991-2000"}};
  for (const auto& c : cases) {
    UI_ItemChapter& cell = Cell(c.chapter);
    EXPECT_EQ(cell.m_Txt_chapterName->Text(), c.name);
    EXPECT_EQ(cell.m_Txt_LevelInfo->Text(), c.range);
  }
}

// The cases sit on a chapter's edge: with level 10 unlocked chapter 1 is still in progress, as its
// last level has not been passed, and level 11 completes it and puts chapter 2 in progress.
TEST_F(LevelTest, ChapterPagesFollowTheHighestUnlockedLevel) {
  // Pages of CComplete: 0 in progress, 1 completed, 2 locked.
  struct {
    int32_t unlocked;
    int page1, page2, page3;
  } cases[] = {{1, 0, 2, 2}, {10, 0, 2, 2}, {11, 1, 0, 2}, {25, 1, 1, 0}};
  for (const auto& c : cases) {
    Open(Save::At(1, c.unlocked));
    EXPECT_EQ(Cell(1).m_CComplete->SelectedIndex(), c.page1) << c.unlocked;
    EXPECT_EQ(Cell(2).m_CComplete->SelectedIndex(), c.page2) << c.unlocked;
    EXPECT_EQ(Cell(3).m_CComplete->SelectedIndex(), c.page3) << c.unlocked;
  }
}

// Level 35 lies in chapter 4, as (35 - 1) / 10 + 1 = 4, so the list starts at chapter 3, two
// closed cells down: 2 * 208 = 416. Chapter 1 has nothing above it and stays at 0.
TEST_F(LevelTest, TheCurrentChapterOpensWithTheChapterAboveItAtTheTop) {
  struct {
    int32_t current;
    int32_t chapter;
    float scroll;  // the list's position: the start of the chapter above
  } cases[] = {{1, 1, 0}, {10, 1, 0}, {11, 2, 0}, {35, 4, 2 * (kHead + kGap)}, {1995, 200, 198 * (kHead + kGap)}};
  for (const auto& c : cases) {
    UILevel& chooser = Open(Save::At(c.current, c.current));
    EXPECT_EQ(chooser.CurrentLevel(), c.current);
    EXPECT_EQ(chooser.CurrentChapter(), c.chapter);
    EXPECT_EQ(chooser.ExpandedChapter(), c.chapter);
    engine::ScrollPane& pane = *List().GetScrollPane();
    const float expected = std::min(c.scroll, pane.MaxPos().y);  // near the end: as far as it goes
    EXPECT_FLOAT_EQ(pane.PosY(), expected) << c.current;
    // 199 closed chapters, each followed by a gap, plus the open one: 199 * 208 + 1310 = 42702.
    // The sum has no gap after the last cell, wherever the open chapter lies.
    EXPECT_FLOAT_EQ(List().ContentSize().y, 199 * (kHead + kGap) + kOpen) << "one chapter open";
    UI_ItemChapter& cell = Cell(c.chapter);
    EXPECT_FLOAT_EQ(cell.Height(), kOpen);
    EXPECT_EQ(cell.m_ListItem->NumChildren(), 10);
    // The first cell in view is the chapter above, whose index from 0 is chapter - 2. Chapter 1
    // has no such neighbour and is left out.
    if (c.chapter >= 2) {
      EXPECT_EQ(List().GetFirstChildInView(), c.chapter - 2);
    }
  }
  // The log holds false for a locked board and true for a released one. It belongs to the scene of
  // the last case, since each Open starts a new one.
  EXPECT_EQ(scene->locks, (std::vector<bool>{false})) << "the board is locked while the chooser is up";
}

TEST_F(LevelTest, WhileALevelIsInPlayItsRowIsTheHighlightedOne) {
  scene = std::make_unique<RoutedScreenScene>(Save::At(12, 40));
  auto& board = *scene->data->Resolve<LevelDataController>();
  // The order matters: the board takes level 12 while it is still the profile's current level, and
  // only then does the profile move on to 35. The two sources now differ, so the test can tell
  // which one the chooser follows.
  board.GetLevelEntity(false);  // level 12 is in play
  ASSERT_EQ(board.Id(), 12);
  scene->Profile().EntryLevel(35);
  // An empty component named "Game" under the root is enough to stand for the in-level screen.
  // Taking it away further down switches the chooser back to the profile's level.
  auto game = std::make_shared<engine::GComponent>();
  game->SetName("Game");
  scene->gui.Root().AddChild(game);
  Show();
  EXPECT_EQ(level->CurrentLevel(), 12);
  EXPECT_EQ(level->ExpandedChapter(), 2);
  EXPECT_TRUE(Row(2, 1)->Selected());

  // Without the in-level screen the stored current level counts.
  scene->Fire("Level", EState::EClose);
  scene->gui.Root().RemoveChild(game.get());
  Show();
  EXPECT_EQ(level->CurrentLevel(), 35);
  EXPECT_EQ(level->ExpandedChapter(), 4);
}

TEST_F(LevelTest, RowsShowStoredThemesShortenedAndLockLevelsWithoutARecord) {
  // Exactly kLabelMax characters, the longest label that is still shown whole.
  const std::string exactly28 = "ABCDEFGHIJ KLMNOPQRS TUVWXYZ";
  ASSERT_EQ(exactly28.size(), 28u);
  // Levels 31 to 34 have records and 35 is current without one, which covers a row with an empty
  // theme, a short one, one at the limit and one above it, then the current level and the locked
  // rows after it.
  Open(Save::At(35, 35).Levels({Record(31, ""), Record(32, "ANIMALS"), Record(33, exactly28),
                                 Record(34, "alpha beta gamma delta epsilon zeta")}));
  struct {
    int k;
    bool open;
    const char* id;
    std::string label;
    bool highlighted;
  } rows[] = {{0, true, "31:  ", "NEW LEVEL", false},
              {1, true, "32:  ", "ANIMALS", false},
              {2, true, "33:  ", exactly28, false},
              {3, true, "34:  ", " alpha beta gamma delta...", false},
              {4, true, "35:  ", "NEW LEVEL", true},  // the current level, not stored
              {5, false, "", "", false},
              {9, false, "", "", false}};
  for (const auto& r : rows) {
    UI_ItemLevel* row = Row(4, r.k);
    ASSERT_NE(row, nullptr) << r.k;
    EXPECT_EQ(row->m_CBg->SelectedIndex(), r.k % 2) << r.k;
    EXPECT_EQ(row->m_CLock->SelectedIndex(), r.open ? 0 : 1) << r.k;
    EXPECT_EQ(row->Touchable(), r.open) << r.k;
    EXPECT_EQ(row->Selected(), r.highlighted) << r.k;
    // A locked row's texts are not checked, only its background, lock page, touch and highlight.
    if (!r.open) continue;
    EXPECT_EQ(row->m_Txt_Id->Text(), r.id);
    EXPECT_EQ(row->m_Txt_LevelInfo->Text(), r.label);
  }
  // Locked rows keep their place as empty entries, so an index into Datas is also the row's index.
  ASSERT_EQ(level->Datas().size(), 10u);
  EXPECT_FALSE(level->Datas()[5].has_value());
  EXPECT_FALSE(scene->save->GetCollection<LevelInfoEntity>().FindById(35).has_value()) << "the current level's row is not stored";
}

// Each word is counted with the space before it. In the last case " SPACE TWICE AND THEN SOME",
// with its doubled space, comes to exactly 27 and is kept, while " MORE" would make 32. In the
// third, " alpha beta gamma delta" is 23 and " epsilon" would make 31.
TEST(LevelLabel, LongLabelsKeepTheirFirstWordsWithinTwentySevenCharacters) {
  struct {
    std::string label, shown;
  } cases[] = {
      {"ANIMALS", "ANIMALS"},
      {"ABCDEFGHIJ KLMNOPQRS TUVWXYZ", "ABCDEFGHIJ KLMNOPQRS TUVWXYZ"},  // 28: whole
      {"alpha beta gamma delta epsilon zeta", " alpha beta gamma delta..."},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "..."},  // one word too long
      {"SPACE  TWICE AND THEN SOME MORE WORDS", " SPACE  TWICE AND THEN SOME..."},  // the empty word counts
  };
  for (const auto& c : cases) EXPECT_EQ(UILevel::ShortenLabel(c.label), c.shown) << c.label;
}

TEST_F(LevelTest, ATapOnTheOpenChapterClosesItAndATapOnAnotherSwitches) {
  Open(Save::At(35, 35));
  Click(Cell(4).m_BtnChapterClickRange);
  EXPECT_EQ(level->ExpandedChapter(), 0);
  EXPECT_FLOAT_EQ(Cell(4).Height(), kHead);
  EXPECT_EQ(Cell(4).m_ListItem->NumChildren(), 0);
  // All chapters closed: 200 * 208 less the gap that does not follow the last cell, 41572.
  EXPECT_FLOAT_EQ(List().ContentSize().y, 200 * (kHead + kGap) - kGap);

  Click(Cell(3).m_BtnChapterClickRange);
  EXPECT_EQ(level->ExpandedChapter(), 3);
  EXPECT_EQ(Cell(3).m_ListItem->NumChildren(), 10);
  Click(Cell(5).m_BtnChapterClickRange);
  EXPECT_EQ(level->ExpandedChapter(), 5);
  EXPECT_EQ(Cell(3).m_ListItem->NumChildren(), 0);
  EXPECT_FLOAT_EQ(Cell(5).Y(), 4 * (kHead + kGap)) << "chapter 3 closed above it";
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(Row(5, k)->Touchable()) << "levels 41-50 have no record";

  // A recycled cell shows the chapter it is rendered for, open or not.
  List().ScrollToView(150, false, true);
  // Index 4 is chapter 5. The trip to index 150 and back makes the list reuse its cells, so rows
  // left over from another chapter would show up in the two checks below.
  List().ScrollToView(4, false, true);
  EXPECT_EQ(Cell(5).m_ListItem->NumChildren(), 10);
  EXPECT_EQ(Cell(6).m_ListItem->NumChildren(), 0);
}

TEST_F(LevelTest, ALevelTapSpendsOneLifeAndStartsTheLevelOnce) {
  Open(Save::At(35, 35).Lives(3).Levels({Record(33, "ANIMALS")}));
  // Marks a run as started, so that leaving it for the tapped level is logged in gameEnds.
  scene->game.started = true;
  // Drops the signals of the opening, so the lists checked below hold only what the taps caused.
  scene->signals.screens.clear();
  UI_ItemLevel* row = Row(4, 2);
  Click(row);
  Click(row);  // a second tap during the exit does nothing
  Click(Row(4, 4));
  RoutedScreenScene::Step(1.0f);
  // Three taps, one life: 3 becomes 2. The taps on the same row and on another row both fall into
  // the exit.
  EXPECT_EQ(scene->Lives().HpEntity().Num, 2);
  EXPECT_EQ(scene->Screens(), (std::vector<std::string>{"Main close", "Level close"}));
  EXPECT_EQ(scene->Screen<UILevel>("Level"), nullptr);
  ASSERT_EQ(scene->signals.starts.size(), 1u);
  EXPECT_EQ(scene->signals.starts[0].Level, 33);
  EXPECT_EQ(scene->signals.starts[0].Type, GameType::Common);
  EXPECT_TRUE(scene->signals.starts[0].Force);
  EXPECT_EQ(scene->info.gameEnds, (std::vector<bool>{false})) << "the level in play is logged as left";
  ASSERT_FALSE(scene->signals.switches.empty());
  EXPECT_FALSE(scene->signals.switches.back().IsMainToWindow);
  EXPECT_EQ(scene->locks, (std::vector<bool>{false, true}));
}

TEST_F(LevelTest, WithoutALifeTheReviveDialogTakesOverAndTheChooserComesBackWhole) {
  Open(Save::At(35, 35).Lives(0));
  scene->signals.screens.clear();
  Click(Row(4, 4));
  RoutedScreenScene::Step(1.0f);
  EXPECT_EQ(scene->Screens(), (std::vector<std::string>{"Revive show"}));
  // No "Level close" was fired, so the level pointer stays valid for the second half of the test.
  EXPECT_NE(scene->Screen<UILevel>("Level"), nullptr) << "the chooser stays under the dialog";
  EXPECT_TRUE(scene->signals.starts.empty());

  // The dialog closed without buying: back to the chooser, built again.
  scene->Fire("Revive", EState::EClose);
  // Shows the chooser that is still alive, not a new one, so this covers the reset of the exit
  // state, the content's scale and the list.
  scene->Fire("Level", EState::EShow);
  RoutedScreenScene::Step(0.5f);
  EXPECT_EQ(List().NumItems(), 200);
  EXPECT_LE(List().NumChildren(), 10);
  EXPECT_EQ(level->ExpandedChapter(), 4);
  EXPECT_TRUE(Row(4, 4)->Selected());
  EXPECT_FLOAT_EQ(level->m_WidgetContent->ScaleX(), 1.0f) << "the content grew back";
  Click(Row(4, 4));  // taps work again
  RoutedScreenScene::Step(1.0f);
  EXPECT_EQ(scene->Screens().back(), "Revive show");
}

TEST_F(LevelTest, ReturnAndTheBackKeyCloseTheChooserOnce) {
  for (bool back : {false, true}) {
    Open({});
    scene->signals.screens.clear();
    scene->signals.switches.clear();
    if (back)
      level->OnBackClick();
    else
      level->onBtnReturn();
    // Comes while the exit is still running and must add neither a second switch signal nor a
    // second close.
    level->onBtnReturn();
    ASSERT_EQ(scene->signals.switches.size(), 1u);
    EXPECT_FALSE(scene->signals.switches[0].IsMainToWindow);
    RoutedScreenScene::Step(1.0f);
    EXPECT_EQ(scene->Screens(), (std::vector<std::string>{"Level close"})) << back;
    EXPECT_TRUE(scene->signals.starts.empty());
    EXPECT_EQ(scene->locks, (std::vector<bool>{false, true}));
  }
}

TEST_F(LevelTest, ALayoutWithoutLevelsGivesNoChapters) {
  // Zero levels per chapter, no levels in total, a negative chapter length and no layout: each
  // must end in an empty list instead of a chapter count.
  const std::optional<ChapterEntity> layouts[] = {ChapterEntity{0, 2000}, ChapterEntity{10, 0},
                                                  ChapterEntity{-10, 2000}, std::nullopt};
  for (const auto& layout : layouts) {
    // Has to exist before Open, as the message is logged while the chooser is being shown.
    engine::LogCapture log;
    UILevel& chooser = Open(Save::At(5, 5), layout);
    EXPECT_TRUE(log.Contains("the list has no chapters"));
    EXPECT_EQ(chooser.ChapterCount(), 0);
    EXPECT_EQ(List().NumItems(), 0);
    EXPECT_EQ(chooser.ExpandedChapter(), 0);
    chooser.onChapterClick(1);  // nothing to open
    EXPECT_EQ(chooser.ExpandedChapter(), 0);
  }
}

TEST_F(LevelTest, AnUnevenLadderEndsWithAShortChapterCountedUp) {
  // 2005 levels in tens round up to 201 chapters. The last range still spans a full ten, so it
  // reads 2001-2010 although the ladder ends at 2005.
  UILevel& chooser = Open(Save::At(2001, 2001), ChapterEntity{10, 2005});
  EXPECT_EQ(chooser.ChapterCount(), 201);
  EXPECT_EQ(chooser.ExpandedChapter(), 201);
  EXPECT_EQ(Cell(201).m_Txt_LevelInfo->Text(), "2001-2010");
}

// The chooser over the meadow background under its top bar, opened at level 35 of a ladder
// played through chapter 3: chapters 2 and 3 completed, 4 open with stored themes, 5 locked.
// After a deliberate change, look at the new frame, then write it again:
//   TESSARY_UPDATE_GOLDEN=1 ctest --test-dir <build> -R LevelLook
TEST(LevelLook, TheChooserAtTheCurrentChapter) {
  // The themes cover the label forms in one picture: level 33 is shortened to " THINGS IN A
  // KITCHEN DRAWER...", and level 34 has no theme and reads "NEW LEVEL".
  RoutedScreenScene scene(Save::At(35, 35).Levels({Record(31, "COLORS"), Record(32, "FARM ANIMALS"),
                                                   Record(33, "THINGS IN A KITCHEN DRAWER AT HOME"),
                                                   Record(34, "")}));
  scene.AddMeadowBackground();
  scene.Fire("Level", EState::EShow);
  ASSERT_NE(scene.Screen<UILevel>("Level"), nullptr);
  // Lets the entrance finish, so the frame is compared at rest.
  RoutedScreenScene::Step(1.0f);
  scene.ExpectFrameMatchesGolden(std::filesystem::path(__FILE__).parent_path() / "testdata" / "chooser_golden.png",
                                 "chooser");
}

}  // namespace
}  // namespace tessary
