/*
 * Runs the idle motion of the theme backgrounds in two ways. Some of it is looping tweens that
 * carry on by themselves once started; the rest is per-frame checks in Update that count down
 * engine time or watch for a clip or drop to finish. Start arms the timers or starts the first
 * motion, and Update does the rest. Tween callbacks that use the component reach it through a
 * handle, because they may run after it is gone.
 */
#include "board/theme_backgrounds.h"

#include "engine/core/frame_clock.h"
#include "engine/core/random.h"
#include "engine/scene/clip_animation.h"
#include "engine/scene/node.h"
#include "engine/scene/node_handle.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/physics_body.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace tessary {

namespace {

engine::TweenSettings Eased(engine::Ease ease, int loops = 1, engine::LoopType type = engine::LoopType::Restart,
                            const void* owner = nullptr) {
  engine::TweenSettings s;
  s.owner = owner;
  s.ease = ease;
  s.loops = loops;
  s.loopType = type;
  return s;
}

}  // namespace

// [SECTION] BackGround1

void BackGround1::Start() {
  // Set before the tweens start, so Update does not start a second set on the next frame.
  isTween = true;
  SwayTrees();
  WaveFore2();
}

// Starts the motion again after the tracked tween of tree1 was killed, which is what clears
// isTween.
void BackGround1::Update() {
  BaseBg::Update();
  if (isTween) return;
  isTween = true;
  SwayTrees();
  WaveFore2();
}

void BackGround1::OnDestroy() {
  if (_treeSeq) _treeSeq.Kill();
  if (_bgSeq) _bgSeq.Kill();
  if (_tweener) _tweener.Kill();
}

void BackGround1::SwayTrees() {
  _treeSeq = GetNode().GetWorld().TweenSystem().NewSequence(Eased(engine::Ease::Linear, 1, engine::LoopType::Restart, this));
  // The turn is relative, so it adds to the tree's present angle, and the endless Yoyo swings it
  // back again. A missing tree gives an empty tween.
  auto sway = [](engine::SpriteRenderer* tree, float degrees, float duration, engine::Ease ease) {
    if (!tree) return engine::Tween{};
    engine::TweenSettings s = Eased(ease, -1, engine::LoopType::Yoyo);
    s.relative = true;
    return engine::TweenRotate(tree->GetNode(), degrees, duration, s);
  };
  // The first tree gets two sways of different length, 6 s here and 4 s below, so their sum does
  // not look like a plain swing. Just this one is kept and watched.
  _tweener = sway(tree1, -20, 6, engine::Ease::OutQuad);
  if (_tweener) {
    engine::ComponentHandle<BackGround1> self(GetNodeHandle(), this);
    _tweener.OnKill([self] {
      if (BackGround1* bg = self.Get()) bg->isTween = false;
    });
  }
  sway(tree1, -6, 4, engine::Ease::Linear);
  sway(tree2, -4, 2, engine::Ease::Linear);
  sway(tree3, -8, 6, engine::Ease::Linear);
}

// One loop lasts 11 s: 1 s of rest, 5 s shrinking while fading out, 5 s growing while fading in.
void BackGround1::WaveFore2() {
  if (!whaterBgFore2) return;
  engine::Node& node = whaterBgFore2->GetNode();
  node.SetLocalScale({1, MaxScale, 1});
  whaterBgFore2->color = engine::Color::White();
  _bgSeq = GetNode().GetWorld().TweenSystem().NewSequence(Eased(engine::Ease::Linear, -1, engine::LoopType::Restart, this));
  _bgSeq.AppendInterval(1);
  engine::Tween down = engine::TweenScale(node, {1, MinScale, 1}, 5, Eased(engine::Ease::InQuad));
  engine::ComponentHandle<BackGround1> self(GetNodeHandle(), this);
  down.OnStart([self] {
    BackGround1* bg = self.Get();
    // The down tween starts again in every loop; the flag lets it launch the other water layer
    // just the first time.
    if (!bg || !bg->isFristback) return;
    bg->isFristback = false;
    bg->WaveFore1();
  });
  _bgSeq.Append(down);
  _bgSeq.Join(engine::TweenFade(*whaterBgFore2, 0, 5));
  // The layer is fully transparent at this point, so the jump back to scale 1 is not seen.
  _bgSeq.AppendCallback([&node] { node.SetLocalScale({1, 1, 1}); });
  _bgSeq.Append(engine::TweenScale(node, {1, MaxScale, 1}, 5, Eased(engine::Ease::OutQuad)));
  _bgSeq.Join(engine::TweenFade(*whaterBgFore2, 1, 5));
}

// Counterpart of WaveFore2 with the same 11 s loop, begun 1 s into it. This layer fades in during
// seconds 1 to 6, while the other fades out, rests for a second, and fades out during seconds 7 to
// 12.
void BackGround1::WaveFore1() {
  if (!whaterBgFore1) return;
  engine::Node& node = whaterBgFore1->GetNode();
  node.SetLocalScale({1, 1, 1});
  whaterBgFore1->color = {1, 1, 1, 0};
  _bgSeq = GetNode().GetWorld().TweenSystem().NewSequence(Eased(engine::Ease::Linear, -1, engine::LoopType::Restart, this));
  _bgSeq.Append(engine::TweenScale(node, {1, MaxScale, 1}, 5, Eased(engine::Ease::OutQuad)));
  _bgSeq.Join(engine::TweenFade(*whaterBgFore1, 1, 5));
  _bgSeq.AppendInterval(1);
  _bgSeq.Append(engine::TweenScale(node, {1, MinScale, 1}, 5, Eased(engine::Ease::InQuad)));
  _bgSeq.Join(engine::TweenFade(*whaterBgFore1, 0, 5));
  _bgSeq.AppendCallback([&node] { node.SetLocalScale({1, 1, 1}); });
}

// [SECTION] BackGround2

void BackGround2::Update() {
  BaseBg::Update();
  // Start sets the timer to 0, so the first comet comes as soon as any time has passed.
  _cometEmissionTimer -= engine::Time().DeltaTime();
  if (_cometEmissionTimer >= 0) return;
  engine::Random& random = engine::GlobalRandom();
  if (ParComet) {
    engine::Node& comet = ParComet->GetNode();
    engine::Vec3 p = comet.LocalPosition();
    p.x = random.Range(float(SpwanRangePos.start), float(SpwanRangePos.End()));
    comet.SetLocalPosition(p);
    ParComet->Play();
  }
  // Drawn as whole seconds, with the end left out: 10 to 14 for the default range. The timer is
  // set again even without a comet.
  _cometEmissionTimer = float(random.Range(SpwanRangeDuration.start, SpwanRangeDuration.End()));
}

// [SECTION] BackGround8

void BackGround8::Awake() {
  BaseBg::Awake();
  WhaterDropRig.clear();
  for (engine::ParticleSystem* drop : WhaterDropPool) {
    engine::PhysicsBody* body = drop ? drop->GetNode().GetComponent<engine::PhysicsBody>() : nullptr;
    if (body) body->SetKinematic(true);
    // Missing bodies are stored as null, so index i means the same drop in both lists.
    WhaterDropRig.push_back(body);
  }
}

void BackGround8::Start() {
  // One release per pool entry, a second apart, with the first after one second; later releases
  // come from drops that have landed.
  _releasesLeft = int32_t(WhaterDropPool.size());
  _releaseTimer = kReleaseWait;
}

void BackGround8::Update() {
  BaseBg::Update();
  if (_releasesLeft > 0) {
    _releaseTimer -= engine::Time().DeltaTime();
    if (_releaseTimer <= 0) {
      --_releasesLeft;
      // Added, not assigned, so a late frame does not delay the next release: at -0.02 the next
      // wait is 0.98 s.
      _releaseTimer += kReleaseWait;
      ReleaseDrop();
    }
  }
  for (size_t i = 0; i < WhaterDropPool.size(); ++i) {
    engine::ParticleSystem* drop = WhaterDropPool[i];
    engine::PhysicsBody* body = WhaterDropRig[i];
    if (!drop || !body || body->IsKinematic()) continue;
    // A drop is taken back when it is below the limit and its particles have ended. It is held
    // again first, so ReleaseDrop has at least one drop to choose.
    if (drop->GetNode().LocalPosition().y < DropMinY && drop->IsStopped()) {
      body->SetKinematic(true);
      ReleaseDrop();
    }
  }
}

// Kinematic means held and waiting. The drop is moved to its start height before physics takes
// over, so it falls from there.
void BackGround8::ReleaseDrop() {
  for (size_t i = 0; i < WhaterDropPool.size(); ++i) {
    engine::PhysicsBody* body = WhaterDropRig[i];
    if (!body || !body->IsKinematic() || !WhaterDropPool[i]) continue;
    WhaterDropPool[i]->GetNode().SetLocalPosition(
        {engine::GlobalRandom().Range(randomXMin, randomXMax), ParInitY, 0});
    body->SetKinematic(false);
    WhaterDropPool[i]->Play(true);
    return;
  }
}

// [SECTION] BackGround9

void BackGround9::Start() {
  _animation = GetNode().GetComponent<engine::ClipAnimation>();
  if (_animation) _animation->Play(ClipName);
}

void BackGround9::Update() {
  BaseBg::Update();
  // The second clip starts once, when the first has stopped; the flag keeps later frames from
  // starting it again.
  if (!_animation || _secondStarted || _animation->IsPlaying(ClipName)) return;
  _secondStarted = true;
  _animation->Play(ClipName2);
}

// [SECTION] BackGround28

void BackGround28::Update() {
  if (_ranDur > 0) {
    _ranDur -= engine::Time().DeltaTime();
    return;
  }
  _ranTemp.clear();
  for (engine::ClipAnimation* a : _animLight)
    if (a && !a->IsPlaying()) _ranTemp.push_back(a);
  engine::Random& random = engine::GlobalRandom();
  // The wait is drawn even when all lights are busy, so the next try comes after a pause and not
  // on the next frame.
  _ranDur = random.Range(_ranMin, _ranMax);
  // The upper bound is left out of the draw, so the index stays inside the list.
  if (!_ranTemp.empty()) _ranTemp[size_t(random.Range(0, int(_ranTemp.size())))]->Play();
}

}  // namespace tessary
