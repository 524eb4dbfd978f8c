/*
 * Integrates gravity into velocity, then velocity into the node's position, once per frame.
 */
#include "engine/scene/physics_body.h"

#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {

PhysicsBody::PhysicsBody() { SetStepped(true); }

void PhysicsBody::SetKinematic(bool kinematic) {
  _kinematic = kinematic;
  if (kinematic) velocity = {};
}

void PhysicsBody::Step(const FrameStep& step) {
  if (_kinematic) return;
  const float dt = step.deltaTime;
  velocity += GetWorld().Gravity() * (gravityScale * dt);
  Node& node = GetNode();
  // Uses the velocity just updated above; adding 0 to z keeps the node's depth.
  node.SetPosition(node.Position() + Vec3(velocity.x * dt, velocity.y * dt, 0));
}

}  // namespace engine
