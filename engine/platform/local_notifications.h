#pragma once
// Local notifications: scheduled on the device, shown by the system when due. Ids are
// decimal texts, never reused. A fire time already past is dropped (the id is still
// given, and cancelling it does nothing).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/wall_clock.h"
#include "engine/platform/platform_events.h"

namespace engine {

struct NotificationContent {
  std::string title;
  std::string body;
  std::string channel;
  std::string smallIcon;
};

struct ScheduledNotification {
  std::string id;
  NotificationContent content;
  int64_t fireAtUnixSeconds = 0;  // UTC
};

class LocalNotifications {
 public:
  // An opened notification (a tap on it); the desktop never reports one.
  using Listener = PlatformEventQueue<ScheduledNotification>::Listener;
  virtual ~LocalNotifications() = default;

  // Starts the service's runtime and its notifications; safe to call again.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void CancelAll() = 0;
  // Fires the seconds from now; the id.
  virtual std::string ScheduleAfter(const NotificationContent& content, int64_t seconds) = 0;
  // Fires at a local date and time; the id.
  virtual std::string ScheduleAt(const NotificationContent& content, const DateTime& local) = 0;
  // An id that is not pending (unknown, fired, cancelled) cancels nothing.
  virtual void Cancel(const std::string& id) = 0;
  // Pending notifications in fire order.
  virtual std::vector<ScheduledNotification> Pending() const = 0;

  void SetOpenedListener(Listener listener) { _opened.SetListener(std::move(listener)); }
  // Once per frame: shows what fell due, then delivers opened notifications.
  void Poll() {
    Step();
    _opened.Deliver();
  }

 protected:
  virtual void Step() = 0;
  void Opened(ScheduledNotification notification) { _opened.Push(std::move(notification)); }

 private:
  PlatformEventQueue<ScheduledNotification> _opened;
};

// Local date and time as UTC Unix seconds, with the wall clock's current offset.
int64_t LocalToUnixSeconds(const DateTime& local);

}  // namespace engine
