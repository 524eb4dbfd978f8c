#pragma once
// The skeletal-animation stand-in: a figure with named clips of known length. Setting an
// animation plays it from its start at timeScale; the complete event fires at the end of
// every pass (each loop of a looping clip, and once at the end of a non-looping clip, which
// then holds its last pose). The figure itself is drawn by the sprites on its node.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

struct SkeletonClip {
  std::string name;
  float duration = 1;  // seconds at time scale 1
};

class SkeletonAnimation : public Component {
 public:
  using CompleteListener = std::function<void(SkeletonAnimation&)>;

  SkeletonAnimation();

  std::vector<SkeletonClip> clips;
  bool loop = false;     // read when an animation is set
  float timeScale = 1;

  // The current animation's name; empty when none plays.
  const std::string& AnimationName() const { return _current; }
  // Plays a clip by name from its start with the current `loop`; the clip already playing
  // with the same loop goes on untouched; an empty name stops it; an unknown name is logged
  // and stops it.
  void SetAnimationName(std::string_view name);
  // Plays a clip from its start, also when it is the current one.
  void SetAnimation(std::string_view name, bool loopClip);
  bool HasClip(std::string_view name) const;
  const SkeletonClip* FindClip(std::string_view name) const;
  // Seconds into the current pass.
  float TrackTime() const { return _time; }
  bool IsComplete() const { return _complete; }

  // Returns a token for RemoveCompleteListener. A listener added during the event is first
  // called on the next one; one removed during it is not called any more.
  int AddCompleteListener(CompleteListener listener);
  void RemoveCompleteListener(int token);

 protected:
  void Step(const FrameStep& step) override;

 private:
  void Start(const SkeletonClip* clip);
  void FireComplete();

  std::string _current;
  float _duration = 0;
  float _time = 0;
  bool _loopCurrent = false;
  bool _complete = false;
  uint64_t _generation = 0;  // counts animation starts
  int _nextToken = 1;
  std::vector<std::pair<int, CompleteListener>> _listeners;
};

}  // namespace engine
