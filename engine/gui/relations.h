#pragma once
// Size and position relations between UI objects: an object follows its parent's or a
// sibling's size changes (and a sibling's moves). Each object keeps what it follows and
// who follows it, so either side can go away first.
#include <vector>

#include "engine/core/math.h"
#include "engine/gui/gui_types.h"

namespace engine {
class GObject;
}

namespace engine::detail {

class Relations {
 public:
  explicit Relations(GObject& owner) : _owner(owner) {}
  ~Relations() { Clear(); }
  Relations(const Relations&) = delete;
  Relations& operator=(const Relations&) = delete;

  void Add(GObject* target, RelationType type);
  void Remove(GObject* target, RelationType type);
  bool Has(const GObject* target, RelationType type) const;
  // Forgets what the owner follows and who follows it.
  void Clear();
  // The owner changed size or moved: its followers follow.
  void OwnerResized(Vec2 delta);
  void OwnerMoved(Vec2 delta);

 private:
  struct Link {
    GObject* target;
    std::vector<RelationType> types;
  };
  void TargetResized(const GObject* target, Vec2 delta);
  void TargetMoved(const GObject* target, Vec2 delta);
  void DropFollower(const GObject* follower);
  void DropTarget(const GObject* target);

  GObject& _owner;
  std::vector<Link> _following;
  std::vector<GObject*> _followers;
  int _depth = 0;  // guards against relation cycles
};

}  // namespace engine::detail
