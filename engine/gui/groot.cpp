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

GRoot::GRoot() {
  _name = "GRoot";
  _size = _design;
  _onStage = true;  // the root is the stage
}

GRoot::~GRoot() { Detach(); }

GRoot* GRoot::inst() { return &Gui().Root(); }

void GRoot::SetContentScaleFactor(float designWidth, float designHeight, ScreenMatchMode mode) {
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
  Detach();
  _render = &render;
  _input = &input;
  SetStageSize({static_cast<float>(render.Frame().Width()), static_cast<float>(render.Frame().Height())});
  (_context ? *_context : Gui()).SetTextureCache(&render.Textures());
  render.SetUiHook([this](Canvas& canvas) { DrawTree(canvas); });
  _inputToken = input.AddPointerListener([this](const PointerEvent& e) { HandlePointer(e); });
}

void GRoot::Detach() {
  if (_render) {
    _render->SetUiHook({});
    (_context ? *_context : Gui()).SetTextureCache(nullptr);
  }
  if (_input) _input->RemoveListener(_inputToken);
  _render = nullptr;
  _input = nullptr;
  _inputToken = 0;
}

void GRoot::DrawTree(Canvas& canvas) {
  const Letterbox& map = canvas.DesignToFrame();
  // Global (frame) pixels to the canvas's design pixels.
  Affine2D toCanvas;
  toCanvas.a = toCanvas.d = 1 / map.Scale();
  toCanvas.tx = -map.Offset().x / map.Scale();
  toCanvas.ty = -map.Offset().y / map.Scale();
  if (!IsShown()) return;
  detail::DrawContext ctx{canvas, _context ? *_context : Gui(), toCanvas * LocalMatrix(), Alpha(), Grayed(), 1};
  Draw(ctx);
}

// [pointer]

void GRoot::HandlePointer(const PointerEvent& event) {
  Vec2 global = _render ? _render->DesignToFrame().ContentToOuter(event.position) : event.position;
  DispatchPointer(event.phase, global);
}

GObject* GRoot::HitTestGlobal(Vec2 global) { return HitTest(GlobalToLocal(global)); }

GObject* GRoot::TouchTarget() const { return _chain.empty() ? nullptr : _chain.front().get(); }

void GRoot::Bubble(EventListener GObject::*listener, EventContext& ctx, std::string_view type) {
  ctx.type = type;
  auto chain = _chain;
  for (auto& o : chain) {
    if (o->IsDisposed()) continue;
    ctx.sender = o.get();
    (o.get()->*listener).Call(ctx);
    if (ctx.IsPropagationStopped()) break;
  }
}

void GRoot::DispatchPointer(PointerPhase phase, Vec2 global) {
  auto keep = weak_from_this().lock();
  EventContext ctx;
  ctx.inputEvent.position = global;
  if (phase == PointerPhase::Down) {
    _chain.clear();
    _panes.clear();
    _draggingPane = nullptr;
    _clickCancelled = false;
    GObject* hit = HitTestGlobal(global);
    if (!hit) hit = this;
    for (GObject* o = hit; o; o = o->Parent())
      if (auto shared = o->weak_from_this().lock()) _chain.push_back(std::move(shared));
    GTextInput* input = nullptr;
    for (auto& o : _chain) {
      if (!input) input = o->As<GTextInput>();
      auto* comp = o->As<GComponent>();
      if (comp && comp->GetScrollPane()) {
        _panes.push_back(comp);
        comp->GetScrollPane()->PointerDown(global);
      }
    }
    SetFocus(input);
    ctx.initiator = hit;
    auto chain = _chain;
    for (auto& o : chain)
      if (!o->IsDisposed()) o->HandleTouchBegin(ctx);
    Bubble(&GObject::onTouchBegin, ctx, "onTouchBegin");
    return;
  }
  if (_chain.empty()) return;
  ctx.initiator = _chain.front().get();
  if (phase == PointerPhase::Move) {
    auto chain = _chain;  // keeps the panes' components alive
    if (_draggingPane) {
      if (ScrollPane* pane = _draggingPane->GetScrollPane()) pane->PointerMove(global);
    } else {
      for (GComponent* comp : _panes) {
        ScrollPane* pane = comp->IsDisposed() ? nullptr : comp->GetScrollPane();
        if (pane && pane->PointerMove(global)) {
          _draggingPane = comp;
          _clickCancelled = true;
          for (auto& o : chain)
            if (!o->IsDisposed()) o->CancelPress();
          break;
        }
      }
    }
    Bubble(&GObject::onTouchMove, ctx, "onTouchMove");
    return;
  }
  // Up: the press ends whatever the listeners do next.
  auto chain = std::move(_chain);
  auto panes = std::move(_panes);
  _chain.clear();
  _panes.clear();
  _draggingPane = nullptr;
  bool cancelled = _clickCancelled;
  for (GComponent* comp : panes)
    if (!comp->IsDisposed() && comp->GetScrollPane()) comp->GetScrollPane()->PointerUp(global);
  for (auto& o : chain)
    if (!o->IsDisposed()) o->HandleTouchEnd(ctx);
  ctx.type = "onTouchEnd";
  for (auto& o : chain) {
    if (o->IsDisposed()) continue;
    ctx.sender = o.get();
    o->onTouchEnd.Call(ctx);
    if (ctx.IsPropagationStopped()) break;
  }
  if (cancelled) return;
  // The click goes to the innermost object of the press that the release is still on.
  GObject* upHit = HitTestGlobal(global);
  if (!upHit) upHit = this;
  size_t start = chain.size();
  for (size_t i = 0; i < chain.size() && start == chain.size(); ++i)
    for (GObject* o = upHit; o; o = o->Parent())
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
    if (o->IsDisposed()) continue;
    click.sender = o;
    o->HandleClick(click);
    if (!o->IsDisposed()) o->onClick.Call(click);
    if (i + 1 < chain.size() && !o->IsDisposed()) {
      if (auto* list = chain[i + 1]->As<GList>(); list && o->Parent() == list && !list->IsDisposed())
        list->ItemClicked(o, click);
    }
    if (click.IsPropagationStopped()) break;
  }
}

// [text input]

void GRoot::SetFocus(GTextInput* input) {
  if (_focus.get() == input) return;
  auto old = std::move(_focus);
  _focus = input ? std::dynamic_pointer_cast<GTextInput>(input->weak_from_this().lock()) : nullptr;
  if (old && !old->IsDisposed()) old->SetFocusedInternal(false);
  if (_focus) _focus->SetFocusedInternal(true);
}

void GRoot::InputText(std::string_view text) {
  if (_focus && !_focus->IsDisposed() && _focus->OnStage()) _focus->InsertText(text);
}

void GRoot::InputBackspace() {
  if (_focus && !_focus->IsDisposed() && _focus->OnStage()) _focus->DeleteBackward();
}

// [spaces]

Vec3 GRoot::RootToWorld(Vec2 root, const Camera& camera) const {
  Vec2 screen = GlobalToScreen(RootToGlobal(root));
  Vec2Int size{static_cast<int>(std::lround(_stage.x)), static_cast<int>(std::lround(_stage.y))};
  return camera.ScreenToWorldPoint(Vec3(screen.x, screen.y, 0), size);
}

Vec2 GRoot::WorldToRoot(Vec3 world, const Camera& camera) const {
  Vec2Int size{static_cast<int>(std::lround(_stage.x)), static_cast<int>(std::lround(_stage.y))};
  Vec3 screen = camera.WorldToScreenPoint(world, size);
  return GlobalToRoot(ScreenToGlobal(screen.xy()));
}

}  // namespace engine
