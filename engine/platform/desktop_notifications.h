#pragma once
// Desktop notifications: the schedule is kept in "notifications.json" in the player's data
// folder (written at each change, so ids stay unique across runs), times come from the
// wall clock, and one that falls due while the game runs is shown through the desktop's
// notification service (never in a headless run). Ones that fell due while the game was
// not running are dropped when the file is read.
#include <filesystem>

#include "engine/platform/notification_schedule.h"

namespace engine {

class DesktopNotifications : public LocalNotifications {
 public:
  static constexpr const char* kFileName = "notifications.json";

  // folder: where the schedule file lives; headless: nothing is shown.
  DesktopNotifications(std::filesystem::path folder, bool headless);
  ~DesktopNotifications() override;

  void Initialize() override;
  bool IsInitialized() const override { return _initialized; }
  void CancelAll() override;
  std::string ScheduleAfter(const NotificationContent& content, int64_t seconds) override;
  std::string ScheduleAt(const NotificationContent& content, const DateTime& local) override;
  void Cancel(const std::string& id) override;
  std::vector<ScheduledNotification> Pending() const override { return _schedule.Pending(); }

 protected:
  void Step() override;

 private:
  void Save() const;
  void Show(const ScheduledNotification& n);

  std::filesystem::path _file;
  bool _headless;
  bool _initialized = false;
  bool _desktopReady = false;  // the notification service answered
  NotificationSchedule _schedule;
};

// Test form: the schedule in memory; due ones are recorded as shown.
class ScriptedNotifications : public LocalNotifications {
 public:
  void Initialize() override { _initialized = true; }
  bool IsInitialized() const override { return _initialized; }
  void CancelAll() override { _schedule.Clear(); }
  std::string ScheduleAfter(const NotificationContent& content, int64_t seconds) override;
  std::string ScheduleAt(const NotificationContent& content, const DateTime& local) override;
  void Cancel(const std::string& id) override { _schedule.Cancel(id); }
  std::vector<ScheduledNotification> Pending() const override { return _schedule.Pending(); }

  const std::vector<ScheduledNotification>& Shown() const { return _shown; }
  // The player taps a shown notification: reported from the next Poll.
  void Open(const ScheduledNotification& n) { Opened(n); }

 protected:
  void Step() override;

 private:
  bool _initialized = false;
  NotificationSchedule _schedule;
  std::vector<ScheduledNotification> _shown;
};

}  // namespace engine
