/*
 * Runs named clips as pure timing: Start resets the playback state, Step advances it and reports
 * each finished pass to the listeners. A listener may set another animation or change the listener
 * list while it is being called; the generation counter and the copied list exist for that.
 */
#include "engine/scene/skeleton_animation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() { SetStepped(true); }

const SkeletonClip* SkeletonAnimation::FindClip(std::string_view name) const {
  for (const SkeletonClip& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

bool SkeletonAnimation::HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

void SkeletonAnimation::SetAnimationName(std::string_view name) {
  // Compares with the loop value the clip was started with, so changing loop and setting the same
  // name restarts it. A finished non-looping clip is still current and is not replayed here;
  // SetAnimation does replay it.
  if (!_current.empty() && name == _current && loop == _loopCurrent) return;
  if (name.empty()) {
    Start(nullptr);
    return;
  }
  const SkeletonClip* clip = FindClip(name);
  if (!clip) LogWarning("no skeleton animation named \"" + std::string(name) + "\"", GetNode().Name());
  Start(clip);
}

void SkeletonAnimation::SetAnimation(std::string_view name, bool loopClip) {
  loop = loopClip;
  const SkeletonClip* clip = FindClip(name);
  if (!clip && !name.empty())
    LogWarning("no skeleton animation named \"" + std::string(name) + "\"", GetNode().Name());
  Start(clip);
}

void SkeletonAnimation::Start(const SkeletonClip* clip) {
  ++_generation;
  _time = 0;
  _complete = false;
  if (!clip) {
    _current.clear();
    _duration = 0;
    _loopCurrent = false;
    return;
  }
  // Name and duration are copied, so playback does not depend on the clip's address if clips is
  // changed later.
  _current = clip->name;
  _duration = clip->duration;
  _loopCurrent = loop;
}

void SkeletonAnimation::Step(const FrameStep& step) {
  if (_current.empty() || _complete) return;
  _time += step.deltaTime * timeScale;
  if (_duration <= 0) {
    // A clip without length completes once and holds.
    _complete = true;
    FireComplete();
    return;
  }
  // Start raises the counter even when the same clip is set again, which comparing names would
  // miss.
  const uint64_t generation = _generation;
  // A long frame may end several passes; a listener that sets another animation ends the walk.
  for (int passes = 0; _time >= _duration && passes < 16 && generation == _generation; ++passes) {
    if (_loopCurrent) {
      // Keeps the remainder so that loops don't drift: a 0.5 s clip at time 1.2 goes to 0.7, then
      // 0.2, and fires twice. Passes beyond the limit of 16 stay in _time for the next step.
      _time -= _duration;
    } else {
      _time = _duration;
      _complete = true;
    }
    FireComplete();
    if (_complete) break;
  }
}

int SkeletonAnimation::AddCompleteListener(CompleteListener listener) {
  const int token = _nextToken++;
  _listeners.emplace_back(token, std::move(listener));
  return token;
}

void SkeletonAnimation::RemoveCompleteListener(int token) {
  std::erase_if(_listeners, [token](const auto& entry) { return entry.first == token; });
}

void SkeletonAnimation::FireComplete() {
  // Listeners added during the event wait for the next one; removed ones are not called.
  const auto listeners = _listeners;
  for (const auto& [token, listener] : listeners) {
    // Looks in the live list by token, because positions shift when a listener is removed during
    // the event.
    const bool stillThere =
        std::any_of(_listeners.begin(), _listeners.end(), [t = token](const auto& e) { return e.first == t; });
    if (stillThere) listener(*this);
  }
}

}  // namespace engine
