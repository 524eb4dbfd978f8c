/*
 * Drives one letter tile: its cell, its look and its tweens. State flags may be set together and
 * decide what is allowed: Exchange and Lock refuse marks, releases and shakes, and FallDown keeps
 * the mark, push and shake tweens from moving or turning a tile in flight. Marks, push releases
 * and shakes run as sequences named by kind and Id, so that starting one can first finish the
 * others. The travel methods set the flag and hand the tween to the caller, who must call the
 * matching OnComplete method afterwards to clear it and sort the tile again.
 */
#include "board/character_node.h"

#include "board/a_base_par_effect.h"
#include "board/scene_assets.h"
#include "data/global_const.h"
#include "engine/core/random.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_mesh.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace tessary {

namespace {

constexpr float kNode = GlobalConst::NodeWidth;

}  // namespace

// Rows are raised by half a cell, so row 0 is centred half a width above the origin. With a width
// of 1.27, cell (2, 1) lies at (2.54, 1.905, 0).
engine::Vec3 CharacterNode::SlotOf(engine::Vec2Int cell) {
  return {float(cell.x) * kNode, (float(cell.y) + 0.5f) * kNode, 0};
}

engine::TweenManager& CharacterNode::Tweens() const { return GetNode().GetWorld().TweenSystem(); }

// Names the tile's node as the tween's owner. The selection and hint sequences use it; the travel
// tweens handed to the caller carry no owner.
engine::TweenSettings CharacterNode::Owned() const {
  engine::TweenSettings settings;
  settings.owner = &GetNode();
  return settings;
}

void CharacterNode::SetShown(engine::SpriteRenderer* sprite, bool shown) {
  if (sprite) sprite->SetEnabled(shown);
}

bool CharacterNode::IsShown(const engine::SpriteRenderer* sprite) const { return sprite && sprite->Enabled(); }

// [SECTION] pool hooks

void CharacterNode::GetSelfComponent() {
  engine::Node& node = GetNode();
  _normal = node.GetComponent<engine::SpriteRenderer>();
  _collider = node.GetComponent<engine::BoxCollider>();
  // A part the template lacks stays null, which is why the parts are checked before use
  // throughout.
  auto part = [&node](const char* name) -> engine::SpriteRenderer* {
    engine::Node* child = node.Find(name);
    return child ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
  };
  _press = part("press");
  _tip = part("tip");
  _paypal = part("paypal");
  _text = node.GetComponentInChildren<engine::TextMesh>(true);
}

void CharacterNode::OnCreated() {
  GetSelfComponent();
  SetShown(_paypal, false);
  GetNode().SetPosition(kParked);
}

// Clears only the flags, the star and the badge. A zero scale left by ClearSelect is undone by
// OnReset, and the emptied text by Reinitialize.
void CharacterNode::OnDespawned() {
  _state = CharacterState::Idle;
  HideStarPs();
  // IsPaypal reads this sprite, so a caller that needs the answer must ask before the tile goes
  // back to the pool.
  SetShown(_paypal, false);
}

// Gives a pooled tile its new identity but does not move it. SortingOrder comes last because it
// reads Pos.
void CharacterNode::Reinitialize(int32_t id, engine::Vec2Int cell, char letter) {
  Id = id;
  _state = CharacterState::Idle;
  Pos = cell;
  Character = letter;
  if (_text) _text->text = std::string(1, letter);
  SortingOrder();
}

// [SECTION] look

void CharacterNode::SortingOrder() {
  // Rows are 100 apart, columns 10, and the four layers take 0 to 3: cell (2, 3) gets 320 to 323.
  // This keeps tiles apart for columns 0 to 9; column 10 of row 0 would share 100 with column 0 of
  // row 1.
  const int base = Pos.y * 100 + Pos.x * 10;
  if (_normal) _normal->sortingOrder = base;
  if (_tip) _tip->sortingOrder = base + 1;
  if (_press) _press->sortingOrder = base + 2;
  if (_text) _text->sortingOrder = base + 3;
}

// Lifts the layers by a relative 1000, so each call needs exactly one ResetTutorialOrder.
// SortingOrder writes absolute values and must not run between the two, or the reset would end
// 1000 too low.
void CharacterNode::SetTutorialOrder() {
  for (engine::Renderer* r : {static_cast<engine::Renderer*>(_normal), static_cast<engine::Renderer*>(_tip),
                              static_cast<engine::Renderer*>(_press), static_cast<engine::Renderer*>(_text)})
    if (r) r->sortingOrder += 1000;
}

void CharacterNode::ResetTutorialOrder() {
  for (engine::Renderer* r : {static_cast<engine::Renderer*>(_normal), static_cast<engine::Renderer*>(_tip),
                              static_cast<engine::Renderer*>(_press), static_cast<engine::Renderer*>(_text)})
    if (r) r->sortingOrder -= 1000;
}

void CharacterNode::SetTheme(const std::optional<engine::Sprite>& c1, const std::optional<engine::Sprite>& c2,
                             const std::optional<engine::Sprite>& c3, const std::optional<engine::Sprite>& c4) {
  // The template's sprites keep their size and pivot; only the picture changes. An empty
  // slot draws no image.
  auto apply = [](engine::SpriteRenderer* r, const std::optional<engine::Sprite>& image) {
    if (!r) return;
    if (!image) {
      r->sprite.reset();
      return;
    }
    // A renderer that already has a sprite keeps its geometry and takes only texture and name; one
    // without takes the image whole.
    engine::Sprite s = r->sprite.value_or(*image);
    s.texture = image->texture;
    s.name = image->name;
    r->sprite = s;
  };
  // The template's block sprite sets the picture's scale for every slot.
  auto scaled = [this](const std::optional<engine::Sprite>& image) -> std::optional<engine::Sprite> {
    if (!image) return image;
    engine::Sprite s = (_normal && _normal->sprite) ? *_normal->sprite : *image;
    s.texture = image->texture;
    s.name = image->name;
    return s;
  };
  _color1 = scaled(c1);
  _color2 = scaled(c2);
  _color3 = scaled(c3);
  // The answer picture is only stored here; MarkSelect puts it on the block later.
  _color4 = scaled(c4);
  apply(_normal, _color1);
  apply(_press, _color2);
  apply(_tip, _color3);
  // Switching off and on leaves the collider enabled, even if it was disabled before.
  if (_collider) {
    _collider->SetEnabled(false);
    _collider->SetEnabled(true);
  }
}

// Snaps the tile to its cell at full size, with no tween. Pos already names the target during a
// fall, so the mark and push sequences skip this while FallDown is set, or the tile would jump to
// its landing place.
void CharacterNode::OnReset() {
  engine::Node& node = GetNode();
  node.SetLocalScale({1, 1, 1});
  node.SetLocalPosition(SlotOf(Pos));
  node.SetLocalRotation(0);
}

void CharacterNode::FlushReset() {
  // The look is rebuilt from the Tip flag alone: the pressed and answer looks go, a hint stays.
  const bool tip = EqualState(CharacterState::Tip);
  if (_text) _text->color = tip ? kSelectedColor : engine::Color::White();
  if (_normal) {
    // An empty theme slot keeps the current sprite.
    _normal->sprite = _color1 ? _color1 : _normal->sprite;
    _normal->SetEnabled(true);
    _normal->color = engine::Color::White();
  }
  if (_press) {
    if (_color2) _press->sprite = _color2;
    _press->SetEnabled(false);
    _press->color = engine::Color::White();
  }
  if (_tip) {
    if (_color3) _tip->sprite = _color3;
    _tip->SetEnabled(tip);
    _tip->color = engine::Color::White();
  }
}

void CharacterNode::SetTextColor() {
  if (!_text) return;
  // MarkSelect sets no flag, so the answer look is recognised by the name of the block's sprite.
  const bool answerLook = _normal && _normal->sprite && _color4 && _normal->sprite->Name() == _color4->Name();
  // The colour follows what is visible, not the flags, so callers show or hide the tip sprite
  // before calling this.
  _text->color = (IsShown(_tip) || answerLook) ? kSelectedColor : engine::Color::White();
}

// [SECTION] selection

void CharacterNode::MarkNode() {
  if (EqualState(CharacterState::Mark) || EqualState(CharacterState::Exchange) || EqualState(CharacterState::Lock))
    return;
  AddState(CharacterState::Mark);
  // Finishing a running release or shake hides the pressed sprite, so both must end before the new
  // sequence shows it again.
  StopUnmark();
  StopShake();
  engine::Node& node = GetNode();
  engine::TweenSettings settings = Owned();
  settings.id = engine::TweenId("Mark", Id);
  engine::Sequence seq = Tweens().NewSequence(settings);
  seq.OnStart([this] {
    SetShown(_tip, false);
    if (_press) {
      _press->SetEnabled(true);
      _press->color = engine::Color::White();
    }
    if (_text) _text->color = kSelectedColor;
    if (!EqualState(CharacterState::FallDown)) OnReset();
  });
  // Grows to 1.3 and is back to full size after 0.24 s.
  seq.Insert(0, engine::TweenScale(node, {1.3f, 1.3f, 1.3f}, 0.12f));
  seq.Insert(0.12f, engine::TweenScale(node, {1, 1, 1}, 0.12f));
  seq.OnComplete([this] {
    // The plain UnmarkNode drops the flag but lets this sequence run on; without the check the
    // pressed sprite would come back on a released tile.
    if (EqualState(CharacterState::Mark) && _press) {
      _press->SetEnabled(true);
      _press->color = engine::Color::White();
    }
    if (!EqualState(CharacterState::FallDown)) OnReset();
  });
}

// Immediate release: no tween, and only for a tile that is marked.
void CharacterNode::UnmarkNode() {
  if (!EqualState(CharacterState::Mark) || EqualState(CharacterState::Exchange) || EqualState(CharacterState::Lock))
    return;
  RemoveState(CharacterState::Mark);
  SetShown(_press, false);
  SetShown(_tip, EqualState(CharacterState::Tip));
  SetTextColor();
  if (EqualState(CharacterState::FallDown)) OnReset();
}

void CharacterNode::UnmarkNode(engine::Vec3 dir) {
  // Unlike the plain release, this does not require Mark; it refuses only while an earlier push
  // release is still flagged.
  if (EqualState(CharacterState::Unmark) || EqualState(CharacterState::Exchange) || EqualState(CharacterState::Lock))
    return;
  AddState(CharacterState::Unmark);
  // Completing the mark leaves the pressed sprite shown and white, which gives the fade below
  // something to fade from.
  StopMark();
  StopShake();
  if (EqualState(CharacterState::Tip)) {
    if (_text) _text->color = kSelectedColor;
    SetShown(_tip, true);
    SetShown(_press, true);
    SetTextColor();
  }
  engine::Node& node = GetNode();
  engine::TweenSettings settings = Owned();
  settings.id = engine::TweenId("Unmark", Id);
  engine::Sequence seq = Tweens().NewSequence(settings);
  // A falling tile already has a tween on its position, so the push is left out and only the fade
  // plays.
  if (!EqualState(CharacterState::FallDown))
    seq.Insert(0, engine::TweenPunchPosition(node, dir * 0.3f, 0.2f, {30, 1}));
  // The fade starts as the push ends and is over at 0.7 s.
  if (_press) seq.Insert(0.2f, engine::TweenFade(*_press, 0, 0.5f));
  seq.OnComplete([this] {
    // StopUnmark completes the sequence before it clears the flag, so this passes then. If the
    // flag went another way, as when the tile returned to the pool, nothing is touched.
    if (!EqualState(CharacterState::Unmark)) return;
    if (_press) {
      _press->SetEnabled(false);
      // The colour stays at _alpha, so whoever shows the pressed sprite next must set its colour
      // too, as MarkNode does.
      _press->color = _alpha;
    }
    SetShown(_tip, EqualState(CharacterState::Tip));
    SetTextColor();
    if (!EqualState(CharacterState::FallDown)) OnReset();
  });
  SetTextColor();
}

void CharacterNode::ShakeNode() {
  if (EqualState(CharacterState::Shake) || EqualState(CharacterState::Exchange) || EqualState(CharacterState::Lock))
    return;
  AddState(CharacterState::Shake);
  // Mark and push release are completed first, so the shake starts from their end state and no two
  // sequences work on the pressed sprite.
  StopMark();
  StopUnmark();
  SetShown(_tip, EqualState(CharacterState::Tip));
  SetTextColor();
  engine::Node& node = GetNode();
  engine::TweenSettings settings = Owned();
  settings.id = engine::TweenId("Shake", Id);
  engine::Sequence seq = Tweens().NewSequence(settings);
  if (!EqualState(CharacterState::FallDown)) {
    engine::TweenSettings punch;
    punch.ease = engine::Ease::InCirc;
    seq.Insert(0, engine::TweenPunchRotation(node, 10, 0.5f, {18, 1}, punch));
  }
  if (_press) seq.Insert(0.2f, engine::TweenFade(*_press, 0, 0.5f));
  seq.OnComplete([this] {
    if (EqualState(CharacterState::Shake)) {
      if (_text) _text->color = engine::Color::White();
      if (_press) {
        _press->SetEnabled(false);
        _press->color = _alpha;
      }
    }
    SetShown(_tip, EqualState(CharacterState::Tip));
    SetTextColor();
    OnReset();
  });
}

// The three Stop methods complete the sequence rather than cut it off, so its end state is
// applied. The flag goes only afterwards because the OnComplete callbacks test it.
void CharacterNode::StopMark() {
  if (!EqualState(CharacterState::Mark)) return;
  Tweens().Kill(engine::TweenId("Mark", Id), true);
  RemoveState(CharacterState::Mark);
}

// The sequence does not clear Unmark when it ends by itself; the flag stays until the next mark or
// shake comes through here. Shake is handled the same way by StopShake.
void CharacterNode::StopUnmark() {
  if (!EqualState(CharacterState::Unmark)) return;
  Tweens().Kill(engine::TweenId("Unmark", Id), true);
  RemoveState(CharacterState::Unmark);
}

void CharacterNode::StopShake() {
  if (!EqualState(CharacterState::Shake)) return;
  Tweens().Kill(engine::TweenId("Shake", Id), true);
  RemoveState(CharacterState::Shake);
}

// [SECTION] hints and badges

void CharacterNode::ShowTip(bool showParticle) {
  if (EqualState(CharacterState::Tip)) return;
  AddState(CharacterState::Tip);
  // Dropped without completing: the callback of a pending fade-out would hide the tip that is
  // about to show.
  _unTipSeq.Kill(false);
  if (_text) _text->color = kSelectedColor;
  SetShown(_tip, true);
  SetTextColor();
  if (showParticle) ShowTipParticle();
  ShowTipStarPs();
  if (_tip) {
    engine::Sequence seq = Tweens().NewSequence(Owned());
    seq.Append(engine::TweenFade(*_tip, 1, 0.4f));
  }
}

void CharacterNode::UnShowTip() {
  if (!EqualState(CharacterState::Tip)) return;
  RemoveState(CharacterState::Tip);
  HideStarPs();
  // The tip sprite is still visible here, so the letter keeps its selected colour through the
  // fade; the callback recolours it once the sprite is hidden.
  SetTextColor();
  if (!_tip) return;
  // Kept in a member so that ShowTip can cancel it.
  _unTipSeq = Tweens().NewSequence(Owned());
  engine::TweenSettings linear;
  linear.ease = engine::Ease::Linear;
  _unTipSeq.Append(engine::TweenFade(*_tip, 0, 0.2f, linear));
  _unTipSeq.OnComplete([this] {
    SetShown(_tip, false);
    SetTextColor();
    HideStarPs();
  });
}

// Restores only the visible hint; the Tip flag and the star are left as they are.
void CharacterNode::ReShowTip() {
  SetShown(_tip, true);
  SetTextColor();
}

void CharacterNode::HideStarPs() {
  // The star is held by handle and looked up again, so one that is already gone is simply skipped.
  if (engine::Node* star = _tipStarPs.Get()) star->Destroy();
  _tipStarPs = {};
}

void CharacterNode::ShowTipParticle() {
  if (!_effects || !_effects->container || !_effects->tipParticle) return;
  // Created without the tile as parent, so the burst stays where it started if the tile moves on;
  // it destroys itself when done.
  engine::Node* effect = InstantiateTemplate(*_effects->container, *_effects->tipParticle);
  if (!effect) return;
  effect->SetPosition(GetNode().Position());
  if (auto* par = effect->GetComponent<ABaseParEffect>()) {
    par->SetScale(2);
    par->Play([](engine::Node& n) { n.Destroy(); });
  } else {
    // With no effect component nothing would ever end it, so the node is removed at once.
    effect->Destroy();
  }
}

void CharacterNode::ShowTipStarPs() {
  if (!_effects || !_effects->container || !_effects->tipStar) return;
  // The old star goes first, so a tile has at most one.
  HideStarPs();
  engine::Node* star = InstantiateTemplate(*_effects->container, *_effects->tipStar, &GetNode());
  if (!star) return;
  star->SetLocalPosition({0, 0, 0});
  star->SetLocalScale({2, 2, 2});
  _tipStarPs = star->Handle();
}

void CharacterNode::ShowPaypal(bool show) { SetShown(_paypal, show); }

// The visible badge is the only record; there is no separate flag.
bool CharacterNode::IsPaypal() const { return IsShown(_paypal); }

// [SECTION] moves

void CharacterNode::MarkSelect() {
  // Swaps the block's own sprite, which FlushReset later puts back.
  if (_normal && _color4) _normal->sprite = _color4;
  if (_text) _text->color = kSelectedColor;
}

engine::Tween CharacterNode::ClearSelect() {
  if (_text) _text->text.clear();
  // Exchange makes the shrinking tile refuse marks, releases and shakes until it is recycled.
  AddState(CharacterState::Exchange);
  return engine::TweenScale(GetNode(), {0, 0, 0}, 0.2f);
}

// Pos changes at the start, so readers see the landing cell while the node is still on its way.
// The drawing order follows only in OnCompleteFallDownNode.
engine::Tween CharacterNode::FallDownNode(engine::Vec2Int cell, float duration) {
  Pos = cell;
  AddState(CharacterState::FallDown);
  engine::TweenSettings settings;
  settings.ease = engine::Ease::InQuart;
  return engine::TweenLocalMove(GetNode(), SlotOf(Pos), duration, settings);
}

engine::Tween CharacterNode::Combine(engine::Vec2Int cell, float duration) {
  Pos = cell;
  AddState(CharacterState::FallDown);
  return engine::TweenLocalMove(GetNode(), SlotOf(Pos), duration);
}

// Drops the tile to the cell it already has. Columns start one after another: with an interval of
// 0.05, column 3 waits 0.15 s.
engine::Tween CharacterNode::InitFallDownNode(int32_t x, float intervalX, float duration) {
  AddState(CharacterState::FallDown);
  engine::TweenSettings settings;
  settings.ease = engine::Ease::InQuint;
  settings.delay = float(x) * intervalX;
  return engine::TweenLocalMove(GetNode(), SlotOf(Pos), duration, settings);
}

void CharacterNode::OnCompleteFallDownNode() {
  RemoveState(CharacterState::FallDown);
  SortingOrder();
}

// Id and Pos change before the travel starts, so the caller's table must follow the new id.
engine::Tween CharacterNode::ExchangeNode(int32_t id, engine::Vec2Int cell, float duration) {
  Pos = cell;
  Id = id;
  AddState(CharacterState::Exchange);
  if (_press) {
    _press->SetEnabled(false);
    _press->color = engine::Color::White();
  }
  engine::Node& node = GetNode();
  const engine::Vec3 current = node.LocalPosition();
  const engine::Vec3 slot = SlotOf(Pos);
  const float r = engine::GlobalRandom().Value();
  // A coin toss picks the bend, up or down first or sideways first. From (0, 0.635) to (2.54,
  // 1.905) the corner is (0, 1.905) or (2.54, 0.635), so tiles do not all take the same route.
  const engine::Vec3 corner = r > 0.5f ? engine::Vec3{current.x, slot.y, current.z}
                                       : engine::Vec3{slot.x, current.y, current.z};
  engine::TweenSettings settings;
  settings.ease = engine::Ease::Linear;
  return engine::TweenLocalPath(node, {current, corner, slot}, duration, engine::PathType::CatmullRom, 10, settings);
}

void CharacterNode::OnCompleteExchangeNode() {
  RemoveState(CharacterState::Exchange);
  SortingOrder();
}

// [SECTION] fades and tutorial

bool CharacterNode::IsNeedFade() const {
  // A tile shrunk to nothing has nothing to fade.
  const engine::Vec3 s = GetNode().LocalScale();
  return !(s.x == 0 && s.y == 0 && s.z == 0);
}

void CharacterNode::FadeSelf(bool toZero, float duration) {
  const float alpha = toZero ? 0.0f : 1.0f;
  // Hidden parts are faded too, but not switched on, so the pressed and tip sprites stay hidden
  // when the tile fades back in.
  for (engine::SpriteRenderer* sprite : GetNode().GetComponentsInChildren<engine::SpriteRenderer>(true))
    engine::TweenFade(*sprite, alpha, duration);
  if (_text) engine::TweenFade(*_text, alpha, duration);
}

// The lock takes effect at once, while the colours follow over 0.4 s, so a tile still turning grey
// already refuses input.
void CharacterNode::HighLightNode(bool light) {
  if (light) {
    RemoveState(CharacterState::Lock);
  } else {
    AddState(CharacterState::Lock);
  }
  const engine::Color target = light ? engine::Color::White() : kGrey;
  if (_normal) engine::TweenColor(*_normal, target, 0.4f);
  if (_text) engine::TweenColor(*_text, target, 0.4f);
}

}  // namespace tessary
