/*
 * Keeps pending notifications sorted by UTC fire time, hands over those that have come due, and
 * turns the schedule into JSON text and back. Add and FromJson insert with the same sorted search,
 * and TakeDue relies on that order to cut the due ones off the front. The id counter only grows
 * and is saved with the list, so an id stays spent after its notification is gone.
 */
#include "engine/platform/notification_schedule.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr std::string_view kContext = "Platform";
}

// The local fields are first read as if they were UTC, then the offset is taken off: 18:00 at an
// offset of 7200 gives 16:00 UTC.
int64_t LocalToUnixSeconds(const DateTime& local) {
  return local.ToUnixSeconds() - Wall().UtcOffsetSeconds();
}

std::string NotificationSchedule::Add(const NotificationContent& content, int64_t fireAt, int64_t now) {
  // The number is used up even when the time is past; the caller then holds an id that matches no
  // entry.
  std::string id = std::to_string(_nextId++);
  if (fireAt <= now) {
    Log("notification " + id + " dropped: its time " + DateTime::FromUnixSeconds(fireAt).ToIso() +
            "Z is past",
        kContext);
    return id;
  }
  ScheduledNotification entry{id, content, fireAt};
  // upper_bound lands after entries with the same time, so equal times fire in the order they were
  // added.
  auto at =
      std::upper_bound(_pending.begin(), _pending.end(), fireAt,
                       [](int64_t t, const ScheduledNotification& n) { return t < n.fireAtUnixSeconds; });
  _pending.insert(at, std::move(entry));
  return id;
}

bool NotificationSchedule::Cancel(const std::string& id) {
  auto it = std::find_if(_pending.begin(), _pending.end(), [&](const auto& n) { return n.id == id; });
  if (it == _pending.end()) return false;
  _pending.erase(it);
  return true;
}

std::vector<ScheduledNotification> NotificationSchedule::TakeDue(int64_t now) {
  // The first entry later than now ends the due run, and one firing exactly at now is taken. With
  // times 10, 20, 30 and now 20, the first two go.
  auto end = std::find_if(_pending.begin(), _pending.end(),
                          [&](const auto& n) { return n.fireAtUnixSeconds > now; });
  std::vector<ScheduledNotification> due(std::make_move_iterator(_pending.begin()),
                                         std::make_move_iterator(end));
  _pending.erase(_pending.begin(), end);
  return due;
}

std::string NotificationSchedule::ToJson() const {
  nlohmann::json pending = nlohmann::json::array();
  // The offset only feeds fireAtLocal, which FromJson does not read back; fireAt alone decides the
  // time.
  const int64_t offset = Wall().UtcOffsetSeconds();
  for (const auto& n : _pending) {
    pending.push_back({{"id", n.id},
                       {"title", n.content.title},
                       {"body", n.content.body},
                       {"channel", n.content.channel},
                       {"smallIcon", n.content.smallIcon},
                       {"fireAt", n.fireAtUnixSeconds},
                       {"fireAtLocal", DateTime::FromUnixSeconds(n.fireAtUnixSeconds + offset).ToIso()}});
  }
  return nlohmann::json{{"nextId", _nextId}, {"pending", pending}}.dump(2) + "\n";
}

std::optional<NotificationSchedule> NotificationSchedule::FromJson(const std::string& text,
                                                                   const std::string& where) {
  // With exceptions off, bad text parses to a discarded value, which fails the is_object test
  // below.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object() || !doc.contains("nextId") || !doc["nextId"].is_number_integer()) {
    LogWarning(where + " is not a notification schedule; starting a new one", kContext);
    return std::nullopt;
  }
  NotificationSchedule schedule;
  schedule._nextId = std::max<int64_t>(1, doc["nextId"].get<int64_t>());
  const auto& pending = doc.value("pending", nlohmann::json::array());
  for (const auto& e : pending.is_array() ? pending : nlohmann::json::array()) {
    if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || !e.contains("fireAt") ||
        !e["fireAt"].is_number_integer()) {
      LogWarning(where + ": a pending notification without id or fireAt skipped", kContext);
      continue;
    }
    auto text_of = [&](const char* key) {
      return e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : "";
    };
    ScheduledNotification n{e["id"].get<std::string>(),
                            {text_of("title"), text_of("body"), text_of("channel"), text_of("smallIcon")},
                            e["fireAt"].get<int64_t>()};
    // An id at or past nextId would be given again: the counter moves beyond it.
    try {
      // A nextId of 3 with an id of "9" becomes 10. An id with no leading number makes stoll
      // throw; its entry is kept and the counter stays.
      schedule._nextId = std::max<int64_t>(schedule._nextId, std::stoll(n.id) + 1);
    } catch (...) {
    }
    auto at =
        std::upper_bound(schedule._pending.begin(), schedule._pending.end(), n.fireAtUnixSeconds,
                         [](int64_t t, const ScheduledNotification& x) { return t < x.fireAtUnixSeconds; });
    schedule._pending.insert(at, std::move(n));
  }
  return schedule;
}

}  // namespace engine
