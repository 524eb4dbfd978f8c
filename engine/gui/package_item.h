#pragma once
// One item of a UI package: a component (with its description), an image or a font.
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/gui/gui_types.h"
#include "engine/render/text_style.h"

namespace engine {

class UIPackage;

enum class PackageItemType { Component, Image, Font };

struct PackageItem {
  UIPackage* owner = nullptr;
  std::string id;
  std::string name;
  PackageItemType type = PackageItemType::Component;
  ObjectType objectType = ObjectType::Component;  // components: their extension
  Vec2 size;                                      // components and images
  // [image]
  std::string file;                  // full asset path of the PNG
  std::optional<Rect> rect;          // part of the file, in file pixels
  std::optional<std::array<float, 4>> scale9;  // left, top, right, bottom borders
  // [font]
  FontWeight weight = FontWeight::Regular;
  // [component] the item's description as the package gives it
  nlohmann::json desc;

  // "ui://" + package id + item id.
  std::string URL() const;
};

}  // namespace engine
