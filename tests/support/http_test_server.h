#pragma once
// A local HTTP server for tests: it binds 127.0.0.1 on a free port and serves from its own
// thread between Start and Stop. The test sets a handler (or a fixed reply) per method and
// path, reads the log of the requests that arrived, and switches faults on and off.
//
//   testing_support::HttpTestServer server;
//   ASSERT_TRUE(server.Start());
//   server.Reply("GET", "/timestamp", {200, R"({"time":1})"});
//   server.Route("POST", "/reward", [](const HttpTestRequest& r) { return HttpTestReply{...}; });
//   request.url = server.Url("/timestamp");
//   server.SetFault(HttpFault::Slow);   // every request now waits SlowDelay() first
//   EXPECT_EQ(server.Requests().back().Header("sign"), "...");
//
// Handlers run on the server's threads: guard what they share with the test. A path that
// has no route answers 404. Stop wakes requests held by the slow fault and ends them.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

struct HttpTestRequest {
  std::string method;  // "GET", "POST", ...
  std::string path;    // without the query
  std::multimap<std::string, std::string> query;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first header of that name (any case); empty when there is none.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
};

struct HttpTestReply {
  HttpTestReply() = default;
  HttpTestReply(int status, std::string body, std::string contentType = "application/json",
                std::vector<std::pair<std::string, std::string>> headers = {})
      : status(status),
        body(std::move(body)),
        contentType(std::move(contentType)),
        headers(std::move(headers)) {}

  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
};

enum class HttpFault {
  None,
  Down,         // the port is closed: connecting is refused
  Slow,         // every reply waits SlowDelay() before it is sent
  ServerError,  // every request answers 500
  Garbage,      // every request answers 200 with a body that is not JSON
  Truncated,    // the reply announces a longer body than it sends, then the connection closes
  Huge,         // every request answers 200 with HugeBytes() of body
};

struct HttpTestServerOptions {
  // Serve https with a throwaway self-signed certificate (for 127.0.0.1), which a verifying
  // client must refuse.
  bool tls = false;
};

class HttpTestServer {
 public:
  using Handler = std::function<HttpTestReply(const HttpTestRequest&)>;

  explicit HttpTestServer(HttpTestServerOptions options = {});
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // Binds 127.0.0.1 (a free port the first time, the same port after) and serves from its
  // own thread. False when it cannot bind.
  bool Start();
  // Closes the port and waits for the server's threads. Safe to repeat.
  void Stop();
  bool IsRunning() const;

  int Port() const { return _port; }
  // "http://127.0.0.1:PORT" + path ("https://..." with tls).
  std::string Url(std::string_view path = "") const;

  void Route(std::string method, std::string path, Handler handler);
  void Reply(std::string method, std::string path, HttpTestReply reply);

  // Down stops the server (the port stays known, so Url still names it); any other fault
  // starts it again if it was down.
  void SetFault(HttpFault fault);
  HttpFault Fault() const;
  void SetSlowDelay(std::chrono::milliseconds delay);
  std::chrono::milliseconds SlowDelay() const;
  // The body size of the huge fault; chunked sends it without a Content-Length.
  void SetHugeBytes(size_t bytes, bool chunked = false);
  size_t HugeBytes() const;

  // Every request that reached the server, in arrival order.
  std::vector<HttpTestRequest> Requests() const;
  size_t RequestCount() const;
  void ClearRequests();

 private:
  struct State;
  std::shared_ptr<State> _state;
  HttpTestServerOptions _options;
  int _port = 0;
};

}  // namespace testing_support
