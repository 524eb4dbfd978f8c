/*
 * Forwards a component's world and handle queries to its node, and has the world refresh its live
 * state when the enabled flag changes.
 */
#include "engine/scene/component.h"

#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {

World& Component::GetWorld() const { return _node->GetWorld(); }

NodeHandle Component::GetNodeHandle() const { return _node->Handle(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Without a node, or once destroyed, only the flag changes.
  if (_node && !_destroyed) _node->GetWorld().RefreshLive(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _node && _node->ActiveInHierarchy(); }

}  // namespace engine
