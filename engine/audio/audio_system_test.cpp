/*
 * Checks that audio sources keep the same timing with and without a sound device, and that the
 * mixer backend plays, pauses, loops and scales sounds as asked. WAV files are built in memory and
 * served by a loader over a map, so no asset files are needed. PlayTrace drives a source through a
 * small world in fixed frames, and its result is compared with the same expected traces on both
 * backends. The mixer tests run in real time on SDL's dummy driver and are skipped when it does
 * not open.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/mixer_audio_backend.h"
#include "engine/core/log.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A mono 16-bit PCM WAV of a soft tone.
std::string Wav(float seconds, int rate = 22050) {
  // Each sample takes two bytes: 0.5 s at 22050 Hz gives 11025 samples and 22050 bytes of data.
  const uint32_t samples = uint32_t(seconds * rate);
  const uint32_t dataBytes = samples * 2;
  std::string out;
  // WAV numbers are little-endian; writing them byte by byte, lowest first, makes the result
  // independent of the host's byte order.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
  };
  out += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36.
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(uint32_t(rate));
  // Bytes per second: one channel of two bytes at each tick of the rate.
  u32(uint32_t(rate) * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(2000 * std::sin(i * 0.05))));
  return out;
}

// Sets SDL_AUDIODRIVER for the test's lifetime.
class AudioDriver {
 public:
  // SDL reads the variable when its audio starts, so this object has to exist before the
  // AudioSystem is made.
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (_old)
      setenv("SDL_AUDIODRIVER", _old->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  // Empty when the variable was not set, so the destructor can tell that from a variable set to an
  // empty string.
  std::optional<std::string> _old;
};

// In-memory assets by path. The 12 s file is above the mixer backend's 10 s limit for streaming,
// the two short ones are below it. The loader keeps a pointer to this object, which must therefore
// outlive the loader's use; reads also counts requests for missing paths.
struct Assets {
  std::map<std::string, std::string> files = {{"Audio/short.wav", Wav(0.5f)},
                                              {"Audio/blip.wav", Wav(0.2f)},
                                              {"Audio/bg_main.wav", Wav(12)},
                                              {"Audio/broken.wav", "RIFF....WAVEjunk"}};
  int reads = 0;
  ByteLoader Loader() {
    return [this](const std::string& path) -> std::optional<std::string> {
      ++reads;
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
};

int LinesWith(const LogCapture& log, std::string_view text) {
  // Counts records, not occurrences: a record holding the text twice adds one.
  int n = 0;
  for (const LogRecord& r : log.Records()) n += r.text.find(text) != std::string::npos;
  return n;
}

// Plays a clip on a source for frames of 0.1 s and writes down IsPlaying and Time.
std::vector<std::string> PlayTrace(AudioSystem& audio, const std::string& path, bool loop) {
  World world;
  world.SetAudioBackend(&audio.Backend());
  Node* node = world.CreateNode("Sound");
  auto* source = node->AddComponent<AudioSource>();
  source->clip = audio.LoadClip(path);
  source->SetLoop(loop);
  source->Play();
  std::vector<std::string> trace;
  // Eight frames cover 0.8 s, enough to pass the end of a 0.5 s clip and show what follows.
  for (int frame = 0; frame < 8; ++frame) {
    world.Update(FrameStep{0.1f, 0.1f});
    char line[32];
    std::snprintf(line, sizeof line, "%d %.1f", source->IsPlaying() ? 1 : 0, source->Time());
    trace.push_back(line);
  }
  world.SetAudioBackend(nullptr);
  return trace;
}

// For a 0.5 s clip the fifth frame reaches the end: a single pass stops with its time back at 0,
// while a looped one goes on from 0.
const std::vector<std::string> kOnceTrace = {"1 0.1", "1 0.2", "1 0.3", "1 0.4",
                                             "0 0.0", "0 0.0", "0 0.0", "0 0.0"};
const std::vector<std::string> kLoopTrace = {"1 0.1", "1 0.2", "1 0.3", "1 0.4",
                                             "1 0.0", "1 0.1", "1 0.2", "1 0.3"};

TEST(AudioSystem, SilentWhenNoDeviceIsWantedWithOneLogLine) {
  Assets assets;
  // Capturing starts before the system is made, so the constructor's line is counted.
  LogCapture log;
  AudioSystem audio(AudioConfig{.useDevice = false}, assets.Loader());
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_EQ(log.Records().size(), 1u);
  EXPECT_TRUE(log.Contains("silent"));
  std::shared_ptr<AudioClip> clip = audio.LoadClip("Audio/short.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length, 0.5f, 1e-3);
  EXPECT_EQ(audio.LoadClip("Audio/short.wav"), clip);
  EXPECT_EQ(assets.reads, 1) << "clips are cached by path";
  EXPECT_EQ(PlayTrace(audio, "Audio/short.wav", false), kOnceTrace);
  EXPECT_EQ(PlayTrace(audio, "Audio/short.wav", true), kLoopTrace);
}

TEST(AudioSystem, MissingOrBrokenClipsAreLoggedAndTriedAgain) {
  Assets assets;
  AudioSystem audio(AudioConfig{.useDevice = false}, assets.Loader());
  LogCapture log;
  EXPECT_EQ(audio.LoadClip("Audio/none.ogg"), nullptr);
  EXPECT_EQ(audio.LoadClip("Audio/none.ogg"), nullptr);
  // Two calls give two lines, which shows that the failure was not remembered.
  EXPECT_EQ(LinesWith(log, "Audio/none.ogg"), 2);
  EXPECT_EQ(audio.LoadClip("Audio/broken.wav"), nullptr);
  // The asset appears later and the next call finds it. It is then the only cached clip, since the
  // broken one was never stored.
  assets.files["Audio/none.ogg"] = Wav(0.3f);
  EXPECT_NE(audio.LoadClip("Audio/none.ogg"), nullptr);
  EXPECT_EQ(audio.ClipCount(), 1u);
}

TEST(AudioSystem, SilentWhenTheDeviceDoesNotOpen) {
  // SDL does not know this driver, so its audio start fails and the constructor returns before it
  // reaches the mixer.
  AudioDriver driver("no-such-driver");
  Assets assets;
  LogCapture log;
  AudioSystem audio(AudioConfig{}, assets.Loader());
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_EQ(LinesWith(log, "no sound device"), 1);
  EXPECT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(PlayTrace(audio, "Audio/short.wav", false), kOnceTrace);
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio.emplace(AudioConfig{}, assets.Loader());
    if (!audio->HasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    mixer = dynamic_cast<MixerAudioBackend*>(&audio->Backend());
    ASSERT_NE(mixer, nullptr);
  }
  // Waits (real time: the dummy driver plays at the device's pace) for a condition.
  template <class Fn>
  bool Within(int ms, Fn done) {
    // Polls every 10 ms and calls Update as a frame loop would. The check after the loop catches a
    // condition met during the last wait.
    for (int waited = 0; waited < ms; waited += 10) {
      if (done()) return true;
      SDL_Delay(10);
      mixer->Update();
    }
    return done();
  }

  // Members are made in this order and destroyed in reverse: the driver name is set before the
  // audio system opens and restored after it closes, and the assets outlive the loader that points
  // at them.
  AudioDriver driver{"dummy"};
  Assets assets;
  std::optional<AudioSystem> audio;
  MixerAudioBackend* mixer = nullptr;
};

TEST_F(MixerTest, SourcesBehaveAsWithoutADevice) {
  EXPECT_NEAR(audio->LoadClip("Audio/short.wav")->length, 0.5f, 1e-3);
  EXPECT_EQ(PlayTrace(*audio, "Audio/short.wav", false), kOnceTrace);
  EXPECT_EQ(PlayTrace(*audio, "Audio/short.wav", true), kLoopTrace);
}

TEST_F(MixerTest, VoicesStartStopPauseAndEnd) {
  std::shared_ptr<AudioClip> blip = audio->LoadClip("Audio/blip.wav");
  ASSERT_NE(blip, nullptr);
  AudioVoiceId once = mixer->Start(*blip, {.loop = false, .volume = 1});
  AudioVoiceId looped = mixer->Start(*blip, {.loop = true, .volume = 0.5f});
  ASSERT_NE(once, 0u);
  ASSERT_NE(looped, 0u);
  EXPECT_EQ(mixer->ActiveVoices(), 2);
  // The 0.2 s single pass ends by itself while the loop goes on, so the count falls from 2 to 1.
  EXPECT_TRUE(Within(3000, [&] { return mixer->ActiveVoices() == 1; })) << "the single pass ends";
  mixer->Stop(once);  // stale: changes nothing
  EXPECT_EQ(mixer->ActiveVoices(), 1);
  mixer->Pause(looped);
  // With -1 the mixer returns the number of paused channels.
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio->SetPaused(true);
  audio->SetPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 1) << "a voice paused on its own stays paused";
  mixer->Resume(looped);
  EXPECT_EQ(Mix_Paused(-1), 0);
  // Clearing the loop flag ends the voice after its current pass.
  mixer->SetLoop(looped, false);
  EXPECT_TRUE(Within(3000, [&] { return mixer->ActiveVoices() == 0; }));
}

TEST_F(MixerTest, VolumesMultiplyIntoChannels) {
  std::shared_ptr<AudioClip> blip = audio->LoadClip("Audio/blip.wav");
  AudioVoiceId voice = mixer->Start(*blip, {.loop = true, .volume = 0.5f});
  int channel = -1;
  // Start returns a voice id, not a channel, so the channel is found as the one that is playing.
  for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
    if (Mix_Playing(i)) channel = i;
  ASSERT_GE(channel, 0);
  // The mixer's full volume is 128, so 0.5 gives 64. The master volume of 0.5 halves that to 32,
  // and raising the voice to 1 brings back 64.
  EXPECT_EQ(Mix_Volume(channel, -1), 64);
  audio->SetEffectVolume(0.5f);
  EXPECT_EQ(Mix_Volume(channel, -1), 32);
  mixer->SetVolume(voice, 1);
  EXPECT_EQ(Mix_Volume(channel, -1), 64);
  mixer->Stop(voice);
  EXPECT_EQ(mixer->ActiveVoices(), 0);
}

TEST_F(MixerTest, LongClipsStreamOnTheMusicChannel) {
  std::shared_ptr<AudioClip> music = audio->LoadClip("Audio/bg_main.wav");
  ASSERT_NE(music, nullptr);
  EXPECT_NEAR(music->length, 12, 1e-3);
  AudioVoiceId first = mixer->Start(*music, {.loop = true, .volume = 0.3f});
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // 0.3 of 128 is 38.4, rounded to 38; with the master at 0.5 it is 19.2, rounded to 19.
  EXPECT_EQ(Mix_VolumeMusic(-1), 38);
  audio->SetMusicVolume(0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 19);
  // A second long clip takes the music channel; the first voice's id goes stale.
  AudioVoiceId second = mixer->Start(*music, {.loop = false, .volume = 1});
  mixer->Stop(first);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  mixer->Stop(second);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerTest, ManyVoicesGrowTheChannels) {
  std::shared_ptr<AudioClip> blip = audio->LoadClip("Audio/blip.wav");
  // The default is 16 effect channels. Looping keeps them all busy, so the 17th voice makes the
  // backend grow to 32.
  for (int i = 0; i < 20; ++i) EXPECT_NE(mixer->Start(*blip, {.loop = true}), 0u) << i;
  EXPECT_EQ(mixer->ActiveVoices(), 20);
}

}  // namespace
}  // namespace engine
