#pragma once
// The coin burst of the collect panel: copies of a coin image burst out of a start point,
// rest a moment, then fly to a target, in the space of the component that hosts them. Stepped
// by Update once per frame.
//
// [SECTION] Rules
//  - A burst asked while one runs only moves the start point; its finish still runs, when the
//    running burst ends (or is stopped), after the running burst's own finish.
//  - The coins live in a holder "parentOfCurrency" under the host, made per burst and
//    destroyed when it ends.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GComponent;
class GObject;
}  // namespace engine

namespace tessary {

class UICollectAnim {
 public:
  // Seconds and design pixels; the editor values of the panel.
  float range = 320;
  float timeToBoom = 0.35f;
  float timeToStop = 0.25f;
  float timeToCollect = 0.6f;

  // coinTemplate: a hidden image of the host (hidden here too); its copies are the coins.
  UICollectAnim(engine::GComponent& host, engine::GObject* coinTemplate);
  ~UICollectAnim();

  void BoombToCollectCurrency(engine::Vec2 from, engine::Vec2 to, int count, std::function<void()> finish);
  // Ends a running burst at once: the holder goes, the finishes run.
  void StopAni();
  bool isPlaying() const { return _phase != Phase::Idle; }
  void Update(float deltaTime);

  engine::Vec2 StartPos() const { return startPos; }
  // The holder while a burst runs, else null.
  engine::GComponent* Holder() const { return parentOfCurrency.get(); }

 private:
  enum class Phase { Idle, Boom, Stop, Collect };
  struct Coin {
    std::shared_ptr<engine::GObject> object;
    engine::Vec2 speed;
  };
  void Move(float deltaTime);
  void End();

  engine::GComponent& _host;
  engine::GObject* _template = nullptr;
  std::shared_ptr<engine::GComponent> parentOfCurrency;
  engine::Vec2 startPos;
  engine::Vec2 _to;
  std::vector<Coin> _coins;
  Phase _phase = Phase::Idle;
  float _elapsed = 0;
  std::vector<std::function<void()>> _finishes;
};

}  // namespace tessary
