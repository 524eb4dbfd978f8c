#pragma once
// Shared helpers of the cash-reward module: its debug log ("qo:" lines, written only while
// the debug switch is on), money text, operator names, the e-mail test, time conversions,
// the signed HTTP calls, MD5, the JSON text the server signs, and its one cache file.
//
// [SECTION] Rules
//  - HTTP goes through the engine's client; each call ends with exactly one of its two
//    callbacks, from a later Poll on the main thread, unless the host cancels first.
//  - JSON written by the module is compact, ASCII only (\u escapes, lowercase hex), with
//    object members in insertion order; the signature covers exactly those bytes.
//  - Nothing here throws to the caller.
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/wall_clock.h"
#include "engine/net/http_request.h"

namespace engine {
class HttpClient;
class HttpOwner;
}  // namespace engine

namespace tessary {

class Secret;

class QoBase {
 public:
  using SuccessDelegate = std::function<void(std::string result)>;
  using FailDelegate = std::function<void(int64_t code, std::string errorMsg)>;

  static void SetDebug(bool debug);
  static bool Debug();
  // "qo:" + s to the engine log, only while debug is on.
  static void Log(std::string_view s);
  static void LogException(std::string_view s, const std::exception& e);

  // Cents as dollars and two-digit cents, no currency sign: 1234 -> "12.34", -5 -> "-0.05".
  static std::string CentToString(int cent);
  // "lessThan" <=, "moreThan" >=, "less" <, "more" >, "equal" ==; any other name false.
  static bool JudgeOp(int ori, std::string_view op, int value);
  // Longer than 254 characters is never an address.
  static bool CheckEmail(std::string_view email);

  // The local UTC offset in whole hours with its sign: "+8", "-5", "+0".
  static std::string GetTimeZone();
  // Unix seconds minus the offset the local zone had on 1970-01-01 (64 bits).
  static int64_t ToTimestamp(int64_t unixSeconds);
  static engine::DateTime FromTimestamp(int64_t seconds);
  // The local calendar date of a UTC instant, "yyyy-MM-dd".
  static std::string LocalDate(int64_t unixSeconds);

  // Lowercase hex MD5 of the bytes.
  static std::string MD5(std::string_view text);
  // Compact ASCII JSON text (see Rules); bytes that are not UTF-8 become U+FFFD.
  static std::string JsonText(const nlohmann::ordered_json& value);

  // The file in the persistent-data folder, replaced whole (a crash leaves the old or the new).
  static bool SaveFile(std::string_view fileName, std::string_view text);
  static std::optional<std::string> LoadFile(std::string_view fileName);

  // A POST of jsonBody, signed with "sign" = MD5(jsonBody + secret) when a secret is given.
  // Status 400 or more and transport failures go to fail(status, error text); any other reply
  // to success(body). The request ends with `host`.
  static void HttpPostJson(engine::HttpClient& client, engine::HttpOwner& host, const std::string& url,
                           const std::string& jsonBody, const Secret* secret, SuccessDelegate success,
                           FailDelegate fail, std::chrono::milliseconds timeout = std::chrono::seconds(15));
  static void HttpGET(engine::HttpClient& client, engine::HttpOwner& host, const std::string& url,
                      SuccessDelegate success, FailDelegate fail,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // The two halves of HttpPostJson, for a caller that keeps its own request handle.
  static engine::HttpRequest PostRequest(const std::string& url, const std::string& jsonBody,
                                         const Secret* secret, std::chrono::milliseconds timeout);
  static engine::HttpCallback Outcome(SuccessDelegate success, FailDelegate fail, bool logAlways);

  // The language texts are shown in ("en" or "zh"); the front end sets it.
  static const std::string& LanguageName();
  static void SetLanguageName(std::string name);
};

}  // namespace tessary
