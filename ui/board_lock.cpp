/*
 * Locks and frees the board by signal, changing the held flag before firing, so listeners see the
 * new state.
 */
#include "ui/board_lock.h"

#include "data/signals.h"

namespace tessary {

void BoardLock::Lock() {
  _held = true;
  if (_bus) _bus->Fire(GameLockSignal(false));
}

void BoardLock::Unlock() {
  if (!_held) return;
  _held = false;
  if (_bus) _bus->Fire(GameLockSignal(true));
}

}  // namespace tessary
