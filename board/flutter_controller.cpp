/*
 * Flies letters from their board cells to targets in UI space and returns them to the letter pool.
 * SetFlyTarget stores the slots of each word, the scale and the bonus target; FlyCharacter and
 * CollectBonus are routines that spawn the letters, wait for the motion and despawn what they
 * spawned. FlyCharacter steps its letters by hand each frame and then fades them, while
 * CollectBonus leaves the motion to tweens. Without a pool no letter is made.
 */
#include "board/flutter_controller.h"

#include <algorithm>

#include "board/audio_controller.h"
#include "board/camera_controller.h"
#include "board/flutter_node.h"
#include "board/flutter_node_pool.h"
#include "board/scene_assets.h"
#include "data/global_const.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/routine/frame_waits.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace tessary {

namespace {

constexpr const char* kUser = "FlutterController";

// Prefers the tweens of the scene's world, and falls back to the global ones when there is no
// container or no scene manager.
engine::TweenManager& SceneTweens(engine::Container* container) {
  engine::SceneManager* scenes = container ? FindSceneManager(*container) : nullptr;
  return scenes ? scenes->GetWorld().TweenSystem() : engine::Tweens();
}

}  // namespace

void FlutterController::Inject(engine::Container& container) {
  _container = &container;
  _flutterNodePool = container.TryResolve<FlutterNodePool>();
  _cameraController = container.TryResolve<CameraController>();
  _audioController = container.TryResolve<AudioController>();
  if (!_flutterNodePool) engine::LogWarning("no letter pool: found letters fly nowhere", kUser);
}

void FlutterController::Dispose() {
  if (_flutterNodePool) _flutterNodePool->Clear();
}

// Replaces the whole table, so a word missing from the new one no longer flies. Letters already
// spawned keep the target they were given.
void FlutterController::SetFlyTarget(std::map<std::string, std::vector<engine::Vec3>> targets, float scale,
                                     engine::Vec3 collect) {
  _flyTargets = std::move(targets);
  _scale = scale;
  _collectTarget = collect;
}

engine::Vec3 FlutterController::StartPoint(engine::Vec2Int cell) const {
  if (_cameraController) return _cameraController->WorldToUIPoint(cell);
  // Without a camera controller the cell is scaled by the node width: cell (2, 3) starts at 2 and
  // 3 widths, with z 0.
  return {float(cell.x) * GlobalConst::NodeWidth, float(cell.y) * GlobalConst::NodeWidth, 0};
}

FlutterNode* FlutterController::Spawn(int32_t& id, char character, engine::Vec3 pos, engine::Vec3 target) {
  if (!_flutterNodePool) return nullptr;
  // May change id, which is a reference, so callers must read it again after this call to despawn
  // the right letter.
  _flutterNodePool->CheckId(id);
  return _flutterNodePool->Spawn(id, pos, target, _scale, character);
}

void FlutterController::Despawn(int32_t id) {
  if (_flutterNodePool) _flutterNodePool->Despawn(id);
}

void FlutterController::DespawnAll() {
  if (_flutterNodePool) _flutterNodePool->DespawnAll();
}

// The arguments are taken by value because the routine goes on after the caller's own copies may
// be gone.
engine::Routine FlutterController::FlyCharacter(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss,
                                                int32_t dir, std::string word) {
  std::vector<FlutterNode*> letters;
  std::vector<int32_t> spawned;  // only these are returned: another flight may hold the rest
  if (auto found = _flyTargets.find(word); found != _flyTargets.end()) {
    const std::vector<engine::Vec3> targets = found->second;
    // The shortest input sets the count: 5 ids, 4 cells and a 5-letter word give 4 letters.
    const size_t n = std::min({ids.size(), poss.size(), word.size()});
    if (targets.size() < n)
      engine::LogWarning("\"" + word + "\" has " + std::to_string(targets.size()) + " slots for " +
                             std::to_string(n) + " letters: the letters past them do not fly",
                         kUser);
    for (size_t i = 0; i < n && i < targets.size(); ++i) {
      FlutterNode* letter = Spawn(ids[i], word[i], StartPoint(poss[i]), targets[i]);
      if (!letter) continue;
      letters.push_back(letter);
      // Read after Spawn, so this is the id the letter really flies under.
      spawned.push_back(ids[i]);
      letter->OnFlyBefore(dir);
    }
  }
  bool flying = !letters.empty();
  while (flying) {
    const int32_t first = letters.front()->Id();
    const float dt = engine::Time().DeltaTime();
    // Fly stands to the left of && so that every letter is still stepped in this frame after one
    // has returned true; the loop ends after that pass.
    for (FlutterNode* letter : letters) flying = !letter->Fly(letter->Id() == first, dt) && flying;
    if (flying) co_await engine::NextFrame();
  }
  engine::Sequence fade = SceneTweens(_container).NewSequence();
  // All fades are inserted at time 0 and run together; a letter that gives no tween is left out.
  for (FlutterNode* letter : letters)
    if (engine::Tween t = letter->FadeOut()) fade.Insert(0, t);
  co_await fade;
  for (int32_t id : spawned) Despawn(id);
}

engine::Routine FlutterController::CollectBonus(std::vector<int32_t> ids, std::vector<engine::Vec2Int> poss,
                                                std::string word) {
  engine::Sequence flight = SceneTweens(_container).NewSequence();
  std::vector<int32_t> spawned;
  const size_t n = std::min({ids.size(), poss.size(), word.size()});
  for (size_t i = 0; i < n; ++i) {
    FlutterNode* letter = Spawn(ids[i], word[i], StartPoint(poss[i]), _collectTarget);
    if (!letter) continue;
    spawned.push_back(ids[i]);
    engine::Tween t = letter->FlyBonus(_collectTarget, 1);
    // Set on each letter's own tween, so the sound plays once per arriving letter and not once per
    // word.
    t.OnComplete([this] {
      if (_audioController) _audioController->PlayAudio(kReachSound, false, true);
    });
    flight.Insert(0, t);
  }
  // The letters go back only after the whole flight, since a despawned letter could be reused
  // while its tween still runs.
  co_await flight;
  for (int32_t id : spawned) Despawn(id);
}

}  // namespace tessary
