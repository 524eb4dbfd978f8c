// The root: content scale, attachment to the renderer and input, drawing, pointer
// dispatch, text input focus and the conversions to the screen and the camera's world.
// Index: [pointer] [text input] [spaces]
#include "engine/gui/groot.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gui/glist.h"
#include "engine/gui/gtext_input.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/gui_draw.h"
#include "engine/gui/scroll_pane.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/scene/camera.h"

namespace engine {

// Until a stage size arrives the root has the design size at scale 1.
GRoot::GRoot() {
  _name = "GRoot";
  _size = _design;
  _onStage = true;  // the root is the stage
}

// The draw hook and both input listeners capture this, so they must be gone before the root is.
GRoot::~GRoot() { Detach(); }

GRoot* GRoot::inst() { return &Gui().Root(); }

void GRoot::SetContentScaleFactor(float designWidth, float designHeight, ScreenMatchMode mode) {
  // UpdateSize divides by the design size, so a bad one is refused and the old one stays.
  if (designWidth <= 0 || designHeight <= 0) {
    LogError("UI: the design size must be positive");
    return;
  }
  _design = {designWidth, designHeight};
  _matchMode = mode;
  UpdateSize();
}

void GRoot::SetStageSize(Vec2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0) return;
  _stage = pixels;
  UpdateSize();
}

// The scale comes from the stage and the root's size is the stage divided by it. With a 1080 x
// 1920 design, a 1080 x 2340 stage gives ratios 1 and 1.22; the smaller keeps the whole design
// visible, and the root becomes 1080 x 2340.
void GRoot::UpdateSize() {
  float kx = _stage.x / _design.x, ky = _stage.y / _design.y;
  switch (_matchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: _contentScale = std::min(kx, ky); break;
    case ScreenMatchMode::MatchWidth: _contentScale = kx; break;
    case ScreenMatchMode::MatchHeight: _contentScale = ky; break;
  }
  SetScale({_contentScale, _contentScale});
  SetSize(_stage / _contentScale);
}

void GRoot::Attach(RenderSystem& render, Input& input) {
  // Attaching twice would otherwise leave the earlier hook and listeners registered, with their
  // tokens overwritten.
  Detach();
  _render = &render;
  _input = &input;
  SetStageSize({static_cast<float>(render.Frame().Width()), static_cast<float>(render.Frame().Height())});
  (_context ? *_context : Gui()).SetTextureCache(&render.Textures());
  render.SetUiHook([this](Canvas& canvas) { DrawTree(canvas); });
  _inputToken = input.AddPointerListener([this](const PointerEvent& e) { HandlePointer(e); });
  _textToken = input.AddTextListener([this](const TextInputEvent& e) { HandleText(e); });
}

void GRoot::Detach() {
  if (_render) {
    _render->SetUiHook({});
    (_context ? *_context : Gui()).SetTextureCache(nullptr);
  }
  if (_input) {
    _input->RemoveListener(_inputToken);
    _input->RemoveListener(_textToken);
  }
  // Cleared pointers make a further Detach, such as the destructor's, do nothing.
  _render = nullptr;
  _input = nullptr;
  _inputToken = _textToken = 0;
}

void GRoot::DrawTree(Canvas& canvas) {
  const Letterbox& map = canvas.DesignToFrame();
  // Global (frame) pixels to the canvas's design pixels.
  Affine2D toCanvas;
  // The inverse of the letterbox mapping, (frame - offset) / scale. With scale 0.5 and offset y
  // 60, frame y 160 becomes 160 * 2 - 120 = 200.
  toCanvas.a = toCanvas.d = 1 / map.Scale();
  toCanvas.tx = -map.Offset().x / map.Scale();
  toCanvas.ty = -map.Offset().y / map.Scale();
  if (!IsShown()) return;
  detail::DrawContext ctx{canvas, _context ? *_context : Gui(), toCanvas * LocalMatrix(), Alpha(), Grayed(), 1};
  Draw(ctx);
}

// [pointer]

void GRoot::HandlePointer(const PointerEvent& event) {
  // Input positions are in the renderer's design pixels, while dispatch works in frame pixels.
  // Without a renderer they are taken as they are.
  Vec2 global = _render ? _render->DesignToFrame().ContentToOuter(event.position) : event.position;
  DispatchPointer(event.phase, global);
}

GObject* GRoot::HitTestGlobal(Vec2 global) { return HitTest(GlobalToLocal(global)); }

// Null also when the object pressed has been freed, even though IsTouching still reports the
// press.
GObject* GRoot::TouchTarget() const { return _chain.empty() ? nullptr : _chain.front().lock().get(); }

std::vector<std::shared_ptr<GObject>> GRoot::LockChain() const {
  std::vector<std::shared_ptr<GObject>> chain;
  chain.reserve(_chain.size());
  // Freed objects stay as null entries, so callers must check each one.
  for (const auto& weak : _chain) chain.push_back(weak.lock());
  return chain;
}

void GRoot::Bubble(const std::vector<std::shared_ptr<GObject>>& chain, EventListener GObject::*listener,
                   EventContext& ctx, std::string_view type) {
  ctx.type = type;
  for (auto& o : chain) {
    // An earlier listener in this same delivery may have disposed the object.
    if (!o || o->IsDisposed()) continue;
    ctx.sender = o.get();
    (o.get()->*listener).Call(ctx);
    if (ctx.IsPropagationStopped()) break;
  }
}

void GRoot::DispatchPointer(PointerPhase phase, Vec2 global) {
  // Holds the root until the dispatch returns, even if a listener drops the last other reference
  // to it.
  auto keep = weak_from_this().lock();
  EventContext ctx;
  ctx.inputEvent.position = global;
  if (phase == PointerPhase::Down) {
    _chain.clear();
    _panes.clear();
    _draggingPane.reset();
    _clickCancelled = false;
    GObject* hit = HitTestGlobal(global);
    // A press on empty space belongs to the root, so its listeners still hear it and the chain is
    // not empty.
    if (!hit) hit = this;
    // The local chain keeps its objects alive while this press is delivered.
    std::vector<std::shared_ptr<GObject>> chain;
    for (GObject* o = hit; o; o = o->Parent())
      if (auto shared = o->weak_from_this().lock()) chain.push_back(std::move(shared));
    GTextInput* input = nullptr;
    for (auto& o : chain) {
      _chain.push_back(o);
      // The chain runs from the inside out, so the innermost text input wins. With none in it,
      // SetFocus(null) takes the focus away.
      if (!input) input = o->As<GTextInput>();
      auto* comp = o->As<GComponent>();
      if (comp && comp->GetScrollPane()) {
        _panes.push_back(o);
        comp->GetScrollPane()->PointerDown(global);
      }
    }
    SetFocus(input);
    ctx.initiator = hit;
    // The objects' own handling runs for the whole chain before any listener, so StopPropagation
    // cannot hold it back.
    for (auto& o : chain)
      if (!o->IsDisposed()) o->HandleTouchBegin(ctx);
    Bubble(chain, &GObject::onTouchBegin, ctx, "onTouchBegin");
    return;
  }
  // A move or release without a press in progress is ignored.
  if (_chain.empty()) return;
  auto chain = LockChain();
  ctx.initiator = chain.front().get();
  if (phase == PointerPhase::Move) {
    // Once a pane has taken the drag, it alone gets the moves until the release.
    if (auto dragging = _draggingPane.lock()) {
      auto* comp = dragging->As<GComponent>();
      if (ScrollPane* pane = comp && !comp->IsDisposed() ? comp->GetScrollPane() : nullptr) pane->PointerMove(global);
    } else {
      for (const auto& weak : _panes) {
        auto held = weak.lock();
        auto* comp = held ? held->As<GComponent>() : nullptr;
        ScrollPane* pane = !comp || comp->IsDisposed() ? nullptr : comp->GetScrollPane();
        // The innermost pane that accepts the move takes the drag. From then on the press can no
        // longer become a click, and its objects drop their pressed state.
        if (pane && pane->PointerMove(global)) {
          _draggingPane = held;
          _clickCancelled = true;
          for (auto& o : chain)
            if (o && !o->IsDisposed()) o->CancelPress();
          break;
        }
      }
    }
    Bubble(chain, &GObject::onTouchMove, ctx, "onTouchMove");
    return;
  }
  // Up: the press ends whatever the listeners do next.
  std::vector<std::shared_ptr<GObject>> panes;
  // Panes, chain and the cancelled flag are copied and the members cleared before any callback, so
  // a listener sees no press in progress and may start a new one without this release wiping it.
  for (const auto& weak : _panes) panes.push_back(weak.lock());
  _chain.clear();
  _panes.clear();
  _draggingPane.reset();
  bool cancelled = _clickCancelled;
  for (auto& held : panes) {
    auto* comp = held ? held->As<GComponent>() : nullptr;
    if (comp && !comp->IsDisposed() && comp->GetScrollPane()) comp->GetScrollPane()->PointerUp(global);
  }
  for (auto& o : chain)
    if (o && !o->IsDisposed()) o->HandleTouchEnd(ctx);
  Bubble(chain, &GObject::onTouchEnd, ctx, "onTouchEnd");
  if (cancelled) return;
  // The click goes to the innermost object of the press that the release is still on.
  GObject* upHit = HitTestGlobal(global);
  if (!upHit) upHit = this;
  // chain.size() stands for "not found". Pressed on a button in a panel and released on the panel
  // beside it, the button is not among the release's ancestors but the panel is, so the click
  // starts at the panel. Hit testing again here also leaves out objects made untouchable during
  // the press.
  size_t start = chain.size();
  for (size_t i = 0; i < chain.size() && start == chain.size(); ++i)
    for (GObject* o = upHit; o && chain[i]; o = o->Parent())
      if (o == chain[i].get()) {
        start = i;
        break;
      }
  if (start == chain.size()) return;
  EventContext click;
  click.inputEvent.position = global;
  click.initiator = chain[start].get();
  click.type = "onClick";
  for (size_t i = start; i < chain.size(); ++i) {
    GObject* o = chain[i].get();
    if (!o || o->IsDisposed()) continue;
    click.sender = o;
    o->HandleClick(click);
    if (!o->IsDisposed()) o->onClick.Call(click);
    // The list hears of its item after the item's own click and before the list's onClick. An item
    // disposed or moved out of the list by its click is not reported.
    if (i + 1 < chain.size() && chain[i + 1] && !o->IsDisposed()) {
      if (auto* list = chain[i + 1]->As<GList>(); list && o->Parent() == list && !list->IsDisposed())
        list->ItemClicked(o, click);
    }
    // Tested after the list was told, so an item that stops the propagation is still reported as
    // clicked.
    if (click.IsPropagationStopped()) break;
  }
}

// [text input]

void GRoot::SetFocus(GTextInput* input) {
  auto old = _focus.lock();
  if (old.get() == input) return;
  auto next = input ? std::dynamic_pointer_cast<GTextInput>(input->weak_from_this().lock()) : nullptr;
  // Stored before either input is notified, so both callbacks already see the new focus.
  _focus = next;
  if (old && !old->IsDisposed()) old->SetFocusedInternal(false);
  if (next) next->SetFocusedInternal(true);
}

std::shared_ptr<GTextInput> GRoot::TypingTarget() const {
  auto focus = _focus.lock();
  // An input taken off the stage keeps the focus but gets no typing until it is back.
  return focus && !focus->IsDisposed() && focus->OnStage() ? focus : nullptr;
}

void GRoot::HandleText(const TextInputEvent& event) {
  switch (event.kind) {
    case TextInputEvent::Kind::Characters: InputText(event.text); break;
    case TextInputEvent::Kind::Backspace: InputBackspace(); break;
    case TextInputEvent::Kind::Return: InputReturn(); break;
  }
}

void GRoot::InputText(std::string_view text) {
  if (auto focus = TypingTarget()) focus->InsertText(text);
}

void GRoot::InputBackspace() {
  if (auto focus = TypingTarget()) focus->DeleteBackward();
}

void GRoot::InputReturn() {
  if (auto focus = TypingTarget()) focus->PressReturn();
}

// [spaces]

Vec3 GRoot::RootToWorld(Vec2 root, const Camera& camera) const {
  // Root to stage pixels, then y flipped: at scale 0.5 on a 540 x 960 stage, root (100, 200) is
  // global (50, 100) and screen (50, 860).
  Vec2 screen = GlobalToScreen(RootToGlobal(root));
  Vec2Int size{static_cast<int>(std::lround(_stage.x)), static_cast<int>(std::lround(_stage.y))};
  return camera.ScreenToWorldPoint(Vec3(screen.x, screen.y, 0), size);
}

Vec2 GRoot::WorldToRoot(Vec3 world, const Camera& camera) const {
  // The same rounded stage size as in RootToWorld, so that the two conversions undo each other.
  Vec2Int size{static_cast<int>(std::lround(_stage.x)), static_cast<int>(std::lround(_stage.y))};
  Vec3 screen = camera.WorldToScreenPoint(world, size);
  return GlobalToRoot(ScreenToGlobal(screen.xy()));
}

}  // namespace engine
