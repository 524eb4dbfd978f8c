/*
 * Answers local HTTP or HTTPS requests with scripted replies or deliberate failures. Start binds
 * the port and runs the accept loop on its own thread, and Get, Post, Put and Delete requests all
 * go to one function, which logs the request, applies the current fault and otherwise calls the
 * handler routed for that method and path. The test thread and the server's threads share the
 * State object, whose mutex guards the routes, log and fault settings. Stop wakes waiting requests
 * before it joins the thread, and a later Start reuses the port.
 */
#include "tests/support/http_test_server.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testing_support {

namespace {

// Folds ASCII letters only. Passing both ends to std::equal makes names of different length
// unequal, so "Sign" matches "sign" but "sig" does not.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    return lower(x) == lower(y);
  });
}

constexpr std::string_view kGarbage = "<html><body>Service unavailable</body></html>";
constexpr std::string_view kTruncatedStart = R"({"partial":)";
constexpr size_t kTruncatedLength = 64;  // announced, longer than what is sent

// A self-signed certificate for 127.0.0.1 with a fresh P-256 key; nothing when OpenSSL fails.
struct Certificate {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  Certificate() {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    if (!key || !cert) return;
    // The version field counts from zero, so 2 means X.509 v3, which the extension added below
    // requires.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starts a minute in the past so that a freshly made certificate is already valid, and ends an
    // hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // Clients that check an IP address look for it in the subject alternative name. X509_add_ext
    // stores a copy, so this one is freed here.
    if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1")) {
      X509_add_ext(cert, san, -1);
      X509_EXTENSION_free(san);
    }
    // Signing comes last because the signature covers every field set above. On failure cert
    // becomes null, which Start checks.
    if (!X509_sign(cert, key, EVP_sha256())) {
      X509_free(std::exchange(cert, nullptr));
    }
  }
  ~Certificate() {
    if (cert) X509_free(cert);
    if (key) EVP_PKEY_free(key);
  }
  Certificate(const Certificate&) = delete;
  Certificate& operator=(const Certificate&) = delete;
};

}  // namespace

// A header with an empty value and a missing one both give an empty string; HasHeader tells them
// apart.
std::string HttpTestRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (SameName(key, name)) return value;
  }
  return {};
}

bool HttpTestRequest::HasHeader(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return SameName(h.first, name); });
}

// The mutex covers the fields from stopping to hugeChunked. The server and thread members are used
// without it, so Start, Stop and SetFault belong on one thread.
struct HttpTestServer::State {
  mutable std::mutex mutex;
  std::condition_variable wake;  // ends the slow fault's waits at Stop
  bool stopping = false;
  std::map<std::string, Handler> routes;  // "METHOD /path"
  std::vector<HttpTestRequest> log;
  HttpFault fault = HttpFault::None;
  std::chrono::milliseconds slowDelay{5000};
  size_t hugeBytes = size_t(2) << 20;
  bool hugeChunked = false;

  std::unique_ptr<httplib::Server> server;
  std::thread thread;

  void Handle(const httplib::Request& request, httplib::Response& response);
};

// Logs the request and copies the settings and handler under the lock, then works from the copies.
// A handler can therefore call Requests or Route without deadlock, and a fault changed midway does
// not affect this request. Faulted and unrouted requests are logged too.
void HttpTestServer::State::Handle(const httplib::Request& request, httplib::Response& response) {
  HttpTestRequest entry;
  entry.method = request.method;
  entry.path = request.path;
  entry.query.insert(request.params.begin(), request.params.end());
  entry.headers.assign(request.headers.begin(), request.headers.end());
  entry.body = request.body;

  Handler handler;
  HttpFault now;
  std::chrono::milliseconds delay;
  size_t huge;
  bool chunked;
  {
    std::lock_guard lock(mutex);
    log.push_back(entry);
    now = fault;
    delay = slowDelay;
    huge = hugeBytes;
    chunked = hugeChunked;
    auto it = routes.find(entry.method + " " + entry.path);
    if (it != routes.end()) handler = it->second;
  }

  // The wait releases the mutex, so other requests proceed meanwhile. A stop ends it with 503;
  // when the delay runs out, the request goes on to its normal route.
  if (now == HttpFault::Slow) {
    std::unique_lock lock(mutex);
    if (wake.wait_for(lock, delay, [this] { return stopping; })) {
      response.status = 503;
      return;
    }
  }
  switch (now) {
    case HttpFault::ServerError:
      response.status = 500;
      response.set_content(R"({"error":"internal"})", "application/json");
      return;
    case HttpFault::Garbage:
      response.status = 200;
      response.set_content(std::string(kGarbage), "application/json");
      return;
    case HttpFault::Truncated:
      response.status = 200;
      // Announces 64 bytes but sends the 11 of kTruncatedStart, leaving the client 53 short.
      response.set_content_provider(kTruncatedLength, "application/json",
                                    [](size_t, size_t, httplib::DataSink& sink) {
                                      sink.write(kTruncatedStart.data(), kTruncatedStart.size());
                                      return false;  // abandons the reply: the connection closes
                                    });
      return;
    case HttpFault::Huge:
      response.status = 200;
      if (!chunked) {
        response.set_content(std::string(huge, 'x'), "text/plain");
        return;
      }
      // Runs after Handle has returned, so the size is captured by value. With 100000 bytes it
      // sends 65536, then 34464, and finishes at offset 100000.
      response.set_chunked_content_provider("text/plain", [huge](size_t offset, httplib::DataSink& sink) {
        if (offset >= huge) {
          sink.done();
          return true;
        }
        const std::string block(std::min<size_t>(64 * 1024, huge - offset), 'x');
        return sink.write(block.data(), block.size());
      });
      return;
    // Down can still be seen here by a request that arrives before Stop closes the port; it is
    // answered as usual.
    case HttpFault::None:
    case HttpFault::Slow:
    case HttpFault::Down:
      break;
  }
  if (!handler) {
    response.status = 404;
    response.set_content(R"({"error":"no route"})", "application/json");
    return;
  }
  HttpTestReply reply = handler(entry);
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  response.set_content(reply.body, reply.contentType);
}

HttpTestServer::HttpTestServer(HttpTestServerOptions options)
    : _state(std::make_shared<State>()), _options(options) {}

HttpTestServer::~HttpTestServer() { Stop(); }

bool HttpTestServer::Start() {
  State& state = *_state;
  if (state.server) return true;
  // The certificate object lives only in this block; the SSL context holds its own references to
  // the certificate and key.
  if (_options.tls) {
    Certificate certificate;
    if (!certificate.cert) return false;
    state.server = std::make_unique<httplib::SSLServer>(certificate.cert, certificate.key);
  } else {
    state.server = std::make_unique<httplib::Server>();
  }
  httplib::Server& server = *state.server;
  if (!server.is_valid()) {
    state.server.reset();
    return false;
  }
  // Enough threads for every request a test holds open at once.
  server.new_task_queue = [] { return new httplib::ThreadPool(32); };
  // An idle kept-alive connection gives its pool thread back after a second, which keeps the join
  // in Stop short.
  server.set_keep_alive_timeout(1);
  auto handle = [raw = &state](const httplib::Request& request, httplib::Response& response) {
    raw->Handle(request, response);
  };
  server.Get(".*", handle);
  server.Post(".*", handle);
  server.Put(".*", handle);
  server.Delete(".*", handle);

  // Zero means no port was bound yet. Once chosen, the port is kept across Stop, so URLs handed
  // out earlier work again after a restart.
  if (_port == 0) {
    _port = server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
      _port = 0;
      state.server.reset();
      return false;
    }
  } else if (!server.bind_to_port("127.0.0.1", _port)) {
    state.server.reset();
    return false;
  }
  {
    std::lock_guard lock(state.mutex);
    // Without this reset, slow requests after a restart would get 503 at once.
    state.stopping = false;
  }
  state.thread = std::thread([&server] { server.listen_after_bind(); });
  // Stop must not run before the accept loop has begun, or it would miss it.
  for (int i = 0; i < 5000 && !server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return server.is_running();
}

// The flag is set before the notify and the join, since the join waits for requests in progress
// and a slow one could hold it for its whole delay. A handler must not call this, as it would wait
// for itself.
void HttpTestServer::Stop() {
  State& state = *_state;
  if (!state.server) return;
  {
    std::lock_guard lock(state.mutex);
    state.stopping = true;
  }
  state.wake.notify_all();
  state.server->stop();
  if (state.thread.joinable()) state.thread.join();
  state.server.reset();
}

bool HttpTestServer::IsRunning() const { return _state->server && _state->server->is_running(); }

std::string HttpTestServer::Url(std::string_view path) const {
  return std::string(_options.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) +
         std::string(path);
}

// Replaces an earlier handler for the same pair; requests already past the lookup keep their copy.
void HttpTestServer::Route(std::string method, std::string path, Handler handler) {
  std::lock_guard lock(_state->mutex);
  _state->routes[method + " " + path] = std::move(handler);
}

void HttpTestServer::Reply(std::string method, std::string path, HttpTestReply reply) {
  Route(std::move(method), std::move(path),
        [reply = std::move(reply)](const HttpTestRequest&) { return reply; });
}

// The lock is released first because Stop and Start take the same mutex. Down followed by None
// closes the port and binds it again, while a server that never started has port 0 and stays off.
void HttpTestServer::SetFault(HttpFault fault) {
  {
    std::lock_guard lock(_state->mutex);
    _state->fault = fault;
  }
  if (fault == HttpFault::Down) {
    Stop();
  } else if (!_state->server && _port != 0) {
    Start();
  }
}

HttpFault HttpTestServer::Fault() const {
  std::lock_guard lock(_state->mutex);
  return _state->fault;
}

void HttpTestServer::SetSlowDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(_state->mutex);
  _state->slowDelay = delay;
}

std::chrono::milliseconds HttpTestServer::SlowDelay() const {
  std::lock_guard lock(_state->mutex);
  return _state->slowDelay;
}

// Sets both values together, so a call without the second argument goes back to a reply with a
// Content-Length.
void HttpTestServer::SetHugeBytes(size_t bytes, bool chunked) {
  std::lock_guard lock(_state->mutex);
  _state->hugeBytes = bytes;
  _state->hugeChunked = chunked;
}

size_t HttpTestServer::HugeBytes() const {
  std::lock_guard lock(_state->mutex);
  return _state->hugeBytes;
}

// Returns a copy, which stays unchanged while further requests arrive.
std::vector<HttpTestRequest> HttpTestServer::Requests() const {
  std::lock_guard lock(_state->mutex);
  return _state->log;
}

size_t HttpTestServer::RequestCount() const {
  std::lock_guard lock(_state->mutex);
  return _state->log.size();
}

// Empties the log only; routes and the current fault stay.
void HttpTestServer::ClearRequests() {
  std::lock_guard lock(_state->mutex);
  _state->log.clear();
}

}  // namespace testing_support
