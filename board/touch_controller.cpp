/*
 * Turns the pointer's state into press, drag and release callbacks given in grid cells. Tick reads
 * the pointer and hands it to Poll, which picks one branch from the button flags and _touchOnNode.
 * That flag is set when a callback accepts a cell and cleared on release; drags and releases go
 * out only while it is set. Poll does nothing before SetRow_Column or after Stop.
 */
#include "board/touch_controller.h"

#include <algorithm>

#include "board/camera_controller.h"
#include "data/global_const.h"
#include "data/profile_services.h"
#include "engine/di/container.h"
#include "engine/input/input.h"

namespace tessary {

namespace {
constexpr float kNode = GlobalConst::NodeWidth;
}

void TouchController::Inject(engine::Container& container) {
  _cameraController = container.TryResolve<CameraController>();
  _gameManager = container.TryResolve<IGameRunState>();
  _input = container.TryResolve<engine::Input>();
}

void TouchController::Tick() {
  if (!_input) return;
  Poll(_input->PointerDown(), _input->PointerUp(), _input->PointerHeld(), _input->PointerScreenPosition());
}

void TouchController::Poll(bool down, bool up, bool held, engine::Vec2 screen) {
  if (!_gameManager || !_gameManager->IsGameStart() || !_start) return;
  if (down && !_touchOnNode) {
    BeganOnNode(screen, _touchBegin);
  } else if (up && _touchOnNode) {
    // Cleared before the end callbacks run, so a callback that asks TouchOnNode sees the press as
    // over.
    _touchOnNode = false;
    DragOrRelease(screen, 3, _touchEnd);
  } else if (held && _touchOnNode) {
    DragOrRelease(screen, 1, _touchMove);
  } else if (held && !_touchOnNode) {
    BeganOnNode(screen, _touchFind);
  }
}

void TouchController::SetRow_Column(int32_t rows, int32_t columns) {
  _start = true;
  // The last index is kept, not the count: 3 rows give 2, and ConvertStagePos adds the 1 back for
  // the height.
  _row = rows - 1;
  _column = columns - 1;
}

void TouchController::Stop() {
  _start = false;
  _touchData = TouchData{};
}

engine::Vec2Int TouchController::ConvertStagePos(engine::Vec2 p, bool end) const {
  const bool inside = p.y >= 0 && p.y <= float(_row + 1) * kNode;
  if (!end && !inside) return GlobalConst::ErrorVec2Int;
  // Columns are centred on multiples of the cell width, hence the half cell added, while rows
  // begin at theirs. With cells 1.27 wide, x 0.634 is column 0 and 0.636 column 1.
  const int32_t x = std::clamp(int32_t((p.x + halfWidth) / kNode), 0, std::max(_column, 0));
  const int32_t y = std::clamp(int32_t(p.y / kNode), 0, std::max(_row, 0));
  return {x, y};
}

bool TouchController::Call(const List<PressCallback>& list, const TouchData& data) {
  bool result = false;
  const auto entries = list.entries;  // a callback may add or remove
  // The last callback's answer counts, and an empty list answers false.
  for (const auto& [token, cb] : entries) result = cb(data);
  return result;
}

void TouchController::Call(const List<MoveCallback>& list, const TouchData& data) {
  const auto entries = list.entries;
  for (const auto& [token, cb] : entries) cb(data);
}

void TouchController::BeganOnNode(engine::Vec2 screen, const List<PressCallback>& list) {
  const engine::Vec2 p = _cameraController ? _cameraController->ScreenToGamePoint(screen) : screen;
  _touchData.StartPosition = ConvertStagePos(p, false);
  _touchData.RawStartPosition = p;
  _touchData.EndPosition = GlobalConst::ErrorVec2Int;
  _touchData.RawEndPosition = GlobalConst::ErrorVec2;
  _touchData.Phase = 0;
  if (Call(list, _touchData)) {
    _touchOnNode = true;
    return;
  }
  TouchData retry = _touchData;
  // The retry goes to the neighbour on the side of the column's centre where the point lies; a
  // point exactly on the centre has none.
  const float centre = float(_touchData.StartPosition.x) * kNode;
  if (centre < p.x) {
    retry.StartPosition.x = _touchData.StartPosition.x + 1;
  } else if (centre > p.x) {
    retry.StartPosition.x = _touchData.StartPosition.x - 1;
  }
  if (retry.StartPosition == _touchData.StartPosition) return;
  if (Call(_touchCorrect, retry)) {
    _touchOnNode = true;
    _touchData = retry;
  }
}

void TouchController::DragOrRelease(engine::Vec2 screen, int32_t phase, const List<MoveCallback>& list) {
  const engine::Vec2 p = _cameraController ? _cameraController->ScreenToGamePoint(screen) : screen;
  _touchData.EndPosition = ConvertStagePos(p, true);
  _touchData.RawEndPosition = p;
  _touchData.Phase = phase;
  Call(list, _touchData);
}

}  // namespace tessary
