#pragma once
// The lock a popup puts on the board: Lock fires GameLockSignal{false}; Unlock fires
// GameLockSignal{true} only while the lock is held. A popup that is hidden or taken away
// by any path calls Unlock there too, so it never leaves the board locked and never
// unlocks a board that something else locked.
#include "engine/di/signal_bus.h"

namespace tessary {

class BoardLock {
 public:
  BoardLock() = default;
  explicit BoardLock(engine::SignalBus* bus) : _bus(bus) {}
  void SetBus(engine::SignalBus* bus) { _bus = bus; }

  // Locks the board (fires every time, as a repeated lock is harmless).
  void Lock();
  // Unlocks it when this lock holds it.
  void Unlock();
  bool IsHeld() const { return _held; }

 private:
  engine::SignalBus* _bus = nullptr;
  bool _held = false;
};

}  // namespace tessary
