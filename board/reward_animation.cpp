/*
 * Turns an amount into a burst of reused sprites and hands it back in shares as they land. Play
 * splits the amount, scatters and orders the pop-out points, and gives each sprite to Fly, which
 * builds its tween sequence; when that completes, the sprite is deactivated and free again. Inject
 * must run before Initialize, which needs the container to make the parent node and load the
 * template.
 */
#include "board/reward_animation.h"

#include <algorithm>
#include <cmath>

#include "board/camera_controller.h"
#include "board/eff_coin_prefab.h"
#include "board/scene_assets.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/node_tweens.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"

namespace tessary {

namespace {

constexpr float kPopTime = 0.3f;
constexpr float kGap = 0.05f;
constexpr float kFlyTime = 0.5f;
constexpr float kFadeTime = 0.2f;

void SetLayerBelow(engine::Node& node, int layer) {
  node.SetLayer(layer);
  for (engine::Node* child : node.Children()) SetLayerBelow(*child, layer);
}

// Sorted so that a point comes after every point it exceeds in both x and y.
void OrderPoints(std::vector<engine::Vec2>& points) {
  // Insertion sort on a partial order: p moves to just behind the last earlier point it exceeds,
  // or to the front if there is none. (5,5), (1,1) becomes (1,1), (5,5).
  for (size_t i = 1; i < points.size(); ++i) {
    const engine::Vec2 p = points[i];
    size_t j = i;
    while (j > 0 && !(p.x > points[j - 1].x && p.y > points[j - 1].y)) --j;
    points.erase(points.begin() + std::ptrdiff_t(i));
    points.insert(points.begin() + std::ptrdiff_t(j), p);
  }
}

}  // namespace

// Shared by the sequences of one Play call, so the arrival count stays separate from other
// flights.
struct CoinFlight::Flight {
  std::function<void(int32_t)> onStep;
  Split split;
  int32_t arrived = 0;
};

CoinFlight::Split CoinFlight::SplitAmount(int32_t num) {
  Split s;
  if (num <= 0) return s;
  // One sprite for each 5 begun, up to the cap: 7 gives 2 sprites, step 3, last 4. The count never
  // exceeds num, so step is at least 1.
  s.count = std::min(int32_t(std::ceil(double(num) / 5.0)), int32_t(_maxAnimCount));
  s.step = num / s.count;
  s.last = num - s.step * (s.count - 1);
  return s;
}

void CoinFlight::Inject(engine::Container& container) {
  _container = &container;
  _camera = container.TryResolve<engine::Camera>(CameraController::kUICameraId);
}

void CoinFlight::Initialize() {
  _listCoins.clear();
  if (engine::SceneManager* scenes = _container ? FindSceneManager(*_container) : nullptr) {
    engine::Node* parent = scenes->GetWorld().CreateNode(_parentName);
    if (_camera) parent->SetParent(&_camera->GetNode(), false);
    _coinParent = parent->Handle();
  }
  if (_container) _prefab = LoadSceneTemplate(*_container, _templatePath, _parentName);
}

void CoinFlight::Dispose() {
  // Killed before the parent goes, because the tween callbacks hold raw pointers to the sprites
  // and to this object.
  for (engine::Sequence& s : _sequences)
    if (s) s.Kill();
  _sequences.clear();
  if (engine::Node* parent = _coinParent.Get()) parent->Destroy();
  _coinParent = {};
  _listCoins.clear();
}

// An inactive sprite counts as free and is reused first; a new one is made only when none is free,
// so the list grows to the peak number in use at once.
engine::Node* CoinFlight::spwawnGm() {
  for (const engine::NodeHandle& h : _listCoins) {
    engine::Node* n = h.Get();
    if (n && !n->ActiveSelf()) {
      n->SetActive(true);
      return n;
    }
  }
  engine::Node* parent = _coinParent.Get();
  if (!_prefab || !parent || !_container) return nullptr;
  engine::Node* n = InstantiateTemplate(*_container, *_prefab, parent);
  if (!n) return nullptr;
  SetLayerBelow(*n, _camera ? parent->GetWorld().Layers().NameToLayer("UI") : n->Layer());
  _listCoins.push_back(n->Handle());
  return n;
}

void CoinFlight::Upspawn(engine::Node* gm) {
  for (const engine::NodeHandle& h : _listCoins)
    if (h.Get() == gm && gm) gm->SetActive(false);
}

void CoinFlight::UnSpawnGmAll() {
  for (const engine::NodeHandle& h : _listCoins)
    if (engine::Node* n = h.Get()) n->SetActive(false);
}

void CoinFlight::Play(engine::Vec3 startPos, engine::Vec3 targetWorldPos, int32_t num, float radius,
                      std::function<void(int32_t)> onStepComplete, int32_t animType, engine::Random& random) {
  auto flight = std::make_shared<Flight>();
  flight->onStep = std::move(onStepComplete);
  flight->split = SplitAmount(num);
  if (flight->split.count == 0) return;
  std::vector<engine::Vec2> points;
  while (int32_t(points.size()) < flight->split.count) {
    const engine::Vec2 d = random.InsideUnitCircle();
    const engine::Vec2 p{startPos.x + d.x * radius, startPos.y + d.y * radius};
    if (std::find_if(points.begin(), points.end(), [p](engine::Vec2 q) { return q.x == p.x && q.y == p.y; }) ==
        points.end())
      points.push_back(p);
  }
  // A point's place in this order becomes its sprite's index, and with it the wait before
  // take-off.
  OrderPoints(points);
  _sequences.erase(std::remove_if(_sequences.begin(), _sequences.end(), [](const engine::Sequence& s) { return !s; }),
                   _sequences.end());
  for (int32_t i = 0; i < flight->split.count; ++i) {
    engine::Node* sprite = spwawnGm();
    if (!sprite) {
      engine::LogError("no sprite from " + _templatePath + ": the flight reports at once", _parentName);
      // Pays out the shares of the sprites that could not be made. If 52 fails at i = 3, this
      // reports six 5s and the 7 at once; the three already flying bring 5 each, since their
      // arrivals never reach the full count.
      for (int32_t k = i; k < flight->split.count; ++k)
        if (flight->onStep) flight->onStep(k + 1 == flight->split.count ? flight->split.last : flight->split.step);
      return;
    }
    if (auto* coin = sprite->GetComponent<EffCoinPrefab>()) coin->SetSprite(animType);
    sprite->SetPosition(startPos);
    Fly(*sprite, i, targetWorldPos, points[size_t(i)], flight);
  }
}

void CoinFlight::Fly(engine::Node& sprite, int32_t index, engine::Vec3 target, engine::Vec2 p,
                     std::shared_ptr<Flight> flight) {
  engine::TweenManager& tweens = sprite.GetWorld().TweenSystem();
  auto* renderer = sprite.GetComponent<engine::SpriteRenderer>();
  auto* coin = sprite.GetComponent<EffCoinPrefab>();
  const engine::Vec2 offset{target.x - p.x, target.y - p.y};
  if (renderer) renderer->color.a = 0;

  engine::TweenSettings settings;
  settings.id = kTweenId;
  engine::Sequence seq = tweens.NewSequence(settings);
  if (renderer) seq.Append(engine::TweenFade(*renderer, 1, kPopTime));
  seq.Join(engine::TweenMove(sprite, {p.x, p.y, 0}, kPopTime));
  seq.AppendInterval(float(index) * kGap);
  engine::Node* node = &sprite;
  engine::TweenSettings linear;
  linear.ease = engine::Ease::Linear;
  engine::Tween move = tweens.FromTo<float>(p.x, target.x, kFlyTime, [node, p, offset](float x) {
    engine::Vec3 at = node->Position();
    at.x = x;
    // x moves evenly while y follows a circular ease-in, so the path starts flat and ends steep:
    // from (1,1) to (4,6), x = 2.5 gives y of about 1.67. When target.x equals p.x the ratio is
    // 0/0, and the NaN check keeps the current height.
    const float y = p.y + offset.y * engine::easing::InCirc((x - p.x) / offset.x);
    if (!std::isnan(y)) at.y = y;
    node->SetPosition(at);
  }, linear);
  move.OnComplete([coin, flight] {
    if (coin) {
      coin->SetTranEmission(true);
      coin->Play();
    }
    ++flight->arrived;
    // Chosen by arrival count, not by sprite index, so the remainder comes with whichever sprite
    // lands last.
    const int32_t amount = flight->arrived == flight->split.count ? flight->split.last : flight->split.step;
    if (flight->onStep) flight->onStep(amount);
  });
  seq.Append(move);
  if (renderer) seq.Append(engine::TweenFade(*renderer, 0, kFadeTime));
  // Keeps the sprite active until its boom effect has played; only then may it be deactivated and
  // reused.
  seq.AppendInterval(coin ? coin->GetBoomDuration() : 0);
  seq.OnComplete([this, handle = sprite.Handle()] { Upspawn(handle.Get()); });
  _sequences.push_back(seq);
}

}  // namespace tessary
