#pragma once
// Ties tweens to an object's life: make it a member, create the object's tweens with
// SetOwner(&owner) (or TweenSettings::owner), and they are killed, without completing,
// when the object is destroyed.
#include "engine/tween/tween_manager.h"

namespace engine {

class TweenOwner {
 public:
  explicit TweenOwner(TweenManager& manager = Tweens()) : _manager(manager) {}
  ~TweenOwner() { _manager.KillOwner(this); }
  TweenOwner(const TweenOwner&) = delete;
  TweenOwner& operator=(const TweenOwner&) = delete;

  const void* Key() const { return this; }
  // Kills this owner's tweens now.
  int KillAll(bool complete = false) { return _manager.KillOwner(this, complete); }

 private:
  TweenManager& _manager;
};

}  // namespace engine
