#pragma once
// The HTTP client: libcurl's multi interface, driven once per frame by Poll, so a request
// never blocks the frame. The app owns one and binds it in the start-up context.
//
// [SECTION] Rules
//  - Send starts a request and returns its handle; the callback runs from a later Poll,
//    never inside Send (a refused URL ends at the next Poll too). Cancelling (the handle
//    dying, an HttpOwner dying, the client dying) means the callback never runs.
//  - Fetch is the awaitable form for routines and tasks (see http_wait.h).
//  - Poll moves every transfer on, then runs the callbacks of those that ended, in the
//    order they ended. A callback may send, cancel or drop handles; a request it sends is
//    first moved on by the next Poll.
//  - Certificates and host names are always verified, redirects are not followed (a 3xx
//    ends the request with its status), plain http goes only to loopback, the reply is
//    capped and the time-out always bounds the whole transfer. Proxies from the environment
//    are used for https, never for loopback.
//  - One thread: Send, Fetch, Poll and the handles are used from the frame's thread.
//
// [SECTION] Example
//   engine::HttpRequest request;
//   request.url = "https://example.org/timestamp";
//   _request = http.Send(std::move(request), [this](engine::HttpResponse reply) {
//     if (!reply.Ok()) return engine::LogWarning(reply.errorText, "Clock");
//     ...
//   });
#include <cstddef>
#include <memory>

#include "engine/net/http_request.h"
#include "engine/net/http_request_handle.h"
#include "engine/net/http_wait.h"
#include "engine/routine/cancellation_token.h"

namespace engine {

class HttpClient {
 public:
  HttpClient();
  // Cancels every request still running; no callback runs.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpRequestHandle Send(HttpRequest request, HttpCallback onDone);
  // The awaitable form; a cancelled token cancels the request at the next Poll.
  HttpWait Fetch(HttpRequest request, CancellationToken token = {});

  // Once per frame: moves transfers on without waiting, then runs the callbacks of the
  // requests that ended. Does nothing when called from inside one of those callbacks.
  void Poll();

  // Requests sent and not yet ended or cancelled.
  size_t InFlight() const;

 private:
  HttpRequestHandle Start(HttpRequest request, HttpCallback onDone, CancellationToken token);
  std::shared_ptr<detail::HttpCore> _core;
};

}  // namespace engine
