#pragma once
// What the generated view classes (view_generator) use at run time: creating an item as
// its view class, and binding a field to a child with a clear log line when the built
// child is not of the field's class (a package newer or older than its views, or a binder
// that has not run).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/ui_package.h"

namespace tessary::views {

// "button" or "component ui://t3st0pkgpnl0": an object's kind and the item it was built from.
inline std::string DescribeObject(const engine::GObject& obj) {
  using engine::ObjectType;
  std::string kind;
  switch (obj.Type()) {
    case ObjectType::Component:
      kind = "component";
      break;
    case ObjectType::Button:
      kind = "button";
      break;
    case ObjectType::Label:
      kind = "label";
      break;
    case ObjectType::ProgressBar:
      kind = "progressBar";
      break;
    case ObjectType::List:
      kind = "list";
      break;
    case ObjectType::Image:
      kind = "image";
      break;
    case ObjectType::Loader:
      kind = "loader";
      break;
    case ObjectType::Text:
      kind = "text";
      break;
    case ObjectType::RichText:
      kind = "richtext";
      break;
    case ObjectType::Input:
      kind = "input";
      break;
    case ObjectType::Graph:
      kind = "graph";
      break;
    case ObjectType::Group:
      kind = "group";
      break;
  }
  std::string url = obj.ResourceURL();
  return url.empty() ? kind : kind + " " + url;
}

// The child of that name as T; null when the component has none. A child that is not a T
// is logged (view "PkgMain/Main", the child, what was built, what the field wants) and
// its field stays null.
template <class T>
T* BindChild(engine::GComponent& owner, std::string_view view, std::string_view child,
             std::string_view expected) {
  engine::GObject* obj = owner.GetChild(child);
  if (!obj) return nullptr;
  if (T* typed = obj->As<T>()) return typed;
  engine::LogError("UI view: child " + std::string(child) + " of " + std::string(view) + " is a " +
                       DescribeObject(*obj) + ", not a " + std::string(expected) + "; its field stays null",
                   view);
  return nullptr;
}

// Creates a package item as the view class T; null (logged) when the item cannot be made
// or was made as another class (its package's binder has not run).
template <class T>
std::shared_ptr<T> CreateView(std::string_view package, std::string_view item) {
  std::shared_ptr<engine::GObject> obj = engine::UIPackage::CreateObject(package, item);
  if (!obj) return nullptr;
  std::shared_ptr<T> view = std::dynamic_pointer_cast<T>(obj);
  if (!view)
    engine::LogError("UI view: " + std::string(package) + "/" + std::string(item) + " was made as a " +
                         DescribeObject(*obj) + ", not as its view class; run its package's binder first",
                     item);
  return view;
}

}  // namespace tessary::views
