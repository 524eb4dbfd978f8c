/*
 * Checks sound length parsing and the audio source's state machine without a sound device. Small
 * WAV and Ogg files are built in memory with just enough header for a length to be read. The
 * source then runs against the silent backend in a world updated in steps of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/node.h"
#include "engine/scene/silent_audio_backend.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Writes the low byte first, as both formats need: 8000 (0x1F40) becomes 40 1F 00 00.
void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// A PCM WAV file of `seconds` of silence at 8 kHz, 16-bit mono.
std::string Wav(float seconds) {
  const uint32_t byteRate = 16000;
  const uint32_t dataSize = uint32_t(seconds * float(byteRate));
  std::string s = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  PutU32(s, 36 + dataSize);
  s += "WAVEfmt ";
  PutU32(s, 16);
  // The explicit length keeps the zero bytes, which would otherwise end the string early.
  s += std::string("\x01\x00\x01\x00", 4);  // PCM, mono
  PutU32(s, 8000);
  PutU32(s, byteRate);
  s += std::string("\x02\x00\x10\x00", 4);  // block align 2, 16 bits
  s += "data";
  PutU32(s, dataSize);
  s += std::string(dataSize, '\0');
  return s;
}

// Two Ogg pages: a Vorbis identification header (44.1 kHz) and a last page at 88200 samples.
std::string Ogg() {
  auto page = [](uint64_t granule, const std::string& body) {
    std::string p = "OggS";
    p.push_back('\0');
    p.push_back('\0');
    for (int i = 0; i < 8; ++i) p.push_back(char((granule >> (8 * i)) & 0xFF));
    p += std::string(12, '\0');  // serial, sequence, checksum
    p.push_back(char(1));
    // A single segment holds the whole body, so its size must stay below 255, the value that means
    // the packet continues.
    p.push_back(char(body.size()));
    return p + body;
  };
  std::string id = "\x01vorbis";
  PutU32(id, 0);       // version
  id.push_back(char(2));  // channels
  PutU32(id, 44100);
  id += std::string(15, '\0');
  // The length comes from the last page's sample position over the rate: 88200 / 44100 = 2 s.
  return page(0, id) + page(88200, std::string(20, 'x'));
}

const FrameStep kStep{1.0f / 60, 1.0f / 60};

}  // namespace

TEST(SilentAudio, ReadsLengthsOfWavAndOgg) {
  EXPECT_NEAR(*SoundFileLength(Wav(0.5f)), 0.5f, 1e-4f);
  EXPECT_NEAR(*SoundFileLength(Ogg()), 2.0f, 1e-4f);
  EXPECT_FALSE(SoundFileLength("not a sound").has_value());
  SilentAudioBackend backend;
  LogCapture capture;
  EXPECT_EQ(backend.LoadClip("Assets/AssetBundle/Audio/x.ogg", "junk"), nullptr);
  EXPECT_TRUE(capture.Contains("Assets/AssetBundle/Audio/x.ogg"));
}

TEST(AudioSource, TracksPlayingStateAndTimeWithoutADevice) {
  World world;
  SilentAudioBackend backend;
  world.SetAudioBackend(&backend);
  auto* source = world.CreateNode("AudioSound")->AddComponent<AudioSource>();
  source->clip = backend.LoadClip("click.wav", Wav(0.25f));
  ASSERT_NE(source->clip, nullptr);
  EXPECT_FLOAT_EQ(source->ClipLength(), 0.25f);

  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  for (int i = 0; i < 10; ++i) world.Update(kStep);
  EXPECT_NEAR(source->Time(), 10.0f / 60, 1e-4f);
  source->Pause();
  // These 30 updates are 0.5 s, twice the clip's length, so a clock that ran on during the pause
  // would show.
  for (int i = 0; i < 30; ++i) world.Update(kStep);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  EXPECT_NEAR(source->Time(), 10.0f / 60, 1e-4f);
  source->UnPause();
  // 10 + 6 updates make 0.267 s, past the end at 0.25 s; the stop also sets the time back to 0.
  for (int i = 0; i < 6; ++i) world.Update(kStep);
  EXPECT_FALSE(source->IsPlaying());  // 0.25 s have played
  EXPECT_FLOAT_EQ(source->Time(), 0);

  // Looping wraps until the loop flag is cleared; then the current pass ends the sound.
  source->SetLoop(true);
  source->Play();
  for (int i = 0; i < 40; ++i) world.Update(kStep);
  EXPECT_TRUE(source->IsPlaying());
  // 40 updates are 0.667 s: two full passes of 0.25 s and 0.167 s of the third.
  EXPECT_NEAR(source->Time(), 40.0f / 60 - 0.5f, 1e-3f);
  source->SetLoop(false);
  for (int i = 0; i < 6; ++i) world.Update(kStep);
  EXPECT_FALSE(source->IsPlaying());
  // One voice for each of the two Play calls; resuming and wrapping start none.
  EXPECT_EQ(backend.StartedVoices(), 2);

  // Deactivating stops it; an inactive source refuses to play.
  source->Play();
  source->GetNode().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  LogCapture capture;
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(capture.Contains(LogChannel::Warning, "cannot play"));
  // The backend is declared after the world and so destroyed first; the world must let go of it
  // before that.
  world.SetAudioBackend(nullptr);
}
