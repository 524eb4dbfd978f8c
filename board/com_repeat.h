#pragma once
// The repeating movers of a theme background: clouds, birds and strips sliding across in local
// x and wrapping at the ends of their range. BaseBg finds the active ones of its object at
// set-up and steps them once a frame (a fixed step per frame, not per second).
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/clip_animation.h"
#include "engine/scene/behaviour.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace tessary {

enum class ETargetDir { ELeft = 0, ERight = 1 };

class BaseComRepeat : public engine::Behaviour {
 public:
  tessary::ETargetDir ETargetDir = tessary::ETargetDir::ELeft;
  float MinLocalPosX = -11;
  float MaxLocalPosX = 11;
  float MoveSpeed = 0.001f;

  virtual void OnAwake();
  virtual void OnUpdate() {}

  void Move(engine::Node& trans, engine::Vec3 initPos);
  void MoveAndByCurve(engine::Node& trans, engine::Vec3 initPos, const engine::AnimationTrack& curveY);
  void MoveAndRanY(engine::Node& trans, engine::Vec3 initPos, float minLocalY, float maxLocalY);

 protected:
  bool Right() const { return ETargetDir == tessary::ETargetDir::ERight; }

  engine::Vec3 _moveSpeedVec;
  float moveXPer = 0;
  engine::Vec3 temp;
};

class ComRepeatMove : public BaseComRepeat {
 public:
  void OnAwake() override;
  void OnUpdate() override { Move(GetNode(), _initPos); }

 private:
  engine::Vec3 _initPos;
};

class ComRepeatMove2 : public BaseComRepeat {
 public:
  engine::Node* trans1 = nullptr;
  engine::Node* trans2 = nullptr;
  void OnAwake() override;
  void OnUpdate() override;

 private:
  engine::Vec3 _initPos;
  engine::Vec3 _initPos2;
};

class ComRepeatMoveCurve : public BaseComRepeat {
 public:
  engine::AnimationTrack _MoveCurve;  // its keys: y over progress 0..1
  void OnAwake() override;
  void OnUpdate() override { MoveAndByCurve(GetNode(), _initPos, _MoveCurve); }

 private:
  engine::Vec3 _initPos;
};

class ComRepeatMoveRanY : public BaseComRepeat {
 public:
  float RanMinLocalY = 0;
  float RanMaxLocalY = 0;
  void OnAwake() override;
  void OnUpdate() override { MoveAndRanY(GetNode(), _initPos, RanMinLocalY, RanMaxLocalY); }

 private:
  engine::Vec3 _initPos;
};

// Two copies of one strip laid end to end, overlapping by Deviation: an endless band.
class ComRepeatMove_Link : public BaseComRepeat {
 public:
  engine::Node* trans1 = nullptr;
  engine::Node* trans2 = nullptr;
  int OrderLeft = 20;
  int OrderRight = 19;
  float Deviation = 0.01f;
  void OnAwake() override;
  void OnUpdate() override { MoveLink(); }
  void MoveLink();

 private:
  float Width(const engine::SpriteRenderer* renderer) const;

  engine::SpriteRenderer* _renderer1 = nullptr;
  engine::SpriteRenderer* _renderer2 = nullptr;
};

}  // namespace tessary
