#pragma once
// A stand-in cash-reward server for tests (and later the demo): the three routes on
// 127.0.0.1, every POST checked against sign = MD5(body + secret) on the exact bytes.
//
//   testing_support::QoTestServer server("testsecret");
//   ASSERT_TRUE(server.Start());
//   settings.serverUrl = server.Url();
//   server.SetTimeMillis(...);                      // what GET /timestamp answers
//   server.SetSwitch(testing_support::QoSwitch::ReviewRefused);
//   server.Requests("/v1/cash/review").back().body  // the request log
//
// A POST with a wrong or missing sign answers 401 and is counted in BadSigns().
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/http_test_server.h"

namespace testing_support {

enum class QoSwitch {
  None,
  Down,             // the port is closed
  Slow,             // every reply waits SlowDelay() first
  ServerError,      // every request answers 500
  NotJson,          // 200 with a body that is not JSON
  Truncated,        // the reply is cut short
  Huge,             // 200 with a body far beyond any reply cap
  WrongTypes,       // JSON of the right shape with members of the wrong types
  CodeNotZero,      // rules and reviews answer a "state"."code" of 1 and 2
  ReviewRefused,    // reviews answer code 2; rules and time as usual
  ReviewMalformed,  // reviews answer code 0 without a usable "review_id"
};

class QoTestServer {
 public:
  explicit QoTestServer(std::string secret);
  ~QoTestServer();

  bool Start();
  void Stop();
  // "http://127.0.0.1:PORT", the server address the module takes.
  std::string Url() const { return _http.Url(); }

  void SetSwitch(QoSwitch value);
  void SetSlowDelay(std::chrono::milliseconds delay) { _http.SetSlowDelay(delay); }
  // The body of the rule reply (the sample rules by default).
  void SetRules(std::string body);
  // What GET /timestamp answers, Unix milliseconds.
  void SetTimeMillis(int64_t millis);
  // The id the next accepted review gets ("r1", "r2", ... by default).
  void SetReviewId(std::string id);

  std::vector<HttpTestRequest> Requests(std::string_view path = {}) const;
  size_t RequestCount(std::string_view path = {}) const { return Requests(path).size(); }
  int BadSigns() const;

  static std::string Sign(std::string_view body, std::string_view secret);
  // Six targets g0-g5, a daily limit, rules for the five game events with both pick
  // conditions, two cost_total brackets, en and zh texts.
  static std::string SampleRules();

 private:
  HttpTestReply Rules(const HttpTestRequest& request);
  HttpTestReply Review(const HttpTestRequest& request);
  HttpTestReply Time(const HttpTestRequest& request);
  bool SignOk(const HttpTestRequest& request);

  HttpTestServer _http;
  std::string _secret;
  mutable std::mutex _mutex;
  QoSwitch _switch = QoSwitch::None;
  std::string _rules;
  int64_t _timeMillis = 1767225600000;  // 2026-01-01T00:00:00Z
  std::string _reviewId;
  int _reviews = 0;
  int _badSigns = 0;
};

}  // namespace testing_support
