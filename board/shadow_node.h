#pragma once
// The soft band under one column of tiles: a behaviour on an instance of the shadow template,
// lent by ShadowNodePool and faded by CharacterController. Tween ids "ShadowNode_Show_{c}" and
// "ShadowNode_Hide_{c}" with c the column; a new fade completes and kills the opposite one.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/sprite.h"
#include "engine/tween/tween.h"

namespace engine {
class SpriteRenderer;
}

namespace tessary {

class ShadowNode : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Assets/AssetBundle/Prefab/ShadowNode.prefab";

  // Finds its sprite.
  void OnCreated();
  // Column, y offset of its slot, image; transparent and neither initialised nor shown.
  void Reinitialize(int32_t column, float yOffset, const std::optional<engine::Sprite>& image);
  // The first fade-in of a level (none once initialised).
  engine::Tween InitShow(float duration);
  // Fades in when hidden, only once initialised.
  void Show(float duration);
  // Fades in when hidden (a column that gained tiles in a shuffle).
  void Show2(float duration);
  // Fades out when shown; none when hidden.
  engine::Tween Hide(float duration);
  void OnCompleteHandler();
  void OnDespawned();

  int32_t Column() const { return _idx; }
  bool IsInit() const { return init; }
  bool IsShow() const { return show; }
  engine::SpriteRenderer* Sprite() const { return _sprite; }
  std::string ShowId() const { return "ShadowNode_Show_" + std::to_string(_idx); }
  std::string HideId() const { return "ShadowNode_Hide_" + std::to_string(_idx); }

 private:
  void FadeIn(float duration);

  int32_t _idx = 0;
  engine::SpriteRenderer* _sprite = nullptr;
  bool init = false;
  bool show = false;
};

}  // namespace tessary
