/*
 * Rebuilds the device's pending reminders and runs a timer that withdraws one of them. Initialize
 * leads to InitNotifications, which clears the old set, has AddNotification schedule the new one
 * and has Check1800Notification start the timer. The two halves meet in the stored id:
 * AddNotification settles it, Cancel1800Notification reads it when the wait ends, and 0 means
 * there is nothing to cancel. Both measure against a cut-off derived from _dateTime2000, so that
 * field must be set before InitNotifications runs.
 */
#include "services/notification_controller.h"

#include <charconv>
#include <string>

#include "data/global_data_controller.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "engine/routine/frame_waits.h"
#include "services/service_ports.h"

namespace tessary {

namespace {

constexpr const char* kLog = "NotificationController";
constexpr int64_t kCutOffBefore2000 = 10 * 60;  // the daily-challenge reminder's cut-off, 19:50

engine::DateTime LocalNow() { return engine::Wall().LocalNow(); }

// The service's id as a whole number; 0 (logged) for anything else.
int32_t IdNumber(const std::string& id) {
  // The whole text has to be consumed: "12" gives 12, while an empty id, "12a" or a number too
  // large for int32_t gives 0, which the cancel reads as no reminder.
  int32_t value = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
  if (error != std::errc() || end != id.data() + id.size()) {
    engine::LogWarning("the notification id \"" + id + "\" is not a number; taken as 0", kLog);
    return 0;
  }
  return value;
}

}  // namespace

void NotificationController::Inject(engine::Container& container) {
  _globalDataController = container.Resolve<GlobalDataController>();
  _notifications = container.TryResolve<engine::LocalNotifications>();
  if (!_notifications) engine::LogWarning("no local notifications are bound; none are scheduled", kLog);
  _playFlow = engine::ResolvePort<IPlayFlowHost>(container, kLog, "the 19:50 cancel waits on this service");
}

// _playFlow changes only in Inject, so a handle is stopped on the same host that started it.
engine::RoutineHost& NotificationController::Host() { return _playFlow ? _playFlow->PlayFlowRoutines() : _ownHost; }

engine::NotificationContent NotificationController::Content(const char* body) {
  return {kTitle, body, NOTIFICATION_CHANNEL_1200, kSmallIcon};
}

void NotificationController::Initialize() {
  if (!_notifications || !_globalDataController) return;
  if (!_notifications->IsInitialized()) _notifications->Initialize();
  _notifications->SetOpenedListener([this](const engine::ScheduledNotification& n) { OnLocalNotificationOpened(n); });
  _dateTime2000 = LocalNow().Date().AddSeconds(20 * 3600);
  _notifications->Initialize();
  InitNotifications();
}

void NotificationController::Dispose() {
  Host().StopRoutine(_cancel);
  if (_notifications) _notifications->SetOpenedListener(nullptr);
}

void NotificationController::InitNotifications() {
  _notifications->CancelAll();
  if (!_globalDataController->IsNotiOn()) {
    engine::Log("Notifications are switched off: all cancelled, none scheduled", kLog);
    // A wait left from an earlier call keeps running; it finds 0 here and cancels nothing.
    _globalDataController->SetNotification1800ID(0);
    return;
  }
  AddNotification();
  Check1800Notification();
}

void NotificationController::AddNotification() {
  // Strictly later: at exactly 19:50:00 the reminder is still scheduled, and the zero wait in
  // Check1800Notification then cancels it.
  const bool late = LocalNow() > _dateTime2000.AddSeconds(-kCutOffBefore2000);
  AddNotification1200();
  if (late) {
    _globalDataController->SetNotification1800ID(0);  // an older run's id names nothing of this run
  } else {
    AddNotification2000();
  }
  AddReturnNotifications();
}

void NotificationController::AddNotification1200() {
  engine::Log(std::string("Notifications AddNotification1200 : ") + (_notifications->IsInitialized() ? "True" : "False"),
              kLog);
  const engine::DateTime now = LocalNow();
  const engine::DateTime fire = now.Date().AddDays(1).AddSeconds(12 * 3600);
  // Started at 09:00, noon tomorrow is 27 hours away, so the delay is 97200 seconds. It is
  // positive at any hour because the target lies on the next day.
  const int64_t delay = (fire.ToUnixMillis() - now.ToUnixMillis()) / 1000;
  IdNumber(_notifications->ScheduleAfter(Content(kDailyGiftBody), delay));
}

// Despite the 2000 in its name this fires at 18:00, and it is the reminder whose id the 1800
// methods store and cancel.
void NotificationController::AddNotification2000() {
  engine::Log("Notifications AddNotification1800", kLog);
  const engine::DateTime fire = LocalNow().Date().AddSeconds(18 * 3600);
  _globalDataController->SetNotification1800ID(IdNumber(_notifications->ScheduleAt(Content(kDailyChallengeBody), fire)));
}

void NotificationController::AddReturnNotifications() {
  const engine::DateTime today = LocalNow().Date();
  for (int days : {3, 5, 7}) AddReturnNotification(today.AddDays(days).AddSeconds(12 * 3600));
}

void NotificationController::AddReturnNotification(const engine::DateTime& local) {
  IdNumber(_notifications->ScheduleAt(Content(kReturnBody), local));
}

void NotificationController::Check1800Notification() {
  const engine::DateTime cutOff = _dateTime2000.AddSeconds(-kCutOffBefore2000);
  const engine::DateTime now = LocalNow();
  // Started at 18:30 the wait is 80 minutes, 4800 seconds; from the cut-off onwards it is 0.
  const int64_t wait = now < cutOff ? (cutOff.ToUnixMillis() - now.ToUnixMillis()) / 1000 : 0;
  // Without this a second InitNotifications would leave two waits running, with a handle for only
  // the newer one.
  Host().StopRoutine(_cancel);
  _cancel = Host().StartRoutine(Wait1800Cancel(wait));
}

engine::Routine NotificationController::Wait1800Cancel(int64_t seconds) {
  if (seconds > 0) co_await engine::WaitSeconds(static_cast<float>(seconds));
  Cancel1800Notification();
}

void NotificationController::Cancel1800Notification() {
  if (!_notifications || !_globalDataController) return;
  // Read when the wait ends, not when it starts, so the cancel applies to the id stored last.
  const int32_t id = _globalDataController->Notification1800ID();
  if (id == 0) return;
  _notifications->Cancel(std::to_string(id));
}

bool NotificationController::CancelPending() const {
  // Repeats the choice made in Host(), which is not const and so cannot be called here.
  return _playFlow ? _playFlow->PlayFlowRoutines().IsRunning(_cancel) : _ownHost.IsRunning(_cancel);
}

}  // namespace tessary
