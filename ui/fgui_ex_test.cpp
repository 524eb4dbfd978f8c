/*
 * Checks the click binding, the popup animations and the layout helpers on real GUI objects.
 * FGUIEXTest needs only a GUI context and moves the tweens on by hand with Step. ClickSoundTest
 * adds a profile, a bundle with two sounds and a container with the audio services, so a click can
 * be followed to the audio source it starts. Sounds are told apart by clip path and counted with
 * Playing.
 */
#include "ui/fgui_ex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gui/gbutton.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/glist.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtext_field.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/gui_test_support.h"
#include "board/audio_controller.h"
#include "ui/ui_sound.h"
#include "data/profile_test_support.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/ui_test_bundles.h"

namespace tessary {
namespace {

using engine::gui_test::Step;
using testing::ElementsAre;

class FGUIEXTest : public testing::Test {
 protected:
  // The tweens live in a shared manager, so one left running would carry over into the next test
  // after its objects are gone.
  void TearDown() override { engine::UITweens().KillAll(); }

  // The context that the helpers reach through engine::Gui(): a stage size set on its root is what
  // HeightLiuHai reads.
  engine::GuiContext gui;
};

// A short silent WAV file.
std::string Wav() {
  // WAV stores numbers with the low byte first: 36 + 800 = 836 is 0x344 and becomes the bytes
  // 0x44, 0x03, 0, 0.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  const uint32_t samples = 800;
  // The 36 counts the header bytes after the size field: 4 for "WAVE", 24 for the format chunk and
  // 8 for the data chunk's header. The format is PCM, one channel, 8000 one-byte samples a second,
  // so 800 samples last 0.1 s. Eight-bit samples are unsigned, which makes 128 the silent middle.
  return "RIFF" + u32(36 + samples) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) +
         u16(8) + "data" + u32(samples) + std::string(samples, char(128));
}

// The game's audio service over a profile and a sound bundle, so clicks can be heard.
class ClickSoundTest : public testing_profile::ProfileTest {
 protected:
  static constexpr const char* kExit = "Assets/AssetBundle/Audio/panel_exit.ogg";

  // The order matters: the profile fixture provides the scene whose container is the parent here,
  // both sounds are added before the bundles are written, and everything is bound before Start.
  void SetUp() override {
    ProfileTest::SetUp();
    Launch();
    bundles.AddAsset("audio", "Audio/BtnClick.ogg", Wav());
    bundles.AddAsset("audio", "Audio/panel_exit.ogg", Wav());
    engine::Node* cameraNode = world.CreateNode("GameCamera");
    audioScene = scene->container.CreateChild();
    audioScene->BindInstance(bundles.Write());
    audioScene->BindInstance(*cameraNode->AddComponent<engine::Camera>());
    audioScene->Bind<AudioController>();
    audioScene->Bind<UISound>();
    audioScene->Start();
    audio = audioScene->Resolve<AudioController>();
  }
  // Undoes SetUp in reverse, so the audio container goes before the scene it was created from.
  void TearDown() override {
    audioScene->Dispose();
    audioScene.reset();
    ProfileTest::TearDown();
  }
  // Sources now playing each clip path.
  int Playing(const std::string& path) const {
    int n = 0;
    for (auto* source : audio->AudioSoundHolder()->GetComponents<engine::AudioSource>())
      if (source->IsPlaying() && source->clip && source->clip->path == path) ++n;
    return n;
  }

  engine::GuiContext gui;
  engine::World world;
  ui_test::UITestBundles bundles;
  std::unique_ptr<engine::Container> audioScene;
  // Borrowed from audioScene, so it is not to be used once TearDown has disposed that container.
  AudioController* audio = nullptr;
};

TEST_F(FGUIEXTest, TheNotchOffsetIsOnlyForScreensMoreThanTwiceAsTallAsWide) {
  struct Case {
    engine::Vec2 stage;
    float expected;
  };
  // 1080 x 2160 sits exactly on the limit and shows that a ratio of 2 does not count as more than
  // twice.
  const Case cases[] = {{{1080, 2340}, 100}, {{1080, 1920}, 0}, {{1080, 2160}, 0}, {{720, 1600}, 100}};
  for (const Case& c : cases) {
    gui.Root().SetStageSize(c.stage);
    EXPECT_EQ(FGUIEX::HeightLiuHai(), c.expected) << c.stage.x << " x " << c.stage.y;
  }
  EXPECT_EQ(FGUIEX::GetBottomY(true), -120);
  EXPECT_EQ(FGUIEX::GetBottomY(false), 10);
}

TEST_F(ClickSoundTest, BindingAgainReplacesTheHandlerAndTheClickSoundPlaysOnceAfterIt) {
  auto button = std::make_shared<engine::GButton>();
  std::vector<std::string> calls;
  FGUIEX::OnClickSet(button.get(), [&] { calls.push_back("first"); }, true);
  FGUIEX::OnClickSet(button.get(), [&] {
    // Counts the sounds from inside the handler; 0 here proves that the sound listener has not run
    // yet.
    calls.push_back("second, sounds before: " + std::to_string(Playing(FGUIEX::kBtnClickPath)));
  }, true);
  button->FireClick();
  EXPECT_THAT(calls, ElementsAre("second, sounds before: 0"));  // the handler runs before its sound
  EXPECT_EQ(Playing(FGUIEX::kBtnClickPath), 1);

  calls.clear();
  FGUIEX::OnClickSet(button.get(), [&] { calls.push_back("quiet"); }, false);
  button->FireClick();
  EXPECT_THAT(calls, ElementsAre("quiet"));
  // Still 1, so binding again removed the earlier sound listener along with the handler.
  EXPECT_EQ(Playing(FGUIEX::kBtnClickPath), 1);

  // kExit is a const char*, and the overload for that type is what makes this a named sound.
  // Without it the pointer would convert to bool ahead of std::string, and the common click would
  // play instead.
  FGUIEX::OnClickSet(button.get(), [&] { calls.push_back("named"); }, kExit);
  button->FireClick();
  EXPECT_EQ(Playing(kExit), 1);
  EXPECT_EQ(Playing(FGUIEX::kBtnClickPath), 1);

  engine::GObject* sender = nullptr;
  // The lambda's parameter selects the overload that passes the event context on.
  FGUIEX::OnClickSet(button.get(), [&](engine::EventContext& context) { sender = context.sender; }, true);
  button->FireClick();
  EXPECT_EQ(sender, button.get());
  EXPECT_EQ(Playing(FGUIEX::kBtnClickPath), 2);

  // With sound switched off, or before the service exists, a click is silent.
  scene->profile->SetChangeSound(false);
  // The listener from the last binding is still there, so the silence comes from the sound setting
  // and not from the button.
  button->FireClick();
  EXPECT_EQ(Playing(FGUIEX::kBtnClickPath), 2);
  FGUIEX::OnClickSet(nullptr, [] {}, true);  // logged, nothing else
}

// Clicks play through the live scene's audio service only: a later scene takes them over,
// the earlier one ending leaves them with it, and once the last has ended none plays.
TEST_F(ClickSoundTest, ClicksPlayThroughTheLatestLiveSceneOnly) {
  auto button = std::make_shared<engine::GButton>();
  FGUIEX::OnClickSet(button.get(), [] {}, true);
  // The child binds no AudioController of its own, yet its click is counted on the parent's
  // sources, so it finds the service through its parent.
  auto later = audioScene->CreateChild();
  later->Bind<UISound>();
  later->Start();
  audioScene->Resolve<UISound>()->Dispose();  // the earlier scene's UI goes away
  button->FireClick();
  EXPECT_EQ(Playing(FGUIEX::kBtnClickPath), 1);
  later->Dispose();
  button->FireClick();
  EXPECT_EQ(Playing(FGUIEX::kBtnClickPath), 1) << "no scene: silent";

  // A scene without the audio service says so once and stays silent.
  engine::LogCapture log;
  // This container has no parent to find the service in. The log capture is created first, because
  // the warning is expected during Start.
  engine::Container bare;
  bare.Bind<UISound>();
  bare.Start();
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "no AudioController is bound"));
  button->FireClick();
  EXPECT_EQ(Playing(FGUIEX::kBtnClickPath), 1);
}

TEST_F(FGUIEXTest, TheEnterAnimationGrowsFromAThirdAboutTheCentreAndFadesItsObjectsIn) {
  auto group = std::make_shared<engine::GComponent>();
  group->SetSize(400, 200);
  group->SetXY({100, 100});
  auto mask = std::make_shared<engine::GComponent>();
  int completed = 0;
  FGUIEX::UIEnterScale(group.get(), {mask.get()}, [&] { ++completed; });
  EXPECT_EQ(group->Pivot(), engine::Vec2(0.5f, 0.5f));
  // The pivot is not the anchor here, so XY still means the top left and stays at (100, 100).
  EXPECT_EQ(group->XY(), engine::Vec2(100, 100));
  EXPECT_EQ(group->Scale(), engine::Vec2(0.3f, 0.3f));
  EXPECT_EQ(mask->Alpha(), 0);

  Step(0.15f);
  // Only a lower bound, because the OutBack ease overshoots its target before it settles. The
  // linear fade can be checked at its middle: 0.15 s of 0.3 s is alpha 0.5.
  EXPECT_GT(group->ScaleX(), 0.3f);
  EXPECT_NEAR(mask->Alpha(), 0.5f, 0.05f);  // linear
  EXPECT_EQ(completed, 0);
  // Brings the total to 0.31 s, just past the 0.3 s length, so rounding cannot leave the tween
  // unfinished.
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
  // An off-centre pivot, so that a reset to the centre would show in the check at the end.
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
  // The relation passes on the change of the parent's height, 2000 - 1920 = 80, on top of the root
  // height that full-screen gave the window.
  EXPECT_EQ(win->Height(), gui.Root().Height() + 80);  // tied to the parent

  auto list = std::make_shared<engine::GList>();
  list->SetSize(800, 480);
  FGUIEX::ListPivotScreenCenter(list.get());
  EXPECT_FLOAT_EQ(list->Pivot().x, 0.5f);
  // The root is 1920 high, and twice the list's height is 960.
  EXPECT_FLOAT_EQ(list->Pivot().y, 1920.0f / 960.0f);

  auto labelled = std::make_shared<engine::GComponent>();
  auto title = std::make_shared<engine::GTextField>();
  title->SetName("title");
  labelled->AddChild(title);
  EXPECT_EQ(FGUIEX::GetTitleObj(labelled.get()), title.get());
  // The parent's only child has no name set to "title", so the lookup gives null.
  EXPECT_EQ(FGUIEX::GetTitleObj(parent.get()), nullptr);
}

}  // namespace
}  // namespace tessary
