#pragma once
// The small pieces of the front end: the entry icon with the balance, the spinner of the wait
// panel, and the start-up placement of the six-target view's top bar.
#include <memory>

namespace engine {
class GComponent;
class GObject;
}  // namespace engine

namespace tessary {

// The entry icon: its image and "Amount" label show exactly while the feature is open, the
// label the balance.
class QoCenterIcon {
 public:
  explicit QoCenterIcon(engine::GComponent& icon);
  void Update();

 private:
  engine::GObject* _image = nullptr;
  engine::GObject* amountTotal = nullptr;
};

class QoUISpin {
 public:
  float rotateSpeed = 300;  // degrees a second, clockwise
  void Update(engine::GObject& object, float deltaTime) const;
};

struct QoUICenterCanvas {
  // The six-target view's "Top" centred at the top of the screen, its return button at x 60.
  static void Start(engine::GComponent& centerCanvas);
};

}  // namespace tessary
