#pragma once
// The game scene's installer, in binding order (services are initialised and ticked in this
// order, so touch input ticks before the play flow):
//    1 signals            the signal bus and the game's signal types
//    2 SDK services       AnalysisController, UserController, PurchaseController, ADController,
//                         QoController (the cash-reward bridge), WordController
//    3 entities           stored documents, GlobalDataController, HPController, LevelDataController
//    4 configuration      ConfigController, DailyDataController, tables, word collections, the grid
//                         generator (LevelGenerator as ILevelGenerator)
//    5 touch              TouchController
//    6 scene services     CameraController, AudioController, BackgroundController, RewardAnimation,
//                         PaypalAnimation, InfoController, TutorialController,
//                         DictionaryController, NotificationController, GiftController,
//                         ToolController, LimitGiftController, InduceController (and its
//                         exchange record as the ads' IAdPlacements)
//    7 game UI            UIController, GlobalUIController
//    8 tiles              tile and shadow pools, CharacterController
//    9 flying letters     the letter pool, FlutterController
//   10 effects            the hint-trail pool
//   11 board rules        StageController
//   12 play flow          GameManager, the component on the installer's object
// Slots name services that are not built yet; their ports answer safely while unbound.
#include <functional>

#include "engine/di/installer.h"

namespace engine {
class Node;
}

namespace tessary {

class GameManager;

class GameInstaller : public engine::Installer {
 public:
  // gameObject: the scene object that carries GameManager. between: bindings added after the
  // play flow (stand-ins for the services above the board).
  explicit GameInstaller(engine::Node& gameObject, std::function<void(engine::Container&)> after = {});
  void InstallBindings(engine::Container& container) override;

 private:
  engine::Node& _gameObject;
  std::function<void(engine::Container&)> _after;
};

}  // namespace tessary
