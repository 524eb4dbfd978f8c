#pragma once
// One letter tile: a behaviour on an instance of the tile template (a block sprite and a box
// collider on its root; child sprites "press", "tip" and "paypal"; a child text mesh). Tiles
// are lent by CharacterNodePool and driven by CharacterController; a tile holds no rules,
// only its look, its flags (CharacterState) and its animations.
//
// Tween ids: "Mark", "Unmark" and "Shake" followed by Id. A new mark, release or shake first
// completes and kills the other two (the completion step runs while the flag is still set).
// Every tween is owned by the tile's node, so it dies with it.
#include <cstdint>
#include <memory>
#include <optional>

#include "board/character_state.h"
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node_handle.h"
#include "engine/scene/sprite.h"
#include "engine/tween/tween.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
class Template;
class TextMesh;
class TweenManager;
}  // namespace engine

namespace tessary {

// The effects a hinted tile shows (loaded once by CharacterController).
struct TileEffects {
  engine::Container* container = nullptr;
  std::shared_ptr<const engine::Template> tipParticle;  // EFFPar_CubeBomb: the burst
  std::shared_ptr<const engine::Template> tipStar;      // EFF_TipStar: the stars while hinted
};

class CharacterNode : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Assets/AssetBundle/Prefab/CharacterNode.prefab";
  // Text colour of pressed, hinted and answer tiles.
  static constexpr engine::Color kSelectedColor{0.3254902f, 0.19607843f, 0.101960786f, 1};
  static constexpr engine::Color kGrey{0.7f, 0.7f, 0.7f, 1};
  static constexpr engine::Vec3 kParked{1000, 1000, 1000};

  int32_t Id = -1;
  engine::Vec2Int Pos;
  char Character = '0';

  // [SECTION] pool hooks
  void SetEffects(const TileEffects* effects) { _effects = effects; }
  // Finds its parts by name, hides the badge, parks itself.
  void OnCreated();
  // The visual reset of a tile lent out again.
  void OnSpawned() { FlushReset(); }
  void OnDespawned();
  void Reinitialize(int32_t id, engine::Vec2Int cell, char letter);
  void GetSelfComponent();

  // [SECTION] look
  void SortingOrder();
  // The four block images: normal, pressed, hint, answer.
  void SetTheme(const std::optional<engine::Sprite>& c1, const std::optional<engine::Sprite>& c2,
                const std::optional<engine::Sprite>& c3, const std::optional<engine::Sprite>& c4);
  void OnReset();
  void FlushReset();
  void SetTextColor();
  void SetTutorialOrder();
  void ResetTutorialOrder();

  // [SECTION] selection
  void MarkNode();
  // Release with a push along dir (a wrong word).
  void UnmarkNode(engine::Vec3 dir);
  // Release without a push (the tile left the selection).
  void UnmarkNode();
  void ShakeNode();
  void StopMark();
  void StopUnmark();
  void StopShake();

  // [SECTION] hints and badges
  void ShowTip(bool showParticle);
  void UnShowTip();
  void ReShowTip();
  void HideStarPs();
  void ShowTipParticle();
  void ShowTipStarPs();
  void ShowPaypal(bool show);
  bool IsPaypal() const;

  // [SECTION] moves
  void MarkSelect();
  // Vanishing: the returned tween scales the tile to nothing in 0.2 s.
  engine::Tween ClearSelect();
  engine::Tween FallDownNode(engine::Vec2Int cell, float duration);
  engine::Tween Combine(engine::Vec2Int cell, float duration);
  engine::Tween InitFallDownNode(int32_t x, float intervalX, float duration);
  void OnCompleteFallDownNode();
  // The shuffle travel to a new cell and id (a Catmull-Rom path by a corner point).
  engine::Tween ExchangeNode(int32_t id, engine::Vec2Int cell, float duration);
  void OnCompleteExchangeNode();
  bool UnExchangeNode() const { return !EqualState(CharacterState::Exchange); }

  // [SECTION] fades and tutorial
  bool IsLock() const { return EqualState(CharacterState::Lock); }
  // The tile is not vanishing (its scale is not zero).
  bool IsNeedFade() const;
  void FadeSelf(bool toZero, float duration);
  void HighLightNode(bool light);

  // [SECTION] flags
  CharacterState State() const { return _state; }
  void AddState(CharacterState s) { CharacterStateExtend::Add(_state, s); }
  void RemoveState(CharacterState s) { CharacterStateExtend::Remove(_state, s); }
  void ReplaceState(CharacterState remove, CharacterState add) { CharacterStateExtend::Replace(_state, remove, add); }
  bool EqualState(CharacterState s) const { return CharacterStateExtend::Equal(_state, s); }

  // The slot of a cell: (x * 1.27, (y + 0.5) * 1.27, 0).
  static engine::Vec3 SlotOf(engine::Vec2Int cell);

  // Parts, for tests and tools.
  engine::SpriteRenderer* Normal() const { return _normal; }
  engine::SpriteRenderer* Press() const { return _press; }
  engine::SpriteRenderer* Tip() const { return _tip; }
  engine::SpriteRenderer* Paypal() const { return _paypal; }
  engine::TextMesh* Text() const { return _text; }
  bool HasStarPs() const { return bool(_tipStarPs); }

 private:
  engine::TweenManager& Tweens() const;
  engine::TweenSettings Owned() const;
  void SetShown(engine::SpriteRenderer* sprite, bool shown);
  bool IsShown(const engine::SpriteRenderer* sprite) const;

  engine::Color _alpha{1, 1, 1, 0};
  engine::BoxCollider* _collider = nullptr;
  engine::TextMesh* _text = nullptr;
  engine::SpriteRenderer* _normal = nullptr;
  engine::SpriteRenderer* _press = nullptr;
  engine::SpriteRenderer* _tip = nullptr;
  engine::SpriteRenderer* _paypal = nullptr;
  std::optional<engine::Sprite> _color1, _color2, _color3, _color4;
  CharacterState _state = CharacterState::Idle;
  engine::NodeHandle _tipStarPs;
  engine::Sequence _unTipSeq;
  const TileEffects* _effects = nullptr;
};

}  // namespace tessary
