/*
 * Keeps the board's tiles by id and its column shadows by column, and turns the board's requests
 * into node calls and tweens. Nodes are borrowed from two pools: a spawn adds a table entry, and a
 * despawn has to remove it. Initialize loads the effects, block images and shadow image that nodes
 * are given on creation, so it must run before the first spawn. A shuffle is first recorded as a
 * layout by CreateCharacterData, then played by ExchangeNode, which gives the tiles new ids and
 * rebuilds the table.
 */
#include "board/character_controller.h"

#include <algorithm>

#include "board/audio_controller.h"
#include "board/board_services.h"
#include "board/character_pools.h"
#include "board/game_manager.h"
#include "board/scene_assets.h"
#include "data/config_controller.h"
#include "data/signals.h"
#include "data/theme_config.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/asset_bundle_system.h"

namespace tessary {

namespace {

constexpr const char* kUser = "CharacterController";
constexpr const char* kTipParticlePath = "Assets/AssetBundle/Eff/EFF/EFFPar_CubeBomb.prefab";
constexpr const char* kTipStarPath = "Assets/AssetBundle/Eff/EFF/EFF_TipStar.prefab";

// Linear search that returns the first match, or null when the key is absent; callers use null as
// "no such tile or shadow".
template <class T>
T* FindIn(const std::vector<std::pair<int32_t, T*>>& table, int32_t key) {
  for (const auto& [k, v] : table)
    if (k == key) return v;
  return nullptr;
}

// Drops only the table entry. Returning the node to its pool is the caller's part.
template <class T>
void EraseIn(std::vector<std::pair<int32_t, T*>>& table, int32_t key) {
  table.erase(std::remove_if(table.begin(), table.end(), [key](const auto& e) { return e.first == key; }),
              table.end());
}

}  // namespace

std::string CharacterController::BlockPath(int32_t n) {
  return "Assets/AssetBundle/Texture/t" + std::to_string(n) + "_block.png";
}

void CharacterController::Inject(engine::Container& container) {
  _container = &container;
  _characterPool = container.TryResolve<CharacterNodePool>();
  _signalBus = container.TryResolve<engine::SignalBus>();
  _configController = container.TryResolve<ConfigController>();
  _assetBundleSystem = container.TryResolve<AssetBundleSystem>();
  _audioController = container.TryResolve<AudioController>();
  _shadowPool = container.TryResolve<ShadowNodePool>();
  _qoController = &ResolvePort<ICashCard>(container, kUser);
  _gameManager = container.TryResolve<GameManager>();
}

void CharacterController::Initialize() {
  if (_characterPool) _characterNodes.reserve(size_t(_characterPool->NumTotal()));
  if (_shadowPool) _shadowNodes.reserve(size_t(_shadowPool->NumTotal()));
  if (_signalBus) {
    _themeToken = _signalBus->Subscribe<UIThemeSignal>([this](UIThemeSignal&) { OnGameThemeHandler(); });
    _panelToken = _signalBus->Subscribe<UIPanelSwitchWindowSignal>(
        [this](UIPanelSwitchWindowSignal& s) { OnPanelSwitch(s); });
  }
  if (_container) {
    _effects.container = _container;
    _effects.tipParticle = LoadSceneTemplate(*_container, kTipParticlePath, kUser);
    _effects.tipStar = LoadSceneTemplate(*_container, kTipStarPath, kUser);
  }
  OnGameThemeHandler();
  LoadShadowSprite();
}

void CharacterController::Dispose() {
  if (_signalBus) {
    _signalBus->TryUnsubscribe(_themeToken);
    _signalBus->TryUnsubscribe(_panelToken);
  }
  _characterNodes.clear();
}

engine::TweenManager& CharacterController::SceneTweens() const {
  engine::SceneManager* scenes = _container ? FindSceneManager(*_container) : nullptr;
  // Without a scene manager the tweens run on the global manager instead of the scene world's own.
  return scenes ? scenes->GetWorld().TweenSystem() : engine::Tweens();
}

engine::Sequence CharacterController::NewSequence() const { return SceneTweens().NewSequence(); }

// [SECTION] theme

void CharacterController::OnGameThemeHandler() {
  if (!_configController || !_assetBundleSystem) return;
  const ThemeConfigData* theme = _configController->GetCurThemeConfigData();
  if (!theme) {
    engine::LogError("no row for the current theme: the block images stay as they are", kUser);
    return;
  }
  // The slot order is normal, pressed, tip, answer, the same order in which CreateCharacterNode
  // hands the images to SetTheme.
  const int32_t numbers[4] = {theme->Blocknormalcolor(), theme->Blockpresscolor(), theme->Blocktipcolor(),
                              theme->Answercolor()};
  for (int i = 0; i < 4; ++i) {
    // The slot's own image is released (its name is its path), then the new one is taken.
    if (_colors[i]) _assetBundleSystem->UnLoadByPath(_colors[i]->Name());
    _colors[i] = LoadSprite(*_assetBundleSystem, BlockPath(numbers[i]));
  }
}

void CharacterController::LoadShadowSprite() {
  // Loaded once and kept: the shadow image does not follow the theme.
  if (_assetBundleSystem && !_shadow) _shadow = LoadSprite(*_assetBundleSystem, kShadowPath);
}

// [SECTION] tiles

bool CharacterController::NeedClear() {
  // Not a pure query: it also resets the window flag, so a following InitShadowNode plays its
  // tweens again.
  _isMainToWindow = false;
  return !_characterNodes.empty() || !_shadowNodes.empty();
}

CharacterNode* CharacterController::CreateCharacterNode(int32_t id, int32_t x, int32_t y, char letter,
                                                        engine::Vec3 offset) {
  if (!_characterPool) return nullptr;
  // An id has at most one tile. Spawning an id already in the table first sends the old tile back
  // to the pool.
  if (CharacterNode* old = FindIn(_characterNodes, id)) {
    _characterPool->Despawn(old);
    EraseIn(_characterNodes, id);
  }
  CharacterNode* node = _characterPool->Spawn(id, {x, y}, letter, offset);
  if (!node) return nullptr;
  node->SetEffects(&_effects);
  node->SetTheme(_colors[0], _colors[1], _colors[2], _colors[3]);
  node->FlushReset();
  _characterNodes.emplace_back(id, node);
  return node;
}

void CharacterController::CreateCharacterData(int32_t id, int32_t x, int32_t y, char letter) {
  // Only appends. Entries left from an earlier shuffle would count in ExchangeNode's size check
  // and force a rebuild.
  _characterDatas.push_back({id, {x, y}, letter});
}

void CharacterController::DespawnNode(int32_t id) {
  CharacterNode* node = FindIn(_characterNodes, id);
  if (!node) return;
  // Read before the despawn, because afterwards the node belongs to the pool and may be reset or
  // reused.
  const bool paypal = node->IsPaypal();
  if (_characterPool) _characterPool->Despawn(node);
  EraseIn(_characterNodes, id);
  if (!paypal) return;
  // The board waits for the offer only when one opened.
  if (!_qoController || !_qoController->PPLevelCard(false)) return;
  if (_gameManager) _gameManager->ShowLevelPaypal = true;
  if (_signalBus) _signalBus->Fire(GameLockSignal(false));
}

void CharacterController::MarkNode(int32_t id) {
  if (CharacterNode* n = Find(id)) n->MarkNode();
}
void CharacterController::UnmarkNode(int32_t id) {
  if (CharacterNode* n = Find(id)) n->UnmarkNode();
}
void CharacterController::UnmarkNode(int32_t id, engine::Vec3 dir) {
  if (CharacterNode* n = Find(id)) n->UnmarkNode(dir);
}
void CharacterController::ShakeNode(int32_t id) {
  if (CharacterNode* n = Find(id)) n->ShakeNode();
}
void CharacterController::ShowPaypal(int32_t id, bool show) {
  // Only showing depends on the cash feature; hiding a badge goes through even when the feature is
  // closed.
  if (show && !(_qoController && _qoController->HasQo())) {
    engine::Log("the cash feature is not open: no cash badge on tile " + std::to_string(id), kUser);
    return;
  }
  if (CharacterNode* n = Find(id)) n->ShowPaypal(show);
}
void CharacterController::ShowTipNode(int32_t id, bool showParticle) {
  if (CharacterNode* n = Find(id)) n->ShowTip(showParticle);
}

void CharacterController::UnShowTipNode(int32_t id) {
  engine::Log("FlushTip UnShowTipNode id :" + std::to_string(id), kUser);
  CharacterNode* n = Find(id);
  if (!n) return;
  engine::Log("FlushTip  UnShowTipNode  before hide star ps", kUser);
  n->UnShowTip();
  n->HideStarPs();
}

void CharacterController::ReShowTipNode(int32_t id) {
  engine::Log("ReShowTipNode id :" + std::to_string(id), kUser);
  if (CharacterNode* n = Find(id)) n->ReShowTip();
}

void CharacterController::UnShowTip() {
  for (auto& [id, n] : _characterNodes) n->UnShowTip();
}

void CharacterController::FlushReset() {
  for (auto& [id, n] : _characterNodes) n->FlushReset();
}

void CharacterController::ClearNode() {
  // Goes to the pool directly instead of through DespawnNode, so clearing the board never opens a
  // cash offer.
  for (auto& [id, n] : _characterNodes)
    if (_characterPool) _characterPool->Despawn(n);
  _characterNodes.clear();
}

bool CharacterController::IsLock(int32_t id) const {
  const CharacterNode* n = Find(id);
  return n && n->IsLock();
}

engine::Tween CharacterController::FallDownNode(int32_t id, engine::Vec2Int cell, float duration) {
  CharacterNode* n = Find(id);
  // An unknown id gives an empty tween, so a caller must be ready for one that tests false.
  if (!n) return {};
  engine::Tween t = n->FallDownNode(cell, duration);
  t.OnComplete([n] { n->OnCompleteFallDownNode(); });
  return t;
}

engine::Tween CharacterController::Combine(int32_t id, engine::Vec2Int cell, float duration) {
  CharacterNode* n = Find(id);
  if (!n) return {};
  engine::Tween t = n->Combine(cell, duration);
  t.OnComplete([n] { n->OnCompleteFallDownNode(); });
  return t;
}

engine::Sequence CharacterController::InitFallDown(float intervalY, float intervalX, float duration) {
  engine::Sequence seq = SceneTweens().NewSequence();
  for (auto& [id, n] : _characterNodes) {
    engine::Tween t = n->InitFallDownNode(n->Pos.x, intervalX, duration);
    // The init-capture copies the pointer, since a structured binding cannot be captured by plain
    // name before C++20.
    t.OnComplete([this, n = n] {
      if (_audioController) _audioController->PlayAudio(kDropAudio, false, true);
      n->RemoveState(CharacterState::FallDown);
      n->SortingOrder();
    });
    // Rows start one after another from the bottom: with an intervalY of 0.05, row 3 starts at
    // 0.15 seconds. The column delay is left to the node, which gets its column and intervalX.
    seq.Insert(float(n->Pos.y) * intervalY, t);
  }
  return seq;
}

void CharacterController::MarkSelect(const std::vector<int32_t>& ids) {
  for (int32_t id : ids)
    if (CharacterNode* n = Find(id)) n->MarkSelect();
}

// The ids are taken by value because the coroutine reads them again after the wait, when a
// caller's vector could be gone. The tiles animate together and are despawned only afterwards, so
// a cash offer opens after the animation.
engine::Routine CharacterController::ClearSelect(std::vector<int32_t> ids) {
  engine::Sequence seq = SceneTweens().NewSequence();
  for (int32_t id : ids)
    if (CharacterNode* n = Find(id)) seq.Insert(0, n->ClearSelect());
  co_await seq;
  for (int32_t id : ids) DespawnNode(id);
}

void CharacterController::ResetSelect(const std::vector<int32_t>& ids, engine::Vec3 dir) {
  // A zero direction means a plain unmark without a push.
  const bool push = !(dir.x == 0 && dir.y == 0 && dir.z == 0);
  for (int32_t id : ids) {
    if (push) {
      UnmarkNode(id, dir);
    } else {
      UnmarkNode(id);
    }
  }
}

void CharacterController::CollectBonusResetSelect(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) UnmarkNode(id);
}

void CharacterController::CollectBonusShake(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) ShakeNode(id);
}

engine::Tween CharacterController::Exchange(const CharacterData& data, float duration) {
  for (auto& [id, n] : _characterNodes) {
    // Picks the first tile with the wanted letter that no earlier layout entry has claimed. The
    // Exchange state is the claim mark: with two A cells, the second skips the tile taken by the
    // first. The state therefore has to stay on until ExchangeNode has gone through the whole
    // layout.
    if (n->EqualState(CharacterState::Exchange) || n->Character != data.Character) continue;
    return n->ExchangeNode(data.Id, data.Pos, duration);
  }
  return {};
}

engine::Routine CharacterController::ExchangeNode(float duration) {
  engine::Sequence seq = SceneTweens().NewSequence();
  size_t claimed = 0;
  for (const CharacterData& data : _characterDatas) {
    engine::Tween t = Exchange(data, duration);
    // An empty tween means that no unclaimed tile carries this letter; the claimed count then
    // falls short and leads to the rebuild.
    if (!t) continue;
    ++claimed;
    seq.Insert(0, t);
  }
  co_await seq;
  // The old keys are out of date once the tiles have taken their layout ids, so a new table is
  // keyed by each node's own Id.
  std::vector<std::pair<int32_t, CharacterNode*>> table;
  table.reserve(_characterNodes.size());
  bool doubled = false;
  for (auto& [id, n] : _characterNodes) {
    n->RemoveState(CharacterState::Exchange);
    n->SortingOrder();
    // Two tiles under one id would leave the second out of reach, as FindIn stops at the first.
    if (FindIn(table, n->Id)) doubled = true;
    table.emplace_back(n->Id, n);
  }
  _characterNodes = std::move(table);
  // The counts catch different cases: 29 of 30 cells claimed means a letter is missing, while 30
  // claimed with 31 tiles means one tile was left without a cell.
  if (doubled || claimed != _characterDatas.size() || _characterNodes.size() != _characterDatas.size()) {
    engine::LogError("the shuffle layout does not match the tiles (" + std::to_string(claimed) + " of " +
                         std::to_string(_characterDatas.size()) + " cells claimed by " +
                         std::to_string(_characterNodes.size()) + " tiles): tiles rebuilt from the layout",
                     kUser);
    RebuildFromLayout();
  }
}

void CharacterController::RebuildFromLayout() {
  // Everything is cleared first, so no tile with an old id is left beside the new ones. The tiles
  // then appear in their cells without a tween.
  ClearNode();
  for (const CharacterData& data : _characterDatas) {
    CharacterNode* n = CreateCharacterNode(data.Id, data.Pos.x, data.Pos.y, data.Character, {});
    if (n) n->OnReset();
  }
}

// [SECTION] shadows

ShadowNode* CharacterController::SpawnShadow(int32_t column) {
  if (!_shadowPool) return nullptr;
  ShadowNode* s = _shadowPool->Spawn(column, kShadowY, _shadow);
  if (s) _shadowNodes.emplace_back(column, s);
  return s;
}

void CharacterController::CreateShadow(const std::vector<int32_t>& counts) {
  ClearShadow();
  // The index in counts is the column and the value its number of tiles; an empty column gets no
  // shadow.
  for (size_t c = 0; c < counts.size(); ++c)
    if (counts[c] > 0) SpawnShadow(int32_t(c));
}

engine::Sequence CharacterController::InitShadowNode(float interval, float duration,
                                                     const std::vector<int32_t>& counts) {
  engine::Sequence seq = SceneTweens().NewSequence();
  // While a window covers the board the shadows stay as they are, and the caller gets an empty
  // sequence.
  if (_isMainToWindow) return seq;
  for (size_t c = 0; c < counts.size(); ++c) {
    if (counts[c] <= 0) continue;
    ShadowNode* s = FindShadow(int32_t(c));
    if (!s) continue;
    // The delay follows the column number, not the number of shadows: for counts 2, 0, 4 and an
    // interval of 0.1, column 2 starts at 0.2 although column 1 has none.
    if (engine::Tween t = s->InitShow(duration)) seq.Insert(float(c) * interval, t);
  }
  return seq;
}

// Brings the shadows in line with the new counts. With shadows under columns 0 and 1 and counts 3,
// 0, 2, column 0 is left alone, column 1 fades out and column 2 gets a new one.
void CharacterController::HideShadowNode(const std::vector<int32_t>& counts, float duration) {
  for (size_t c = 0; c < counts.size(); ++c) {
    const int32_t column = int32_t(c);
    ShadowNode* s = FindShadow(column);
    if (counts[c] <= 0 && s) {
      // Taken out of the table before the fade, so the column can get a fresh shadow meanwhile and
      // ClearShadow does not return this one a second time.
      EraseIn(_shadowNodes, column);
      engine::Tween t = s->Hide(duration);
      if (!t) {
        if (_shadowPool) _shadowPool->Despawn(s);
        continue;
      }
      // Back to the pool when the fade ends, and also when it is killed.
      ShadowNodePool* pool = _shadowPool;
      t.OnKill([pool, s] {
        // The check skips a shadow that is already back in the pool, which a second despawn would
        // return twice.
        if (pool && pool->IsSpawned(s)) pool->Despawn(s);
      });
    } else if (counts[c] > 0 && !s) {
      if (ShadowNode* fresh = SpawnShadow(column)) fresh->Show2(duration);
    }
  }
}

void CharacterController::ClearShadow() {
  for (auto& [c, s] : _shadowNodes)
    if (_shadowPool) _shadowPool->Despawn(s);
  _shadowNodes.clear();
}

// [SECTION] tutorial and windows

void CharacterController::HighLightNodes(const std::vector<int32_t>& ids) {
  for (auto& [id, n] : _characterNodes)
    n->HighLightNode(std::find(ids.begin(), ids.end(), id) != ids.end());
}

void CharacterController::HighLightAllNodes() {
  for (auto& [id, n] : _characterNodes) n->HighLightNode(true);
}

void CharacterController::OnPanelSwitch(UIPanelSwitchWindowSignal& s) {
  // Stored for InitShadowNode too, so shadows are not revealed behind an open window.
  _isMainToWindow = s.IsMainToWindow;
  for (auto& [id, n] : _characterNodes)
    if (n->IsNeedFade()) n->FadeSelf(_isMainToWindow, kWindowFade);
  for (auto& [c, shadow] : _shadowNodes) {
    if (_isMainToWindow) {
      shadow->Hide(kWindowFade);
    } else {
      shadow->Show(kWindowFade);
    }
  }
}

// [SECTION] reads

CharacterNode* CharacterController::Find(int32_t id) const { return FindIn(_characterNodes, id); }

ShadowNode* CharacterController::FindShadow(int32_t column) const { return FindIn(_shadowNodes, column); }

}  // namespace tessary
