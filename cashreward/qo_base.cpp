/*
 * Formats, checks, hashes and sends data for the rest of the module through static functions that
 * share two settings, the debug switch and the language name. A signed POST runs through
 * HttpPostJson: PostRequest builds the request and hashes its body with MD5, Outcome wraps the two
 * delegates into one engine callback, and the HttpOwner sends it. HttpGET shares Outcome but signs
 * nothing. Failures come back as false, an empty value or a call of the fail delegate.
 */
#include "cashreward/qo_base.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <ctime>
#include <regex>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/net/http_client.h"
#include "framework/secret.h"

namespace tessary {

namespace {

bool g_debug = false;
std::string g_language = "en";

constexpr size_t kMaxEmailLength = 254;

// Seconds east of UTC in force at that instant, so daylight saving is followed; 0 when the
// conversion fails.
int64_t LocalOffsetAt(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

}  // namespace

void QoBase::SetDebug(bool debug) { g_debug = debug; }
bool QoBase::Debug() { return g_debug; }

void QoBase::Log(std::string_view s) {
  if (g_debug) engine::Log("qo:" + std::string(s));
}

void QoBase::LogException(std::string_view s, const std::exception& e) {
  if (!g_debug) return;
  engine::Log("qo:" + std::string(s));
  engine::Log(e.what());
}

std::string QoBase::CentToString(int cent) {
  // Widened first because -c would overflow an int at -2147483648.
  int64_t c = cent;
  int64_t dollars = c / 100;
  int64_t cc = (c < 0 ? -c : c) % 100;
  // -5 / 100 is 0 and would lose its sign, hence "-0" and then ".05"; -150 gives -1 and ".50".
  std::string text = (c < 0 && dollars == 0) ? "-0" : std::to_string(dollars);
  text += '.';
  if (cc < 10) text += '0';
  text += std::to_string(cc);
  return text;
}

bool QoBase::JudgeOp(int ori, std::string_view op, int value) {
  if (op == "lessThan") return ori <= value;
  if (op == "moreThan") return ori >= value;
  if (op == "less") return ori < value;
  if (op == "more") return ori > value;
  if (op == "equal") return ori == value;
  return false;
}

bool QoBase::CheckEmail(std::string_view email) {
  // Checked before the regex, whose work grows with the length of the text.
  if (email.size() > kMaxEmailLength) return false;
  static const std::regex pattern(
      R"(^([a-zA-Z0-9_\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([a-zA-Z0-9\-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)");
  return std::regex_match(email.begin(), email.end(), pattern);
}

std::string QoBase::GetTimeZone() {
  // Division cuts toward zero: +5:30 is 19800 seconds and gives "+5", and -0:30 gives "+0".
  int64_t hours = engine::Wall().UtcOffsetSeconds() / 3600;
  return (hours < 0 ? "-" : "+") + std::to_string(hours < 0 ? -hours : hours);
}

// Uses the offset at second 0, not at unixSeconds, so daylight saving does not move the result.
// With UTC+8, 4102444800 becomes 4102416000.
int64_t QoBase::ToTimestamp(int64_t unixSeconds) { return unixSeconds - LocalOffsetAt(0); }

engine::DateTime QoBase::FromTimestamp(int64_t seconds) { return engine::DateTime::FromUnixSeconds(seconds); }

std::string QoBase::LocalDate(int64_t unixSeconds) {
  // The instant is shifted by the offset and then split as UTC: at UTC-5, 2100-01-01 00:00 UTC
  // becomes 19:00 the day before, so the date is 2099-12-31.
  auto date = engine::DateTime::FromUnixSeconds(unixSeconds + LocalOffsetAt(unixSeconds));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string QoBase::MD5(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // High half first: byte 0xd4 becomes "d4".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

std::string QoBase::JsonText(const nlohmann::ordered_json& value) {
  // -1 means no line breaks or indent, true means ASCII output, and the replace handler keeps dump
  // from throwing on bad UTF-8.
  std::string text = value.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
  // DEL is the one ASCII byte outside the printable range the dump leaves as it is; after the
  // ASCII dump it can only stand inside a string.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\x7f')
      out += "\\u007f";
    else
      out += c;
  }
  return out;
}

bool QoBase::SaveFile(std::string_view fileName, std::string_view text) {
  auto path = engine::PersistentDataPath() / std::string(fileName);
  if (engine::WriteFileAtomic(path, text)) return true;
  Log("save file to " + path.string() + "catch exception");
  return false;
}

std::optional<std::string> QoBase::LoadFile(std::string_view fileName) {
  auto path = engine::PersistentDataPath() / std::string(fileName);
  std::error_code ec;
  // A missing file is a normal nullopt without a log line; a file that exists but cannot be read
  // also gives nullopt, with one.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  auto text = engine::ReadFile(path);
  if (!text) Log("read file with " + path.string() + "catch exception");
  return text;
}

engine::HttpRequest QoBase::PostRequest(const std::string& url, const std::string& jsonBody,
                                        const Secret* secret, std::chrono::milliseconds timeout) {
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.url = url;
  request.body = jsonBody;
  request.timeout = timeout;
  if (secret) {
    // The hash covers jsonBody as it is sent, so changing the body after this point would break
    // the signature.
    std::string sign = MD5(jsonBody + secret->Reveal());
    engine::Log("sign is " + sign);
    request.headers.emplace_back("sign", sign);
  }
  request.headers.emplace_back("Content-Type", "application/json;charset=utf-8");
  return request;
}

engine::HttpCallback QoBase::Outcome(SuccessDelegate success, FailDelegate fail, bool logAlways) {
  return [success = std::move(success), fail = std::move(fail), logAlways](engine::HttpResponse reply) {
    // A Status error below 400, such as 304, still counts as success; 404 fails, and so does a
    // transport error whatever its status.
    bool failed = reply.error != engine::HttpError::None &&
                  !(reply.error == engine::HttpError::Status && reply.status < 400);
    if (!failed) {
      if (success) success(std::move(reply.body));
      return;
    }
    if (logAlways) {
      engine::LogWarning("qo: http request failed");
      engine::LogWarning("qo:" + reply.errorText);
    } else {
      Log("qo: http request failed");
      Log("qo:" + reply.errorText);
    }
    if (fail) fail(reply.status, reply.errorText);
  };
}

void QoBase::HttpPostJson(engine::HttpClient& client, engine::HttpOwner& host, const std::string& url,
                          const std::string& jsonBody, const Secret* secret, SuccessDelegate success,
                          FailDelegate fail, std::chrono::milliseconds timeout) {
  host.Send(client, PostRequest(url, jsonBody, secret, timeout),
            Outcome(std::move(success), std::move(fail), false));
}

void QoBase::HttpGET(engine::HttpClient& client, engine::HttpOwner& host, const std::string& url,
                     SuccessDelegate success, FailDelegate fail, std::chrono::milliseconds timeout) {
  engine::HttpRequest request;
  request.url = url;
  request.timeout = timeout;
  host.Send(client, std::move(request), Outcome(std::move(success), std::move(fail), true));
}

const std::string& QoBase::LanguageName() { return g_language; }
void QoBase::SetLanguageName(std::string name) { g_language = std::move(name); }

}  // namespace tessary
