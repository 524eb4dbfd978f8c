/*
 * Samples a flight path into points and reports how long the flight takes.
 */
#include "data/curve_helper.h"

#include <cmath>

namespace tessary {

std::vector<engine::Vec3> CurveHelper::GetParaCurvePoints(engine::Vec3 startPos, engine::Vec3 endPos,
                                                          float shotSpeed, int pointsCount, float& time) {
  time = engine::Vec3::Distance(startPos, endPos) / std::fabs(shotSpeed);
  // A count of 0 or less skips the loop and its divisions, leaving just endPos.
  int n = pointsCount < 0 ? 0 : pointsCount;
  std::vector<engine::Vec3> points;
  points.reserve(size_t(n) + 1);
  for (int i = 0; i < n; ++i) {
    // With n = 4 and i = 2, t is 0.5, so y has covered a quarter of the height.
    float t = float(i) / float(n);
    points.push_back({startPos.x + ((endPos.x - startPos.x) / float(n)) * float(i),
                      startPos.y + (endPos.y - startPos.y) * t * t,
                      startPos.z + ((endPos.z - startPos.z) / float(n)) * float(i)});
  }
  points.push_back(endPos);
  return points;
}

}  // namespace tessary
