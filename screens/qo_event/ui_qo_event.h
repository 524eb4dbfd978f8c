#pragma once
// The cash offer popup: the ad variant (watch a rewarded ad to collect; a no-thanks button
// after 3 seconds) or the free variant (collect at once), by the offer's pick condition. It
// locks the board while open.
//
// [SECTION] Rules
//  - One way out, taken once: the first close (collect, no thanks, the collect signal)
//    disables every button and later ones do nothing.
//  - When it ends, an in-level offer ("LevelCard") first finishes a level win held back for
//    it, whichever variant closed; then the board is unlocked for the free variant and for
//    the in-level offers ("LevelCard", "AirDrop"); then the screen closes.
//  - Nothing of it runs after it closed: the no-thanks wait stops and the collect signal is
//    no longer heard.
//
// Inject reads the signal bus, GameManager (not bound: the no-thanks wait runs on the screen
// and no held-back win is finished), QoController (not bound: both collect buttons do nothing)
// and ADController (not bound: no ad is ever ready).
#include <memory>
#include <string>

#include "engine/di/signal_bus.h"
#include "engine/routine/cancellation_token.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_host.h"
#include "framework/ui_types.h"
#include "services/qo_event_data.h"
#include "ui/PkgCommon/UI_QoEvent.h"

namespace engine {
class Container;
class GObject;
}  // namespace engine

namespace tessary {

class ADController;
class GameManager;
class QoController;
struct QoCollectSignal;

class UIQoEvent : public PkgCommon::UI_QoEvent, public ILayout {
 public:
  static constexpr float kNoThanksDelay = 3.0f;

  void Inject(engine::Container& container);
  void OnCreate(const std::shared_ptr<IUIData>& data) override;
  void OnShow(const std::shared_ptr<IUIData>& data) override;
  void OnLanguage() override {}
  void OnHide(const std::shared_ptr<IUIData>&) override {}
  void OnClose(const std::shared_ptr<IUIData>& data) override;
  void OnBackClick() override {}

  void OnADClick();
  void OnFreeClick();
  void OnCloseClick();
  void OnQoCollectHandler(QoCollectSignal& signal);

  bool IsAdVariant() const { return _result.pickCondition == PickCondition::ad; }
  bool IsLeaving() const { return _leaving; }

 private:
  void ShowNoThanks();
  static engine::Routine NoThanksAfterDelay(std::weak_ptr<engine::GObject> screen, engine::CancellationToken token);
  // The one close path: the exit scale on `content`, then the end described in the rules.
  void Leave(engine::GObject* content, bool freeVariant);

  engine::SignalBus* _signalBus = nullptr;
  GameManager* _gameManager = nullptr;
  QoController* _qoController = nullptr;
  ADController* _ad = nullptr;

  std::string _currentEvent;
  CanShowResult _result;
  engine::RoutineHandle _delayEnumerator{};
  engine::RoutineHost* _delayHost = nullptr;
  engine::RoutineHost _ownHost;  // hosts the wait when no game manager is bound
  engine::CancellationTokenSource _cancellationTokenSource;
  engine::ScopedSignalToken _collectToken;
  bool _leaving = false;
  bool _closed = false;
};

}  // namespace tessary
