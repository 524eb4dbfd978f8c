/*
 * Walks a sprite between two x positions by interpolating from the leg's start to its target; on
 * arrival it picks the next target, mirrors the sprite and restarts the progress.
 */
#include "board/com_repeat_back.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/sprite_renderer.h"

namespace tessary {

void ComRepeatBack::Awake() { _spriteRenderer = GetNode().GetComponent<engine::SpriteRenderer>(); }

void ComRepeatBack::Start() {
  const engine::Vec3 p = GetNode().LocalPosition();
  _targetPos = {isInitMax ? xMax : xMin, p.y, p.z};
  _moveSpeed = Speed * 0.001f;
  _initPos = p;
}

void ComRepeatBack::Update() {
  _prog += _moveSpeed;
  GetNode().SetLocalPosition(engine::Vec3::Lerp(_initPos, _targetPos, std::min(_prog, 1.0f)));
  if (_prog < 1) return;
  // Turning round needs xMiddle strictly between xMin and xMax, as a target exactly on it is kept.
  if (_targetPos.x > xMiddle) _targetPos.x = xMin;
  else if (_targetPos.x < xMiddle) _targetPos.x = xMax;
  if (_spriteRenderer) _spriteRenderer->flipX = !_spriteRenderer->flipX;
  _prog = 0;
  _initPos = GetNode().LocalPosition();
}

}  // namespace tessary
