/*
 * Answers the rule, review and time routes with canned JSON, so a test can steer what its client
 * receives. SetSwitch splits the failures in two: transport failures become a fault of the HTTP
 * server underneath, while wrong content is chosen by the handlers when a request comes in.
 * Setters and handlers share the switch, the replies and the counters under _mutex, and both POST
 * handlers check the signature before they take that lock.
 */
#include "tests/support/qo_test_server.h"

#include <openssl/evp.h>

namespace testing_support {

namespace {

constexpr const char* kRulePath = "/v1/rule/get";
constexpr const char* kReviewPath = "/v1/cash/review";
constexpr const char* kTimePath = "/timestamp";

HttpTestReply Json(int status, std::string body) { return HttpTestReply(status, std::move(body)); }

}  // namespace

// The handlers capture this, so the object has to stay at one address while its routes exist.
QoTestServer::QoTestServer(std::string secret) : _secret(std::move(secret)), _rules(SampleRules()) {
  _http.Route("POST", kRulePath, [this](const HttpTestRequest& r) { return Rules(r); });
  _http.Route("POST", kReviewPath, [this](const HttpTestRequest& r) { return Review(r); });
  _http.Route("GET", kTimePath, [this](const HttpTestRequest& r) { return Time(r); });
}

// An explicit stop is needed because _http is declared first and so destroyed last, after the
// mutex and strings its handlers use.
QoTestServer::~QoTestServer() { Stop(); }

bool QoTestServer::Start() { return _http.Start(); }
void QoTestServer::Stop() { _http.Stop(); }

void QoTestServer::SetSwitch(QoSwitch value) {
  {
    std::lock_guard lock(_mutex);
    _switch = value;
  }
  switch (value) {
    case QoSwitch::Down:
      return _http.SetFault(HttpFault::Down);
    case QoSwitch::Slow:
      return _http.SetFault(HttpFault::Slow);
    case QoSwitch::ServerError:
      return _http.SetFault(HttpFault::ServerError);
    case QoSwitch::NotJson:
      return _http.SetFault(HttpFault::Garbage);
    case QoSwitch::Truncated:
      return _http.SetFault(HttpFault::Truncated);
    case QoSwitch::Huge:
      // 4 << 20 is 4194304 bytes (4 MiB), set before the fault that uses it is turned on.
      _http.SetHugeBytes(size_t(4) << 20);
      return _http.SetFault(HttpFault::Huge);
    // The content switches land here as well as None: clearing an earlier fault lets requests
    // reach the handlers, which then pick the reply by _switch.
    default:
      return _http.SetFault(HttpFault::None);
  }
}

void QoTestServer::SetRules(std::string body) {
  std::lock_guard lock(_mutex);
  _rules = std::move(body);
}

void QoTestServer::SetTimeMillis(int64_t millis) {
  std::lock_guard lock(_mutex);
  _timeMillis = millis;
}

void QoTestServer::SetReviewId(std::string id) {
  std::lock_guard lock(_mutex);
  _reviewId = std::move(id);
}

std::vector<HttpTestRequest> QoTestServer::Requests(std::string_view path) const {
  std::vector<HttpTestRequest> out;
  // An empty path keeps every logged request; any other must match exactly.
  for (auto& request : _http.Requests())
    if (path.empty() || request.path == path) out.push_back(request);
  return out;
}

int QoTestServer::BadSigns() const {
  std::lock_guard lock(_mutex);
  return _badSigns;
}

std::string QoTestServer::Sign(std::string_view body, std::string_view secret) {
  // The body's bytes come first, then the secret; the same JSON with other spacing or member order
  // gives another sign.
  std::string text(body);
  text += secret;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    // High half first, in lower case: byte 0x3f adds "3f", so the 16 bytes of an MD5 become 32
    // characters.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

// Locks _mutex itself to count a mismatch, so a caller must not hold it yet: std::mutex is not
// recursive.
bool QoTestServer::SignOk(const HttpTestRequest& request) {
  if (request.Header("sign") == Sign(request.body, _secret)) return true;
  std::lock_guard lock(_mutex);
  ++_badSigns;
  return false;
}

HttpTestReply QoTestServer::Rules(const HttpTestRequest& request) {
  if (!SignOk(request)) return Json(401, R"({"state":{"code":401}})");
  std::lock_guard lock(_mutex);
  switch (_switch) {
    case QoSwitch::WrongTypes:
      // Numbers stand where SampleRules has strings (value, params, config_version), and pop_rules
      // is an object instead of an array.
      return Json(200,
                  R"({"state":{"code":0},"data":{"items":[{"name":"g0","value":1000,"item_conditions":[]}],)"
                  R"("pop_rules":{},"cash_rule":{"name":"cost_total","params":[1]},)"
                  R"("global_config":{"config_version":7}}})");
    case QoSwitch::CodeNotZero:
      return Json(200, R"({"state":{"code":1}})");
    // The review switches also end here, so rules stay normal while reviews fail.
    default:
      return Json(200, _rules);
  }
}

HttpTestReply QoTestServer::Review(const HttpTestRequest& request) {
  if (!SignOk(request)) return Json(401, R"({"state":{"code":401}})");
  std::lock_guard lock(_mutex);
  switch (_switch) {
    case QoSwitch::WrongTypes:
      return Json(200, R"({"state":{"code":"0"},"data":{"review_id":15}})");
    case QoSwitch::CodeNotZero:
    case QoSwitch::ReviewRefused:
      return Json(200, R"({"state":{"code":2}})");
    case QoSwitch::ReviewMalformed:
      return Json(200, R"({"state":{"code":0},"data":{"review_id":"<b>\"1\"</b>"}})");
    default:
      break;
  }
  // The counter moves on only when no id is set: r1, r2 and so on. A set id is repeated for each
  // accepted review, using up no number, until it is set to empty.
  std::string id = _reviewId.empty() ? "r" + std::to_string(++_reviews) : _reviewId;
  return Json(200, R"({"state":{"code":0},"data":{"review_id":")" + id + R"("}})");
}

HttpTestReply QoTestServer::Time(const HttpTestRequest&) {
  std::lock_guard lock(_mutex);
  // The timestamp is quoted here, a string where the normal reply has a number.
  if (_switch == QoSwitch::WrongTypes) return Json(200, R"({"timestamp":"1767225600000"})");
  return Json(200, R"({"timestamp":)" + std::to_string(_timeMillis) + "}");
}

std::string QoTestServer::SampleRules() {
  return R"({"state":{"code":0},"data":{)"
         R"("items":[)"
         R"({"name":"g0","value":"1000","item_conditions":[]},)"
         R"({"name":"g1","value":"2000","item_conditions":[{"name":"active_day","param":3,"text_id":"t_days","op":"moreThan"}]},)"
         R"({"name":"g2","value":"5000","item_conditions":[{"name":"get_cash_number","param":20,"text_id":"t_collects","op":"moreThan"}]},)"
         R"({"name":"g3","value":"10000","item_conditions":[{"name":"show_ad_number","param":30,"text_id":"t_ads","op":"moreThan"}]},)"
         R"({"name":"g4","value":"20000","item_conditions":[{"name":"active_day","param":7,"text_id":"t_days","op":"moreThan"}]},)"
         R"({"name":"g5","value":"50000","item_conditions":[{"name":"level_up","param":100,"text_id":"t_levels","op":"moreThan"}]}],)"
         R"("pop_rules":[)"
         R"({"name":"global_date_limit","style":"direct","pick_condition":"direct","param":"20"},)"
         R"({"name":"event_with_interval","style":"flying","pick_condition":"direct","param":"0","event":"LevelCard"},)"
         R"({"name":"event_with_interval","style":"direct","pick_condition":"ad","param":"0","event":"LEVEL_COMPLETE"},)"
         R"({"name":"event_with_rate","style":"levitate","pick_condition":"direct","param":"100","event":"PP_NEW_PLAYER"},)"
         R"({"name":"event_with_rate","style":"flying","pick_condition":"ad","param":"100","event":"AirDrop"},)"
         R"({"name":"event_with_interval","style":"direct","pick_condition":"direct","param":"0","event":"DAILY_REWARD"}],)"
         R"("cash_rule":{"name":"cost_total","params":["0,0.5,1","5,0.1,0.3","9,0.01,0.05"]},)"
         R"("text_map":{"t_days":{"en":"Play $value days","zh":"\u6e38\u73a9 $value \u5929"},)"
         R"("t_collects":{"en":"Collect $value times","zh":"\u9886\u53d6 $value \u6b21"},)"
         R"("t_ads":{"en":"Watch $value videos","zh":"\u89c2\u770b $value \u4e2a\u89c6\u9891"},)"
         R"("t_levels":{"en":"Pass $value levels","zh":"\u901a\u8fc7 $value \u5173"}},)"
         R"("global_config":{"config_version":"sample-1"}}})";
}

}  // namespace testing_support
