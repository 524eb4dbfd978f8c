#pragma once
// Routines and tasks can co_await a tween or a sequence: the wait ends when it completes
// or is killed (polled once per frame at the routines' frame point).
#include <cstdint>

#include "engine/routine/frame_awaitable.h"
#include "engine/tween/tween.h"

namespace engine {

namespace detail {
bool IsTweenActive(const TweenManager* manager, uint32_t index, uint32_t generation);
}

class TweenWait final : public FrameAwaitable {
 public:
  template <class Self>
  explicit TweenWait(const TweenControls<Self>& tween)
      : _manager(tween.Manager()), _index(tween.Index()), _generation(tween.Generation()) {}
  bool IsReady() override { return !detail::IsTweenActive(_manager, _index, _generation); }

 private:
  const TweenManager* _manager;
  uint32_t _index;
  uint32_t _generation;
};

inline TweenWait operator co_await(const Tween& tween) { return TweenWait(tween); }
inline TweenWait operator co_await(const Sequence& sequence) { return TweenWait(sequence); }

}  // namespace engine
