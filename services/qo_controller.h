#pragma once
// The game's side of the cash-reward module and the only way the game reaches it. It starts
// the module once the install attribution is known, plays rewarded ads for it (always under
// the placement "LEVEL_COMPLETE"), forwards its analytics, opens the "QoEvent" screen when it
// offers cash, credits the cash the player collects, and formats the balance for the screens.
//
// [SECTION] Rules
//  - The event operations return whether an offer screen opened; a refused event opens
//    nothing, reports nothing and leaves Result as it was.
//  - One offer is credited once: a second collect, or a second REWARD, for the same offer is
//    logged and ignored; nothing is credited before the first offer.
//  - DailyReward completes at once when the module made no offer for "DAILY_REWARD".
//  - Dispose ends the REWARD subscription, the pending refresh and everything it registered
//    with the module, so the module never calls into a disposed bridge.
//
// A singleton of the game scene, initialised after ADController. Inject reads: the signal
// bus, ADController (not bound: the module is told no ad is ready), the ports IEventLog (not
// bound: the module's events are dropped) and ISdkAttribution (not bound: the platform's
// Attribution and DeviceInfo, sdk_attribution.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "board/board_services.h"
#include "cashreward/qo_pop_manager.h"
#include "cashreward/qo_ui_interface.h"
#include "engine/di/lifecycle.h"
#include "engine/di/signal_bus.h"
#include "engine/routine/cancellation_token.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/task.h"

namespace engine {
class Attribution;
class Container;
class DeviceInfo;
struct AttributionInfo;
}  // namespace engine

namespace tessary {

class ADController;
class IEventLog;
class ISdkAttribution;
struct RewardADSignal;

class QoController : public engine::IInitializable,
                     public engine::IDisposable,
                     public QoUIInterface,
                     public ICashCard {
 public:
  static constexpr const char* LEVEL_COMPLETE = "LEVEL_COMPLETE";
  static constexpr const char* PP_NEW_PLAYER = "PP_NEW_PLAYER";
  static constexpr const char* DAILY_REWARD = "DAILY_REWARD";
  static constexpr const char* LEVEL_CARD = "LevelCard";
  static constexpr const char* AIR_DROP = "AirDrop";
  // The application's version text handed to the module.
  static constexpr const char* kGameVersion = "1.0.0";

  QoController();
  ~QoController() override;
  void Inject(engine::Container& container);
  void Initialize() override;
  void Dispose() override;

  // [SECTION] called by the game
  bool MissionComplete();
  bool PPNewPlayer();
  bool PPAirDrop();
  bool PPLevelCard(bool success) override;
  engine::Task<> DailyReward();
  bool HasQo() const override;
  std::string CashStr(bool flag) const;
  void CollectCash();
  void ShowTixian();
  void OpenRule(const std::string& preUI);
  bool SendEvent(const std::string& eventName);
  void ChangeLanguage() {}
  bool PPLevelSuccess() const override { return _ppLevelSuccess; }
  void SetPPLevelSuccess(bool success) override { _ppLevelSuccess = success; }

  // [SECTION] called by the module
  void OpenQo(const QoConfig& config, tessary::QoCallbackManager& qoCallbackManager) override;
  void ShowCollectPanel(const std::string& name, const CanShowResult& result) override;
  void CollectAdFinish(bool isSuccess) override;
  std::string Name() const override { return "QoController"; }

  // [SECTION] state, for the cash screens and tests
  const QoConfig* Config() const { return _config; }
  tessary::QoCallbackManager* QoCallbackManager() const { return _callbacks; }
  const std::optional<CanShowResult>& Result() const { return _result; }
  const std::string& EventName() const { return _eventName; }
  // An offer was made and is not collected yet.
  bool OfferPending() const { return _offerPending; }

  // [SECTION] for the cash screens, which reach the module only through here
  // The module's balance in cents; 0 before it exists.
  int32_t Cash() const;
  // The value in cents of the first cash-out target; none before the feature opens or when
  // the rules hold no target (then nothing can be cashed out).
  std::optional<int32_t> FirstTargetValue() const;
  static std::string CentToString(int32_t cents);
  static bool CheckEmail(std::string_view email);
  // A review id the module accepts: [A-Za-z0-9_-], at most 64 characters.
  static bool IsPlainReviewId(const std::string& id);
  // A "qo:" debug line of the module (written only while its debug switch is on).
  static void ModuleLog(std::string_view line);
  // Plays the rewarded ad of an offer through the module.
  void TryToPlayAd(const std::string& eventName);
  // Sends the cash-out of the first target for review; the callbacks follow the module's
  // rules and never run once `host` is cancelled. False (nothing sent, no callback) without
  // the feature or a target.
  bool SendReview(engine::CancellationToken host, const std::string& email, const std::string& account,
                  std::function<void(std::string reviewId)> success,
                  std::function<void(int64_t code, std::string message)> fail);

  void GetAttribution(const engine::AttributionInfo& info);

 private:
  bool Ask(const std::string& name);
  void ShowAd(const std::string& eventName);
  void OnRewardAD(RewardADSignal& signal);
  engine::Routine RefreshAfterCollect();

  engine::SignalBus* _signalBus = nullptr;
  ADController* _ad = nullptr;
  IEventLog* _eventLog = nullptr;
  ISdkAttribution* _sdk = nullptr;
  engine::Attribution* _attribution = nullptr;
  engine::DeviceInfo* _device = nullptr;
  bool _registered = false;   // the callbacks and UI side are set on the module
  bool _listening = false;    // the platform's attribution listener is ours

  const QoConfig* _config = nullptr;
  tessary::QoCallbackManager* _callbacks = nullptr;
  std::optional<CanShowResult> _result;
  std::string _eventName;
  bool _offerPending = false;
  int _offers = 0;  // offers made this run
  bool _ppLevelSuccess = false;

  engine::RoutineHost _host;
  engine::CancellationTokenSource _disposed;
  engine::ScopedSignalToken _rewardToken;
};

}  // namespace tessary
