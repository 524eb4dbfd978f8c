#pragma once
// The root of the UI: a component as large as the stage (the frame) divided by the content
// scale, so a 1080 x 1920 design fills a 540 x 960 frame at scale 0.5 and a taller phone
// gets a taller root. It draws the whole tree through the renderer's Canvas each frame
// (after the scene cameras), hit-tests the pointer top-down (sorting order, then child
// order; invisible and untouchable objects skipped) and dispatches touch and click events
// to the object hit and its parents. Listeners may add, remove or dispose objects while an
// event is delivered: the objects being delivered to stay alive until it ends. Between
// events the press only watches its objects (weak references): it owns none of them, the
// root least of all, so a run that ends mid-press frees the whole tree.
//
// Global space is the stage in pixels (origin top-left, y down); screen space is the same
// pixels with y up (what cameras take); the UI camera's world is reached only through
// RootToWorld and WorldToRoot.
#include <memory>
#include <vector>

#include "engine/gui/gcomponent.h"
#include "engine/input/input_events.h"

namespace engine {

class Camera;
class Canvas;
class GTextInput;
class GuiContext;
class Input;
class RenderSystem;
class ScrollPane;

class GRoot : public GComponent {
 public:
  GRoot();
  ~GRoot() override;

  // The current context's root.
  static GRoot* inst();

  // Scales the root so the design size fits the stage by the mode.
  void SetContentScaleFactor(float designWidth, float designHeight,
                             ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight);
  float ContentScaleFactor() const { return _contentScale; }
  // The stage in pixels (the frame); the root's size follows.
  void SetStageSize(Vec2 pixels);
  Vec2 StageSize() const { return _stage; }

  // Takes the frame size as the stage, draws in the renderer's UI hook, puts package
  // pictures in its texture cache, and takes pointer and typing events from input. Detach
  // (or the root's destruction) undoes it.
  void Attach(RenderSystem& render, Input& input);
  void Detach();

  // Draws the tree onto the canvas (what the UI hook calls).
  void DrawTree(Canvas& canvas);

  // [pointer]
  void HandlePointer(const PointerEvent& event);
  void DispatchPointer(PointerPhase phase, Vec2 global);
  // The deepest touchable object shown at a global point, or null.
  GObject* HitTestGlobal(Vec2 global);
  bool IsTouching() const { return !_chain.empty(); }
  // The object the current press began on (null when none).
  GObject* TouchTarget() const;

  // [toolkit internals] the context the root belongs to.
  void SetContext(GuiContext* context) { _context = context; }

  // [text input] Typing goes to the focused input while it is on the stage.
  GTextInput* Focus() const { return _focus.lock().get(); }
  void SetFocus(GTextInput* input);
  void HandleText(const TextInputEvent& event);
  void InputText(std::string_view text);
  void InputBackspace();
  void InputReturn();

  // [spaces]
  Vec2 GlobalToRoot(Vec2 global) const { return global / _contentScale; }
  Vec2 RootToGlobal(Vec2 root) const { return root * _contentScale; }
  Vec2 GlobalToScreen(Vec2 global) const { return {global.x, _stage.y - global.y}; }
  Vec2 ScreenToGlobal(Vec2 screen) const { return {screen.x, _stage.y - screen.y}; }
  // A root point as the world point the camera shows there (depth 0).
  Vec3 RootToWorld(Vec2 root, const Camera& camera) const;
  // A world point the camera shows, as a root point.
  Vec2 WorldToRoot(Vec3 world, const Camera& camera) const;

 private:
  void UpdateSize();
  void Bubble(const std::vector<std::shared_ptr<GObject>>& chain, EventListener GObject::*listener,
              EventContext& ctx, std::string_view type);
  // The press's objects for one delivery, innermost first; null for one that is gone.
  std::vector<std::shared_ptr<GObject>> LockChain() const;
  // The focused input when typing may reach it.
  std::shared_ptr<GTextInput> TypingTarget() const;

  float _contentScale = 1;
  Vec2 _design{1080, 1920};
  ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
  Vec2 _stage{1080, 1920};
  GuiContext* _context = nullptr;
  RenderSystem* _render = nullptr;
  Input* _input = nullptr;
  int _inputToken = 0;
  int _textToken = 0;
  // The press in progress: the object hit and its parents, innermost first. Weak: the press
  // must never keep the root (or anything) alive.
  std::vector<std::weak_ptr<GObject>> _chain;
  std::vector<std::weak_ptr<GObject>> _panes;  // scrolling components of the chain
  std::weak_ptr<GObject> _draggingPane;
  bool _clickCancelled = false;
  std::weak_ptr<GTextInput> _focus;
};

}  // namespace engine
