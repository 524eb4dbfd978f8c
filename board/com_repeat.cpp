/*
 * Slides background nodes by a fixed local x step per call and brings them back at the ends of
 * their range. OnAwake works out the signed step and, except in the linked pair, records the start
 * position used on a wrap, so it must run before the first OnUpdate. The linked pair instead sets
 * a strip that has left the range against the other strip.
 */
#include "board/com_repeat.h"

#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite_renderer.h"

namespace tessary {

void BaseComRepeat::OnAwake() {
  // The step is fixed here, while the wrap tests read Right() anew each time; changing ETargetDir
  // later would alter the tests but not the motion.
  _moveSpeedVec = {Right() ? MoveSpeed : -MoveSpeed, 0, 0};
  const float range = MaxLocalPosX - MinLocalPosX;
  moveXPer = range != 0 ? 1 / range : 0;
}

void BaseComRepeat::Move(engine::Node& trans, engine::Vec3 initPos) {
  engine::Vec3 p = trans.LocalPosition() + _moveSpeedVec;
  if (Right() && p.x > MaxLocalPosX) p = {MinLocalPosX, initPos.y, initPos.z};
  else if (!Right() && p.x < MinLocalPosX) p = {MaxLocalPosX, initPos.y, initPos.z};
  trans.SetLocalPosition(p);
}

void BaseComRepeat::MoveAndByCurve(engine::Node& trans, engine::Vec3 initPos, const engine::AnimationTrack& curveY) {
  temp = trans.LocalPosition() + _moveSpeedVec;
  // Progress counts from the end where a crossing begins, so the curve runs from 0 in both
  // directions: in a range of -11 to 11, x = 5.5 gives 0.75 going right and 0.25 going left.
  const float progress = Right() ? (temp.x - MinLocalPosX) * moveXPer : (MaxLocalPosX - temp.x) * moveXPer;
  // Added to the start height, not the current one, so the curve's offsets don't pile up from
  // frame to frame.
  temp.y = initPos.y + curveY.Evaluate(progress);
  if (Right() && temp.x > MaxLocalPosX) temp = {MinLocalPosX, initPos.y, initPos.z};
  else if (!Right() && temp.x < MinLocalPosX) temp = {MaxLocalPosX, initPos.y, initPos.z};
  trans.SetLocalPosition(temp);
}

void BaseComRepeat::MoveAndRanY(engine::Node& trans, engine::Vec3 initPos, float minLocalY, float maxLocalY) {
  engine::Vec3 p = trans.LocalPosition() + _moveSpeedVec;
  // A new height is drawn only on a wrap; during a crossing y stays as it is.
  if (Right() && p.x > MaxLocalPosX) p = {MinLocalPosX, engine::GlobalRandom().Range(minLocalY, maxLocalY), initPos.z};
  else if (!Right() && p.x < MinLocalPosX)
    p = {MaxLocalPosX, engine::GlobalRandom().Range(minLocalY, maxLocalY), initPos.z};
  trans.SetLocalPosition(p);
}

void ComRepeatMove::OnAwake() {
  BaseComRepeat::OnAwake();
  _initPos = GetNode().LocalPosition();
}

void ComRepeatMove2::OnAwake() {
  BaseComRepeat::OnAwake();
  if (trans1) _initPos = trans1->LocalPosition();
  if (trans2) _initPos2 = trans2->LocalPosition();
}

void ComRepeatMove2::OnUpdate() {
  if (trans1) Move(*trans1, _initPos);
  if (trans2) Move(*trans2, _initPos2);
}

void ComRepeatMoveCurve::OnAwake() {
  BaseComRepeat::OnAwake();
  _initPos = GetNode().LocalPosition();
}

void ComRepeatMoveRanY::OnAwake() {
  BaseComRepeat::OnAwake();
  _initPos = GetNode().LocalPosition();
}

void ComRepeatMove_Link::OnAwake() {
  BaseComRepeat::OnAwake();
  _renderer1 = trans1 ? trans1->GetComponent<engine::SpriteRenderer>() : nullptr;
  _renderer2 = trans2 ? trans2->GetComponent<engine::SpriteRenderer>() : nullptr;
}

float ComRepeatMove_Link::Width(const engine::SpriteRenderer* renderer) const {
  return renderer ? renderer->WorldSize().x : 0;
}

void ComRepeatMove_Link::MoveLink() {
  if (!trans1 || !trans2) return;
  trans1->SetLocalPosition(trans1->LocalPosition() + _moveSpeedVec);
  trans2->SetLocalPosition(trans2->LocalPosition() + _moveSpeedVec);
  const engine::Vec3 gap1{Width(_renderer1) - Deviation, 0, 0};
  const engine::Vec3 gap2{Width(_renderer2) - Deviation, 0, 0};
  auto order = [](engine::SpriteRenderer* r, int o) {
    if (r) r->sortingOrder = o;
  };
  if (Right()) {
    if (trans1->LocalPosition().x > MaxLocalPosX) {
      // Placed from the other strip rather than at MinLocalPosX, so no seam opens: with a width of
      // 22 and a Deviation of 0.01 they sit 21.99 apart.
      trans1->SetLocalPosition(trans2->LocalPosition() - gap2);
      // The strip now on the left takes OrderLeft and the other OrderRight, which keeps the
      // overlap layered the same way after each swap.
      order(_renderer1, OrderLeft);
      order(_renderer2, OrderRight);
    }
    if (trans2->LocalPosition().x > MaxLocalPosX) {
      trans2->SetLocalPosition(trans1->LocalPosition() - gap1);
      order(_renderer2, OrderLeft);
      order(_renderer1, OrderRight);
    }
  } else {
    if (trans1->LocalPosition().x < MinLocalPosX) trans1->SetLocalPosition(trans2->LocalPosition() + gap2);
    if (trans2->LocalPosition().x < MinLocalPosX) trans2->SetLocalPosition(trans1->LocalPosition() + gap1);
  }
}

}  // namespace tessary
