#pragma once
// Typed look-up on UI objects.
#include "engine/gui/gobject.h"

namespace tessary {

struct OtherEx {
  // The object as a T (a toolkit kind, a view or screen class, or an interface it
  // implements), or null; null for a null object.
  template <class T>
  static T* As(engine::GObject* gobj) {
    return gobj ? dynamic_cast<T*>(gobj) : nullptr;
  }
  template <class T>
  static const T* As(const engine::GObject* gobj) {
    return gobj ? dynamic_cast<const T*>(gobj) : nullptr;
  }
  // Does nothing (kept for callers that name it).
  static void CheckNullError(const void*) {}
};

}  // namespace tessary
