#pragma once
// Layers by name: a node is on one of 32 layers, a camera draws the layers of its culling
// mask. The table starts with the layers the game uses and may be extended at start-up.
// Sorting layers are a separate, ordered list of names that decide draw order before a
// renderer's sorting order.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class LayerTable {
 public:
  static constexpr int kLayerCount = 32;
  // Pre-filled: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
  // 8 "Flutter", 9 "Background", 10 "Game".
  LayerTable();

  // The layer number of a name, or -1 when the name is unknown.
  int NameToLayer(std::string_view name) const;
  // The name of a layer number; empty when unnamed or out of range.
  std::string_view LayerToName(int layer) const;
  // Names a free layer number (or returns the number the name already has); -1 when full.
  int Add(std::string_view name);
  // The mask of the named layers; unknown names are logged and left out.
  LayerMask Mask(std::initializer_list<std::string_view> names) const;
  LayerMask Mask(const std::vector<std::string>& names) const;

 private:
  std::array<std::string, kLayerCount> _names;
};

class SortingLayerTable {
 public:
  // Pre-filled with "Default" only.
  SortingLayerTable();
  // Appends a sorting layer, drawn after those added before it; returns its rank.
  int Add(std::string_view name);
  // The draw rank of a sorting layer name; 0 ("Default") for unknown names.
  int Rank(std::string_view name) const;
  bool Contains(std::string_view name) const;
  const std::vector<std::string>& Names() const { return _names; }

 private:
  std::vector<std::string> _names;
};

}  // namespace engine
