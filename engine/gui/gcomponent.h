#pragma once
// A component: a UI object with children (drawn in order, hit in reverse), state
// controllers and transitions. Components come from package items (UIPackage) or from
// code; a class registered for an item (UIObjectFactory) binds its fields in OnConstruct,
// which runs once the whole tree of the item has been built (children first).
//
// Children are kept sorted by sorting order; among equal orders the one added last is on
// top. Adding a child that is already there moves it to the top of its order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/controller.h"
#include "engine/gui/gobject.h"
#include "engine/gui/transition.h"

namespace engine {

class ScrollPane;

class GComponent : public GObject {
 public:
  GComponent();
  ~GComponent() override;
  ObjectType Type() const override { return ObjectType::Component; }

  // [children]
  // Adds (or moves to the top of its order); returns the child. Refused (logged, null)
  // for itself or one of its ancestors.
  GObject* AddChild(std::shared_ptr<GObject> child);
  // Index is clamped to where the child's sorting order allows.
  GObject* AddChildAt(std::shared_ptr<GObject> child, int index);
  // Removes the child (disposing it when asked) and hands it back.
  std::shared_ptr<GObject> RemoveChild(GObject* child, bool dispose = false);
  std::shared_ptr<GObject> RemoveChildAt(int index, bool dispose = false);
  // Removes children [begin, end) (end -1: to the last).
  void RemoveChildren(int begin = 0, int end = -1, bool dispose = false);
  GObject* GetChildAt(int index) const;
  // The first child of that name, or null.
  GObject* GetChild(std::string_view name) const;
  template <class T>
  T* GetChild(std::string_view name) const {
    GObject* child = GetChild(name);
    return child ? child->As<T>() : nullptr;
  }
  GObject* GetChildById(std::string_view id) const;
  // A descendant by names separated by '.' ("Content.BtnOK").
  GObject* GetChildByPath(std::string_view path) const;
  int NumChildren() const { return static_cast<int>(_children.size()); }
  int GetChildIndex(const GObject* child) const;
  void SetChildIndex(GObject* child, int index);
  const std::vector<std::shared_ptr<GObject>>& Children() const { return _children; }
  // The shared pointer of a child (to keep it beyond its removal).
  std::shared_ptr<GObject> ShareChild(const GObject* child) const;

  // [controllers and transitions]
  Controller* GetController(std::string_view name) const;
  Controller* GetControllerAt(int index) const;
  int NumControllers() const { return static_cast<int>(_controllers.size()); }
  Controller* AddController(std::string name, std::vector<std::string> pages);
  Transition* GetTransition(std::string_view name) const;
  Transition* GetTransitionAt(int index) const;
  int NumTransitions() const { return static_cast<int>(_transitions.size()); }
  Transition* AddTransition(std::unique_ptr<Transition> transition);

  // [look]
  // Opaque: the whole rectangle takes the pointer, not only the children.
  bool Opaque() const { return _opaque; }
  void SetOpaque(bool opaque) { _opaque = opaque; }
  OverflowType Overflow() const { return _overflow; }
  // Hidden clips the children to the rectangle; Scroll also makes a scroll pane.
  void SetOverflow(OverflowType overflow, ScrollType scroll = ScrollType::Vertical);
  // The scroll pane (overflow Scroll), or null.
  ScrollPane* GetScrollPane() const { return _scrollPane.get(); }
  // Where children sit in this space: minus the scroll position.
  Vec2 ContainerOffset() const;
  // The extent of the children (for scrolling): the largest right and bottom edges.
  virtual Vec2 ContentSize() const;

  // Runs once after the component was built from its package item; views bind here.
  virtual void OnConstruct() {}

  void Dispose() override;

  // [toolkit internals]
  GObject* HitTest(Vec2 local) override;
  void Draw(detail::DrawContext& ctx) override;
  // Builds the item's controllers, children, relations, gears and transitions into this
  // component, then its kind's own setup, then OnConstruct.
  void ConstructFromItem(const PackageItem& item);
  void ApplyController(const Controller* controller);
  // Applies a package child's instance fields for its own kind (buttons, labels...).
  virtual void SetupInstance(const nlohmann::json& desc, const detail::BuildScope& scope);
  // A child was added, removed, moved, resized, shown or hidden.
  virtual void OnChildBoundsChanged();
  // Keeps the children sorted after a child's sorting order changed.
  void OnChildSortingOrderChanged(GObject* child);

 protected:
  // The kind's own setup after the children were built (buttons find their title...).
  virtual void ConstructExtension(const nlohmann::json& itemDesc, const detail::BuildScope& scope);
  void OnSizeChanged(Vec2 oldSize) override;
  void OnStageChanged() override;
  void DrawChildren(detail::DrawContext& ctx);
  int InsertIndexFor(int order, int wanted) const;

  std::vector<std::shared_ptr<GObject>> _children;
  std::vector<std::unique_ptr<Controller>> _controllers;
  std::vector<std::unique_ptr<Transition>> _transitions;
  std::unique_ptr<ScrollPane> _scrollPane;
  bool _opaque = false;
  OverflowType _overflow = OverflowType::Visible;
};

}  // namespace engine
