/*
 * Fills the game scene's container, slot by slot, with the services that run a game. Many services
 * are bound under interfaces as well as their own type, so other code can ask for the narrow
 * interface it needs. GameManager is the exception to container-made services: it is a component
 * on a scene node, and the container is given that existing object.
 */
#include "app/game_installer.h"

#include <memory>

#include "app/play_flow_host.h"
#include "board/audio_controller.h"
#include "board/background_controller.h"
#include "board/camera_controller.h"
#include "board/character_installer.h"
#include "board/effect_installer.h"
#include "board/flutter_installer.h"
#include "board/game_manager.h"
#include "board/grid/level_generator.h"
#include "board/reward_animation.h"
#include "board/stage_controller.h"
#include "board/touch_controller.h"
#include "data/config_installer.h"
#include "data/entity_installer.h"
#include "data/level_data_services.h"
#include "data/profile_services.h"
#include "data/signal_installer.h"
#include "data/word_controller.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/node.h"
#include "screens/screen_classes.h"
#include "screens/screen_service_adapters.h"
#include "services/ad_controller.h"
#include "services/analysis_controller.h"
#include "services/dictionary_controller.h"
#include "services/gift_controller.h"
#include "services/induce_controller.h"
#include "services/info_controller.h"
#include "services/limit_gift_controller.h"
#include "services/notification_controller.h"
#include "services/purchase_controller.h"
#include "services/qo_controller.h"
#include "services/tool_controller.h"
#include "services/tutorial_controller.h"
#include "services/user_controller.h"
#include "ui/game_ui_installer.h"

namespace tessary {

// Keeps a reference to the node, so the node must outlive the installer. An empty after adds no
// bindings.
GameInstaller::GameInstaller(engine::Node& gameObject, std::function<void(engine::Container&)> after)
    : _gameObject(gameObject), _after(std::move(after)) {}

// The numbers below are the slots listed in the header. Moving a line to another slot also changes
// when its service is initialised and ticked.
void GameInstaller::InstallBindings(engine::Container& c) {
  // 1
  c.Install<SignalInstaller>();
  // 2: the services facing the outside SDKs.
  c.Bind<AnalysisController>().As<ICoinTrace, IServiceTrace, ISessionTrace, ITutorialTrace>().AsSingle();
  c.Bind<UserController>().AsSingle();
  c.Bind<PurchaseController>().As<IShopPurchase>().AsSingle();
  c.Bind<ADController>().As<IBoardAds>().AsSingle();
  c.Bind<QoController>().As<ICashCard, ICashRewardState>().AsSingle();
  c.Bind<WordController>().AsSingle();
  // 3, 4
  c.Install<EntityInstaller>();
  // Comes after the entities, so the configuration services are initialised later than the stored
  // documents.
  c.Install<ConfigInstaller>();
  // The grid generator for new arrangements, over the run's seeded random numbers.
  c.Bind<LevelGenerator>()
      .FromMethod([] { return std::make_shared<LevelGenerator>(engine::GlobalRandom()); })
      .As<ILevelGenerator>();
  // 5
  c.Bind<TouchController>().AsSingle();
  // 6: the scene and game services.
  c.Bind<CameraController>().AsSingle();
  c.Bind<AudioController>().AsSingle();
  c.Bind<BackgroundController>().AsSingle();
  c.Bind<RewardAnimation>().AsSingle();
  c.Bind<PaypalAnimation>().AsSingle();
  c.Bind<InfoController>().As<IPlayInfo, IBoardPlayLog>().AsSingle();
  // One binding answers for three tutorial interfaces; code that asks for any of them depends on
  // this line.
  c.Bind<TutorialController>().As<IBoardTutorial, IInstTutorial, IParrotTutorialState>().AsSingle();
  c.Bind<DictionaryController>().AsSingle();
  c.Bind<NotificationController>().AsSingle();
  c.Bind<GiftController>().AsSingle();
  c.Bind<ToolController>().AsSingle();
  c.Bind<LimitGiftController>().As<ILimitGiftOffers, ILimitGiftPurchase>().AsSingle();
  c.Bind<InduceController>().AsSingle();
  c.Bind<InducePlacements>().As<IAdPlacements>().AsSingle();
  // 7
  c.Install<GameUIInstaller>(&AddScreenClasses);
  // Has no slot number of its own: the adapters belong to slot 7, between the game UI and the
  // tiles.
  BindScreenServiceAdapters(c);
  // 8, 9, 10
  c.Install<CharacterInstaller>();
  c.Install<FlutterInstaller>();
  c.Install<EffectInstaller>();
  // 11, 12
  c.Bind<StageController>().As<IBoardWordCheck>().AsSingle();
  // A GameManager already on the node is reused, so installing on the same node again does not add
  // a second one.
  GameManager* manager = _gameObject.GetComponent<GameManager>();
  if (!manager) manager = _gameObject.AddComponent<GameManager>();
  // Bound from a reference to the node's component, so the container's binding is valid only while
  // that node exists.
  c.Bind<GameManager>().FromInstance(*manager).As<IGameRunState>();
  // Follows GameManager and so takes its turn after it in initialising and ticking.
  c.Bind<PlayFlowHostAdapter>().As<IPlayFlowHost>().AsSingle();
  // Runs last, when every binding of the game itself is already in the container.
  if (_after) _after(c);
}

}  // namespace tessary
