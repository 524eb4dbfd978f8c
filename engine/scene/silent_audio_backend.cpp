/*
 * Finds a sound's length from its container headers, without decoding any audio, and hands out
 * voice ids without playing anything. LoadClip passes the bytes to SoundFileLength, which picks
 * the WAV or Ogg reader by signature; an unset length becomes a warning and a null clip.
 */
#include "engine/scene/silent_audio_backend.h"

#include <cstdint>

#include "engine/core/log.h"

namespace engine {

namespace {

// Assembles a little-endian value byte by byte, so host byte order and alignment don't matter: 44
// AC 00 00 gives 44100. A read past the end yields 0.
uint32_t ReadU32(std::string_view bytes, size_t at) {
  if (at + 4 > bytes.size()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t ReadU64(std::string_view bytes, size_t at) {
  return uint64_t(ReadU32(bytes, at)) | uint64_t(ReadU32(bytes, at + 4)) << 32;
}

std::optional<float> WavLength(std::string_view bytes) {
  uint32_t byteRate = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const uint32_t size = ReadU32(bytes, at + 4);
    if (id == "fmt ") byteRate = ReadU32(bytes, at + 16);
    if (id == "data") {
      if (byteRate == 0) return std::nullopt;
      // The declared size can exceed the bytes present, so the smaller one counts. With 176400
      // bytes at a byte rate of 88200 the result is 2 seconds.
      const uint64_t available = bytes.size() - (at + 8);
      return float(std::min<uint64_t>(size, available)) / float(byteRate);
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// The length is the last page's granule position (samples) over the sample rate of the
// identification header (Vorbis) or 48 kHz less the pre-skip (Opus).
std::optional<float> OggLength(std::string_view bytes) {
  if (bytes.size() < 28) return std::nullopt;
  const size_t segments = static_cast<unsigned char>(bytes[26]);
  // The page header is 27 bytes plus one table byte per segment; with one segment the first packet
  // starts at 28.
  const size_t body = 27 + segments;
  if (body + 20 > bytes.size()) return std::nullopt;
  double rate = 0;
  uint64_t preSkip = 0;
  if (bytes.substr(body, 7) == "\x01vorbis") {
    rate = ReadU32(bytes, body + 12);
  } else if (bytes.substr(body, 8) == "OpusHead") {
    rate = 48000;
    preSkip = uint64_t(static_cast<unsigned char>(bytes[body + 10])) |
              uint64_t(static_cast<unsigned char>(bytes[body + 11])) << 8;
  }
  if (rate <= 0) return std::nullopt;
  size_t last = bytes.rfind("OggS");
  // Searches backwards, since "OggS" may also occur by chance inside audio data. A match is passed
  // over when its version byte is not 0 or its granule field would run past the end.
  while (last != std::string_view::npos && last > 0 && (last + 14 > bytes.size() || bytes[last + 4] != 0))
    last = bytes.rfind("OggS", last - 1);
  if (last == std::string_view::npos || last + 14 > bytes.size()) return std::nullopt;
  const uint64_t granule = ReadU64(bytes, last + 6);
  // All bits set means that no packet ends on this page, so it carries no position.
  if (granule == ~uint64_t(0)) return std::nullopt;
  // For Opus, granule 96312 with pre-skip 312 gives 96000 / 48000 = 2 seconds; a granule below the
  // pre-skip gives 0 and does not wrap around.
  return float(double(granule > preSkip ? granule - preSkip : 0) / rate);
}

}  // namespace

std::optional<float> SoundFileLength(std::string_view bytes) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return WavLength(bytes);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return OggLength(bytes);
  return std::nullopt;
}

std::shared_ptr<AudioClip> SilentAudioBackend::LoadClip(const std::string& path, std::string_view bytes) {
  const std::optional<float> length = SoundFileLength(bytes);
  if (!length) {
    LogWarning("not a sound file (Ogg or WAV): " + path);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->path = path;
  clip->length = *length;
  return clip;
}

AudioVoiceId SilentAudioBackend::Start(const AudioClip&, const AudioVoiceParams&) {
  // Incremented first, so ids begin at 1 and the latest id equals the number of voices started.
  ++_started;
  return AudioVoiceId(_started);
}

}  // namespace engine
