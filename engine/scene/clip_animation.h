#pragma once
// Plays named clips of keyframed properties on its node and the nodes below it (by path).
// A clip without tracks is a plain duration: it only counts as playing for its length.
// Stepped by the world with the scaled frame time; Stop leaves properties where they are.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

enum class AnimatedProperty {
  PositionX, PositionY, PositionZ,  // local position
  Rotation,                         // local rotation about z, degrees
  ScaleX, ScaleY,                   // local scale
  ColorR, ColorG, ColorB, ColorA,   // the target's sprite renderer colour (else its text mesh)
};

enum class AnimationWrap {
  Once,          // stops at the end, leaving the last pose
  Loop,          // starts over
  PingPong,      // plays back and forth
  ClampForever,  // holds the last pose and counts as playing until stopped
};

struct AnimationTrack {
  std::string path;  // target below the animation's node ("" = the node itself, "a/b")
  AnimatedProperty property = AnimatedProperty::PositionX;
  struct Key {
    float time = 0;  // seconds
    float value = 0;
  };
  std::vector<Key> keys;  // by time; interpolated linearly
  float Evaluate(float time) const;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  AnimationWrap wrap = AnimationWrap::Once;
  std::vector<AnimationTrack> tracks;
};

class ClipAnimation : public Component {
 public:
  ClipAnimation();

  std::vector<AnimationClip> clips;
  std::string defaultClip;       // played by Play() and, with playAutomatically, on enable
  bool playAutomatically = false;
  float speed = 1;

  // Plays the default clip; false when there is none.
  bool Play();
  // Plays a clip from its start (logged and false when the name is unknown).
  bool Play(std::string_view name);
  void Stop();
  bool IsPlaying() const { return _playing; }
  bool IsPlaying(std::string_view name) const { return _playing && _current == name; }
  const std::string& CurrentClip() const { return _current; }
  float Time() const { return _time; }
  const AnimationClip* FindClip(std::string_view name) const;

 protected:
  void OnEnable() override;
  void Step(const FrameStep& step) override;

 private:
  void Sample(const AnimationClip& clip, float time);

  std::string _current;
  float _time = 0;
  bool _playing = false;
};

}  // namespace engine
