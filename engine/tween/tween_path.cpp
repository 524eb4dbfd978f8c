/*
 * Moves along a line or curve at even speed by measuring it first. The constructor samples every
 * segment into a table of running lengths; Evaluate looks up a distance there and converts it back
 * to a segment and parameter for SegmentPoint.
 */
#include "engine/tween/tween_path.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(std::vector<Vec3> points, PathType type, int resolution)
    : _points(std::move(points)), _type(type), _resolution(std::max(1, resolution)) {
  if (_points.size() < 2) return;
  size_t segments = _points.size() - 1;
  // A straight segment needs one sample, as its chord is its exact length. Three curve points at
  // resolution 10 give 21 table entries.
  size_t samples = _type == PathType::Linear ? 1 : static_cast<size_t>(_resolution);
  // Evaluate must divide by the same count the table was built with.
  _resolution = static_cast<int>(samples);
  _sampleLength.reserve(segments * samples + 1);
  _sampleLength.push_back(0);
  Vec3 previous = _points[0];
  for (size_t i = 0; i < segments; ++i) {
    for (size_t k = 1; k <= samples; ++k) {
      Vec3 p = SegmentPoint(i, static_cast<float>(k) / static_cast<float>(samples));
      _length += Vec3::Distance(previous, p);
      _sampleLength.push_back(_length);
      previous = p;
    }
  }
}

Vec3 TweenPath::SegmentPoint(size_t i, float u) const {
  const Vec3& p1 = _points[i];
  const Vec3& p2 = _points[i + 1];
  if (_type == PathType::Linear) return p1 + (p2 - p1) * u;
  // End segments lack a neighbour, so one is mirrored: points 2 and 5 give -1 before them.
  Vec3 p0 = i > 0 ? _points[i - 1] : p1 * 2 - p2;
  Vec3 p3 = i + 2 < _points.size() ? _points[i + 2] : p2 * 2 - p1;
  float u2 = u * u;
  float u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
         0.5f;
}

Vec3 TweenPath::Evaluate(float t) const {
  if (_points.empty()) return {};
  if (_points.size() == 1 || _length <= 0) return _points.front();
  t = std::clamp(t, 0.0f, 1.0f);
  if (t >= 1) return _points.back();
  float distance = t * _length;
  // The sample interval holding this distance, then straight between its two samples'
  // curve parameters.
  auto it = std::upper_bound(_sampleLength.begin(), _sampleLength.end(), distance);
  // Entry 0 has no interval before it, so the index starts at 1.
  size_t sample = static_cast<size_t>(std::max<ptrdiff_t>(1, it - _sampleLength.begin()));
  sample = std::min(sample, _sampleLength.size() - 1);
  float a = _sampleLength[sample - 1];
  float b = _sampleLength[sample];
  float within = b > a ? (distance - a) / (b - a) : 0;
  size_t samples = static_cast<size_t>(_resolution);
  // With 10 samples, table index 14 is segment 1, k 3, so u lies between 0.3 and 0.4.
  size_t segment = (sample - 1) / samples;
  size_t k = (sample - 1) % samples;
  float u = (static_cast<float>(k) + within) / static_cast<float>(samples);
  return SegmentPoint(segment, u);
}

}  // namespace engine
