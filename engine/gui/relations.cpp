/*
 * Keeps objects placed and sized relative to others by passing on changes as deltas. Each link is
 * stored twice, as a Link in the follower and as a back pointer in the target's followers, and the
 * two must be added and dropped together. When an owner changes, it hands the delta to its
 * followers' Relations, which find their link to that target and adjust their own owner through
 * its setters. Those setters may set off further passes, so a depth counter in each follower ends
 * cycles.
 */
#include "engine/gui/relations.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"

namespace engine::detail {

namespace {
// How many passes may be nested within one object before a chain of relations is taken for a
// cycle.
constexpr int kMaxDepth = 8;
}

// Null and the owner itself are refused, so the other methods can use a link's target without a
// check and Clear never edits the list it is walking.
void Relations::Add(GObject* target, RelationType type) {
  if (!target || target == &_owner) return;
  auto it = std::find_if(_following.begin(), _following.end(), [&](const Link& l) { return l.target == target; });
  if (it == _following.end()) {
    _following.push_back({target, {type}});
    // Registered only when the link is new, so a target lists a follower once however many types
    // connect them.
    target->GetRelations()._followers.push_back(&_owner);
    return;
  }
  // A type stored twice would apply the same delta twice.
  if (std::find(it->types.begin(), it->types.end(), type) == it->types.end()) it->types.push_back(type);
}

void Relations::Remove(GObject* target, RelationType type) {
  auto it = std::find_if(_following.begin(), _following.end(), [&](const Link& l) { return l.target == target; });
  if (it == _following.end()) return;
  std::erase(it->types, type);
  // A link without types is not kept. The back pointer goes with it, or the target would go on
  // notifying an object that no longer follows it.
  if (it->types.empty()) {
    target->GetRelations().DropFollower(&_owner);
    _following.erase(it);
  }
}

bool Relations::Has(const GObject* target, RelationType type) const {
  for (const Link& l : _following)
    if (l.target == target) return std::find(l.types.begin(), l.types.end(), type) != l.types.end();
  return false;
}

// Each loop edits the lists of the other objects and then empties its own. The destructor relies
// on this to leave no pointer to the owner behind, whichever side goes first.
void Relations::Clear() {
  for (const Link& l : _following) l.target->GetRelations().DropFollower(&_owner);
  _following.clear();
  for (GObject* f : _followers) f->GetRelations().DropTarget(&_owner);
  _followers.clear();
}

void Relations::DropFollower(const GObject* follower) { std::erase(_followers, follower); }

void Relations::DropTarget(const GObject* target) {
  std::erase_if(_following, [&](const Link& l) { return l.target == target; });
}

void Relations::OwnerResized(Vec2 delta) {
  if (_followers.empty() || (delta.x == 0 && delta.y == 0)) return;
  // Walks a copy, because a follower's reaction may add or remove relations and change _followers
  // during the loop.
  auto followers = _followers;
  for (GObject* f : followers) f->GetRelations().TargetResized(&_owner, delta);
}

void Relations::OwnerMoved(Vec2 delta) {
  if (_followers.empty() || (delta.x == 0 && delta.y == 0)) return;
  auto followers = _followers;
  for (GObject* f : followers) {
    // A parent's own moves do not move its children within it.
    if (static_cast<const GObject*>(f->Parent()) == &_owner) continue;
    f->GetRelations().TargetMoved(&_owner, delta);
  }
}

void Relations::TargetResized(const GObject* target, Vec2 delta) {
  if (_depth >= kMaxDepth) {
    LogError("UI: relation cycle stopped", _owner.Name());
    return;
  }
  auto it = std::find_if(_following.begin(), _following.end(), [&](const Link& l) { return l.target == target; });
  if (it == _following.end()) return;
  ++_depth;
  Vec2 size = _owner.Size();
  Vec2 xy = _owner.XY();
  // With a delta of {20, 10}, Width adds 20 to the width, CenterCenter moves x by 10 and
  // RightRight by 20, while LeftLeft changes nothing. The sums go into locals first; the setters
  // run after the loop because they may re-enter and change the list being walked.
  for (RelationType t : it->types) {
    switch (t) {
      case RelationType::Width: size.x += delta.x; break;
      case RelationType::Height: size.y += delta.y; break;
      case RelationType::Size: size = size + delta; break;
      case RelationType::CenterCenter: xy.x += delta.x * 0.5f; break;
      case RelationType::RightRight: xy.x += delta.x; break;
      case RelationType::MiddleMiddle: xy.y += delta.y * 0.5f; break;
      case RelationType::BottomBottom: xy.y += delta.y; break;
      case RelationType::LeftLeft:
      case RelationType::TopTop: break;
    }
  }
  if (xy != _owner.XY()) _owner.SetXY(xy);
  // A size stops at zero: a width of 10 with a delta of -30 becomes 0.
  if (size != _owner.Size()) _owner.SetSize({std::max(0.0f, size.x), std::max(0.0f, size.y)});
  --_depth;
}

void Relations::TargetMoved(const GObject* target, Vec2 delta) {
  if (_depth >= kMaxDepth) return;
  auto it = std::find_if(_following.begin(), _following.end(), [&](const Link& l) { return l.target == target; });
  if (it == _following.end()) return;
  bool horizontal = false, vertical = false;
  // The flags make a move count once per axis: a link with both LeftLeft and RightRight still
  // shifts x by delta.x, not by twice that. Width, Height and Size do not react to moves.
  for (RelationType t : it->types) {
    if (t == RelationType::LeftLeft || t == RelationType::CenterCenter || t == RelationType::RightRight)
      horizontal = true;
    if (t == RelationType::TopTop || t == RelationType::MiddleMiddle || t == RelationType::BottomBottom)
      vertical = true;
  }
  if (!horizontal && !vertical) return;
  ++_depth;
  Vec2 xy = _owner.XY();
  if (horizontal) xy.x += delta.x;
  if (vertical) xy.y += delta.y;
  _owner.SetXY(xy);
  --_depth;
}

}  // namespace engine::detail
