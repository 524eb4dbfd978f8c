#pragma once
// The toolkit's clock: a driver tween on the toolkit's tween manager (engine::UITweens(),
// apart from the scene's) that hands each step's time to a callback. Toolkit tweens and
// transitions keep their own time (so they can pause) and advance only when UITweens()
// steps; the driver is owned by the given owner key, so UITweens().KillOwner(owner) stops
// it too.
#include <functional>
#include <memory>

#include "engine/tween/tween.h"

namespace engine::detail {

class GuiTicker {
 public:
  GuiTicker() = default;
  ~GuiTicker() { Stop(); }
  GuiTicker(const GuiTicker&) = delete;
  GuiTicker& operator=(const GuiTicker&) = delete;

  // Starts (or restarts) ticking: onTick(seconds) runs at every tween step from the next.
  // unscaled: advance by unscaled time.
  void Start(const void* owner, bool unscaled, std::function<void(float)> onTick);
  void Stop();
  // Drops the driver's handle without killing it (its owner knows it is gone).
  void Forget() { _driver = Tween(); }
  bool IsRunning() const { return _driver.IsActive(); }

 private:
  Tween _driver;
};

}  // namespace engine::detail
