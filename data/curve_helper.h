#pragma once
// Way points of a curved flight: x and z advance evenly while y closes in on the end
// height ever faster (half a parabola with its vertex at the start).
#include <vector>

#include "engine/core/math.h"

namespace tessary {

struct CurveHelper {
  // pointsCount + 1 points ending at endPos; time = distance / |shotSpeed| seconds.
  static std::vector<engine::Vec3> GetParaCurvePoints(engine::Vec3 startPos, engine::Vec3 endPos, float shotSpeed,
                                                      int pointsCount, float& time);
};

}  // namespace tessary
