#pragma once
// What the module hands its UI side: play a rewarded ad for an offer, credit a collected
// reward, and send a cash-out for review.
//
// [SECTION] Rules
//  - One review at a time: a second SendReview while one waits fails at once (the first
//    keeps its callbacks). A target the balance has not reached fails at once, unsent.
//  - Exactly one of success and fail runs per review, unless the caller's token is cancelled
//    first (a closed screen): then neither runs, but the review still ends, and an accepted
//    one is still debited. It ends within its time-out.
//  - Only an accepted review with a plain id ([A-Za-z0-9_-], at most 64) debits the balance;
//    the debit, the stored id and the flush are one batch. Any other reply fails.
//  - The e-mail and the payment account go only into the request body: the debug line masks
//    them and nothing stores them.
#include <cstdint>
#include <string>

#include "cashreward/qo_base.h"
#include "cashreward/qo_config.h"
#include "engine/net/http_request_handle.h"
#include "engine/routine/cancellation_token.h"

namespace tessary {

class QoSdk;

class QoCallbackManager {
 public:
  static constexpr const char* kRefused = "review is not pass right now.";

  explicit QoCallbackManager(QoSdk& sdk) : qoSdk(sdk) {}

  void TryToPlayAd(const std::string& eventName);
  // Balance += value; both collect counters += 1; one batch.
  void CollectCash(int32_t value);
  void SendReview(engine::CancellationToken host, const std::string& email, const std::string& account,
                  const QoItem& item, QoBase::SuccessDelegate success, QoBase::FailDelegate fail);
  bool ReviewInFlight() const;

  // The request body (unmasked) for a review; exposed for tests and benchmarks.
  std::string ReviewBody(const std::string& email, const std::string& account, const QoItem& item) const;
  static bool IsPlainReviewId(const std::string& id);

 private:
  void OnReviewReply(const std::string& body);
  void EndReview(bool ok, int64_t code, const std::string& text);

  QoSdk& qoSdk;
  QoBase::SuccessDelegate uiSuccess;
  QoBase::FailDelegate uiFail;
  QoItem reviewItem;
  engine::CancellationToken reviewHost;
  engine::HttpRequestHandle review;
};

}  // namespace tessary
