#pragma once
// Handles to tweens and sequences made by a TweenManager. A handle is small and copyable
// and carries the slot's generation: once its tween is gone (completed, killed) the handle
// is stale and every call on it does nothing (queries answer "not active").
//
//   Tween t = Tweens().To(getX, setX, 10.0f, 0.5f)
//                 .SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo).SetId("slide");
//   Sequence s = Tweens().NewSequence();
//   s.Append(a).Join(b).AppendInterval(0.2f).AppendCallback([] { ... });
//   co_await s;  // in a routine or task: until it completes or is killed
//
// Set a tween's delay and loops before adding it to a sequence: the sequence lays out its
// timeline when the tween is added. A tween inside a sequence is played by the sequence
// only: killing it by handle, id or owner does nothing; kill the sequence.
#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_settings.h"

namespace engine {

class TweenManager;

// The controls tweens and sequences share. Setters return the handle for chaining.
template <class Self>
class TweenControls {
 public:
  Self& SetEase(Ease ease);
  Self& SetEase(EaseFunction curve);
  // Seconds before it starts; only before it started.
  Self& SetDelay(float seconds);
  // -1 loops without end.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  Self& SetId(TweenId id);
  Self& SetOwner(const void* owner);
  Self& SetUnscaled(bool unscaled = true);
  Self& OnStart(std::function<void()> callback);
  Self& OnUpdate(std::function<void()> callback);
  Self& OnComplete(std::function<void()> callback);
  Self& OnKill(std::function<void()> callback);

  // Removes it; with complete, first jumps to its end and runs its completion.
  void Kill(bool complete = false);
  // Jumps to the end, runs the completion, then removes it (an endless one ends its loop).
  void Complete();

  // Alive and not yet completed.
  bool IsActive() const;
  bool IsStarted() const;
  // Seconds of one loop (a sequence: of its timeline); 0 when stale.
  float Duration() const;
  // Seconds played so far, delay excluded, loops included.
  float Elapsed() const;
  const TweenId& Id() const;

  bool operator==(const TweenControls& o) const {
    return _manager == o._manager && _index == o._index && _generation == o._generation;
  }
  explicit operator bool() const { return IsActive(); }

  TweenManager* Manager() const { return _manager; }
  uint32_t Index() const { return _index; }
  uint32_t Generation() const { return _generation; }

 protected:
  TweenControls() = default;
  TweenControls(TweenManager* manager, uint32_t index, uint32_t generation)
      : _manager(manager), _index(index), _generation(generation) {}
  Self& self() { return static_cast<Self&>(*this); }

  TweenManager* _manager = nullptr;
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  // The end value becomes an offset from the start value read when it starts.
  Tween& SetRelative(bool relative = true);
  // Plays from the given value to the current one: the current value (read now) becomes
  // the end, the given end becomes the start and is written at once. With relative, the
  // start is the current value plus the given end. Only before it started.
  Tween& From(bool relative = false);

 private:
  friend class TweenManager;
  using TweenControls::TweenControls;
};

class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  // Adds at the end of the timeline.
  Sequence& Append(const Tween& tween);
  // Adds at the start time of the element added last.
  Sequence& Join(const Tween& tween);
  // Adds at a time (seconds from the sequence's start).
  Sequence& Insert(float time, const Tween& tween);
  // Adds at the start, moving everything else later by its length.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float time, std::function<void()> callback);

 private:
  friend class TweenManager;
  using TweenControls::TweenControls;
};

extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;

}  // namespace engine

#include "engine/tween/tween_wait.h"
