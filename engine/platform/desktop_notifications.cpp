/*
 * Keeps the pending notifications in memory and writes them to a file after changes. Initialize
 * comes first: it takes over the schedule found in the file, and Step does nothing before it. From
 * then on Step takes out what is due, shows it and saves the rest. The scripted form uses the same
 * schedule type without a file and records due notifications instead of showing them.
 */
#include "engine/platform/desktop_notifications.h"

#include <libnotify/notify.h>

#include "engine/core/file_io.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr std::string_view kContext = "Platform";
}

DesktopNotifications::DesktopNotifications(std::filesystem::path folder, bool headless)
    : _file(std::move(folder) / kFileName), _headless(headless) {}

DesktopNotifications::~DesktopNotifications() {
  // Only a notify_init that succeeded is undone.
  if (_desktopReady) notify_uninit();
}

void DesktopNotifications::Initialize() {
  if (_initialized) return;
  // Set before the work, so a service that could not be reached is not tried again in this run.
  _initialized = true;
  std::error_code ec;
  if (std::filesystem::exists(_file, ec)) {
    auto text = ReadFile(_file);
    // A file that cannot be read or parsed gives none, and the schedule in memory stays as it is.
    auto loaded = text ? NotificationSchedule::FromJson(*text, _file.string()) : std::nullopt;
    if (loaded) _schedule = std::move(*loaded);
    for (const auto& n : _schedule.TakeDue(Wall().NowUnixSeconds()))
      Log("notification " + n.id + " fell due while the game was closed; dropped", kContext);
    Save();
  }
  if (!_headless) {
    _desktopReady = notify_init("Tessary");
    if (!_desktopReady)
      LogWarning("the desktop notification service is not reachable; notifications are not shown", kContext);
  }
}

void DesktopNotifications::CancelAll() {
  _schedule.Clear();
  Save();
}

std::string DesktopNotifications::ScheduleAfter(const NotificationContent& content, int64_t seconds) {
  // One clock reading serves both arguments, so the delay Add sees is exactly the one asked for:
  // at 1000, 60 seconds gives 1060.
  const int64_t now = Wall().NowUnixSeconds();
  std::string id = _schedule.Add(content, now + seconds, now);
  Save();
  return id;
}

std::string DesktopNotifications::ScheduleAt(const NotificationContent& content, const DateTime& local) {
  std::string id = _schedule.Add(content, LocalToUnixSeconds(local), Wall().NowUnixSeconds());
  // A time already past still uses up an id, so the file is written then too.
  Save();
  return id;
}

void DesktopNotifications::Cancel(const std::string& id) {
  if (_schedule.Cancel(id)) Save();
}

void DesktopNotifications::Step() {
  // Runs every frame, so an empty schedule costs no clock reading, and the file is written only
  // when something fell due.
  if (!_initialized || _schedule.Pending().empty()) return;
  auto due = _schedule.TakeDue(Wall().NowUnixSeconds());
  if (due.empty()) return;
  for (const auto& n : due) Show(n);
  Save();
}

void DesktopNotifications::Show(const ScheduledNotification& n) {
  Log("notification " + n.id + " is due", kContext);
  // Without a service the log line is the only trace; Step has already taken the notification off
  // the schedule.
  if (_headless || !_desktopReady) return;
  NotifyNotification* shown =
      notify_notification_new(n.content.title.c_str(), n.content.body.c_str(), nullptr);
  GError* error = nullptr;
  if (!notify_notification_show(shown, &error)) {
    LogWarning(std::string("notification not shown: ") + (error ? error->message : "unknown error"),
               kContext);
    // A failed show may leave an error that the caller owns and must free.
    if (error) g_error_free(error);
  }
  // Gives back the reference from notify_notification_new, whether or not the show worked.
  g_object_unref(G_OBJECT(shown));
}

void DesktopNotifications::Save() const {
  // After a failed write the schedule in memory still holds for this run.
  if (!WriteFileAtomic(_file, _schedule.ToJson()))
    LogError("the notification schedule " + _file.string() + " could not be written", kContext);
}

std::string ScriptedNotifications::ScheduleAfter(const NotificationContent& content, int64_t seconds) {
  const int64_t now = Wall().NowUnixSeconds();
  return _schedule.Add(content, now + seconds, now);
}

std::string ScriptedNotifications::ScheduleAt(const NotificationContent& content, const DateTime& local) {
  return _schedule.Add(content, LocalToUnixSeconds(local), Wall().NowUnixSeconds());
}

void ScriptedNotifications::Step() {
  for (auto& n : _schedule.TakeDue(Wall().NowUnixSeconds())) _shown.push_back(std::move(n));
}

}  // namespace engine
