#pragma once
// A path through points, measured so that progress runs at an even speed along it:
// straight segments, or a Catmull-Rom curve through every point (the ends are continued
// by mirroring their neighbours). Each segment is sampled `resolution` times to measure it.
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_settings.h"

namespace engine {

class TweenPath {
 public:
  TweenPath() = default;
  TweenPath(std::vector<Vec3> points, PathType type, int resolution = 10);

  // The point at progress t (0: the first point, 1: the last), clamped to 0..1.
  Vec3 Evaluate(float t) const;
  float Length() const { return _length; }
  const std::vector<Vec3>& Points() const { return _points; }

 private:
  // Point on segment i at curve parameter u in 0..1.
  Vec3 SegmentPoint(size_t i, float u) const;

  std::vector<Vec3> _points;
  PathType _type = PathType::Linear;
  int _resolution = 10;
  std::vector<float> _sampleLength;  // distance along the path at every sample
  float _length = 0;
};

}  // namespace engine
