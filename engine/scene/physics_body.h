#pragma once
// A simple 2D body: while simulated (not kinematic) it falls under the world's gravity
// times gravityScale and moves its node by its velocity each frame (scaled frame time).
// A kinematic body is held where it is; switching to kinematic clears its velocity.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsBody : public Component {
 public:
  PhysicsBody();

  float gravityScale = 1;
  Vec2 velocity;  // world units per second

  bool IsKinematic() const { return _kinematic; }
  void SetKinematic(bool kinematic);

 protected:
  void Step(const FrameStep& step) override;

 private:
  bool _kinematic = false;
};

}  // namespace engine
