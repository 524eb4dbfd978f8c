#pragma once
// A request awaited from a routine or a task (HttpClient::Fetch). The request starts when
// the wait is made; the waiting coroutine resumes at the first frame step after the client's
// Poll has seen it end, and co_await gives the HttpResponse (errors included: a failed
// request is a response, not a cancellation).
//
//   engine::Task<int> LoadScore(engine::HttpClient& http, engine::CancellationToken token) {
//     engine::HttpRequest request;
//     request.url = url;
//     auto wait = http.Fetch(std::move(request), token);  // named: see routine.h
//     engine::HttpResponse reply = co_await wait;
//     ...
//   }
//
// The wait owns its request: when the coroutine is stopped or destroyed the request is
// cancelled. A cancelled token cancels the request and ends the wait quietly (the routine
// stops, the task ends as cancelled); so does the client going away before the reply.
#include <memory>
#include <optional>

#include "engine/net/http_request.h"
#include "engine/net/http_request_handle.h"
#include "engine/routine/cancellation_token.h"
#include "engine/routine/frame_awaitable.h"

namespace engine {

class HttpWait final : public FrameAwaitable {
 public:
  HttpWait(HttpWait&&) = default;
  HttpWait& operator=(HttpWait&&) = default;

  bool IsReady() override { return _reply->has_value(); }
  bool IsCancelled() const override {
    return _token.IsCancellationRequested() || (!_reply->has_value() && !_request.IsActive());
  }
  HttpResponse await_resume() { return std::move(**_reply); }

 private:
  friend class HttpClient;
  HttpWait(std::shared_ptr<std::optional<HttpResponse>> reply, CancellationToken token)
      : _reply(std::move(reply)), _token(std::move(token)) {}
  std::shared_ptr<std::optional<HttpResponse>> _reply;
  CancellationToken _token;
  HttpRequestHandle _request;
};

}  // namespace engine
