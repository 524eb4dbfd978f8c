// Components: children kept in sorting order, controllers and transitions, clipping and
// scrolling, disposal, hit testing and drawing. Building from a package item is in
// gcomponent_build.cpp.
// Index: [children] [controllers and transitions] [look] [disposal] [hit testing and drawing]
#include "engine/gui/gcomponent.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gui/ggroup.h"
#include "engine/gui/gui_draw.h"
#include "engine/gui/scroll_pane.h"

namespace engine {

GComponent::GComponent() = default;

GComponent::~GComponent() {
  // Children are shared and may outlive the component, so their parent pointers are cleared. They
  // are not disposed here; only Dispose does that.
  for (auto& child : _children) child->SetParentInternal(nullptr);
}

// [children]

int GComponent::InsertIndexFor(int order, int wanted) const {
  // The children are sorted, so lo is the first slot among equal orders and hi the slot just past
  // them. With orders 0, 0, 1, 5 and a new child of order 1, lo is 2 and hi is 3: a wanted index
  // of 0 becomes 2, and -1 gives 3, the top. A child being moved must be taken out first or it
  // counts itself.
  int lo = 0, hi = 0;
  for (const auto& c : _children) {
    if (c->SortingOrder() < order) ++lo;
    if (c->SortingOrder() <= order) ++hi;
  }
  if (wanted < 0) return hi;
  return std::clamp(wanted, lo, hi);
}

GObject* GComponent::AddChild(std::shared_ptr<GObject> child) { return AddChildAt(std::move(child), -1); }

GObject* GComponent::AddChildAt(std::shared_ptr<GObject> child, int index) {
  if (!child) return nullptr;
  // Walks up from this component, because adding one of its ancestors would close a loop in the
  // tree.
  for (const GObject* o = this; o; o = o->Parent()) {
    if (o == child.get()) {
      LogError("UI: a component cannot hold itself or its ancestor", _name);
      return nullptr;
    }
  }
  if (child->IsDisposed()) {
    LogError("UI: a disposed object cannot be added", child->Name());
    return nullptr;
  }
  // A move within the same parent only takes the entry out, so the child keeps its group. Coming
  // from another parent goes through RemoveChild, which clears the group and takes the child off
  // stage.
  if (child->Parent() == this) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
  } else if (child->Parent()) {
    child->Parent()->RemoveChild(child.get());
  }
  int at = InsertIndexFor(child->SortingOrder(), index);
  _children.insert(_children.begin() + at, child);
  // The parent is set before the stage state, so code that reacts to entering the stage can
  // already reach it.
  child->SetParentInternal(this);
  child->SetOnStage(OnStage());
  OnChildBoundsChanged();
  return child.get();
}

std::shared_ptr<GObject> GComponent::RemoveChild(GObject* child, bool dispose) {
  auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == child; });
  if (it == _children.end()) return nullptr;
  // This reference keeps the object alive once it has left the list. The child is fully detached
  // before it is disposed, and the caller gets it back even then.
  std::shared_ptr<GObject> kept = *it;
  _children.erase(it);
  kept->SetParentInternal(nullptr);
  kept->SetGroup(nullptr);
  kept->SetOnStage(false);
  if (dispose) kept->Dispose();
  OnChildBoundsChanged();
  return kept;
}

std::shared_ptr<GObject> GComponent::RemoveChildAt(int index, bool dispose) {
  GObject* child = GetChildAt(index);
  if (!child) {
    LogError("UI: no child at index " + std::to_string(index), _name);
    return nullptr;
  }
  return RemoveChild(child, dispose);
}

void GComponent::RemoveChildren(int begin, int end, bool dispose) {
  int n = NumChildren();
  if (end < 0 || end > n) end = n;
  begin = std::max(0, begin);
  if (begin >= end) return;
  // Pointers are collected first because each removal shifts the indices behind it. With five
  // children, begin 1 and end 3 remove the second and third; begin 2 and end -1 remove the last
  // three.
  std::vector<GObject*> doomed;
  for (int i = begin; i < end; ++i) doomed.push_back(_children[static_cast<size_t>(i)].get());
  for (GObject* c : doomed) RemoveChild(c, dispose);
}

GObject* GComponent::GetChildAt(int index) const {
  if (index < 0 || index >= NumChildren()) return nullptr;
  return _children[static_cast<size_t>(index)].get();
}

GObject* GComponent::GetChild(std::string_view name) const {
  for (const auto& c : _children)
    if (c->Name() == name) return c.get();
  return nullptr;
}

GObject* GComponent::GetChildById(std::string_view id) const {
  for (const auto& c : _children)
    if (c->Id() == id) return c.get();
  return nullptr;
}

GObject* GComponent::GetChildByPath(std::string_view path) const {
  // Takes one name per round: "Content.BtnOK" finds Content here, then BtnOK inside it. Each
  // object before a further name has to be a component, while the last may be of any kind. An
  // empty path gives null.
  const GComponent* at = this;
  GObject* found = nullptr;
  while (!path.empty()) {
    size_t dot = path.find('.');
    std::string_view part = path.substr(0, dot);
    if (!at) return nullptr;
    found = at->GetChild(part);
    if (!found) return nullptr;
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
    at = found->As<GComponent>();
  }
  return found;
}

int GComponent::GetChildIndex(const GObject* child) const {
  for (size_t i = 0; i < _children.size(); ++i)
    if (_children[i].get() == child) return static_cast<int>(i);
  return -1;
}

void GComponent::SetChildIndex(GObject* child, int index) {
  // Holds a reference while the child is out of the list. Finding it here also means that
  // GetChildIndex below cannot return -1.
  auto kept = ShareChild(child);
  if (!kept) return;
  _children.erase(_children.begin() + GetChildIndex(child));
  // The index counts positions with the child already taken out. Negative values are raised to 0,
  // since InsertIndexFor would read them as a request for the top.
  int at = InsertIndexFor(child->SortingOrder(), std::max(0, index));
  _children.insert(_children.begin() + at, kept);
}

std::shared_ptr<GObject> GComponent::ShareChild(const GObject* child) const {
  for (const auto& c : _children)
    if (c.get() == child) return c;
  return nullptr;
}

void GComponent::OnChildSortingOrderChanged(GObject* child) {
  auto kept = ShareChild(child);
  if (!kept) return;
  _children.erase(_children.begin() + GetChildIndex(child));
  // The child lands on top of those that share its new order, wherever it was before.
  _children.insert(_children.begin() + InsertIndexFor(child->SortingOrder(), -1), kept);
}

void GComponent::OnChildBoundsChanged() {
  // Content may have shrunk, so the scroll position is brought back within its limits.
  if (_scrollPane) _scrollPane->Clamp();
}

// [controllers and transitions]

Controller* GComponent::GetController(std::string_view name) const {
  for (const auto& c : _controllers)
    if (c->Name() == name) return c.get();
  return nullptr;
}

Controller* GComponent::GetControllerAt(int index) const {
  if (index < 0 || index >= NumControllers()) return nullptr;
  return _controllers[static_cast<size_t>(index)].get();
}

Controller* GComponent::AddController(std::string name, std::vector<std::string> pages) {
  // Controllers are held by pointer, so those handed out earlier stay valid when the list grows.
  _controllers.push_back(std::make_unique<Controller>(this, std::move(name), std::move(pages)));
  return _controllers.back().get();
}

Transition* GComponent::GetTransition(std::string_view name) const {
  for (const auto& t : _transitions)
    if (t->Name() == name) return t.get();
  return nullptr;
}

Transition* GComponent::GetTransitionAt(int index) const {
  if (index < 0 || index >= NumTransitions()) return nullptr;
  return _transitions[static_cast<size_t>(index)].get();
}

Transition* GComponent::AddTransition(std::unique_ptr<Transition> transition) {
  _transitions.push_back(std::move(transition));
  // A transition added after the component went on stage would miss OnStageChanged, so it is told
  // here.
  if (OnStage()) _transitions.back()->OnOwnerStage(true);
  return _transitions.back().get();
}

void GComponent::ApplyController(const Controller* controller) {
  auto children = _children;  // a gear may change visibility and so the order of nothing, but be safe
  // Called by a controller once its new page is set. Children are passed every change, and their
  // gears get the controller to tell whether it concerns them.
  for (auto& c : children) c->ApplyGears(controller);
}

// [look]

void GComponent::SetOverflow(OverflowType overflow, ScrollType scroll) {
  // Asking for Scroll always makes a new pane, even if there was one, so state held by the old
  // pane is lost. The other kinds remove it.
  _overflow = overflow;
  if (overflow == OverflowType::Scroll)
    _scrollPane = std::make_unique<ScrollPane>(*this, scroll);
  else
    _scrollPane.reset();
}

// Scrolling down by 30 gives (0, -30): the children move up. Drawing and hit testing both use this
// offset, which keeps them in agreement.
Vec2 GComponent::ContainerOffset() const { return _scrollPane ? -_scrollPane->Pos() : Vec2{}; }

Vec2 GComponent::ContentSize() const {
  // Starts at zero, so children lying wholly left of or above the origin add nothing. Hidden
  // children and groups are skipped.
  Vec2 extent;
  for (const auto& c : _children) {
    if (!c->IsShown() || c->Type() == ObjectType::Group) continue;
    // When the pivot is the anchor, the position names the pivot point, not the corner: x 200 with
    // width 100 and pivot 0.5 starts at 150.
    Vec2 topLeft = c->PivotAsAnchor() ? c->XY() - Vec2{c->Pivot().x * c->Width(), c->Pivot().y * c->Height()} : c->XY();
    extent.x = std::max(extent.x, topLeft.x + c->Width() * c->ScaleX());
    extent.y = std::max(extent.y, topLeft.y + c->Height() * c->ScaleY());
  }
  return extent;
}

void GComponent::OnSizeChanged(Vec2) {
  if (_scrollPane) _scrollPane->Clamp();
}

void GComponent::OnStageChanged() {
  // Works on a copy, since code run by a stage change may add or remove children.
  auto children = _children;
  for (auto& c : children) c->SetOnStage(OnStage());
  for (auto& t : _transitions) t->OnOwnerStage(OnStage());
}

// [disposal]

void GComponent::Dispose() {
  if (_disposed) return;
  // Holds a reference to this component, as letting go of the children or running their code could
  // release the last one.
  auto self = weak_from_this().lock();
  // Transitions stop while the children they may act on still exist.
  for (auto& t : _transitions) t->Stop(false, false);
  // The list is emptied before any child is disposed, so code run from there finds no
  // half-disposed siblings. Each child loses its parent first and cannot reach back into this
  // component.
  auto children = std::move(_children);
  _children.clear();
  for (auto& c : children) {
    c->SetParentInternal(nullptr);
    c->Dispose();
  }
  _scrollPane.reset();
  GObject::Dispose();
}

// [hit testing and drawing]

GObject* GComponent::HitTest(Vec2 local) {
  if (!IsShown() || !IsTouchableInternal()) return nullptr;
  bool inside = Rect(0, 0, _size.x, _size.y).Contains(local);
  // With clipping or scrolling, a point outside hits nothing. With visible overflow, children
  // beyond the rectangle can still be hit.
  if (_overflow != OverflowType::Visible && !inside) return nullptr;
  // Undoes the container offset: scrolled down by 30, the point (10, 20) in the view is (10, 50)
  // among the children.
  Vec2 inner = local - ContainerOffset();
  // Goes from last to first, because the child drawn last lies on top.
  for (size_t i = _children.size(); i-- > 0;) {
    GObject* child = _children[i].get();
    if (!child->IsShown()) continue;
    Affine2D m = child->LocalMatrix();
    // A child scaled to zero has no inverse matrix and covers no area, so it cannot be hit.
    if (!m.IsInvertible()) continue;
    if (GObject* hit = child->HitTest(m.Inverse().Apply(Vec3(inner)).xy())) return hit;
  }
  // Scrolling components take the pointer across their whole view, to be dragged.
  return (_opaque || _scrollPane) && inside ? this : nullptr;
}

void GComponent::Draw(detail::DrawContext& ctx) {
  if (_overflow == OverflowType::Visible) {
    DrawChildren(ctx);
    return;
  }
  // The clip covers this component's own rectangle, without the scroll offset, so the window stays
  // put while the content moves under it.
  ctx.canvas.PushClip(detail::CanvasRect(ctx, {0, 0, _size.x, _size.y}));
  DrawChildren(ctx);
  ctx.canvas.PopClip();
}

void GComponent::DrawChildren(detail::DrawContext& ctx) {
  Affine2D offset;
  Vec2 o = ContainerOffset();
  offset.tx = o.x;
  offset.ty = o.y;
  // The offset sits between this component's transform and each child's, so scrolling moves all
  // children alike.
  Affine2D base = ctx.toCanvas * offset;
  for (const auto& c : _children) {
    if (!c->IsShown() || c->Type() == ObjectType::Group) continue;
    float alpha = c->Alpha();
    // Groups are not parents and draw nothing, so their alpha is multiplied in here, through
    // nested groups too: a child at 0.5 in a group at 0.5 within one at 0.4 ends at 0.1.
    for (GGroup* g = c->Group(); g; g = g->Group()) alpha *= g->Alpha();
    if (alpha <= 0.001f) continue;
    // Alpha multiplies down the tree, and gray, once set, holds for all descendants. Brightness is
    // passed on unchanged, which is how a pressed button darkens its children.
    detail::DrawContext child{ctx.canvas, ctx.gui, base * c->LocalMatrix(), ctx.alpha * alpha,
                              ctx.grayed || c->Grayed(), ctx.brightness};
    c->Draw(child);
  }
}

}  // namespace engine
