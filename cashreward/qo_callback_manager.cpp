/*
 * Credits collected rewards to the stored balance and carries one cash-out at a time from request
 * to debit. SendReview refuses early, or stores delegates, item and token and sends the signed
 * body; the reply enters OnReviewReply, or EndReview directly when the request failed.
 * OnReviewReply debits only after the code and the id pass its checks, and its paths end in
 * EndReview, which hands the result to the UI side.
 */
#include "cashreward/qo_callback_manager.h"

#include <nlohmann/json.hpp>

#include "cashreward/qo_achievement_manager.h"
#include "cashreward/qo_sdk.h"
#include "cashreward/qo_store.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"

namespace tessary {

namespace {

constexpr size_t kMaxReviewIdLength = 64;
// Both codes are made here and go to fail in place of a server code or an HTTP status.
constexpr int64_t kUnreadableReply = -1;
constexpr int64_t kNotSent = -2;

nlohmann::ordered_json ReviewJson(QoSdk& sdk, const std::string& email, const std::string& account,
                                  const QoItem& item) {
  nlohmann::ordered_json body;
  const InitInfo& info = sdk.Info();
  body["game_id"] = info.gameId;
  body["pn"] = sdk.Settings().packageId;
  body["device_id"] = info.deviceId;
  auto& cash = body["cash_info"] = nlohmann::ordered_json::object();
  cash["amount"] = QoStore::GetInt(QoAchievementManager::CASH_AMOUNT);
  cash["paypal_account"] = account;
  cash["email"] = email;
  cash["item_name"] = item.name;
  cash["item_value"] = item.value;
  // ordered_json keeps its members in a vector, so adding one to body can move the earlier ones.
  // cash must not be used from here on, and for the same reason achievement is added to condition
  // last.
  auto& condition = body["condition_info"] = nlohmann::ordered_json::object();
  condition["config_version"] = sdk.Config() ? sdk.Config()->configVersion : std::string();
  auto& achievement = condition["achievement"] = nlohmann::ordered_json::object();
  for (auto& [key, value] : QoStore::GetAll()) achievement[key] = value;
  return body;
}

}  // namespace

void QoCallbackManager::TryToPlayAd(const std::string& eventName) { qoSdk.TryToPlayAd(eventName); }

void QoCallbackManager::CollectCash(int32_t value) {
  auto* achievements = QoSdk::GetAchievementManager();
  if (!achievements) return;
  auto batch = QoStore::BeginBatch();
  achievements->AddCash(value)
      .AddAchievement(QoAchievementManager::TODAY_GET_CASH_NUMBER, 1)
      .AddAchievement(QoAchievementManager::GET_CASH_NUMBER, 1);
  batch.Commit();
  achievements->Save();
}

bool QoCallbackManager::ReviewInFlight() const { return review.IsActive(); }

bool QoCallbackManager::IsPlainReviewId(const std::string& id) {
  if (id.empty() || id.size() > kMaxReviewIdLength) return false;
  // SaveReviewID later joins the id into a comma-separated list, so a comma in it would split one
  // id into two.
  for (char c : id) {
    bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

std::string QoCallbackManager::ReviewBody(const std::string& email, const std::string& account,
                                          const QoItem& item) const {
  return QoBase::JsonText(ReviewJson(qoSdk, email, account, item));
}

void QoCallbackManager::SendReview(engine::CancellationToken host, const std::string& email,
                                   const std::string& account, const QoItem& item,
                                   QoBase::SuccessDelegate success, QoBase::FailDelegate fail) {
  // The refusals come before the members are written, so a refused call leaves the waiting
  // review's delegates, item and token as they were. Each calls fail before SendReview returns.
  if (ReviewInFlight()) {
    engine::LogWarning("a cash-out review is already waiting for its answer; the new one is not sent",
                       "QoSdk");
    if (fail) fail(kNotSent, "a review is already waiting for its answer");
    return;
  }
  if (!qoSdk.Http() || !qoSdk.Settings().enabled) {
    if (fail) fail(kNotSent, "the cash-reward server is not set");
    return;
  }
  int32_t balance = QoStore::GetInt(QoAchievementManager::CASH_AMOUNT);
  // A balance equal to the target is enough: for a target of 1000, 1000 passes and 999 does not.
  if (balance < item.value) {
    if (fail) fail(kNotSent, "the balance has not reached the target");
    return;
  }
  uiSuccess = std::move(success);
  uiFail = std::move(fail);
  // Copied because the reply comes later, and the debit must use the value that was sent.
  reviewItem = item;
  reviewHost = std::move(host);

  std::string body = ReviewBody(email, account, item);
  if (QoBase::Debug()) QoBase::Log(QoSdk::CASH_URL + " : " + ReviewBody("***", "***", item));
  review = qoSdk.Http()->Send(
      QoBase::PostRequest(QoSdk::CASH_URL, body, &qoSdk.Settings().secret, qoSdk.Settings().reviewTimeout),
      QoBase::Outcome([this](std::string reply) { OnReviewReply(reply); },
                      [this](int64_t code, std::string text) { EndReview(false, code, text); }, false));
}

void QoCallbackManager::OnReviewReply(const std::string& body) {
  auto reply = nlohmann::json::parse(body, nullptr, false);
  const nlohmann::json* state = nullptr;
  const nlohmann::json* code = nullptr;
  if (reply.is_object()) {
    auto s = reply.find("state");
    if (s != reply.end() && s->is_object()) state = &*s;
  }
  if (state) {
    auto c = state->find("code");
    if (c != state->end() && c->is_number_integer() &&
        !(c->is_number_unsigned() && c->get<uint64_t>() > INT64_MAX))
      code = &*c;
  }
  if (!code) return EndReview(false, kUnreadableReply, "the review reply cannot be read");
  int64_t value = code->get<int64_t>();
  // The server's code goes to fail unchanged, but the text is the fixed kRefused.
  if (value != 0) return EndReview(false, value, kRefused);
  std::string id;
  auto data = reply.find("data");
  if (data != reply.end() && data->is_object()) {
    auto r = data->find("review_id");
    if (r != data->end() && r->is_string()) id = r->get<std::string>();
  }
  if (!IsPlainReviewId(id))
    return EndReview(false, kUnreadableReply, "the review reply holds no usable review id");
  if (reviewHost.IsCancellationRequested()) {
    // The screen closed, yet the server accepted: the debit must still be kept.
    engine::Log("a cash-out review was accepted after its screen closed", "QoSdk");
  }
  auto* achievements = QoSdk::GetAchievementManager();
  if (achievements) {
    // The balance is written before EndReview, so the success delegate already reads the new one:
    // 1234 minus 1000 gives 234.
    auto batch = QoStore::BeginBatch();
    achievements->SubCash(reviewItem.value).SaveReviewID(id);
    batch.Commit();
    achievements->Save();
  }
  EndReview(true, 0, id);
}

void QoCallbackManager::EndReview(bool ok, int64_t code, const std::string& text) {
  // Moved out before either runs, so a delegate that changes the members cannot destroy the
  // function being executed. A moved-from std::function has an unspecified state, hence the two
  // null assignments.
  auto success = std::move(uiSuccess);
  auto fail = std::move(uiFail);
  uiSuccess = nullptr;
  uiFail = nullptr;
  // Comes after the members are emptied, so a closed screen's delegates are released too.
  if (reviewHost.IsCancellationRequested()) return;
  if (ok) {
    if (success) success(text);
  } else if (fail) {
    fail(code, text);
  }
}

}  // namespace tessary
