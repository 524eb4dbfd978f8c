/*
 * Runs HTTP requests on one libcurl multi handle that moves on only when Poll is called. Start
 * stores a transfer under a fresh id and gives it to libcurl; Poll drops those with a cancelled
 * token, lets libcurl work, turns results into responses and runs the callbacks last. A request
 * that cannot be sent is queued in the same list of ended ids, so its failure also arrives through
 * Poll. Handles keep a weak pointer to the core and an id, which lets them outlive the client.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/url_policy.h"

namespace engine {

namespace {

constexpr std::string_view kContext = "Http";

// However many cores are built, the global set-up runs a single time, ahead of the first
// curl_multi_init.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

namespace detail {

// One request from Send until its callback has been taken (or it was cancelled).
struct HttpTransfer {
  uint64_t id = 0;
  CURL* easy = nullptr;  // null once ended, or when it was never sent
  curl_slist* headers = nullptr;
  std::string requestBody;  // libcurl reads the body from here while it sends
  std::string host;         // for error texts
  size_t maxReplyBytes = kDefaultMaxReplyBytes;
  long timeoutMs = 0;
  bool tooLarge = false;
  // libcurl writes its message here while the easy handle is in use, so the buffer has to live as
  // long as the handle.
  char curlError[CURL_ERROR_SIZE] = {};
  HttpCallback onDone;
  CancellationToken token;
  HttpResponse response;

  HttpTransfer() = default;
  // Neither copied nor moved: libcurl holds raw pointers to this object, to curlError and to the
  // bytes of requestBody, so they must stay at their addresses.
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;
  ~HttpTransfer() {
    // The easy handle goes first because it still refers to the header list.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

// A request is alive exactly as long as its id is in _transfers. The other containers hold bare
// ids that may have gone stale, so they are looked up again before use.
class HttpCore {
 public:
  HttpCore() {
    InitCurlOnce();
    _multi = curl_multi_init();
  }
  ~HttpCore() {
    Close();
    if (_multi) curl_multi_cleanup(_multi);
  }
  HttpCore(const HttpCore&) = delete;
  HttpCore& operator=(const HttpCore&) = delete;

  uint64_t Start(HttpRequest request, HttpCallback onDone, CancellationToken token);
  void Cancel(uint64_t id) {
    auto it = _transfers.find(id);
    if (it == _transfers.end()) return;
    // Erasing destroys the transfer and with it the easy handle, which must have left the multi
    // handle by then. An id still waiting in _ended needs no clean-up, as Poll skips ids it cannot
    // find.
    Detach(*it->second);
    _transfers.erase(it);
  }
  // Cancels every request; the client is going away.
  void Close() {
    // Each easy handle leaves the multi handle before either is cleaned up.
    for (auto& [id, transfer] : _transfers) Detach(*transfer);
    // _due is left alone: if a callback destroys the client, Poll is still walking that list and
    // finds none of its ids in the map.
    _transfers.clear();
    _ended.clear();
  }
  bool IsActive(uint64_t id) const { return _transfers.count(id) != 0; }
  // Includes requests that ended but whose callbacks have not run, so a refused one counts until
  // Poll delivers it.
  size_t InFlight() const { return _transfers.size(); }
  void Poll();

 private:
  void Detach(HttpTransfer& transfer) {
    if (transfer.easy && _multi) curl_multi_remove_handle(_multi, transfer.easy);
  }
  // Ends a transfer without sending it; delivered at the next Poll.
  void EndEarly(HttpTransfer& transfer, HttpError error, std::string text) {
    transfer.response.error = error;
    transfer.response.errorText = std::move(text);
    _ended.push_back(transfer.id);
  }
  bool Configure(HttpTransfer& transfer, const HttpRequest& request, bool loopback);
  void Finish(HttpTransfer& transfer, CURLcode code);

  CURLM* _multi = nullptr;
  std::unordered_map<uint64_t, std::unique_ptr<HttpTransfer>> _transfers;
  std::vector<uint64_t> _ended;  // ended, callbacks not yet run, in the order they ended
  std::vector<uint64_t> _due;    // Poll's buffers, kept to avoid allocating every frame
  std::vector<uint64_t> _cancelled;
  // Starts at 1 so that 0, the id of a cancelled or moved-from handle, matches no transfer.
  uint64_t _nextId = 1;
  bool _polling = false;
};

namespace {

size_t WriteReply(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<HttpTransfer*>(user);
  const size_t bytes = size * count;
  // Compares with the room left instead of adding sizes, which could overflow; the min keeps the
  // subtraction from wrapping. With a cap of 100 and 90 bytes stored, a chunk of 10 fits and one
  // of 11 is refused.
  if (bytes > transfer.maxReplyBytes - std::min(transfer.maxReplyBytes, transfer.response.body.size())) {
    // Without this flag Finish would see a plain write error and report a Transfer failure.
    transfer.tooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  transfer.response.body.append(data, bytes);
  return bytes;
}

}  // namespace

bool HttpCore::Configure(HttpTransfer& transfer, const HttpRequest& request, bool loopback) {
  CURL* easy = transfer.easy;
  bool ok = true;
  // After the first option that fails the rest are skipped and Configure returns false, so no
  // request goes out with only part of its settings.
  auto set = [&](CURLoption option, auto value) {
    ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
  };
  set(CURLOPT_URL, request.url.c_str());
  set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
  set(CURLOPT_ERRORBUFFER, transfer.curlError);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_TIMEOUT_MS, transfer.timeoutMs);
  // A reply announcing more than the cap ends before its body is read.
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<size_t>(request.maxReplyBytes, INT64_MAX)));
  set(CURLOPT_WRITEFUNCTION, &WriteReply);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
  set(CURLOPT_USERAGENT, "Tessary");
  // "*" matches every host, so proxy variables in the environment have no effect on a loopback
  // request.
  if (loopback) set(CURLOPT_NOPROXY, "*");
  // libcurl copies the URL string but not the POST body, which is why the body is kept in the
  // transfer. The explicit size lets it contain zero bytes.
  if (request.method == HttpMethod::Post) {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDS, transfer.requestBody.c_str());
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.requestBody.size()));
  } else {
    set(CURLOPT_HTTPGET, 1L);
  }
  for (const auto& [name, value] : request.headers) {
    // libcurl takes "Name;" as a header with an empty value, whereas "Name:" would remove the
    // header.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    // On failure the old list is still intact and owned by the transfer, so it is overwritten only
    // once the append has succeeded.
    curl_slist* grown = curl_slist_append(transfer.headers, line.c_str());
    if (!grown) return false;
    transfer.headers = grown;
  }
  // No "Expect: 100-continue" pause before a larger body.
  if (curl_slist* grown = curl_slist_append(transfer.headers, "Expect:")) transfer.headers = grown;
  set(CURLOPT_HTTPHEADER, transfer.headers);
  return ok;
}

uint64_t HttpCore::Start(HttpRequest request, HttpCallback onDone, CancellationToken token) {
  auto owned = std::make_unique<HttpTransfer>();
  HttpTransfer& transfer = *owned;
  transfer.id = _nextId++;
  transfer.onDone = std::move(onDone);
  transfer.token = std::move(token);
  transfer.maxReplyBytes = request.maxReplyBytes;
  // Zero or less means the default. libcurl would read a 0 as no time-out at all.
  const auto timeout = request.timeout.count() > 0 ? request.timeout : kDefaultHttpTimeout;
  // long has 32 bits on some platforms, so larger values are cut to INT32_MAX milliseconds, about
  // 24 days.
  transfer.timeoutMs = static_cast<long>(std::min<int64_t>(timeout.count(), INT32_MAX));
  // Stored before any check can fail, because Poll finds the callback of an early end through the
  // map. The reference stays valid: only the owning pointer moves.
  _transfers.emplace(transfer.id, std::move(owned));

  UrlParts parts;
  if (std::string problem = UrlProblem(request.url, &parts); !problem.empty()) {
    EndEarly(transfer, HttpError::Refused, "request refused: " + problem);
    return transfer.id;
  }
  transfer.host = parts.host;
  transfer.requestBody = std::move(request.body);
  transfer.easy = curl_easy_init();
  if (!_multi || !transfer.easy || !Configure(transfer, request, IsLoopbackHost(parts.host)) ||
      curl_multi_add_handle(_multi, transfer.easy) != CURLM_OK) {
    // The handle never joined the multi handle here. Setting it to null keeps Detach and the
    // destructor from touching it again.
    if (transfer.easy) curl_easy_cleanup(std::exchange(transfer.easy, nullptr));
    EndEarly(transfer, HttpError::Refused, "the request to " + parts.host + " cannot be set up");
  }
  return transfer.id;
}

void HttpCore::Finish(HttpTransfer& transfer, CURLcode code) {
  HttpResponse& r = transfer.response;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  const std::string& host = transfer.host;
  // The buffer's text is usually more specific than the general one for the code, but libcurl may
  // leave it empty.
  const std::string detail =
      transfer.curlError[0] ? std::string(transfer.curlError) : curl_easy_strerror(code);
  auto fail = [&](HttpError error, std::string text) {
    r.error = error;
    r.errorText = std::move(text);
    // A partial body is dropped, so these failures never look like a short but whole reply.
    r.body.clear();
  };
  // Tested ahead of the other codes, since a stop by WriteReply arrives as CURLE_WRITE_ERROR and
  // would otherwise end in the general failure branch.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    fail(HttpError::TooLarge,
         "the reply from " + host + " is larger than " + std::to_string(transfer.maxReplyBytes) + " bytes");
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    fail(HttpError::Timeout,
         "no whole reply from " + host + " within " + std::to_string(transfer.timeoutMs) + " ms");
  } else if (code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY ||
             code == CURLE_COULDNT_CONNECT || code == CURLE_SSL_CONNECT_ERROR ||
             code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE ||
             code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_ISSUER_ERROR) {
    fail(HttpError::Connect, "cannot reach " + host + ": " + detail);
  } else if (code == CURLE_PARTIAL_FILE) {
    fail(HttpError::Transfer, "the reply from " + host + " was cut short");
  } else if (code == CURLE_GOT_NOTHING) {
    fail(HttpError::Transfer, host + " closed the connection without a reply");
  } else if (code != CURLE_OK) {
    fail(HttpError::Transfer, "the request to " + host + " failed: " + detail);
  } else if (status < 200 || status > 299) {
    // The body is kept here, unlike in fail: the reply is whole, and a 404 may carry an
    // explanation the caller wants.
    r.error = HttpError::Status;
    r.errorText = "HTTP " + std::to_string(status) + " from " + host +
                  (status >= 300 && status <= 399 ? " (redirects are not followed)" : "");
  }
}

void HttpCore::Poll() {
  // A nested call from a callback would swap and clear _due while the outer loop is still walking
  // it.
  if (_polling) return;
  _polling = true;

  // Requests whose token was cancelled end without a callback.
  _cancelled.clear();
  // Ids are collected first because Cancel erases from the map, which would break this iteration.
  for (const auto& [id, transfer] : _transfers) {
    if (transfer->token.IsCancellationRequested()) _cancelled.push_back(id);
  }
  for (uint64_t id : _cancelled) Cancel(id);

  if (_multi && !_transfers.empty()) {
    int running = 0;
    curl_multi_perform(_multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      void* user = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &user);
      auto* transfer = static_cast<HttpTransfer*>(user);
      if (!transfer) continue;
      // Must come before the removal: Finish queries the easy handle, and the message is no longer
      // valid once the handle has left the multi handle.
      Finish(*transfer, message->data.result);
      curl_multi_remove_handle(_multi, transfer->easy);
      curl_easy_cleanup(std::exchange(transfer->easy, nullptr));
      _ended.push_back(transfer->id);
    }
  }

  // Callbacks last, so one that sends or cancels never meets a transfer half-way.
  _due.swap(_ended);
  // A callback may start a request that is refused at once. Its id lands in _ended and waits for
  // the next Poll, so the list walked below does not grow.
  _ended.clear();
  for (uint64_t id : _due) {
    auto it = _transfers.find(id);
    if (it == _transfers.end()) continue;  // cancelled by an earlier callback
    // Callback and response are moved out and the entry erased before the call, so the callback
    // may change the map freely and already sees its own request as inactive.
    HttpCallback onDone = std::move(it->second->onDone);
    HttpResponse response = std::move(it->second->response);
    _transfers.erase(it);
    if (!onDone) continue;
    // An exception getting out would skip the remaining callbacks and leave _polling set, after
    // which every later Poll would return at once.
    try {
      onDone(std::move(response));
    } catch (const std::exception& e) {
      LogError(std::string("an HTTP callback threw: ") + e.what(), kContext);
    } catch (...) {
      LogError("an HTTP callback threw", kContext);
    }
  }
  _due.clear();
  _polling = false;
}

}  // namespace detail

// [SECTION] Handles

HttpRequestHandle::HttpRequestHandle(HttpRequestHandle&& other) noexcept
    : _core(std::move(other._core)), _id(std::exchange(other._id, 0)) {}

HttpRequestHandle& HttpRequestHandle::operator=(HttpRequestHandle&& other) noexcept {
  if (this != &other) {
    // The old request would be unreachable once its id is overwritten, so it is cancelled first.
    // In "_request = http.Send(...)" the new request has already started by then.
    Cancel();
    _core = std::move(other._core);
    _id = std::exchange(other._id, 0);
  }
  return *this;
}

void HttpRequestHandle::Cancel() {
  // The lock fails once the core is gone, and a second Cancel finds an empty pointer, so both do
  // nothing.
  if (auto core = _core.lock()) core->Cancel(_id);
  _core.reset();
  _id = 0;
}

bool HttpRequestHandle::IsActive() const {
  auto core = _core.lock();
  return core && core->IsActive(_id);
}

void HttpOwner::Send(HttpClient& client, HttpRequest request, HttpCallback onDone) {
  // Ended requests leave their handles behind; dropping them here keeps the list from growing with
  // each request sent.
  std::erase_if(_requests, [](const HttpRequestHandle& h) { return !h.IsActive(); });
  _requests.push_back(client.Send(std::move(request), std::move(onDone)));
}

size_t HttpOwner::InFlight() const {
  // The list's size would be too high, as handles of ended requests stay in it until the next
  // Send.
  return static_cast<size_t>(std::count_if(_requests.begin(), _requests.end(),
                                           [](const HttpRequestHandle& h) { return h.IsActive(); }));
}

// [SECTION] Client

HttpClient::HttpClient() : _core(std::make_shared<detail::HttpCore>()) {}

// Closes explicitly instead of relying on the core's destructor: when a callback destroys the
// client, Poll still holds the core, and the other requests must end now.
HttpClient::~HttpClient() { _core->Close(); }

HttpRequestHandle HttpClient::Start(HttpRequest request, HttpCallback onDone, CancellationToken token) {
  const uint64_t id = _core->Start(std::move(request), std::move(onDone), std::move(token));
  return HttpRequestHandle(_core, id);
}

HttpRequestHandle HttpClient::Send(HttpRequest request, HttpCallback onDone) {
  return Start(std::move(request), std::move(onDone), {});
}

HttpWait HttpClient::Fetch(HttpRequest request, CancellationToken token) {
  // The slot is shared by the wait and the callback and stays empty until Poll delivers the reply.
  // The callback holds its own reference, so the slot exists whenever it runs.
  auto reply = std::make_shared<std::optional<HttpResponse>>();
  // Built before Start, which takes the token away by move.
  HttpWait wait(reply, token);
  wait._request = Start(
      std::move(request), [reply](HttpResponse response) { *reply = std::move(response); }, std::move(token));
  return wait;
}

void HttpClient::Poll() {
  // A callback may destroy the client: the core lives until its Poll returns.
  std::shared_ptr<detail::HttpCore> keep = _core;
  // Goes through keep and reads no member afterwards, since this object may be gone by then.
  keep->Poll();
}

size_t HttpClient::InFlight() const { return _core->InFlight(); }

const char* HttpErrorName(HttpError error) {
  switch (error) {
    case HttpError::None:
      return "none";
    case HttpError::Status:
      return "status";
    case HttpError::Refused:
      return "refused";
    case HttpError::Connect:
      return "connect";
    case HttpError::Timeout:
      return "timeout";
    case HttpError::TooLarge:
      return "too large";
    case HttpError::Transfer:
      return "transfer";
  }
  // Reached only by a value outside the cases above. With no default case, compilers can warn when
  // a new error has no name here.
  return "unknown";
}

}  // namespace engine
