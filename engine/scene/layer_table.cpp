/*
 * Keeps two tables of names. Node layers sit in 32 fixed slots, where the slot number is also the
 * bit in a mask; sorting layers form a growing list, where the position is the draw rank. Names
 * are not removed or moved, so a number handed out stays valid for the table's life.
 */
#include "engine/scene/layer_table.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

LayerTable::LayerTable() {
  // Slots 3, 6 and 7 stay empty, so the first added names take those before 11.
  _names[0] = "Default";
  _names[1] = "TransparentFX";
  _names[2] = "Ignore Raycast";
  _names[4] = "Water";
  _names[5] = "UI";
  _names[8] = "Flutter";
  _names[9] = "Background";
  _names[10] = "Game";
}

int LayerTable::NameToLayer(std::string_view name) const {
  // An empty string marks a free slot, so searching for it would wrongly find slot 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (_names[size_t(i)] == name) return i;
  return -1;
}

std::string_view LayerTable::LayerToName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return _names[size_t(layer)];
}

int LayerTable::Add(std::string_view name) {
  if (name.empty()) return -1;
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  for (int i = 0; i < kLayerCount; ++i) {
    if (_names[size_t(i)].empty()) {
      _names[size_t(i)] = std::string(name);
      return i;
    }
  }
  LogError("no free layer for \"" + std::string(name) + "\"");
  return -1;
}

LayerMask LayerTable::Mask(std::initializer_list<std::string_view> names) const {
  LayerMask mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      LogWarning("unknown layer \"" + std::string(name) + "\" left out of a mask");
      continue;
    }
    // Unsigned, so that layer 31 fits as well. "UI" and "Flutter" give bits 5 and 8: 32 + 256 =
    // 288.
    mask |= 1u << layer;
  }
  return mask;
}

LayerMask LayerTable::Mask(const std::vector<std::string>& names) const {
  LayerMask mask = 0;
  for (const std::string& name : names) mask |= Mask({std::string_view(name)});
  return mask;
}

SortingLayerTable::SortingLayerTable() { _names.push_back("Default"); }

int SortingLayerTable::Add(std::string_view name) {
  auto it = std::find(_names.begin(), _names.end(), name);
  // A repeated name keeps its first rank, so the draw order does not shift.
  if (it != _names.end()) return int(it - _names.begin());
  _names.emplace_back(name);
  return int(_names.size()) - 1;
}

int SortingLayerTable::Rank(std::string_view name) const {
  auto it = std::find(_names.begin(), _names.end(), name);
  // Unknown names share rank 0 with "Default"; Contains tells the two apart.
  return it == _names.end() ? 0 : int(it - _names.begin());
}

bool SortingLayerTable::Contains(std::string_view name) const {
  return std::find(_names.begin(), _names.end(), name) != _names.end();
}

}  // namespace engine
