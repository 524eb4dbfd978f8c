#pragma once
// A sprite of a theme background walking back and forth between xMin and xMax (a fixed step a
// frame: Speed 1 takes 1000 frames a leg), turning round at each end.
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace tessary {

class ComRepeatBack : public engine::Behaviour {
 public:
  float xMin = 0;
  float xMax = 0;
  float yMin = 0;
  float yMax = 0;
  float xMiddle = 0;
  float Speed = 1;
  bool isInitMax = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  float Progress() const { return _prog; }
  engine::Vec3 TargetPos() const { return _targetPos; }

 private:
  engine::SpriteRenderer* _spriteRenderer = nullptr;
  engine::Vec3 _targetPos;
  float _moveSpeed = 0;
  engine::Vec3 _initPos;
  float _prog = 0;
};

}  // namespace tessary
