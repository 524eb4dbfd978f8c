#pragma once
// What an HTTP request asks for and what it ends with. A request is a struct with defaults:
//
//   engine::HttpRequest request;
//   request.url = settings.uploadUrl;
//   request.method = engine::HttpMethod::Post;
//   request.headers = {{"Content-Type", "application/json"}};
//   request.body = payload.dump();
//   request.timeout = std::chrono::seconds(10);
//
// Every request is bounded: by its time-out (real time, the whole transfer from the first
// connect to the last byte) and by its reply cap (bytes of body).
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

inline constexpr size_t kDefaultMaxReplyBytes = size_t(1) << 20;  // 1 MiB
inline constexpr std::chrono::milliseconds kDefaultHttpTimeout = std::chrono::seconds(30);

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;  // https to any host; plain http to 127.0.0.1, ::1 or localhost only
  std::vector<std::pair<std::string, std::string>> headers;  // name, value; sent as given
  std::string body;                                          // sent with Post
  std::chrono::milliseconds timeout = kDefaultHttpTimeout;   // zero or less: the default
  size_t maxReplyBytes = kDefaultMaxReplyBytes;              // a longer reply ends in TooLarge
};

// How a request ended. Everything but None comes with an error text.
enum class HttpError {
  None,      // a 2xx reply arrived whole
  Status,    // a reply arrived whole with another status (3xx: redirects are not followed)
  Refused,   // never sent: the URL is malformed or not allowed
  Connect,   // no connection: host not found, port closed, TLS handshake or certificate
  Timeout,   // the time-out ran out first
  TooLarge,  // the reply is longer than maxReplyBytes
  Transfer,  // the connection broke or the reply is not valid HTTP (cut short, no reply)
};

struct HttpResponse {
  HttpError error = HttpError::None;
  long status = 0;        // the HTTP status; 0 when no reply arrived
  std::string errorText;  // what went wrong, naming the host (never the path or query)
  std::string body;       // the reply's body (also for Status); empty after other errors

  bool Ok() const { return error == HttpError::None; }
};

// Runs once, from HttpClient::Poll, when a request ends (never for a cancelled one).
using HttpCallback = std::function<void(HttpResponse)>;

// The name of an error kind ("timeout", ...), for log lines and test messages.
const char* HttpErrorName(HttpError error);

}  // namespace engine
