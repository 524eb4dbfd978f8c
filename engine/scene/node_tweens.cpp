/*
 * Builds tweens from pairs of small getter and setter functions over one property of a node or
 * component. Each pair captures a handle instead of a reference, because the tween calls it in
 * later frames when the node may be gone. Every function then does the same three steps: make the
 * pair, fill in the node as owner if the caller gave none, and hand both to the tween manager of
 * the node's world. What differs is the space or the channels that the setter writes.
 */
#include "engine/scene/node_tweens.h"

#include "engine/scene/canvas_group.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Works on its own copy of the settings, so the caller's are untouched; the node's address serves
// as the owner only where that field is empty.
TweenSettings Owned(TweenSettings settings, const Node& node) {
  if (!settings.owner) settings.owner = &node;
  return settings;
}

// Getter and setter of a node property through its handle: a gone node reads a default
// and ignores writes.
template <class T, class Get, class Set>
std::pair<Getter<T>, Setter<T>> Access(Node& node, Get get, Set set) {
  // The handle is resolved again at each read and write, so destruction between two frames is
  // noticed.
  const NodeHandle handle = node.Handle();
  Getter<T> getter = [handle, get]() -> T {
    Node* n = handle.Get();
    // T{} is only a filler for a gone node; the paired setter drops the write, so no value
    // computed from it lands anywhere.
    return n ? get(*n) : T{};
  };
  Setter<T> setter = [handle, set](T value) {
    if (Node* n = handle.Get()) set(*n, value);
  };
  return {getter, setter};
}

// The counterpart of Access for colours on a component: its lambdas receive the component, and its
// life is judged by that of its node.
template <class C, class Get, class Set>
std::pair<Getter<Color>, Setter<Color>> ComponentAccess(C& component, Get get, Set set) {
  const ComponentHandle<C> handle(component.GetNodeHandle(), &component);
  Getter<Color> getter = [handle, get]() -> Color {
    C* c = handle.Get();
    return c ? get(*c) : Color{};
  };
  Setter<Color> setter = [handle, set](Color value) {
    if (C* c = handle.Get()) set(*c, value);
  };
  return {getter, setter};
}

TweenManager& Manager(const Node& node) { return node.GetWorld().TweenSystem(); }

}  // namespace

Tween TweenMove(Node& node, Vec3 worldTarget, float duration, TweenSettings settings) {
  // The value type is named because it appears only in the result of Access and cannot be deduced
  // from the lambdas. The setter converts through the current parent at each write, so the target
  // stays fixed in the world even while the parent moves.
  auto [get, set] = Access<Vec3>(node, [](Node& n) { return n.Position(); },
                                 [](Node& n, Vec3 v) { n.SetPosition(v); });
  return Manager(node).To<Vec3>(get, set, worldTarget, duration, Owned(std::move(settings), node));
}

Tween TweenLocalMove(Node& node, Vec3 localTarget, float duration, TweenSettings settings) {
  // Reads and writes in the parent's space, so the node is carried along if the parent moves
  // during the tween.
  auto [get, set] = Access<Vec3>(node, [](Node& n) { return n.LocalPosition(); },
                                 [](Node& n, Vec3 v) { n.SetLocalPosition(v); });
  return Manager(node).To<Vec3>(get, set, localTarget, duration, Owned(std::move(settings), node));
}

Tween TweenScale(Node& node, Vec3 localScale, float duration, TweenSettings settings) {
  // Drives the local scale, so the size seen in the world still includes the scale of the
  // ancestors.
  auto [get, set] = Access<Vec3>(node, [](Node& n) { return n.LocalScale(); },
                                 [](Node& n, Vec3 v) { n.SetLocalScale(v); });
  return Manager(node).To<Vec3>(get, set, localScale, duration, Owned(std::move(settings), node));
}

Tween TweenRotate(Node& node, float degrees, float duration, TweenSettings settings) {
  // The angle is passed on as a plain number and nothing here wraps it: targets of 10 and 370
  // degrees are different, a full turn apart.
  auto [get, set] = Access<float>(node, [](Node& n) { return n.LocalRotation(); },
                                  [](Node& n, float v) { n.SetLocalRotation(v); });
  return Manager(node).To<float>(get, set, degrees, duration, Owned(std::move(settings), node));
}

Tween TweenPunchPosition(Node& node, Vec3 punch, float duration, PunchSettings punchSettings,
                         TweenSettings settings) {
  // The pair works on the local position, so the punch vector is read along the parent's axes and
  // grows with the parent's scale.
  auto [get, set] = Access<Vec3>(node, [](Node& n) { return n.LocalPosition(); },
                                 [](Node& n, Vec3 v) { n.SetLocalPosition(v); });
  return Manager(node).Punch<Vec3>(get, set, punch, duration, punchSettings, Owned(std::move(settings), node));
}

Tween TweenPunchRotation(Node& node, float degrees, float duration, PunchSettings punchSettings,
                         TweenSettings settings) {
  auto [get, set] = Access<float>(node, [](Node& n) { return n.LocalRotation(); },
                                  [](Node& n, float v) { n.SetLocalRotation(v); });
  return Manager(node).Punch<float>(get, set, degrees, duration, punchSettings, Owned(std::move(settings), node));
}

Tween TweenPath(Node& node, std::vector<Vec3> wayPoints, float duration, PathType type, int resolution,
                TweenSettings settings) {
  // World points are converted through the parent at each write, as in TweenMove, so the path does
  // not shift with the parent. The points are moved on, since this function already has its own
  // copy.
  auto [get, set] = Access<Vec3>(node, [](Node& n) { return n.Position(); },
                                 [](Node& n, Vec3 v) { n.SetPosition(v); });
  return Manager(node).Path(get, set, std::move(wayPoints), duration, type, resolution,
                            Owned(std::move(settings), node));
}

Tween TweenLocalPath(Node& node, std::vector<Vec3> wayPoints, float duration, PathType type, int resolution,
                     TweenSettings settings) {
  // Here the points are in the parent's space, so the whole path moves, turns and scales with the
  // parent.
  auto [get, set] = Access<Vec3>(node, [](Node& n) { return n.LocalPosition(); },
                                 [](Node& n, Vec3 v) { n.SetLocalPosition(v); });
  return Manager(node).Path(get, set, std::move(wayPoints), duration, type, resolution,
                            Owned(std::move(settings), node));
}

Tween TweenColor(SpriteRenderer& sprite, Color target, float duration, TweenSettings settings) {
  // The setter replaces the whole colour including alpha, so a fade running on the same sprite
  // competes with it for alpha and the later write in a frame stays.
  auto [get, set] = ComponentAccess(sprite, [](SpriteRenderer& s) { return s.color; },
                                    [](SpriteRenderer& s, Color c) { s.color = c; });
  return Manager(sprite.GetNode()).To<Color>(get, set, target, duration, Owned(std::move(settings), sprite.GetNode()));
}

Tween TweenFade(SpriteRenderer& sprite, float alpha, float duration, TweenSettings settings) {
  // Starting from the present colour makes alpha the only channel of the target that differs; the
  // setter ignores the others anyway, which lets code that changes the tint work during the fade.
  Color target = sprite.color;
  target.a = alpha;
  // Only alpha moves: the colour channels are read back from the sprite at every write.
  auto [get, set] = ComponentAccess(sprite, [](SpriteRenderer& s) { return s.color; },
                                    [](SpriteRenderer& s, Color c) { s.color.a = c.a; });
  return Manager(sprite.GetNode()).To<Color>(get, set, target, duration, Owned(std::move(settings), sprite.GetNode()));
}

Tween TweenColor(TextMesh& text, Color target, float duration, TweenSettings settings) {
  // Same rule as for sprites: all four channels are written.
  auto [get, set] = ComponentAccess(text, [](TextMesh& t) { return t.color; }, [](TextMesh& t, Color c) { t.color = c; });
  return Manager(text.GetNode()).To<Color>(get, set, target, duration, Owned(std::move(settings), text.GetNode()));
}

Tween TweenFade(TextMesh& text, float alpha, float duration, TweenSettings settings) {
  Color target = text.color;
  target.a = alpha;
  // Writes alpha alone, so a change of the text's tint during the fade is kept.
  auto [get, set] = ComponentAccess(text, [](TextMesh& t) { return t.color; },
                                    [](TextMesh& t, Color c) { t.color.a = c.a; });
  return Manager(text.GetNode()).To<Color>(get, set, target, duration, Owned(std::move(settings), text.GetNode()));
}

Tween TweenFade(CanvasGroup& group, float alpha, float duration, TweenSettings settings) {
  // The group's alpha is a single float, while ComponentAccess deals in Color, so the guarded pair
  // is written out here. With the node gone it reads 0 and writes nothing.
  const ComponentHandle<CanvasGroup> handle(group.GetNodeHandle(), &group);
  Getter<float> get = [handle]() { return handle ? handle.Get()->alpha : 0.0f; };
  Setter<float> set = [handle](float v) {
    if (CanvasGroup* g = handle.Get()) g->alpha = v;
  };
  return Manager(group.GetNode()).To<float>(get, set, alpha, duration, Owned(std::move(settings), group.GetNode()));
}

}  // namespace engine
