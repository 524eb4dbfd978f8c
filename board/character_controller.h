#pragma once
// The board's tiles and column shadows: the table of live tiles by node id, the shadows by
// column, the theme's block images, and every tile and shadow animation the board rules and
// the play flow ask for. No rules live here; the only answer it gives is IsLock.
//
// [SECTION] Tables
// Tiles by id, shadows by column and the target layout of a shuffle keep their insertion
// order; every walk follows it (the shuffle matches tiles to targets in that order).
//
// [SECTION] Cash card
// A tile carrying the cash-card badge offers the "LevelCard" event when it vanishes. Only
// when an offer screen opened does the board lock (GameLockSignal{false}) and hold the win
// (GameManager::ShowLevelPaypal) until the screen closes. The badge is put on a tile only
// while the cash-reward feature is open (HasQo); a word kept from an earlier run shows none.
//
// It reads from the container (Inject): the two pools, the signal bus, ConfigController,
// AssetBundleSystem, AudioController, GameManager and the cash-card port.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/character_node.h"
#include "board/shadow_node.h"
#include "engine/core/math.h"
#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/routine.h"
#include "engine/scene/sprite.h"
#include "engine/tween/tween.h"

namespace engine {
class Container;
class TweenManager;
}

namespace tessary {

class AssetBundleSystem;
class AudioController;
class CharacterNodePool;
class ConfigController;
class GameManager;
class ICashCard;
class ShadowNodePool;
struct UIPanelSwitchWindowSignal;

// One cell of a target layout.
struct CharacterData {
  int32_t Id = -1;
  engine::Vec2Int Pos;
  char Character = '0';
};

class CharacterController : public engine::IInitializable, public engine::IDisposable {
 public:
  static constexpr const char* kShadowPath = "Assets/AssetBundle/Texture/Shadow.png";
  static constexpr const char* kDropAudio = "Assets/AssetBundle/Audio/stick_drop_1.ogg";
  static constexpr float kShadowY = 0.1f;
  // The UI core's standard tween time, the board's fade under a window.
  static constexpr float kWindowFade = 0.3f;

  void Inject(engine::Container& container);
  void Initialize() override;
  void Dispose() override;

  // [SECTION] theme
  void OnGameThemeHandler();
  void LoadShadowSprite();
  // "Assets/AssetBundle/Texture/t{n}_block.png".
  static std::string BlockPath(int32_t n);

  // [SECTION] tiles
  // Clears the window flag; true when a tile or shadow is on the board.
  bool NeedClear();
  CharacterNode* CreateCharacterNode(int32_t id, int32_t x, int32_t y, char letter, engine::Vec3 offset);
  void ClearCharacterData() { _characterDatas.clear(); }
  void CreateCharacterData(int32_t id, int32_t x, int32_t y, char letter);
  void DespawnNode(int32_t id);
  void MarkNode(int32_t id);
  void UnmarkNode(int32_t id);
  void UnmarkNode(int32_t id, engine::Vec3 dir);
  void ShakeNode(int32_t id);
  void ShowPaypal(int32_t id, bool show);
  void ShowTipNode(int32_t id, bool showParticle);
  void UnShowTipNode(int32_t id);
  void ReShowTipNode(int32_t id);
  void UnShowTip();
  void FlushReset();
  void ClearNode();
  bool IsLock(int32_t id) const;
  engine::Tween FallDownNode(int32_t id, engine::Vec2Int cell, float duration);
  engine::Tween Combine(int32_t id, engine::Vec2Int cell, float duration);
  engine::Sequence InitFallDown(float intervalY, float intervalX, float duration);
  void MarkSelect(const std::vector<int32_t>& ids);
  // Found tiles shrink to nothing together, then go back to the pool.
  engine::Routine ClearSelect(std::vector<int32_t> ids);
  void ResetSelect(const std::vector<int32_t>& ids, engine::Vec3 dir);
  void CollectBonusResetSelect(const std::vector<int32_t>& ids);
  void CollectBonusShake(const std::vector<int32_t>& ids);
  // The shuffle travel to the target layout. Tiles the layout leaves unclaimed, or a layout
  // the tiles cannot fill, are rebuilt from the layout at its cells.
  engine::Routine ExchangeNode(float duration);
  engine::Tween Exchange(const CharacterData& data, float duration);

  // [SECTION] shadows
  void CreateShadow(const std::vector<int32_t>& counts);
  engine::Sequence InitShadowNode(float interval, float duration, const std::vector<int32_t>& counts);
  void HideShadowNode(const std::vector<int32_t>& counts, float duration);
  void ClearShadow();

  // [SECTION] tutorial and windows
  void HighLightNodes(const std::vector<int32_t>& ids);
  void HighLightAllNodes();
  void OnPanelSwitch(UIPanelSwitchWindowSignal& s);

  // A sequence of the scene's tweens.
  engine::Sequence NewSequence() const;

  // [SECTION] reads
  CharacterNode* Find(int32_t id) const;
  ShadowNode* FindShadow(int32_t column) const;
  const std::vector<std::pair<int32_t, CharacterNode*>>& CharacterNodes() const { return _characterNodes; }
  const std::vector<std::pair<int32_t, ShadowNode*>>& ShadowNodes() const { return _shadowNodes; }
  bool IsMainToWindow() const { return _isMainToWindow; }
  const std::optional<engine::Sprite>& BlockImage(int slot) const { return _colors[size_t(slot)]; }

 private:
  engine::TweenManager& SceneTweens() const;
  ShadowNode* SpawnShadow(int32_t column);
  void RebuildFromLayout();

  CharacterNodePool* _characterPool = nullptr;
  engine::SignalBus* _signalBus = nullptr;
  ConfigController* _configController = nullptr;
  AssetBundleSystem* _assetBundleSystem = nullptr;
  AudioController* _audioController = nullptr;
  ShadowNodePool* _shadowPool = nullptr;
  ICashCard* _qoController = nullptr;
  GameManager* _gameManager = nullptr;
  engine::Container* _container = nullptr;

  std::optional<engine::Sprite> _colors[4];  // normal, pressed, hint, answer
  std::optional<engine::Sprite> _shadow;
  std::vector<std::pair<int32_t, CharacterNode*>> _characterNodes;
  std::vector<std::pair<int32_t, ShadowNode*>> _shadowNodes;
  std::vector<CharacterData> _characterDatas;
  bool _isMainToWindow = false;
  TileEffects _effects;
  engine::SignalToken _themeToken;
  engine::SignalToken _panelToken;
};

}  // namespace tessary
