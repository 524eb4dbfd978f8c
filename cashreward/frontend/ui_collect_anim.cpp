/*
 * Plays a burst of coins that scatter from one point, pause, then fly to a target, after which the
 * queued callbacks run. BoombToCollectCurrency starts a run and Update steps it through Boom, Stop
 * and Collect; End clears up and returns to Idle.
 */
#include "cashreward/frontend/ui_collect_anim.h"

#include "engine/core/random.h"
#include "engine/gui/gcomponent.h"
#include "engine/gui/ui_package.h"

namespace tessary {

UICollectAnim::UICollectAnim(engine::GComponent& host, engine::GObject* coinTemplate)
    : _host(host), _template(coinTemplate) {
  if (_template) {
    _template->SetVisible(false);
    startPos = _template->XY();
  }
}

UICollectAnim::~UICollectAnim() {
  if (parentOfCurrency) parentOfCurrency->Dispose();
}

void UICollectAnim::BoombToCollectCurrency(engine::Vec2 from, engine::Vec2 to, int count,
                                           std::function<void()> finish) {
  startPos = from;
  // Queued before the playing test: a call during a run adds its callback to that run, while its
  // target and count are ignored.
  if (finish) _finishes.push_back(std::move(finish));
  if (isPlaying()) return;
  _to = to;
  parentOfCurrency = std::make_shared<engine::GComponent>();
  parentOfCurrency->SetName("parentOfCurrency");
  parentOfCurrency->SetTouchable(false);
  parentOfCurrency->SetXY(startPos);
  _host.AddChild(parentOfCurrency);
  // Without a template item no coins are made, yet the phases still run and the callbacks still
  // come.
  const engine::PackageItem* item = _template ? _template->GetPackageItem() : nullptr;
  for (int i = 0; i < count && item; ++i) {
    std::shared_ptr<engine::GObject> coin = engine::UIPackage::CreateObject(*item);
    if (!coin) break;
    coin->SetSize(_template->Size());
    coin->SetPivot(0.5f, 0.5f, true);
    coin->SetXY({0, 0});
    parentOfCurrency->AddChild(coin);
    engine::Vec2 dir = engine::GlobalRandom().InsideUnitCircle();
    // The direction is at most 1 long, so a coin drifts about range at the farthest: range 100
    // over 0.5 s gives a speed of up to 200.
    _coins.push_back({coin, dir * range / timeToBoom});
  }
  _phase = Phase::Boom;
  _elapsed = 0;
}

void UICollectAnim::Move(float deltaTime) {
  for (Coin& coin : _coins) coin.object->SetXY(coin.object->XY() + coin.speed * deltaTime);
}

void UICollectAnim::Update(float deltaTime) {
  if (!isPlaying()) return;
  _elapsed += deltaTime;
  switch (_phase) {
    case Phase::Boom:
      Move(deltaTime);
      if (_elapsed >= timeToBoom) {
        _phase = Phase::Stop;
        _elapsed = 0;
      }
      break;
    case Phase::Stop:
      if (_elapsed >= timeToStop) {
        const engine::Vec2 origin = parentOfCurrency->XY();
        // Coin positions are relative to the parent, so its origin is added before comparing with
        // _to. From (120, 100) to (220, 100) in 0.5 s the speed is (200, 0).
        for (Coin& coin : _coins) coin.speed = (_to - (origin + coin.object->XY())) / timeToCollect;
        _phase = Phase::Collect;
        _elapsed = 0;
      }
      break;
    case Phase::Collect:
      Move(deltaTime);
      if (_elapsed >= timeToCollect) End();
      break;
    case Phase::Idle:
      break;
  }
}

void UICollectAnim::StopAni() {
  if (isPlaying()) End();
}

void UICollectAnim::End() {
  _coins.clear();
  if (parentOfCurrency) parentOfCurrency->Dispose();
  parentOfCurrency.reset();
  _phase = Phase::Idle;
  // The list is moved out and the phase is already Idle, so a callback may start a new run whose
  // own callback waits for that run's end. StopAni comes through here too, so stopping early still
  // calls them.
  auto finishes = std::move(_finishes);
  _finishes.clear();
  for (auto& finish : finishes) finish();
}

}  // namespace tessary
