#pragma once
// The module's counters and cash balance, over QoStore, and the day roll by the server's
// clock: at creation it asks the server for the time and, on a new server day, counts the
// day and sets the two "today" counters back to 0.
#include <cstdint>
#include <string>
#include <string_view>

#include "cashreward/qo_store.h"
#include "engine/net/http_request_handle.h"

namespace tessary {

class QoSdk;

class QoAchievementManager {
 public:
  static constexpr std::string_view ACTIVE_DAY = "active_day";
  static constexpr std::string_view LAST_DATE = "last_date";
  static constexpr std::string_view CASH_AMOUNT = "cash_amount";
  static constexpr std::string_view SHOW_AD_NUMBER = "show_ad_number";
  static constexpr std::string_view GET_CASH_NUMBER = "get_cash_number";
  static constexpr std::string_view TODAY_SHOW_AD_NUMBER = "today_show_ad_number";
  static constexpr std::string_view TODAY_GET_CASH_NUMBER = "today_get_cash_number";
  static constexpr std::string_view REVIEW_ID = "review_ids";

  // Sends the time request when the host's settings are open.
  explicit QoAchievementManager(QoSdk& host);

  int32_t GetCash() const { return GetAchievement(CASH_AMOUNT); }
  QoAchievementManager& AddCash(int32_t cents) { return AddAchievement(CASH_AMOUNT, cents); }
  QoAchievementManager& SubCash(int32_t cents) { return AddAchievement(CASH_AMOUNT, -cents); }
  int32_t GetAchievement(std::string_view name) const { return QoStore::GetInt(name); }
  QoAchievementManager& SetAchievement(std::string_view name, int32_t v);
  QoAchievementManager& AddAchievement(std::string_view name, int32_t v);
  QoAchievementManager& SaveReviewID(std::string_view id);
  QoStore::Map GetAllAchievement() const { return QoStore::GetAll(); }
  void Save() { QoStore::Save(); }

  // The day roll for a server date "yyyy-MM-dd" (one batch).
  void ActiveDay(const std::string& date);
  // Handles the time reply's body; false (no roll) when it is not {"timestamp": ms}.
  bool OnTimestamp(const std::string& body);

 private:
  engine::HttpOwner _http;
};

}  // namespace tessary
