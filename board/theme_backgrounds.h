#pragma once
// The theme scripts: BaseBg with the idle animation of one theme. 1: swaying trees and a
// breathing water surface; 2: a comet every 10 to 14 s; 5: only the base; 8: seven falling
// drops reused forever; 9: two animation clips in turn; 28: light animations picked at random.
// A missing part (no particle system, no animation) makes the step that needs it do nothing.
#include <cstdint>
#include <vector>

#include "board/base_bg.h"
#include "engine/tween/tween.h"

namespace engine {
class ClipAnimation;
class ParticleSystem;
class PhysicsBody;
class SpriteRenderer;
}  // namespace engine

namespace tessary {

// Whole numbers from start, length long (a range of 10, 5 draws 10 to 14).
struct IntRange {
  int32_t start = 0;
  int32_t length = 0;
  int32_t End() const { return start + length; }
};

class BackGround1 : public BaseBg {
 public:
  engine::SpriteRenderer* sha = nullptr;
  engine::SpriteRenderer* whaterBgFore1 = nullptr;
  engine::SpriteRenderer* whaterBgFore2 = nullptr;
  engine::SpriteRenderer* tree1 = nullptr;
  engine::SpriteRenderer* tree2 = nullptr;
  engine::SpriteRenderer* tree3 = nullptr;
  float MinScale = 1.1f;
  float MaxScale = 1.4f;
  bool isTween = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SwayTrees();
  void WaveFore2();
  void WaveFore1();

  engine::Sequence _treeSeq;
  engine::Sequence _bgSeq;
  engine::Tween _tweener;
  bool isFristback = true;
};

class BackGround2 : public BaseBg {
 public:
  engine::ParticleSystem* ParComet = nullptr;
  IntRange SpwanRangePos{0, 5};
  IntRange SpwanRangeDuration{10, 5};

  void Start() override { _cometEmissionTimer = 0; }
  void Update() override;
  float CometTimer() const { return _cometEmissionTimer; }

 private:
  float _cometEmissionTimer = 0;
};

class BackGround5 : public BaseBg {};

class BackGround8 : public BaseBg {
 public:
  static constexpr float kReleaseWait = 1;

  std::vector<engine::ParticleSystem*> WhaterDropPool;
  std::vector<engine::PhysicsBody*> WhaterDropRig;
  float ParInitY = 1;
  float DropMinY = -13;
  float randomXMin = -3.6f;
  float randomXMax = 3.6f;

  void Awake() override;
  void Start() override;
  void Update() override;
  // The first held drop starts falling from the top at a random x; none held: nothing.
  void ReleaseDrop();

 private:
  int32_t _releasesLeft = 0;
  float _releaseTimer = 0;
};

class BackGround9 : public BaseBg {
 public:
  std::string ClipName = "t9_anim";
  std::string ClipName2 = "t9_anim2";

  void Start() override;
  void Update() override;

 private:
  engine::ClipAnimation* _animation = nullptr;
  bool _secondStarted = false;
};

class BackGround28 : public BaseBg {
 public:
  std::vector<engine::ClipAnimation*> _animLight;
  float _ranMin = 1;
  float _ranMax = 2;

  // Without the base step: the movers of this template are set up but not stepped.
  void Update() override;
  float NextPickIn() const { return _ranDur; }

 private:
  float _ranDur = 0;
  std::vector<engine::ClipAnimation*> _ranTemp;
};

}  // namespace tessary
