// Cost of one frame's poll of the HTTP client with 20 requests in flight that the server
// has not answered: a local socket that listens and never accepts, so every connection is
// made by the kernel, every request is sent, and every reply is still due.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"

namespace {

constexpr int kRequests = 20;

// A listening socket on 127.0.0.1 that never answers; port 0 when none could be made.
class SilentServer {
 public:
  SilentServer() {
    _socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(_socket, 2 * kRequests) != 0 ||
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    _port = ntohs(address.sin_port);
  }
  ~SilentServer() {
    if (_socket >= 0) close(_socket);
  }
  int Port() const { return _port; }

 private:
  int _socket = -1;
  int _port = 0;
};

void BM_PollTwentyIdleRequests(benchmark::State& state) {
  SilentServer server;
  if (!server.Port()) {
    state.SkipWithError("no local socket");
    return;
  }
  engine::HttpClient client;
  std::vector<engine::HttpRequestHandle> handles;
  int ended = 0;
  for (int i = 0; i < kRequests; ++i) {
    engine::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/slow/" + std::to_string(i);
    request.timeout = std::chrono::minutes(10);
    handles.push_back(client.Send(std::move(request), [&](engine::HttpResponse) { ++ended; }));
  }
  // Connect and send everything before measuring.
  for (int i = 0; i < 50; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto _ : state) client.Poll();
  if (ended != 0 || client.InFlight() != size_t(kRequests)) state.SkipWithError("a request ended early");
  state.counters["requests"] = kRequests;
}
BENCHMARK(BM_PollTwentyIdleRequests);

}  // namespace
