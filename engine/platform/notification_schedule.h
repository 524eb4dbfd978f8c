#pragma once
// The pending notifications and the next id, shared by the desktop and scripted forms: the
// rules live here (ids never reused, past times dropped, fire order), the forms decide where
// the schedule is kept and how a due one is shown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/local_notifications.h"

namespace engine {

class NotificationSchedule {
 public:
  // Adds a notification firing at a UTC time; a time not after now is dropped. The id.
  std::string Add(const NotificationContent& content, int64_t fireAtUnixSeconds, int64_t nowUnixSeconds);
  bool Cancel(const std::string& id);
  void Clear() { _pending.clear(); }
  // Removes and returns those due at now, in fire order.
  std::vector<ScheduledNotification> TakeDue(int64_t nowUnixSeconds);
  const std::vector<ScheduledNotification>& Pending() const { return _pending; }

  // The file form: {"nextId": n, "pending": [{"id", "title", "body", "channel", "smallIcon",
  // "fireAt" (UTC seconds), "fireAtLocal" (ISO, local time)}]}.
  std::string ToJson() const;
  // Reads the file form; malformed entries are skipped with a log line, none: nullopt.
  static std::optional<NotificationSchedule> FromJson(const std::string& text, const std::string& where);

 private:
  std::vector<ScheduledNotification> _pending;  // in fire order
  int64_t _nextId = 1;
};

}  // namespace engine
