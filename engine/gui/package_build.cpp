/*
 * Reads the loosely typed JSON of a package into plain values while a component is built. The
 * field readers share one contract: a missing or null field quietly gives the fallback, while a
 * present but unusable one is reported through the optional scope and then gives the fallback too,
 * so a bad field does not stop the build. The scope turns its package, item and child into a path
 * for those log lines and looks up the items that fields refer to. Colours and easing names are
 * parsed by functions that return false on failure and leave it to the caller to report it.
 */
#include "engine/gui/package_build.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/gui/package_item.h"
#include "engine/gui/ui_package.h"

namespace engine::detail {

const PackageItem* BuildScope::Resolve(std::string_view ref) const {
  if (ref.empty()) return nullptr;
  const PackageItem* found = nullptr;
  if (ref.starts_with("ui://"))
    found = UIPackage::GetItemByURL(ref);
  else if (package)
    found = package->GetItem(ref);
  if (!found) Warn("no item " + std::string(ref) + " (is its package added?)");
  return found;
}

// Parts that are not set are left out, except the package, which shows as "?". With package
// "Shop", item "Panel" and no child the result is "Shop/Panel".
std::string BuildScope::Where() const {
  std::string where = package ? package->Name() : std::string("?");
  if (item) where += "/" + item->name;
  if (!child.empty()) where += "/" + child;
  return where;
}

void BuildScope::Warn(const std::string& text) const { LogWarning("UI package: " + text, Where()); }

namespace {
// A null scope keeps the readers silent, which is why their scope argument can be left out.
void WrongType(const BuildScope* scope, const char* key) {
  if (scope) scope->Warn(std::string("field ") + key + " has the wrong type");
}
}  // namespace

float JsonFloat(const nlohmann::json& j, const char* key, float fallback, const BuildScope* scope) {
  auto it = j.find(key);
  // find also gives end() when j is not an object, so such a value reads as if the field were
  // missing.
  if (it == j.end() || it->is_null()) return fallback;
  if (!it->is_number()) {
    WrongType(scope, key);
    return fallback;
  }
  float v = it->get<float>();
  // A JSON number can be too large for a float: 1e300 turns into infinity here. It is rejected so
  // that no infinite size or position reaches the layout.
  if (!std::isfinite(v)) {
    WrongType(scope, key);
    return fallback;
  }
  return v;
}

int JsonInt(const nlohmann::json& j, const char* key, int fallback, const BuildScope* scope) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  if (!it->is_number()) {
    WrongType(scope, key);
    return fallback;
  }
  double v = it->get<double>();
  // The range is tested on the double because casting an out-of-range double to int is undefined.
  // A double holds every 32-bit integer exactly, so both limits themselves still pass.
  if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) {
    WrongType(scope, key);
    return fallback;
  }
  // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int>(v);
}

bool JsonBool(const nlohmann::json& j, const char* key, bool fallback, const BuildScope* scope) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  if (!it->is_boolean()) {
    WrongType(scope, key);
    return fallback;
  }
  return it->get<bool>();
}

std::string JsonString(const nlohmann::json& j, const char* key, std::string fallback, const BuildScope* scope) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  if (!it->is_string()) {
    WrongType(scope, key);
    return fallback;
  }
  return it->get<std::string>();
}

Vec2 JsonVec2(const nlohmann::json& j, const char* key, Vec2 fallback, const BuildScope* scope) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  // The order matters: the array and size tests must pass before elements 0 and 1 may be indexed.
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    WrongType(scope, key);
    return fallback;
  }
  Vec2 v{(*it)[0].get<float>(), (*it)[1].get<float>()};
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
    WrongType(scope, key);
    return fallback;
  }
  return v;
}

bool ParseColor(std::string_view text, Color& out) {
  // '#' plus six or eight hex digits. Out is written only after every digit has passed, so a
  // failed parse leaves the caller's value alone.
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  uint32_t value = 0;
  for (char c : text.substr(1)) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    // Each digit shifts the earlier ones up by four bits: "#FF8000" runs through 15, 255, 4088 and
    // on to 0xFF8000. Eight digits fill the 32 bits exactly, so nothing overflows.
    value = value * 16 + static_cast<uint32_t>(d);
  }
  out = Color::FromHex(value, text.size() == 9);
  return true;
}

Color JsonColor(const nlohmann::json& j, const char* key, Color fallback, const BuildScope* scope) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  Color c;
  // The type test comes first because get<std::string>() throws on a value that is not a string. A
  // malformed colour string is logged the same way as a wrong type.
  if (!it->is_string() || !ParseColor(it->get<std::string>(), c)) {
    WrongType(scope, key);
    return fallback;
  }
  return c;
}

bool ParseEase(std::string_view name, Ease& out) {
  static constexpr std::pair<std::string_view, Ease> kNames[] = {
      {"Linear", Ease::Linear},         {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
      {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
      {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
      {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
      {"InOutCirc", Ease::InOutCirc},   {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
      {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
      {"InOutBounce", Ease::InOutBounce},
  };
  // The match is exact and case-sensitive, so "outback" is unknown. Out keeps its old value when
  // no name matches.
  for (const auto& [n, e] : kNames) {
    if (n == name) {
      out = e;
      return true;
    }
  }
  return false;
}

}  // namespace engine::detail
