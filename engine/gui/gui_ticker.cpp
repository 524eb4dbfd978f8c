#include "engine/gui/gui_ticker.h"

#include "engine/tween/tween_manager.h"

namespace engine::detail {

void GuiTicker::Start(const void* owner, bool unscaled, std::function<void(float)> onTick) {
  Stop();
  TweenSettings settings;
  settings.loops = -1;
  settings.ease = Ease::Linear;
  settings.unscaled = unscaled;
  settings.owner = owner;
  _driver = UITweens().FromTo(0.0f, 1.0f, 1.0f, [](float) {}, settings);
  // Elapsed counts every loop, so the difference between two steps is the step's time.
  auto last = std::make_shared<float>(0.0f);
  Tween driver = _driver;
  _driver.OnUpdate([driver, last, tick = std::move(onTick)] {
    float now = driver.Elapsed();
    float dt = now - *last;
    *last = now;
    if (dt > 0) tick(dt);
  });
}

void GuiTicker::Stop() {
  if (_driver.IsActive()) _driver.Kill();
  _driver = Tween();
}

}  // namespace engine::detail
