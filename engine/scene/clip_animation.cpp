/*
 * Advances one clip at a time and writes its interpolated track values into node transforms and
 * sprite or text colours. Play selects a clip, rewinds the clock and applies the first pose; Step
 * then moves the clock, applies the wrap mode and samples again. The current clip is remembered by
 * name and looked up on each step, so the clips list may change during playback, and removing the
 * playing clip just ends it.
 */
#include "engine/scene/clip_animation.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_mesh.h"

namespace engine {

// Needs keys sorted by time, and holds the first and last values outside their range. Keys (0 s,
// 10) and (2 s, 20) at 0.5 s give 10 + 10 × 0.25 = 12.5. Two keys at the same time make a jump:
// that exact time reads the earlier key, later times start from the second.
float AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].time) {
      const Key& k0 = keys[i - 1];
      const Key& k1 = keys[i];
      const float span = k1.time - k0.time;
      return LerpUnclamped(k0.value, k1.value, span > 0 ? (time - k0.time) / span : 1.0f);
    }
  }
  return keys.back().value;
}

ClipAnimation::ClipAnimation() { SetStepped(true); }

const AnimationClip* ClipAnimation::FindClip(std::string_view name) const {
  for (const AnimationClip& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

bool ClipAnimation::Play() {
  // A default clip that is set but unknown makes this fail; it does not fall back to the first
  // clip.
  if (!defaultClip.empty()) return Play(defaultClip);
  if (!clips.empty()) return Play(clips.front().name);
  return false;
}

bool ClipAnimation::Play(std::string_view name) {
  const AnimationClip* clip = FindClip(name);
  // Checked before any state changes, so an unknown name leaves a clip that is already playing
  // undisturbed.
  if (!clip) {
    LogWarning("no animation clip named \"" + std::string(name) + "\"", GetNode().Name());
    return false;
  }
  _current = clip->name;
  _time = 0;
  _playing = true;
  // Applies the starting pose now, so the old pose does not linger until the next step.
  Sample(*clip, 0);
  return true;
}

void ClipAnimation::Stop() {
  _playing = false;
  _time = 0;
}

void ClipAnimation::OnEnable() {
  // Disabling does not clear _playing, so a clip interrupted that way carries on when enabled
  // again instead of restarting.
  if (playAutomatically && !_playing) Play();
}

void ClipAnimation::Step(const FrameStep& step) {
  if (!_playing) return;
  const AnimationClip* clip = FindClip(_current);
  if (!clip) {
    _playing = false;
    return;
  }
  _time += step.deltaTime * speed;
  const float length = clip->length;
  // Handled apart because fmod by zero below would give NaN as the time.
  if (length <= 0) {
    Sample(*clip, 0);
    if (clip->wrap != AnimationWrap::ClampForever) _playing = false;
    return;
  }
  switch (clip->wrap) {
    case AnimationWrap::Once:
      if (_time >= length) {
        // A frame may overshoot the end, so the last pose is sampled at exactly the clip's length.
        Sample(*clip, length);
        _playing = false;
        return;
      }
      Sample(*clip, _time);
      break;
    case AnimationWrap::Loop:
      // The remainder keeps the overshoot, so the loop does not drift: length 2 and time 2.3
      // continue at 0.3.
      _time = std::fmod(_time, length);
      Sample(*clip, _time);
      break;
    case AnimationWrap::PingPong: {
      // One cycle is there and back. With length 2, time 3 is on the way back and samples 4 - 3 =
      // 1.
      _time = std::fmod(_time, 2 * length);
      Sample(*clip, _time <= length ? _time : 2 * length - _time);
      break;
    }
    case AnimationWrap::ClampForever:
      Sample(*clip, std::min(_time, length));
      break;
  }
}

void ClipAnimation::Sample(const AnimationClip& clip, float time) {
  for (const AnimationTrack& track : clip.tracks) {
    if (track.keys.empty()) continue;
    Node* target = track.path.empty() ? &GetNode() : GetNode().Find(track.path);
    if (!target) continue;
    const float v = track.Evaluate(time);
    // Read afresh for each track, so an X track and a Y track on one node keep each other's
    // result.
    Vec3 position = target->LocalPosition();
    Vec3 scale = target->LocalScale();
    switch (track.property) {
      case AnimatedProperty::PositionX: position.x = v; target->SetLocalPosition(position); break;
      case AnimatedProperty::PositionY: position.y = v; target->SetLocalPosition(position); break;
      case AnimatedProperty::PositionZ: position.z = v; target->SetLocalPosition(position); break;
      case AnimatedProperty::Rotation: target->SetLocalRotation(v); break;
      case AnimatedProperty::ScaleX: scale.x = v; target->SetLocalScale(scale); break;
      case AnimatedProperty::ScaleY: scale.y = v; target->SetLocalScale(scale); break;
      case AnimatedProperty::ColorR:
      case AnimatedProperty::ColorG:
      case AnimatedProperty::ColorB:
      case AnimatedProperty::ColorA: {
        Color* color = nullptr;
        if (auto* sprite = target->GetComponent<SpriteRenderer>()) color = &sprite->color;
        else if (auto* text = target->GetComponent<TextMesh>()) color = &text->color;
        if (!color) break;
        if (track.property == AnimatedProperty::ColorR) color->r = v;
        if (track.property == AnimatedProperty::ColorG) color->g = v;
        if (track.property == AnimatedProperty::ColorB) color->b = v;
        if (track.property == AnimatedProperty::ColorA) color->a = v;
        break;
      }
    }
  }
}

}  // namespace engine
