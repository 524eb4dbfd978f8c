#include "board/game_manager.h"

#include "board/board_services.h"
#include "engine/di/container.h"

namespace tessary {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Inject(engine::Container& container) {
  if (_injected) return;
  _injected = true;
  _signalBus = container.TryResolve<engine::SignalBus>();
  _analysisController = &ResolvePort<ISessionTrace>(container, "GameManager");
  _infoController = &ResolvePort<IBoardPlayLog>(container, "GameManager");
  _tutorialController = &ResolvePort<IBoardTutorial>(container, "GameManager");
  _limitGiftController = &ResolvePort<ILimitGiftOffers>(container, "GameManager");
  _adController = &ResolvePort<IBoardAds>(container, "GameManager");
  _qoController = &ResolvePort<ICashCard>(container, "GameManager");
  _topBar = &ResolvePort<ITopBarTouch>(container, "GameManager");
}

void GameManager::Initialize() { _lock = true; }

void GameManager::Tick() { _commands.clear(); }

void GameManager::Dispose() {}

void GameManager::PreSuccess() {}

void GameManager::OnApplicationPause(bool) {}

void GameManager::OnApplicationFocus(bool) {}

void GameManager::OnApplicationQuit() {}

}  // namespace tessary
