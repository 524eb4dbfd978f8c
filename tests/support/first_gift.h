#pragma once
// In-process runs from a fresh save: the first home show opens the daily gift box. These
// tap it as a player does (the middle box, then collect once it shows) and wait until the
// box has closed, with a frame limit for each step.
#include <functional>
#include <string_view>

#include "engine/gui/gcomponent.h"
#include "engine/gui/groot.h"
#include "engine/gui/gui_context.h"

namespace testing_support {

// The named descendant of a root child ("Gift", {"Content", "Container", "Gift2"}).
inline engine::GObject* RootDescendant(std::string_view screen, std::initializer_list<std::string_view> path) {
  engine::GObject* at = engine::Gui().Root().GetChild(std::string(screen));
  for (std::string_view name : path) {
    auto* comp = dynamic_cast<engine::GComponent*>(at);
    at = comp ? comp->GetChild(std::string(name)) : nullptr;
  }
  return at;
}

// A press and release at the object's centre, through the root as the pointer would.
inline void TapObject(engine::GObject& object) {
  engine::GRoot& root = engine::Gui().Root();
  const engine::Vec2 at = object.LocalToGlobal(object.Size() * 0.5f);
  root.DispatchPointer(engine::PointerPhase::Down, at);
  root.DispatchPointer(engine::PointerPhase::Up, at);
}

// Runs frames until `done` holds, at most `limit`.
inline bool FramesUntil(const std::function<void()>& frame, const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit && !done(); ++i) frame();
  return done();
}

// Collects the daily gift when its box opens within `opensWithin` frames (a fresh save's first
// home show); true when it was collected and has closed, or when no box opened; false when a
// step's limit passed.
inline bool CollectFirstGift(const std::function<void()>& frame, int limit = 600, int opensWithin = 60) {
  auto visible = [](engine::GObject* o) { return o && o->Visible() && o->Alpha() > 0.99f && o->ScaleX() > 0.99f; };
  if (!FramesUntil(frame, [&] { return RootDescendant("Gift", {"Content"}) != nullptr; }, opensWithin)) return true;
  frame();
  FramesUntil(frame, [] { return false; }, 90);  // the box's show
  engine::GObject* box = RootDescendant("Gift", {"Content", "Container", "Gift2"});
  if (!box) return false;
  TapObject(*box);
  if (!FramesUntil(frame, [&] { return visible(RootDescendant("Gift", {"Content", "BtnCollect_once"})); }, limit))
    return false;
  FramesUntil(frame, [] { return false; }, 30);
  TapObject(*RootDescendant("Gift", {"Content", "BtnCollect_once"}));
  return FramesUntil(frame, [] { return engine::Gui().Root().GetChild("Gift") == nullptr; }, limit);
}

}  // namespace testing_support
