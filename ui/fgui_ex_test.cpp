#include "ui/fgui_ex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/gbutton.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/gui_test_support.h"
#include "engine/tween/tween_manager.h"

namespace tessary {
namespace {

using engine::gui_test::Step;
using testing::ElementsAre;

class FGUIEXTest : public testing::Test {
 protected:
  void SetUp() override {
    gui.SetSoundPlayer([this](const std::string& path, float) { sounds.push_back(path); });
  }
  void TearDown() override { engine::Tweens().KillAll(); }

  engine::GuiContext gui;
  std::vector<std::string> sounds;
};

TEST_F(FGUIEXTest, TheNotchOffsetIsOnlyForScreensMoreThanTwiceAsTallAsWide) {
  struct Case {
    engine::Vec2 stage;
    float expected;
  };
  const Case cases[] = {{{1080, 2340}, 100}, {{1080, 1920}, 0}, {{1080, 2160}, 0}, {{720, 1600}, 100}};
  for (const Case& c : cases) {
    gui.Root().SetStageSize(c.stage);
    EXPECT_EQ(FGUIEX::HeightLiuHai(), c.expected) << c.stage.x << " x " << c.stage.y;
  }
  EXPECT_EQ(FGUIEX::GetBottomY(true), -120);
  EXPECT_EQ(FGUIEX::GetBottomY(false), 10);
}

TEST_F(FGUIEXTest, BindingAgainReplacesTheHandlerAndTheSoundRunsAfterIt) {
  auto button = std::make_shared<engine::GButton>();
  std::vector<std::string> calls;
  FGUIEX::OnClickSet(button.get(), [&] { calls.push_back("first"); }, true);
  FGUIEX::OnClickSet(button.get(), [&] { calls.push_back("second " + std::to_string(sounds.size())); }, true);
  button->FireClick();
  EXPECT_THAT(calls, ElementsAre("second 0"));  // the handler ran before its sound
  EXPECT_THAT(sounds, ElementsAre("Assets/AssetBundle/Audio/BtnClick.ogg"));

  sounds.clear();
  calls.clear();
  FGUIEX::OnClickSet(button.get(), [&] { calls.push_back("quiet"); }, false);
  button->FireClick();
  EXPECT_THAT(calls, ElementsAre("quiet"));
  EXPECT_TRUE(sounds.empty());

  FGUIEX::OnClickSet(button.get(), [&] { calls.push_back("named"); }, "Assets/AssetBundle/Audio/panel_exit.ogg");
  button->FireClick();
  EXPECT_THAT(sounds, ElementsAre("Assets/AssetBundle/Audio/panel_exit.ogg"));

  engine::GObject* sender = nullptr;
  FGUIEX::OnClickSet(button.get(), [&](engine::EventContext& context) { sender = context.sender; }, true);
  button->FireClick();
  EXPECT_EQ(sender, button.get());
  EXPECT_EQ(button->onClick.Count(), 2u);

  FGUIEX::OnClickSet(nullptr, [] {}, true);  // logged, nothing else
}

TEST_F(FGUIEXTest, TheEnterAnimationGrowsFromAThirdAboutTheCentreAndFadesItsObjectsIn) {
  auto group = std::make_shared<engine::GComponent>();
  group->SetSize(400, 200);
  group->SetXY({100, 100});
  auto mask = std::make_shared<engine::GComponent>();
  int completed = 0;
  FGUIEX::UIEnterScale(group.get(), {mask.get()}, [&] { ++completed; });
  EXPECT_EQ(group->Pivot(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(group->XY(), engine::Vec2(100, 100));
  EXPECT_EQ(group->Scale(), engine::Vec2(0.3f, 0.3f));
  EXPECT_EQ(mask->Alpha(), 0);

  Step(0.15f);
  EXPECT_GT(group->ScaleX(), 0.3f);
  EXPECT_NEAR(mask->Alpha(), 0.5f, 0.05f);  // linear
  EXPECT_EQ(completed, 0);
  Step(0.16f);
  EXPECT_FLOAT_EQ(group->ScaleX(), 1);
  EXPECT_FLOAT_EQ(mask->Alpha(), 1);
  EXPECT_EQ(completed, 1);

  // From scale 1 it starts again at 0.3; with no fade list it only scales.
  FGUIEX::UIEnterScale(group.get());
  EXPECT_EQ(group->Scale(), engine::Vec2(0.3f, 0.3f));
  Step(0.31f);
  EXPECT_FLOAT_EQ(group->ScaleX(), 1);
}

TEST_F(FGUIEXTest, TheExitAnimationShrinksToAThirdInAFifthOfASecondThenCallsBack) {
  auto group = std::make_shared<engine::GComponent>();
  group->SetSize(400, 200);
  group->SetPivot(0.2f, 0.7f);
  auto fade = std::make_shared<engine::GComponent>();
  int completed = 0;
  FGUIEX::UIExitScale(group.get(), {fade.get()}, [&] { ++completed; });
  Step(0.1f);
  EXPECT_EQ(completed, 0);
  EXPECT_GT(group->ScaleX(), 0.3f);
  Step(0.11f);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(group->ScaleX(), 0.3f);
  EXPECT_FLOAT_EQ(fade->Alpha(), 0);
  EXPECT_EQ(group->Pivot(), engine::Vec2(0.2f, 0.7f));
  EXPECT_FLOAT_EQ(group->Alpha(), 1);  // not in the fade list
}

TEST_F(FGUIEXTest, DynamicWindowsListPivotAndTitle) {
  auto parent = std::make_shared<engine::GComponent>();
  parent->SetSize(1080, 1920);
  gui.Root().AddChild(parent);
  auto win = std::make_shared<engine::GComponent>();
  win->SetXY({30, 40});
  FGUIEX::AddChild_ShowDynamicCreateWin(parent.get(), win, true);
  EXPECT_EQ(win->Parent(), parent.get());
  EXPECT_EQ(win->XY(), engine::Vec2(0, 0));
  EXPECT_EQ(win->Size(), gui.Root().Size());
  parent->SetSize(1080, 2000);
  EXPECT_EQ(win->Height(), gui.Root().Height() + 80);  // tied to the parent

  auto list = std::make_shared<engine::GList>();
  list->SetSize(800, 480);
  FGUIEX::ListPivotScreenCenter(list.get());
  EXPECT_FLOAT_EQ(list->Pivot().x, 0.5f);
  EXPECT_FLOAT_EQ(list->Pivot().y, 1920.0f / 960.0f);

  auto labelled = std::make_shared<engine::GComponent>();
  auto title = std::make_shared<engine::GTextField>();
  title->SetName("title");
  labelled->AddChild(title);
  EXPECT_EQ(FGUIEX::GetTitleObj(labelled.get()), title.get());
  EXPECT_EQ(FGUIEX::GetTitleObj(parent.get()), nullptr);
}

}  // namespace
}  // namespace tessary
