#pragma once
// Which quads are in motion: a part of an image (with its mirrors) that missed the
// scaled-image cache last frame and now misses again at a size or tint it did not have
// then is being tweened. Such a quad is drawn without keeping a copy; once it is drawn
// at the same size and tint two frames running it holds still and is cached again.
//   if (!motion.Moving(key)) cache.Insert(key, ...);      // on a miss
//   motion.NextFrame();                                   // at the start of each frame
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/scaled_image_cache.h"

namespace engine {

class QuadMotion {
 public:
  void NextFrame() {
    ++_frame;
    if (_frame % 32 != 0) return;
    std::erase_if(_parts, [&](const auto& entry) { return entry.second.frame + 1 < _frame; });
  }

  // Notes a cache miss of key this frame; true when it should be drawn without a copy.
  bool Moving(const ScaledImageKey& key) {
    Motion& m = _parts[PartOf(key)];
    if (m.frame != _frame) {
      m.before.clear();
      if (m.frame + 1 == _frame) std::swap(m.before, m.now);
      m.now.clear();
      m.frame = _frame;
    }
    const Look look{key.width, key.height, key.tintRgb};
    // A look drawn twice in one frame (particles sharing a size) is worth a copy.
    const bool seen = std::find(m.now.begin(), m.now.end(), look) != m.now.end();
    const bool moving =
        !seen && !m.before.empty() && std::find(m.before.begin(), m.before.end(), look) == m.before.end();
    if (!seen && m.now.size() < kMaxLooks) m.now.push_back(look);
    return moving;
  }

  size_t Tracked() const { return _parts.size(); }

 private:
  static constexpr size_t kMaxLooks = 8;  // looks of one part remembered per frame
  struct Look {
    int width;
    int height;
    uint32_t tintRgb;
    bool operator==(const Look&) const = default;
  };
  struct Motion {
    uint64_t frame = 0;
    std::vector<Look> now;     // looks that missed this frame
    std::vector<Look> before;  // and the frame before
  };
  // The key with size and tint left out.
  static ScaledImageKey PartOf(ScaledImageKey key) {
    key.width = key.height = 0;
    key.tintRgb = 0;
    return key;
  }

  uint64_t _frame = 0;
  std::unordered_map<ScaledImageKey, Motion, ScaledImageKeyHash> _parts;
};

}  // namespace engine
