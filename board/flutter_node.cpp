/*
 * Moves, scales and fades one letter. An answer flight needs Reinitialize for its end values, then
 * OnFlyBefore for its start values, then Fly once a frame until it returns true. A bonus flight
 * leaves scale and path to two tweens of equal length and returns the path's handle for the caller
 * to wait on.
 */
#include "board/flutter_node.h"

#include <vector>

#include "data/curve_helper.h"
#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/text_mesh.h"
#include "engine/tween/ease.h"

namespace tessary {

namespace {

// Steps upward only and stops exactly on the target, so elapsed / duration never passes 1.
float MoveTowards(float current, float target, float maxDelta) {
  return target - current <= maxDelta ? target : current + maxDelta;
}

}  // namespace

void FlutterNode::OnCreated() {
  _textMesh = GetNode().GetComponentInChildren<engine::TextMesh>(true);
  _meshRenderer = _textMesh;
  if (_meshRenderer) _meshRenderer->sortingOrder = kSortingOrder;
  _trans = &GetNode();
}

void FlutterNode::Reinitialize(int32_t id, engine::Vec3 bornPos, engine::Vec3 targetPos, float scale, char character) {
  _id = id;
  GetNode().SetPosition(bornPos);
  _targetPos = targetPos;
  // A list scale of 2 gives 2 x 0.6 = 1.2.
  _scale = engine::Vec3{1, 1, 1} * (scale * kEndScale);
  _duration = kDuration;
  if (_textMesh) {
    _textMesh->text = std::string(1, character);
    _textMesh->color = engine::Color::White();
  }
}

void FlutterNode::OnFlyBefore(int32_t) {
  _elapsedScale = 0;
  _startScale = GetNode().LocalScale();
  _rangeScale = _scale - _startScale;
  _elapsedPosition = 0;
  _startPosition = GetNode().LocalPosition();
  _rangePosition = _targetPos - _startPosition;
}

bool FlutterNode::Fly(bool, float dt) {
  // Both steps run before the && below; joined directly, a running scale would keep the move from
  // being called.
  const bool scaled = DoScale(_duration, dt);
  const bool moved = DoMove(_duration, dt);
  return scaled && moved;
}

// The step that reaches the duration still returns false; the next call sets the exact end value
// and returns true.
bool FlutterNode::DoScale(float duration, float dt) {
  if (_elapsedScale >= duration) {
    GetNode().SetLocalScale(_scale);
    return true;
  }
  _elapsedScale = MoveTowards(_elapsedScale, duration, dt);
  GetNode().SetLocalScale(_startScale + _rangeScale * engine::easing::OutSine(_elapsedScale / duration));
  return false;
}

bool FlutterNode::DoMove(float duration, float dt) {
  if (_elapsedPosition >= duration) {
    GetNode().SetLocalPosition(_targetPos);
    return true;
  }
  _elapsedPosition = MoveTowards(_elapsedPosition, duration, dt);
  GetNode().SetLocalPosition(_startPosition + _rangePosition * engine::easing::InOutQuad(_elapsedPosition / duration));
  return false;
}

engine::Tween FlutterNode::FlyBonus(engine::Vec3 endPos, float scale) {
  GetNode().SetLocalScale(engine::Vec3{1, 1, 1} * scale);
  float time = 0;
  std::vector<engine::Vec3> points =
      CurveHelper::GetParaCurvePoints(GetNode().Position(), endPos, kBonusShotSpeed, kBonusPoints, time);
  engine::TweenSettings ease;
  ease.ease = engine::Ease::InCirc;
  engine::TweenScale(GetNode(), engine::Vec3{1, 1, 1} * kBonusEndScale, time, ease);
  return engine::TweenPath(GetNode(), std::move(points), time, engine::PathType::Linear, 10, ease);
}

engine::Tween FlutterNode::FadeOut() {
  if (!_textMesh) return {};
  return engine::TweenFade(*_textMesh, 0, kFadeTime);
}

}  // namespace tessary
