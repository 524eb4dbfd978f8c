#include "app/game_installer.h"

#include "board/audio_controller.h"
#include "board/background_controller.h"
#include "board/camera_controller.h"
#include "board/character_installer.h"
#include "board/effect_installer.h"
#include "board/flutter_controller.h"
#include "board/game_manager.h"
#include "board/stage_controller.h"
#include "board/touch_controller.h"
#include "data/config_installer.h"
#include "data/entity_installer.h"
#include "data/level_data_services.h"
#include "data/profile_services.h"
#include "data/signal_installer.h"
#include "data/word_controller.h"
#include "engine/di/container.h"
#include "engine/scene/node.h"
#include "screens/screen_classes.h"
#include "ui/game_ui_installer.h"

namespace tessary {

GameInstaller::GameInstaller(engine::Node& gameObject, std::function<void(engine::Container&)> after)
    : _gameObject(gameObject), _after(std::move(after)) {}

void GameInstaller::InstallBindings(engine::Container& c) {
  // 1
  c.Install<SignalInstaller>();
  // 2: the analytics, user, purchase, ad and cash-reward services join here.
  c.Bind<WordController>().AsSingle();
  // 3, 4
  c.Install<EntityInstaller>();
  c.Install<ConfigInstaller>();
  // 5
  c.Bind<TouchController>().AsSingle();
  // 6: the reward and cash flights, info, tutorial, dictionary, notification, gift, tool,
  // limited-gift and induce services join here.
  c.Bind<CameraController>().AsSingle();
  c.Bind<AudioController>().AsSingle();
  c.Bind<BackgroundController>().AsSingle();
  // 7
  c.Install<GameUIInstaller>(&AddScreenClasses);
  // 8, 9, 10
  c.Install<CharacterInstaller>();
  c.Bind<FlutterController>().AsSingle();
  c.Install<EffectInstaller>();
  // 11, 12
  c.Bind<StageController>().As<IBoardWordCheck>().AsSingle();
  GameManager* manager = _gameObject.GetComponent<GameManager>();
  if (!manager) manager = _gameObject.AddComponent<GameManager>();
  c.Bind<GameManager>().FromInstance(*manager).As<IGameRunState>();
  if (_after) _after(c);
}

}  // namespace tessary
