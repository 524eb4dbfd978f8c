#pragma once
// Makes a package item as the class registered for it, or null (logged) when the item is
// missing or is made as another class.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/gui/ui_package.h"

namespace tessary {

template <class T>
std::shared_ptr<T> CreateWidget(std::string_view package, std::string_view item) {
  std::shared_ptr<engine::GObject> made = engine::UIPackage::CreateObject(package, item);
  auto widget = std::dynamic_pointer_cast<T>(made);
  if (!widget)
    engine::LogWarning(std::string(package) + "/" + std::string(item) +
                           (made ? " is not made as its widget class" : " could not be made"),
                       "CreateWidget");
  return widget;
}

}  // namespace tessary
