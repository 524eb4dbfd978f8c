/*
 * Holds the state that UI objects share and passes changes on to whatever depends on them. SetXY
 * and SetSize store the new value first, then tell the relations, the group, the parent and
 * finally the listeners, so a listener runs after those have been told. The space conversions all
 * rest on LocalMatrix, which LocalToGlobalMatrix chains up through the parents. Dispose cuts the
 * links to tweens, relations, group, parent and gears, in that order, before it clears the
 * listeners.
 */
#include "engine/gui/gobject.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/gear.h"
#include "engine/gui/ggroup.h"
#include "engine/gui/groot.h"
#include "engine/gui/gtween.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/package_item.h"
#include "engine/gui/relations.h"

namespace engine {

GObject::GObject() = default;

// Matters for objects released without Dispose, which would already have emptied _tweeners.
GObject::~GObject() {
  // Tweens write through raw pointers to their target: end them before it goes.
  for (auto& t : LiveTweeners()) t->Kill(false);
}

// [SECTION] identity

GRoot* GObject::Root() const {
  // The walk starts at the object itself, so a root returns itself.
  for (const GObject* o = this; o; o = o->_parent)
    if (auto* root = dynamic_cast<const GRoot*>(o)) return const_cast<GRoot*>(root);
  return nullptr;
}

std::string GObject::ResourceURL() const { return _packageItem ? _packageItem->URL() : std::string(); }

// The link is weak, so members do not keep their group alive, and a destroyed group reads as none.
// The static_cast relies on SetGroup storing nothing but a GGroup.
GGroup* GObject::Group() const {
  auto g = _group.lock();
  return g ? static_cast<GGroup*>(g.get()) : nullptr;
}

// [SECTION] geometry

void GObject::SetXY(Vec2 xy) {
  if (xy == _xy) return;
  Vec2 delta = xy - _xy;
  _xy = xy;
  if (_relations) _relations->OwnerMoved(delta);
  NotifyGroup();
  if (_parent) _parent->OnChildBoundsChanged();
  onPositionChanged.Call(this, "onPositionChanged");
}

void GObject::SetSize(Vec2 size) {
  // Negative and non-finite sizes become 0, so (-5, inf) is stored as (0, 0). A NaN let through
  // would also defeat the equality check below, as it never equals itself.
  size.x = std::isfinite(size.x) ? std::max(0.0f, size.x) : 0.0f;
  size.y = std::isfinite(size.y) ? std::max(0.0f, size.y) : 0.0f;
  if (size == _size) return;
  Vec2 old = _size;
  _size = size;
  // The subclass hook gets the old size and runs before relations, which get the difference:
  // growing from 100 to 120 wide passes 20.
  OnSizeChanged(old);
  if (_relations) _relations->OwnerResized(_size - old);
  NotifyGroup();
  if (_parent) _parent->OnChildBoundsChanged();
  onSizeChanged.Call(this, "onSizeChanged");
}

// _xy is not adjusted, so turning the anchor on moves the box: with pivot 0.5, a 100 wide object
// shifts 50 to the left.
void GObject::SetPivot(float px, float py, bool asAnchor) {
  _pivot = {px, py};
  _pivotAsAnchor = asAnchor;
  NotifyGroup();
}

void GObject::SetScale(Vec2 scale) {
  if (scale == _scale) return;
  _scale = scale;
  NotifyGroup();
}

void GObject::SetRotation(float degrees) { _rotation = degrees; }

void GObject::Center() {
  Vec2 area = _parent ? _parent->Size() : Gui().Root().Size();
  Vec2 topLeft = (area - _size) * 0.5f;
  // In a 400 wide parent a 100 wide object has its left edge at 150; if a 0.5 pivot is the anchor,
  // x must be 200 to put it there. The object's own scale is not counted.
  SetXY(_pivotAsAnchor ? topLeft + Vec2{_pivot.x * _size.x, _pivot.y * _size.y} : topLeft);
}

void GObject::MakeFullScreen() {
  GRoot* root = Root();
  SetSize((root ? *root : Gui().Root()).Size());
  SetXY({0, 0});
}

// [SECTION] look and input

void GObject::SetAlpha(float alpha) {
  _alpha = Clamp01(alpha);
}

void GObject::SetVisible(bool visible) {
  if (visible == _visible) return;
  _visible = visible;
  NotifyGroup();
  if (_parent) _parent->OnChildBoundsChanged();
}

void GObject::SetTouchable(bool touchable) { _touchable = touchable; }
void GObject::SetGrayed(bool grayed) { _grayed = grayed; }

// Overwrites both flags, so a grey look or touch setting made separately before is lost.
void GObject::SetEnabled(bool enabled) {
  _grayed = !enabled;
  _touchable = enabled;
}

void GObject::SetSortingOrder(int order) {
  if (order == _sortingOrder) return;
  _sortingOrder = order;
  if (_parent) _parent->OnChildSortingOrderChanged(this);
}

void GObject::SetGroup(GGroup* group) {
  GGroup* old = Group();
  if (old == group) return;
  // A refused group leaves the current membership unchanged. A null group skips this check, so
  // leaving a group always works.
  if (group && group->Parent() != _parent) {
    LogError("UI: a group must be a sibling of its members", _name);
    return;
  }
  // The old link is cut before the old group updates and the new one is set before the new group
  // does, so each update sees the membership as it then stands.
  _group.reset();
  if (old) old->UpdateBounds();
  if (group) {
    _group = group->weak_from_this();
    group->UpdateBounds();
  }
}

// _visible and _gearShown are separate flags, so a display gear and a SetVisible call cannot undo
// each other. Groups are followed upwards, but parents are not checked here.
bool GObject::IsShown() const {
  if (!_visible || !_gearShown) return false;
  GGroup* g = Group();
  return !g || g->IsShown();
}

bool GObject::IsTouchableInternal() const {
  if (!_touchable) return false;
  GGroup* g = Group();
  return !g || g->IsTouchableInternal();
}

// [SECTION] conversions

Affine2D GObject::LocalMatrix() const {
  // Points are moved so the pivot sits at the origin, scaled and rotated there, then moved to the
  // pivot's place in the parent. With xy (10, 20), size 100x50, pivot 0.5 without anchor and scale
  // 2, the pivot stays at (60, 45) and the top-left corner lands at (-40, -5).
  Vec2 pivotPx{_pivot.x * _size.x, _pivot.y * _size.y};
  Vec2 origin = _pivotAsAnchor ? _xy - pivotPx : _xy;
  Affine2D m = Affine2D::Trs(Vec3(origin + pivotPx), _rotation, Vec3(_scale.x, _scale.y, 1));
  Affine2D back;
  back.tx = -pivotPx.x;
  back.ty = -pivotPx.y;
  return m * back;
}

Affine2D GObject::LocalToGlobalMatrix() const {
  Affine2D m = LocalMatrix();
  for (const GComponent* p = _parent; p; p = p->Parent()) {
    Affine2D offset;
    Vec2 o = p->ContainerOffset();
    offset.tx = o.x;
    offset.ty = o.y;
    // Read right to left: the child's result is shifted by the parent's container offset before
    // the parent's own transform applies.
    m = p->LocalMatrix() * offset * m;
  }
  return m;
}

Vec2 GObject::LocalToGlobal(Vec2 point) const { return LocalToGlobalMatrix().Apply(Vec3(point)).xy(); }

Vec2 GObject::GlobalToLocal(Vec2 point) const {
  Affine2D m = LocalToGlobalMatrix();
  // A zero scale on the object or an ancestor flattens the space and leaves no inverse; the result
  // is then (0, 0), which looks the same as a real hit on the origin.
  if (!m.IsInvertible()) return {};
  return m.Inverse().Apply(Vec3(point)).xy();
}

Rect GObject::LocalToGlobal(const Rect& rect) const {
  Affine2D m = LocalToGlobalMatrix();
  // All four corners are needed because rotation can make any of them the extreme one: a 100x50
  // rectangle turned by 90 degrees has a 50x100 bounding box.
  Vec2 corners[4] = {{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.x, rect.yMax()}, {rect.xMax(), rect.yMax()}};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 c : corners) {
    Vec2 p = m.Apply(Vec3(c)).xy();
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 GObject::LocalToRoot(Vec2 point) const {
  Vec2 global = LocalToGlobal(point);
  if (GRoot* root = Root()) return root->GlobalToLocal(global);
  return global;  // not on the root: the top ancestor's parent space stands for it
}

Vec2 GObject::RootToLocal(Vec2 point) const {
  GRoot* root = Root();
  // Without a root the point is taken as global, matching what LocalToRoot returns in that case.
  return GlobalToLocal(root ? root->LocalToGlobal(point) : point);
}

Vec2 GObject::TransformPoint(Vec2 point, const GObject* target) const {
  if (!target) return LocalToRoot(point);
  return target->GlobalToLocal(LocalToGlobal(point));
}

Rect GObject::TransformRect(const Rect& rect, const GObject* target) const {
  Vec2 a = TransformPoint({rect.x, rect.y}, target);
  Vec2 b = TransformPoint({rect.xMax(), rect.yMax()}, target);
  // Keeps the width and height positive when a negative scale swaps the corners.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// [SECTION] relations

void GObject::AddRelation(GObject* target, RelationType type) {
  if (!target || target == this) return;
  GetRelations().Add(target, type);
}

void GObject::RemoveRelation(GObject* target, RelationType type) {
  if (_relations) _relations->Remove(target, type);
}

void GObject::ClearRelations() {
  if (_relations) _relations->Clear();
}

// Created on first use; the other methods test for null, so objects without relations never
// allocate one.
detail::Relations& GObject::GetRelations() {
  if (!_relations) _relations = std::make_unique<detail::Relations>(*this);
  return *_relations;
}

// [SECTION] tweens

std::shared_ptr<GTweener> GObject::TweenMove(Vec2 end, float duration) {
  // The current value is passed as the start, and SetTarget names the object and property to
  // write. The other tween helpers follow the same pattern.
  auto t = GTween::To(_xy, end, duration);
  t->SetTarget(this, TweenPropType::XY);
  return t;
}

std::shared_ptr<GTweener> GObject::TweenMoveX(float end, float duration) {
  auto t = GTween::To(_xy.x, end, duration);
  t->SetTarget(this, TweenPropType::X);
  return t;
}

std::shared_ptr<GTweener> GObject::TweenMoveY(float end, float duration) {
  auto t = GTween::To(_xy.y, end, duration);
  t->SetTarget(this, TweenPropType::Y);
  return t;
}

std::shared_ptr<GTweener> GObject::TweenScale(Vec2 end, float duration) {
  auto t = GTween::To(_scale, end, duration);
  t->SetTarget(this, TweenPropType::Scale);
  return t;
}

std::shared_ptr<GTweener> GObject::TweenScaleX(float end, float duration) {
  auto t = GTween::To(_scale.x, end, duration);
  t->SetTarget(this, TweenPropType::ScaleX);
  return t;
}

std::shared_ptr<GTweener> GObject::TweenScaleY(float end, float duration) {
  auto t = GTween::To(_scale.y, end, duration);
  t->SetTarget(this, TweenPropType::ScaleY);
  return t;
}

std::shared_ptr<GTweener> GObject::TweenResize(Vec2 end, float duration) {
  auto t = GTween::To(_size, end, duration);
  t->SetTarget(this, TweenPropType::Size);
  return t;
}

std::shared_ptr<GTweener> GObject::TweenFade(float end, float duration) {
  auto t = GTween::To(_alpha, end, duration);
  t->SetTarget(this, TweenPropType::Alpha);
  return t;
}

std::shared_ptr<GTweener> GObject::TweenRotate(float end, float duration) {
  auto t = GTween::To(_rotation, end, duration);
  t->SetTarget(this, TweenPropType::Rotation);
  return t;
}

// Finished entries are dropped on each add, so the list does not grow with every tween a
// long-lived object has run.
void GObject::TrackTweener(const std::shared_ptr<GTweener>& tweener) {
  std::erase_if(_tweeners, [](const std::weak_ptr<GTweener>& w) {
    auto t = w.lock();
    return !t || !t->IsActive();
  });
  _tweeners.push_back(tweener);
}

// Returns owning pointers in a separate list, so callers can kill tweens without walking _tweeners
// itself. The Target check leaves out tweens since pointed at another object, which must not be
// ended with this one.
std::vector<std::shared_ptr<GTweener>> GObject::LiveTweeners() const {
  std::vector<std::shared_ptr<GTweener>> out;
  for (const auto& w : _tweeners)
    if (auto t = w.lock(); t && t->IsActive() && t->Target() == this) out.push_back(std::move(t));
  return out;
}

// [SECTION] disposal

void GObject::Dispose() {
  if (_disposed) return;
  auto self = weak_from_this().lock();  // the parent may hold the last reference
  // Set before anything is torn down, so a Dispose call arriving from one of the steps below
  // returns at once.
  _disposed = true;
  for (auto& t : LiveTweeners()) t->Kill(false);
  _tweeners.clear();
  if (_relations) _relations->Clear();
  SetGroup(nullptr);
  // Comes before the listeners are cleared, so an onRemovedFromStage raised by the removal can
  // still reach them.
  if (_parent) _parent->RemoveChild(this);
  _gears.clear();
  onClick.Clear();
  onTouchBegin.Clear();
  onTouchMove.Clear();
  onTouchEnd.Clear();
  onAddedToStage.Clear();
  onRemovedFromStage.Clear();
  onSizeChanged.Clear();
  onPositionChanged.Clear();
}

// [SECTION] toolkit internals

GObject* GObject::HitTest(Vec2 local) {
  // Alpha plays no part, so a fully transparent object still takes the pointer. The point is in
  // unscaled local units and is compared with _size directly.
  if (!IsShown() || !IsTouchableInternal()) return nullptr;
  return Rect(0, 0, _size.x, _size.y).Contains(local) ? this : nullptr;
}

void GObject::Setup(const nlohmann::json&, const detail::BuildScope&) {}

void GObject::ApplyGears(const Controller* controller) {
  for (auto& gear : _gears)
    if (!controller || gear->GetController() == controller) gear->Apply(*this);
}

void GObject::AddGear(std::unique_ptr<detail::Gear> gear) { _gears.push_back(std::move(gear)); }

void GObject::SetGearShown(bool shown) {
  if (shown == _gearShown) return;
  _gearShown = shown;
  NotifyGroup();
  if (_parent) _parent->OnChildBoundsChanged();
}

void GObject::SetOnStage(bool onStage) {
  // Repeated calls with the same state raise no second event. Otherwise the flag changes first,
  // then the subclass hook runs, then the listeners.
  if (onStage == _onStage) return;
  _onStage = onStage;
  OnStageChanged();
  if (onStage)
    onAddedToStage.Call(this, "onAddedToStage");
  else
    onRemovedFromStage.Call(this, "onRemovedFromStage");
}

void GObject::NotifyGroup() {
  if (GGroup* g = Group()) g->UpdateBounds();
}

}  // namespace engine
