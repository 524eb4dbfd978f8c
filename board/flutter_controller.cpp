#include "board/flutter_controller.h"

#include "engine/routine/frame_waits.h"

namespace tessary {

void FlutterController::SetFlyTarget(std::map<std::string, std::vector<engine::Vec3>> targets, float scale,
                                     engine::Vec3 collect) {
  _flyTargets = std::move(targets);
  _scale = scale;
  _collectTarget = collect;
}

engine::Routine FlutterController::FlyCharacter(std::vector<int32_t>, std::vector<engine::Vec2Int>, int32_t,
                                                std::string) {
  co_await engine::WaitSeconds(kDuration);
}

engine::Routine FlutterController::CollectBonus(std::vector<int32_t>, std::vector<engine::Vec2Int>, std::string) {
  co_await engine::WaitSeconds(kDuration);
}

}  // namespace tessary
