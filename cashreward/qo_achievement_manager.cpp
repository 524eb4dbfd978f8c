/*
 * Keeps named counters in QoStore and turns a server time reply into at most one day roll. The
 * constructor sends the request; its reply passes through OnTimestamp, which checks the body and
 * makes a local date, and then ActiveDay, which compares that date with the stored one and writes
 * the change.
 */
#include "cashreward/qo_achievement_manager.h"

#include <nlohmann/json.hpp>

#include "cashreward/qo_base.h"
#include "cashreward/qo_sdk.h"
#include "engine/net/http_client.h"

namespace tessary {

namespace {
constexpr int64_t kLastMillis = 253402300799999;  // 9999-12-31T23:59:59.999Z
}  // namespace

QoAchievementManager::QoAchievementManager(QoSdk& host) {
  if (!host.Settings().enabled || !host.Http()) return;
  // The request ends with _http, a member, so the callback does not outlive the this it captures.
  QoBase::HttpGET(
      *host.Http(), _http, QoSdk::TIME_UTL, [this](std::string body) { OnTimestamp(body); },
      [](int64_t code, std::string message) {
        QoBase::Log("cal timestamp error " + std::to_string(code) + " " + message);
      },
      host.Settings().timeTimeout);
}

QoAchievementManager& QoAchievementManager::SetAchievement(std::string_view name, int32_t v) {
  QoStore::SetInt(name, v);
  return *this;
}

QoAchievementManager& QoAchievementManager::AddAchievement(std::string_view name, int32_t v) {
  QoStore::AddInt(name, v);
  return *this;
}

QoAchievementManager& QoAchievementManager::SaveReviewID(std::string_view id) {
  // The comma goes in front, also for the first id: "" then "15" gives ",15", and "r1" after it
  // gives ",15,r1".
  std::string list = QoStore::GetString(REVIEW_ID, "") + "," + std::string(id);
  QoStore::SetString(REVIEW_ID, list);
  return *this;
}

bool QoAchievementManager::OnTimestamp(const std::string& body) {
  auto reply = nlohmann::json::parse(body, nullptr, false);
  if (!reply.is_object()) {
    QoBase::Log("cal timestamp error: the reply is not a JSON object");
    return false;
  }
  auto it = reply.find("timestamp");
  // A positive integer parses as unsigned, and one above INT64_MAX would turn negative in
  // get<int64_t>, so it is refused before the conversion.
  if (it == reply.end() || !it->is_number_integer() ||
      (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX))) {
    QoBase::Log("cal timestamp error: no integer \"timestamp\" in the reply");
    return false;
  }
  int64_t millis = it->get<int64_t>();
  if (millis < 0 || millis > kLastMillis) {
    QoBase::Log("cal timestamp error: the timestamp is out of range");
    return false;
  }
  int64_t seconds = millis / 1000;
  std::string date = QoBase::LocalDate(seconds);
  QoBase::Log("call timestamp succes and get " + date);
  ActiveDay(date);
  return true;
}

void QoAchievementManager::ActiveDay(const std::string& date) {
  // The first day leaves the two today counters alone, so what was counted before the first reply
  // stays.
  bool first = GetAchievement(ACTIVE_DAY) == 0;
  if (!first && date == QoStore::GetString(LAST_DATE, "0000-00-00")) return;
  auto batch = QoStore::BeginBatch();
  if (first) {
    SetAchievement(ACTIVE_DAY, 1);
    QoStore::SetString(LAST_DATE, date);
  } else {
    AddAchievement(ACTIVE_DAY, 1);
    QoStore::SetString(LAST_DATE, date);
    SetAchievement(TODAY_SHOW_AD_NUMBER, 0);
    SetAchievement(TODAY_GET_CASH_NUMBER, 0);
  }
  batch.Commit();
  Save();
}

}  // namespace tessary
