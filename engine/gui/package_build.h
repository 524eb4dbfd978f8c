#pragma once
// What a package child's setup needs while a component is built: the package, the item
// being built and its component, to resolve refs and to say where a bad field is.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {
class GComponent;
class UIPackage;
struct PackageItem;
}  // namespace engine

namespace engine::detail {

struct BuildScope {
  const UIPackage* package = nullptr;
  const PackageItem* item = nullptr;
  GComponent* owner = nullptr;
  std::string child;  // the child being set up

  // An item by id of this package or by "ui://" address; null (logged) when missing.
  const PackageItem* Resolve(std::string_view ref) const;
  // "PkgSample/Panel/title" for log lines.
  std::string Where() const;
  void Warn(const std::string& text) const;
};

// Field readers: the value when present and of the right type, else the fallback (a
// present field of the wrong type is logged through scope).
float JsonFloat(const nlohmann::json& j, const char* key, float fallback, const BuildScope* scope = nullptr);
int JsonInt(const nlohmann::json& j, const char* key, int fallback, const BuildScope* scope = nullptr);
bool JsonBool(const nlohmann::json& j, const char* key, bool fallback, const BuildScope* scope = nullptr);
std::string JsonString(const nlohmann::json& j, const char* key, std::string fallback = {},
                       const BuildScope* scope = nullptr);
Vec2 JsonVec2(const nlohmann::json& j, const char* key, Vec2 fallback, const BuildScope* scope = nullptr);
// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseColor(std::string_view text, Color& out);
Color JsonColor(const nlohmann::json& j, const char* key, Color fallback, const BuildScope* scope = nullptr);
// Ease by its name ("OutBack"); false for an unknown name.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine::detail
