#pragma once
// Gears: one property of a child set from the selected page of a controller of its parent
// (display, position, size, look, colour, text, icon). Pages without a value take the
// value the child had when it was built.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {
class Controller;
class GObject;
class GTweener;
}  // namespace engine

namespace engine::detail {

enum class GearKind { Display, XY, Size, Look, Color, Text, Icon };

struct GearLook {
  float alpha = 1;
  float rotation = 0;
  bool grayed = false;
  bool touchable = true;
};

struct GearValue {
  Vec2 vec;
  GearLook look;
  Color color;
  std::string text;
};

class Gear {
 public:
  Gear(GearKind kind, const Controller* controller) : _kind(kind), _controller(controller) {}
  ~Gear();

  GearKind Kind() const { return _kind; }
  const Controller* GetController() const { return _controller; }
  void SetPages(std::vector<int> pages) { _pages = std::move(pages); }
  void SetValue(int page, GearValue value) { _values[page] = std::move(value); }
  // Looks the value of a page in the look gear up partly: only the fields named are set.
  void SetLookFields(int page, bool alpha, bool rotation, bool grayed, bool touchable);
  void SetTween(float duration, Ease ease) {
    _tweenDuration = duration;
    _ease = ease;
  }
  // Takes the object's present value as the value of pages without one.
  void CaptureDefault(const GObject& object);
  void Apply(GObject& object);

 private:
  struct LookMask {
    bool alpha = true, rotation = true, grayed = true, touchable = true;
  };
  GearKind _kind;
  const Controller* _controller;
  std::vector<int> _pages;
  std::map<int, GearValue> _values;
  std::map<int, LookMask> _lookMasks;
  GearValue _default;
  float _tweenDuration = 0;
  Ease _ease = kDefaultEase;
  std::shared_ptr<GTweener> _tweener;
};

}  // namespace engine::detail
