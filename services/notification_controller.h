#pragma once
// The game's local notifications, scheduled once when the game scene's services start:
// everything earlier runs scheduled is cancelled, then a daily-gift reminder for tomorrow
// 12:00, a daily-challenge reminder for today 18:00 (only when started before 19:50) and
// returning-player reminders on days +3, +5 and +7 at 12:00 (device local time). While the
// app stays open, the daily-challenge reminder is cancelled at 19:50.
//
// With notifications switched off in the settings (IsNotiOn false) everything is cancelled
// and nothing is scheduled. The stored daily-challenge id is always the one this run
// scheduled (0 when it scheduled none), so the 19:50 cancel never hits a reminder of this
// run that happens to carry an old id.
//
// A singleton of the game scene. Inject reads: GlobalDataController, the platform's
// notifications (engine::LocalNotifications, start-up context), and the port IPlayFlowHost
// (service_ports.h; the 19:50 wait runs there, else on this service). Dispose ends the wait.
#include <cstdint>
#include <string>

#include "engine/core/wall_clock.h"
#include "engine/di/lifecycle.h"
#include "engine/platform/local_notifications.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/routine/routine_host.h"

namespace engine {
class Container;
}

namespace tessary {

class GlobalDataController;
class IPlayFlowHost;

class NotificationController : public engine::IInitializable, public engine::ITickable, public engine::IDisposable {
 public:
  static constexpr const char* NOTIFICATION_CHANNEL_1200 = "NOTIFICATION_CHANNEL_1200";
  static constexpr const char* kTitle = "Tessary";
  static constexpr const char* kSmallIcon = "@mipmap/app_icon";
  static constexpr const char* kDailyGiftBody = "Daily gift is ready! Get it free!😀";
  static constexpr const char* kDailyChallengeBody = "New Daily Challenge! Come and challenge now!😀";
  static constexpr const char* kReturnBody = "Special gift for returning user, come and get it for free!😀";

  void Inject(engine::Container& container);
  void Initialize() override;
  void Tick() override {}
  void Dispose() override;

  void InitNotifications();
  void AddNotification();
  void AddNotification1200();
  void AddNotification2000();
  void AddReturnNotifications();
  void AddReturnNotification(const engine::DateTime& local);
  void Check1800Notification();
  void Cancel1800Notification();
  void OnLocalNotificationOpened(const engine::ScheduledNotification&) {}

  // The 19:50 cancel is still waiting.
  bool CancelPending() const;

 private:
  engine::Routine Wait1800Cancel(int64_t seconds);
  engine::RoutineHost& Host();
  static engine::NotificationContent Content(const char* body);

  GlobalDataController* _globalDataController = nullptr;
  engine::LocalNotifications* _notifications = nullptr;
  IPlayFlowHost* _playFlow = nullptr;
  engine::RoutineHost _ownHost;
  engine::RoutineHandle _cancel;
  engine::DateTime _dateTime2000;  // today 20:00 local, taken at start
};

}  // namespace tessary
