#pragma once
// The UI toolkit's base object: a named rectangle in its parent component, with position,
// size, pivot (optionally the anchor that the position places), scale, rotation, alpha,
// visibility, touchability, grey look and sorting order; conversions between its own
// space, its parent's, the root's and the global (stage) space; events; toolkit tweens
// that die with it; and relations that make it follow its parent's or a sibling's size.
//
// Objects are shared: create them with std::make_shared (the package factory does) and
// hold std::shared_ptr to own them; a parent owns its children. Lookups hand out raw
// pointers, valid while the object's parent holds it. Dispose removes the object from its
// parent and ends its tweens, relations and children; an object still held after that is
// inert (IsDisposed).
//
// Spaces: an object's own space has its origin at its top-left corner, in its unscaled
// units; global space is the stage in pixels (the frame: origin top-left, y down); root
// space is the root's own space in design units (the root is scaled by the content scale).
//
// Index:
//   [SECTION] identity
//   [SECTION] geometry
//   [SECTION] look and input
//   [SECTION] conversions
//   [SECTION] relations
//   [SECTION] events and text
//   [SECTION] tweens
//   [SECTION] disposal
//   [SECTION] toolkit internals
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/gui/event_listener.h"
#include "engine/gui/gui_types.h"
#include "engine/scene/affine2d.h"

namespace engine {

class GComponent;
class GGroup;
class GRoot;
class GTweener;
class Controller;
struct PackageItem;

namespace detail {
struct DrawContext;
struct BuildScope;
class Gear;
class Relations;
}  // namespace detail

class GObject : public std::enable_shared_from_this<GObject> {
 public:
  GObject();
  virtual ~GObject();
  GObject(const GObject&) = delete;
  GObject& operator=(const GObject&) = delete;

  // [SECTION] identity
  virtual ObjectType Type() const = 0;
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // The child id in the package component it came from ("" for objects made in code).
  const std::string& Id() const { return _id; }
  GComponent* Parent() const { return _parent; }
  // The root above this object, or null when it is not on the root.
  GRoot* Root() const;
  bool OnStage() const { return _onStage; }
  // The package item it was built from (null for plain objects).
  const PackageItem* GetPackageItem() const { return _packageItem; }
  // "ui://" + package id + item id of that item; empty without one.
  std::string ResourceURL() const;

  // This object as a T (a toolkit kind or a registered view class), or null.
  template <class T>
  T* As() {
    return dynamic_cast<T*>(this);
  }
  template <class T>
  const T* As() const {
    return dynamic_cast<const T*>(this);
  }

  // [SECTION] geometry
  float X() const { return _xy.x; }
  float Y() const { return _xy.y; }
  Vec2 XY() const { return _xy; }
  void SetX(float x) { SetXY({x, _xy.y}); }
  void SetY(float y) { SetXY({_xy.x, y}); }
  virtual void SetXY(Vec2 xy);
  void SetPosition(float x, float y) { SetXY({x, y}); }
  float Width() const { return _size.x; }
  float Height() const { return _size.y; }
  Vec2 Size() const { return _size; }
  void SetWidth(float w) { SetSize({w, _size.y}); }
  void SetHeight(float h) { SetSize({_size.x, h}); }
  void SetSize(float w, float h) { SetSize({w, h}); }
  virtual void SetSize(Vec2 size);
  // The size as first built (the package's size), before code or relations changed it.
  Vec2 SourceSize() const { return _sourceSize; }
  // Pivot as fractions of the size; asAnchor: the position places the pivot.
  Vec2 Pivot() const { return _pivot; }
  bool PivotAsAnchor() const { return _pivotAsAnchor; }
  void SetPivot(float px, float py, bool asAnchor = false);
  void SetPivot(Vec2 pivot, bool asAnchor = false) { SetPivot(pivot.x, pivot.y, asAnchor); }
  Vec2 Scale() const { return _scale; }
  float ScaleX() const { return _scale.x; }
  float ScaleY() const { return _scale.y; }
  void SetScale(float sx, float sy) { SetScale({sx, sy}); }
  void SetScale(Vec2 scale);
  void SetScaleX(float sx) { SetScale({sx, _scale.y}); }
  void SetScaleY(float sy) { SetScale({_scale.x, sy}); }
  // Degrees, clockwise.
  float Rotation() const { return _rotation; }
  void SetRotation(float degrees);
  // Puts the object in the middle of its parent (of the root when it has none).
  void Center();
  // The size of the root and the position (0, 0).
  void MakeFullScreen();

  // [SECTION] look and input
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool Visible() const { return _visible; }
  void SetVisible(bool visible);
  // Not touchable: neither it nor anything inside it takes the pointer.
  bool Touchable() const { return _touchable; }
  void SetTouchable(bool touchable);
  bool Grayed() const { return _grayed; }
  void SetGrayed(bool grayed);
  // Disabled: grey and not touchable.
  bool Enabled() const { return !_grayed && _touchable; }
  void SetEnabled(bool enabled);
  // Among siblings, a higher order draws on top and is hit first; equal orders keep the
  // order they were added in.
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);
  GGroup* Group() const;
  void SetGroup(GGroup* group);
  // Visible, shown by its display gear, and its groups shown.
  bool IsShown() const;
  // Touchable through its groups too.
  bool IsTouchableInternal() const;
  // Colour for gears and tints (images, loaders, graphs, texts); others ignore it.
  virtual void SetColor(Color) {}
  virtual Color GetColor() const { return Color::White(); }

  // [SECTION] conversions (points are 2D; z is ignored)
  // This object's space to its parent's space.
  Affine2D LocalMatrix() const;
  // This object's space to global pixels.
  Affine2D LocalToGlobalMatrix() const;
  Vec2 LocalToGlobal(Vec2 point) const;
  Vec2 GlobalToLocal(Vec2 point) const;
  Rect LocalToGlobal(const Rect& rect) const;  // bounding box
  Vec2 LocalToRoot(Vec2 point) const;
  Vec2 RootToLocal(Vec2 point) const;
  // A point of this object's space in target's space (target null: root space).
  Vec2 TransformPoint(Vec2 point, const GObject* target) const;
  Rect TransformRect(const Rect& rect, const GObject* target) const;

  // [SECTION] relations
  void AddRelation(GObject* target, RelationType type);
  void RemoveRelation(GObject* target, RelationType type);
  void ClearRelations();

  // [SECTION] events and text
  EventListener onClick;
  EventListener onTouchBegin;
  EventListener onTouchMove;
  EventListener onTouchEnd;
  EventListener onAddedToStage;
  EventListener onRemovedFromStage;
  EventListener onSizeChanged;
  EventListener onPositionChanged;
  // The object's text: a text field's text, a button's or label's title; "" otherwise.
  virtual std::string Text() const { return {}; }
  virtual void SetText(std::string text) { (void)text; }
  // The icon url of buttons, labels and loaders; "" otherwise.
  virtual std::string Icon() const { return {}; }
  virtual void SetIcon(std::string url) { (void)url; }

  // [SECTION] tweens (each writes this object's property; see gtween.h)
  std::shared_ptr<GTweener> TweenMove(Vec2 end, float duration);
  std::shared_ptr<GTweener> TweenMoveX(float end, float duration);
  std::shared_ptr<GTweener> TweenMoveY(float end, float duration);
  std::shared_ptr<GTweener> TweenScale(Vec2 end, float duration);
  std::shared_ptr<GTweener> TweenScaleX(float end, float duration);
  std::shared_ptr<GTweener> TweenScaleY(float end, float duration);
  std::shared_ptr<GTweener> TweenResize(Vec2 end, float duration);
  std::shared_ptr<GTweener> TweenFade(float end, float duration);
  std::shared_ptr<GTweener> TweenRotate(float end, float duration);

  // [SECTION] disposal
  // Removes it from its parent, kills its tweens, unlinks its relations and, for
  // components, disposes its children. Safe to call more than once.
  virtual void Dispose();
  bool IsDisposed() const { return _disposed; }

  // [SECTION] toolkit internals (used by the toolkit's own classes)
  // Hit test at a point of this object's space: the deepest object hit, or null.
  virtual GObject* HitTest(Vec2 local);
  // Draws the object's own look (components: their children) in the context's space.
  virtual void Draw(detail::DrawContext&) {}
  // Pointer hooks the root calls before the listeners (buttons press and toggle here).
  virtual void HandleTouchBegin(EventContext&) {}
  virtual void HandleTouchEnd(EventContext&) {}
  virtual void HandleClick(EventContext&) {}
  // The press ended without a click (a drag began).
  virtual void CancelPress() {}
  // Reads its kind's fields from a package child description.
  virtual void Setup(const nlohmann::json& desc, const detail::BuildScope& scope);
  // Applies the gears of one controller (or all when null) of its parent.
  void ApplyGears(const Controller* controller);
  void AddGear(std::unique_ptr<detail::Gear> gear);
  bool HasGears() const { return !_gears.empty(); }
  void SetGearShown(bool shown);
  void SetPackageItem(const PackageItem* item) { _packageItem = item; }
  void SetId(std::string id) { _id = std::move(id); }
  void SetSourceSize(Vec2 size) { _sourceSize = size; }
  // Called by GComponent when the object is added or removed.
  void SetParentInternal(GComponent* parent) { _parent = parent; }
  void SetOnStage(bool onStage);
  detail::Relations& GetRelations();
  void TrackTweener(const std::shared_ptr<GTweener>& tweener);
  std::vector<std::shared_ptr<GTweener>> LiveTweeners() const;

 protected:
  virtual void OnSizeChanged(Vec2 oldSize) { (void)oldSize; }
  virtual void OnStageChanged() {}
  void NotifyGroup();

  std::string _name;
  std::string _id;
  GComponent* _parent = nullptr;
  const PackageItem* _packageItem = nullptr;
  Vec2 _xy;
  Vec2 _size;
  Vec2 _sourceSize;
  Vec2 _pivot;
  bool _pivotAsAnchor = false;
  Vec2 _scale{1, 1};
  float _rotation = 0;
  float _alpha = 1;
  bool _visible = true;
  bool _gearShown = true;
  bool _touchable = true;
  bool _grayed = false;
  bool _onStage = false;
  bool _disposed = false;
  int _sortingOrder = 0;
  std::weak_ptr<GObject> _group;  // a sibling GGroup
  std::unique_ptr<detail::Relations> _relations;
  std::vector<std::unique_ptr<detail::Gear>> _gears;
  std::vector<std::weak_ptr<GTweener>> _tweeners;
};

}  // namespace engine
