#pragma once
// One flying letter: a behaviour on an instance of the "FlutterNode" template (a text mesh on
// the "Flutter" layer, drawn by the UI camera at sorting order 1000). Lent by FlutterNodePool
// and flown by FlutterController: an answer's letter eases to its slot by hand, frame by frame
// (Fly); a bonus letter follows a half parabola by tween (FlyBonus).
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"

namespace engine {
class Node;
class TextMesh;
}  // namespace engine

namespace tessary {

class FlutterNode : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Assets/AssetBundle/Prefab/FlutterNode.prefab";
  static constexpr int kSortingOrder = 1000;
  static constexpr float kDuration = 0.8f;
  static constexpr float kFadeTime = 0.15f;
  static constexpr float kEndScale = 0.6f;  // of the answer list's letter scale
  static constexpr float kBonusShotSpeed = 25;
  static constexpr int kBonusPoints = 10;
  static constexpr float kBonusEndScale = 0.3f;

  int32_t Id() const { return _id; }

  // Finds its text, puts it at sorting order 1000.
  void OnCreated();
  void Reinitialize(int32_t id, engine::Vec3 bornPos, engine::Vec3 targetPos, float scale, char character);
  // Takes the current scale and position as the flight's start (dir does not change it).
  void OnFlyBefore(int32_t dir);
  // One frame of the answer flight; true once both easings had reached their end.
  bool Fly(bool first, float dt);
  bool DoScale(float duration, float dt);
  bool DoMove(float duration, float dt);
  engine::Tween FlyBonus(engine::Vec3 endPos, float scale);
  engine::Tween FadeOut();

  engine::TextMesh* Text() const { return _textMesh; }
  engine::Vec3 TargetScale() const { return _scale; }
  engine::Vec3 TargetPos() const { return _targetPos; }

 private:
  engine::TextMesh* _textMesh = nullptr;
  engine::TextMesh* _meshRenderer = nullptr;
  engine::Node* _trans = nullptr;
  float _elapsedScale = 0;
  engine::Vec3 _rangeScale;
  engine::Vec3 _startScale;
  float _elapsedPosition = 0;
  engine::Vec3 _startPosition;
  engine::Vec3 _rangePosition;
  int32_t _id = 0;
  engine::Vec3 _scale{1, 1, 1};
  engine::Vec3 _targetPos;
  float _duration = kDuration;
};

}  // namespace tessary
