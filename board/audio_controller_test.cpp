// The audio controller over the built sound bundle and the silent backend: which source plays
// which clip, the switches, the music per theme, and the faults it mends.
#include "board/audio_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "data/config_table.h"
#include "data/profile_test_support.h"
#include "data/theme_config.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "framework/asset_bundle_system.h"
#include "framework/string_util.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

// Every bundle path in these tests begins with this folder; the tests add a file name and ".ogg"
// to it.
const std::string kAudio = "Assets/AssetBundle/Audio/";

// A null source, or one that holds no clip, gives an empty string, so a comparison with a path
// fails as an ordinary expectation instead of dereferencing null.
std::string ClipOf(const engine::AudioSource* source) {
  return source && source->clip ? source->clip->path : std::string();
}

// The world, the camera and the bundle system belong to the fixture, while the controller lives in
// a child container that Start can replace. So one test can go through several scene loads against
// the same camera and the same loaded assets.
class AudioControllerTest : public testing_profile::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    Launch();
    assets = std::make_unique<AssetBundleSystem>(testing_support::BuildDir() / "StreamingAssets");
    assets->Initialize();
    // A fatal failure here skips the test body but still runs TearDown, which is why TearDown
    // checks scene_ for null.
    ASSERT_TRUE(assets->IsReady()) << assets->InitializeError();
    engine::Node* cameraNode = world.CreateNode("GameCamera");
    camera = cameraNode->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    // scene_ is a child of the profile's container, so it is disposed and released before the base
    // class takes its own setup down.
    if (scene_) scene_->Dispose();
    scene_.reset();
    ProfileTest::TearDown();
  }

  // A game scene's container with the controller, under the profile's.
  AudioController& Start() {
    // A second call in one test acts as a scene reload: the old controller gives back its clips
    // before a new container is made. The camera node stays, so the new holders go under the same
    // parent.
    if (scene_) scene_->Dispose();
    scene_ = scene->container.CreateChild();
    scene_->BindInstance(*assets);
    scene_->BindInstance(*camera);
    scene_->Bind<AudioController>();
    scene_->Start();
    return *scene_->Resolve<AudioController>();
  }

  // Frames of sound time.
  void Step(float seconds) {
    // Time moves in slices of 0.1 s, so Step(1.0f) makes ten of them. Only the components of this
    // world advance.
    for (float t = 0; t < seconds; t += 0.1f) world.StepComponents({0.1f, 0.1f});
  }

  // Members are destroyed from the last to the first, so the container goes before the assets and
  // the world that its controller points into.
  engine::World world;
  std::unique_ptr<AssetBundleSystem> assets;
  engine::Camera* camera = nullptr;
  std::unique_ptr<engine::Container> scene_;
};

TEST_F(AudioControllerTest, SoundsTakeTheRingInTurnAndTheFourteenthReusesTheFirstSource) {
  AudioController& audio = Start();
  ASSERT_TRUE(audio.IsHasLoad());
  engine::Node* holder = audio.AudioSoundHolder();
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->Parent(), &camera->GetNode());
  EXPECT_EQ(holder->GetComponents<engine::AudioSource>().size(), 13u);
  EXPECT_TRUE(camera->GetNode().Find("AudioMusic"));
  EXPECT_TRUE(camera->GetNode().Find("Audio3Ds"));

  const std::string clips[] = {"selecttrue", "selectfasle", "add_gold", "BtnClick",   "stageflush",
                               "node1",      "node2",       "node3",    "node4",      "node5",
                               "node6",      "node7",       "node8",    "panel_enter"};
  // Collects the distinct sources: 14 plays must leave 13 entries, because the last play returns a
  // source already in the set.
  std::set<engine::AudioSource*> used;
  for (int i = 0; i < 14; ++i) {
    engine::AudioSource* source = audio.PlayAudio(kAudio + clips[i] + ".ogg", false, false);
    ASSERT_TRUE(source) << clips[i];
    // The ring wraps by the remainder: play 12 takes source 12, and play 13 takes 13 % 13 = source
    // 0.
    EXPECT_EQ(source, audio.SoundSource(i % 13)) << i;
    EXPECT_EQ(ClipOf(source), kAudio + clips[i] + ".ogg");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_GT(source->ClipLength(), 0.0f) << clips[i];
    used.insert(source);
  }
  EXPECT_EQ(used.size(), 13u);
  // The 14th cut the first sound off: its source now holds the newest clip.
  EXPECT_EQ(ClipOf(audio.SoundSource(0)), kAudio + "panel_enter.ogg");
  // A non-looping sound ends when its clip has played.
  Step(1.0f);
  // Source 1 is checked because source 0 was started again by the 14th play.
  EXPECT_FALSE(audio.SoundSource(1)->IsPlaying());
}

TEST_F(AudioControllerTest, TheSwitchesDecideWhatStarts) {
  AudioController& audio = Start();
  scene->profile->SetChangeSound(false);
  // The refused play must return before the ring moves on; the play after switching on proves it
  // by getting source 0, not source 1.
  EXPECT_EQ(audio.PlayAudio(kAudio + "BtnClick.ogg", false, false), nullptr);
  for (int i = 0; i < 13; ++i) EXPECT_FALSE(audio.SoundSource(i)->clip) << "no source changed";
  // The next sound after switching on still takes the first source.
  scene->profile->SetChangeSound(true);
  EXPECT_EQ(audio.PlayAudio(kAudio + "BtnClick.ogg", false, false), audio.SoundSource(0));

  scene->profile->SetChangeMusic(false);
  // forcePlay is set, yet the switch wins: forcing only decides between restarting and keeping
  // music that is allowed to play.
  audio.PlayMusic(kAudio + "bg_main.ogg", true);
  EXPECT_FALSE(audio.MusicSource()->IsPlaying());
  scene->profile->SetChangeMusic(true);
  audio.PlayMusic(kAudio + "bg_main.ogg", true);
  EXPECT_TRUE(audio.MusicSource()->IsPlaying());
  EXPECT_TRUE(audio.MusicSource()->Loop());
  EXPECT_FLOAT_EQ(audio.MusicSource()->Volume(), AudioController::kMusicVolume);
}

TEST_F(AudioControllerTest, MusicRestartsWhenForcedAndPausesAndResumesThroughTheSettings) {
  AudioController& audio = Start();
  engine::AudioSource* music = audio.MusicSource();
  audio.PlayMusic(kAudio + "bg_main.ogg", true);
  // Puts the track about 1 s in, so the check for more than 0.5 s has slack and the later return
  // to 0 can be told from a track that never moved.
  Step(1.0f);
  EXPECT_GT(music->Time(), 0.5f);
  // Not forced and already playing: the music goes on.
  audio.PlayMusic(kAudio + "bg_game1.ogg", false);
  EXPECT_EQ(ClipOf(music), kAudio + "bg_main.ogg");
  // Forced: the same track from its start.
  audio.PlayMusic(kAudio + "bg_main.ogg", true);
  EXPECT_FLOAT_EQ(music->Time(), 0.0f);

  Step(0.5f);
  const float at = music->Time();
  audio.ChangeSetting_Music(false, kAudio + "bg_main.ogg", false);
  EXPECT_TRUE(music->IsPaused());
  // Time passes while the music is paused. If the pause let the track run, it would resume near
  // 1.0 s instead of the roughly 0.5 s kept in at.
  Step(0.5f);
  audio.ChangeSetting_Music(true, kAudio + "bg_main.ogg", false);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FLOAT_EQ(music->Time(), at) << "resumes where it stopped";
  // With isReset, switching off stops the track instead of pausing it, so the source is afterwards
  // neither playing nor paused.
  audio.ChangeSetting_Music(false, kAudio + "bg_main.ogg", true);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_FALSE(music->IsPaused());
}

TEST_F(AudioControllerTest, SwitchingMusicOnWithNoClipStartsThePath) {
  AudioController& audio = Start();
  // isReset is false, so the start comes from the missing clip alone.
  audio.ChangeSetting_Music(true, kAudio + "bg_main.ogg", false);
  EXPECT_EQ(ClipOf(audio.MusicSource()), kAudio + "bg_main.ogg");
  EXPECT_TRUE(audio.MusicSource()->IsPlaying());
}

TEST_F(AudioControllerTest, EveryThemeHasItsLevelMusic) {
  AudioController& audio = Start();
  auto themes = ConfigTable::Load<ThemeConfig>(*assets, "ThemeConfig");
  // An empty table would let the loop below pass without checking a single theme.
  ASSERT_FALSE(themes.dataArray.empty());
  for (const ThemeConfigData& row : themes.dataArray) {
    const std::string path =
        StringUtil::ReplaceFirst("{0}", std::to_string(row.Gamebgmid()), kAudio + "bg_game{0}.ogg");
    // Forced, because otherwise the first theme's track would go on playing and the later rows
    // would never load theirs.
    audio.PlayMusic(path, true);
    EXPECT_EQ(ClipOf(audio.MusicSource()), path) << "theme " << row.id;
    EXPECT_GT(audio.MusicSource()->ClipLength(), 2.0f) << "a loop of a few seconds, theme " << row.id;
  }
}

TEST_F(AudioControllerTest, StopAllSoundStopsEverySourceOfTheRingTheFirstIncluded) {
  AudioController& audio = Start();
  // Thirteen plays fill the ring exactly once, and they loop so that no source can end by itself
  // before the stop is tested.
  for (int i = 0; i < 13; ++i) audio.PlayAudio(kAudio + "bg_main.ogg", true, false);
  for (int i = 0; i < 13; ++i) ASSERT_TRUE(audio.SoundSource(i)->IsPlaying());
  // The argument means mute, not on: false leaves the sounds running and true stops them.
  audio.ChangeSetting_Sound(false);
  EXPECT_TRUE(audio.SoundSource(0)->IsPlaying()) << "unmuting stops nothing";
  audio.ChangeSetting_Sound(true);
  for (int i = 0; i < 13; ++i) EXPECT_FALSE(audio.SoundSource(i)->IsPlaying()) << "source " << i;
}

TEST_F(AudioControllerTest, ASecondSceneInstanceMakesSourcesOfItsOwn) {
  AudioController& first = Start();
  ASSERT_TRUE(first.IsHasLoad());
  // The game scene loads again: a new container, a new controller.
  AudioController& second = Start();
  ASSERT_NE(&first, &second);
  EXPECT_TRUE(second.IsHasLoad());
  ASSERT_TRUE(second.AudioSoundHolder());
  // Thirteen sources on the new holder, not 26 or none, show that the second controller neither
  // shares nor adds to the first one's.
  EXPECT_EQ(second.AudioSoundHolder()->GetComponents<engine::AudioSource>().size(), 13u);
  EXPECT_EQ(second.PlayAudio(kAudio + "BtnClick.ogg", false, false), second.SoundSource(0));
}

TEST_F(AudioControllerTest, SelectionSoundsFollowTheLetterCountWhileALevelRuns) {
  AudioController& audio = Start();
  // Outside a level the call must not use up a source either: the first sound in play below still
  // lands on source 0.
  audio.PlaySelectCombo(3);
  EXPECT_FALSE(audio.SoundSource(0)->clip) << "no level in play";
  scene->game.started = true;
  audio.PlaySelectCombo(3);
  EXPECT_EQ(ClipOf(audio.SoundSource(0)), kAudio + "node3.ogg");
  // Zero letters are raised to max(1, 0) = 1, so node1 plays. Selecting and unselecting share the
  // ring, hence source 1.
  audio.PlayUnSelectedCombo(0);
  EXPECT_EQ(ClipOf(audio.SoundSource(1)), kAudio + "node1.ogg");
  audio.PlaySelectCombo(10);
  EXPECT_EQ(ClipOf(audio.SoundSource(2)), kAudio + "node10.ogg");
  // There is no node11: the source plays nothing.
  engine::LogCapture capture;
  audio.PlaySelectCombo(11);
  EXPECT_FALSE(audio.SoundSource(3)->clip);
}

TEST_F(AudioControllerTest, ClipsAreCachedAndGivenBackOnDispose) {
  AudioController& audio = Start();
  auto clip = audio.LoadAudioClip(kAudio + "selecttrue.ogg");
  ASSERT_TRUE(clip);
  EXPECT_EQ(audio.LoadAudioClip(kAudio + "selecttrue.ogg"), clip);
  // Reads the reference count the bundle system keeps for this clip; -1 means it no longer lists
  // the asset, which differs from 0, listed but unreferenced.
  auto live = [&] {
    for (const auto& asset : assets->LiveAssets())
      if (asset->assetPath == kAudio + "selecttrue.ogg") return asset->references;
    return -1;
  };
  // Two loads but one reference: the second came from the controller's cache and did not reach the
  // bundle system's count.
  EXPECT_EQ(live(), 1);
  scene_->Dispose();
  EXPECT_EQ(live(), 0);
  // A path that is not a sound is tried again next time and never cached.
  engine::LogCapture capture;
  // Start disposes scene_ once more although the test has just done so, so a container has to bear
  // a second Dispose.
  AudioController& again = Start();
  EXPECT_FALSE(again.LoadAudioClip(kAudio + "missing.ogg"));
}

TEST_F(AudioControllerTest, TimedPlaysCallBackAfterTheirClips) {
  AudioController& audio = Start();
  int done = 0;
  engine::AudioSource* source = audio.PlayAudioTimes(kAudio + "selecttrue.ogg", 2, [&] { ++done; });
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->Loop());
  const float length = source->ClipLength();
  // The callback is due after two clip lengths; the extra 0.3 s leaves room for frame steps. A
  // clip of 0.4 s would play for 1.1 s here.
  Play(length * 2 + 0.3);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(source->Loop());
  audio.PlayAudio(
      kAudio + "add_gold.ogg", [&] { ++done; }, false);
  Play(0.5);
  // The counter is shared, so 2 means one call from each play and no repeat of the first.
  EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace tessary
