#pragma once
// Ties a request to the life of whoever asked for it. HttpClient::Send returns a handle;
// while it lives the request runs, and when it dies (or Cancel is called) the request is
// cancelled and its callback never runs. Keep it as a member of the object the callback
// refers to. A handle outliving its client does nothing.
//
// HttpOwner holds any number of them for an object that sends many requests:
//   engine::HttpOwner _http;   // a member: its requests end with the object
//   _http.Send(client, request, [this](engine::HttpResponse r) { ... });
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/net/http_request.h"

namespace engine {

class HttpClient;
namespace detail {
class HttpCore;
}  // namespace detail

class [[nodiscard]] HttpRequestHandle {
 public:
  HttpRequestHandle() = default;  // no request
  HttpRequestHandle(HttpRequestHandle&& other) noexcept;
  HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept;
  HttpRequestHandle(const HttpRequestHandle&) = delete;
  HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;
  ~HttpRequestHandle() { Cancel(); }

  // Cancels the request if it has not ended; its callback never runs. Safe to repeat.
  void Cancel();
  // True from Send until the request is cancelled or its callback is about to run.
  bool IsActive() const;

 private:
  friend class HttpClient;
  HttpRequestHandle(std::weak_ptr<detail::HttpCore> core, uint64_t id) : _core(std::move(core)), _id(id) {}
  std::weak_ptr<detail::HttpCore> _core;
  uint64_t _id = 0;
};

class HttpOwner {
 public:
  HttpOwner() = default;
  HttpOwner(const HttpOwner&) = delete;
  HttpOwner& operator=(const HttpOwner&) = delete;
  ~HttpOwner() = default;  // the handles cancel what is still running

  // Starts a request that ends with this owner (see HttpClient::Send).
  void Send(HttpClient& client, HttpRequest request, HttpCallback onDone);
  // Cancels every request of this owner; no callback of theirs runs.
  void CancelAll() { _requests.clear(); }
  // Requests of this owner still running.
  size_t InFlight() const;

 private:
  std::vector<HttpRequestHandle> _requests;
};

}  // namespace engine
