#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/net/http_frames_test_support.h"
#include "engine/net/http_json.h"
#include "engine/routine/routine_host.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/routine/task.h"
#include "tests/support/http_test_server.h"

using namespace engine;
using testing_support::HttpFault;
using testing_support::HttpTestReply;
using testing_support::HttpTestRequest;
using testing_support::HttpTestServer;
using testing_support::HttpTestServerOptions;

namespace {

// Guards the loops below against a hang; never reached when the client keeps its bounds.

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Routines().Clear();
    Time().Reset();
    ASSERT_TRUE(server.Start());
    server.Reply("GET", "/hello", {200, R"({"hello":"world"})"});
  }
  void TearDown() override { Routines().Clear(); }

  void Frame() { testing_support::HttpFrame(*client); }
  bool FramesUntil(const std::function<bool()>& done) { return testing_support::HttpFramesUntil(*client, done); }
  // Sends and polls until the callback has run.
  HttpResponse Run(HttpRequest request) {
    std::optional<HttpResponse> reply;
    HttpRequestHandle handle =
        client->Send(std::move(request), [&](HttpResponse r) { reply = std::move(r); });
    EXPECT_TRUE(FramesUntil([&] { return reply.has_value(); })) << "the request never ended";
    return reply.value_or(HttpResponse{});
  }
  static HttpRequest Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
  }

  // Declared first, destroyed last: the client closes its connections before the server stops.
  HttpTestServer server;
  std::optional<HttpClient> client{std::in_place};
};

TEST_F(HttpClientTest, SendsRequestsAsGivenAndReturnsTheReply) {
  HttpRequest get = Get(server.Url("/hello?lang=en&page=2"));
  get.headers = {{"Authorization", "Bearer t0ken"}};
  HttpResponse got = Run(get);
  EXPECT_TRUE(got.Ok()) << got.errorText;
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, R"({"hello":"world"})");
  EXPECT_TRUE(got.errorText.empty());

  server.Route("POST", "/reward", [](const HttpTestRequest& r) {
    return HttpTestReply{201, R"({"echo":)" + r.body + "}"};
  });
  HttpRequest post = JsonPost(server.Url("/reward"), {{"coins", 5}, {"note", std::string(3000, 'n')}});
  post.headers.emplace_back("sign", "abc123");
  HttpResponse posted = Run(post);
  EXPECT_TRUE(posted.Ok()) << posted.errorText;
  EXPECT_EQ(posted.status, 201);
  std::string error;
  auto json = ParseJsonReply(posted, &error);
  ASSERT_TRUE(json) << error;
  EXPECT_EQ((*json)["echo"]["coins"], 5);

  const std::vector<HttpTestRequest> log = server.Requests();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].method, "GET");
  EXPECT_EQ(log[0].path, "/hello");
  EXPECT_EQ(log[0].query.find("page")->second, "2");
  EXPECT_EQ(log[0].Header("authorization"), "Bearer t0ken");
  EXPECT_EQ(log[1].method, "POST");
  EXPECT_EQ(log[1].Header("Content-Type"), "application/json");
  EXPECT_EQ(log[1].Header("sign"), "abc123");
  EXPECT_EQ(nlohmann::json::parse(log[1].body)["coins"], 5);
  // A larger body goes at once, without waiting for a 100-continue.
  EXPECT_FALSE(log[1].HasHeader("Expect"));
  EXPECT_EQ(client->InFlight(), 0u);
}

TEST_F(HttpClientTest, EveryFaultEndsWithAClearError) {
  struct Case {
    HttpFault fault;
    bool chunked;  // the huge reply without a Content-Length
    HttpError error;
    std::string says;
  };
  const std::vector<Case> cases = {
      {HttpFault::Down, false, HttpError::Connect, "cannot reach 127.0.0.1"},
      {HttpFault::Slow, false, HttpError::Timeout, "no whole reply from 127.0.0.1 within 300 ms"},
      {HttpFault::ServerError, false, HttpError::Status, "HTTP 500 from 127.0.0.1"},
      {HttpFault::Truncated, false, HttpError::Transfer, "the reply from 127.0.0.1 was cut short"},
      {HttpFault::Huge, false, HttpError::TooLarge, "larger than 1048576 bytes"},
      {HttpFault::Huge, true, HttpError::TooLarge, "larger than 1048576 bytes"},
  };
  server.SetSlowDelay(std::chrono::seconds(10));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(HttpErrorName(c.error)) + (c.chunked ? " chunked" : ""));
    server.SetHugeBytes(2u << 20, c.chunked);
    server.SetFault(c.fault);
    HttpRequest request = Get(server.Url("/hello"));
    request.timeout = std::chrono::milliseconds(300);
    HttpResponse r = Run(request);
    EXPECT_EQ(r.error, c.error) << r.errorText;
    EXPECT_NE(r.errorText.find(c.says), std::string::npos) << r.errorText;
    EXPECT_FALSE(r.Ok());
    std::string error;
    EXPECT_FALSE(ParseJsonReply(r, &error));
    EXPECT_EQ(error, r.errorText);
    // Error texts name the host, never the path.
    EXPECT_EQ(r.errorText.find("/hello"), std::string::npos);
    if (c.error == HttpError::Status) {
      EXPECT_EQ(r.status, 500);
    } else {
      EXPECT_TRUE(r.body.empty());
    }
    server.SetFault(HttpFault::None);
  }

  // Garbage arrives whole: the transfer is fine, reading it as JSON is not.
  server.SetFault(HttpFault::Garbage);
  HttpResponse garbage = Run(Get(server.Url("/hello")));
  EXPECT_TRUE(garbage.Ok()) << garbage.errorText;
  std::string error;
  EXPECT_FALSE(ParseJsonReply(garbage, &error));
  EXPECT_NE(error.find("not JSON"), std::string::npos) << error;
}

TEST_F(HttpClientTest, TheReplyCapIsTheCallersChoice) {
  server.Reply("GET", "/ten", {200, "0123456789", "text/plain"});
  struct Case {
    std::string path;
    size_t cap;
    bool chunkedHuge;
    HttpError error;
  };
  server.SetHugeBytes(2u << 20, true);
  const std::vector<Case> cases = {
      {"/ten", 10, false, HttpError::None},
      {"/ten", 9, false, HttpError::TooLarge},
      {"/huge", 4u << 20, true, HttpError::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " cap " + std::to_string(c.cap));
    server.SetFault(c.chunkedHuge ? HttpFault::Huge : HttpFault::None);
    HttpRequest request = Get(server.Url(c.path));
    request.maxReplyBytes = c.cap;
    HttpResponse r = Run(request);
    EXPECT_EQ(r.error, c.error) << r.errorText;
    if (c.error == HttpError::None) {
      EXPECT_EQ(r.body.size(), c.chunkedHuge ? 2u << 20 : 10u);
    }
  }
}

TEST_F(HttpClientTest, RefusesUrlsOutsideThePolicyWithoutSending) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://example.com/x",
       "plain http goes only to loopback (127.0.0.1, ::1, localhost), not to example.com"},
      {"http://10.0.0.1:8080/", "not to 10.0.0.1"},
      {"ftp://127.0.0.1/file", "the scheme \"ftp\" is not allowed"},
      {"https://user:secret@example.com/", "user name or password"},
      {"example.com/path", "malformed"},
      {"", "empty"},
  };
  for (const auto& [url, says] : cases) {
    SCOPED_TRACE(url);
    bool ran = false;
    std::optional<HttpResponse> reply;
    HttpRequestHandle handle = client->Send(Get(url), [&](HttpResponse r) {
      ran = true;
      reply = std::move(r);
    });
    EXPECT_FALSE(ran) << "the callback runs from Poll, never inside Send";
    Frame();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->error, HttpError::Refused);
    EXPECT_NE(reply->errorText.find(says), std::string::npos) << reply->errorText;
    EXPECT_EQ(reply->errorText.find("secret"), std::string::npos);
  }
  EXPECT_EQ(server.RequestCount(), 0u);
  // localhost is loopback too.
  HttpResponse local = Run(Get("http://localhost:" + std::to_string(server.Port()) + "/hello"));
  EXPECT_TRUE(local.Ok()) << local.errorText;
}

TEST_F(HttpClientTest, RedirectsAreNotFollowed) {
  server.Reply("GET", "/old", {302, "", "text/plain", {{"Location", server.Url("/hello")}}});
  HttpResponse r = Run(Get(server.Url("/old")));
  EXPECT_EQ(r.error, HttpError::Status);
  EXPECT_EQ(r.status, 302);
  EXPECT_NE(r.errorText.find("redirects are not followed"), std::string::npos) << r.errorText;
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(server.Requests()[0].path, "/old");
}

TEST_F(HttpClientTest, CertificatesAreVerified) {
  HttpTestServer tls(HttpTestServerOptions{.tls = true});
  ASSERT_TRUE(tls.Start());
  tls.Reply("GET", "/hello", {200, "{}"});
  HttpResponse r = Run(Get(tls.Url("/hello")));
  EXPECT_EQ(r.error, HttpError::Connect) << r.errorText;
  EXPECT_NE(r.errorText.find("certificate"), std::string::npos) << r.errorText;
  EXPECT_EQ(tls.RequestCount(), 0u);
  client.reset();  // before the TLS server stops
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
  server.SetSlowDelay(std::chrono::milliseconds(100));
  server.SetFault(HttpFault::Slow);
  int calls = 0;
  auto count = [&](HttpResponse) { ++calls; };

  // A handle that dies, one cancelled by hand, an owner that dies: none calls back.
  { HttpRequestHandle dropped = client->Send(Get(server.Url("/hello")), count); }
  HttpRequestHandle cancelled = client->Send(Get(server.Url("/hello")), count);
  EXPECT_TRUE(cancelled.IsActive());
  cancelled.Cancel();
  EXPECT_FALSE(cancelled.IsActive());
  auto owner = std::make_unique<HttpOwner>();
  owner->Send(*client, Get(server.Url("/hello")), count);
  owner->Send(*client, Get(server.Url("/hello")), count);
  EXPECT_EQ(owner->InFlight(), 2u);
  owner.reset();
  EXPECT_EQ(client->InFlight(), 0u);

  // A callback may cancel a request that ended in the same Poll: its callback is skipped.
  HttpRequestHandle second;
  HttpRequestHandle first = client->Send(Get("http://example.com/a"), [&](HttpResponse) { second.Cancel(); });
  second = client->Send(Get("http://example.com/b"), count);
  Frame();
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());

  // A live request still completes, after the dropped ones' replies were due.
  HttpResponse live = Run(Get(server.Url("/hello")));
  EXPECT_TRUE(live.Ok()) << live.errorText;
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ACallbackMaySendAndTheClientMayDieFirst) {
  int replies = 0;
  HttpRequestHandle next;
  HttpRequestHandle first = client->Send(Get(server.Url("/hello")), [&](HttpResponse r) {
    EXPECT_TRUE(r.Ok()) << r.errorText;
    ++replies;
    next = client->Send(Get(server.Url("/hello")), [&](HttpResponse) { ++replies; });
  });
  EXPECT_TRUE(FramesUntil([&] { return replies == 2; }));

  server.SetFault(HttpFault::Slow);
  HttpOwner owner;
  owner.Send(*client, Get(server.Url("/hello")), [&](HttpResponse) { ++replies; });
  HttpRequestHandle pending = client->Send(Get(server.Url("/hello")), [&](HttpResponse) { ++replies; });
  Frame();
  client.reset();  // cancels both; the handle and the owner outlive it safely
  EXPECT_FALSE(pending.IsActive());
  EXPECT_EQ(owner.InFlight(), 0u);
  pending.Cancel();
  EXPECT_EQ(replies, 2);

  // A callback that destroys the client: the requests that ended in the same Poll are
  // cancelled with it and do not call back.
  client.emplace();
  HttpRequestHandle killer = client->Send(Get("http://example.com/a"), [&](HttpResponse) {
    ++replies;
    client.reset();
  });
  HttpRequestHandle after = client->Send(Get("http://example.com/b"), [&](HttpResponse) { ++replies; });
  client->Poll();
  EXPECT_FALSE(client);
  EXPECT_FALSE(after.IsActive());
  EXPECT_EQ(replies, 3);
}

Routine FetchInRoutine(HttpClient& client, std::string url, std::optional<HttpResponse>* out) {
  HttpRequest request;
  request.url = std::move(url);
  auto wait = client.Fetch(std::move(request));
  *out = co_await wait;
}

Task<int> FetchCount(HttpClient& client, std::string url, CancellationToken token) {
  HttpRequest request;
  request.url = std::move(url);
  auto wait = client.Fetch(std::move(request), token);
  HttpResponse reply = co_await wait;
  if (!reply.Ok()) co_return -1;
  auto json = ParseJsonReply(reply);
  co_return json ? static_cast<int>(json->size()) : -2;
}

TEST_F(HttpClientTest, RoutinesAndTasksAwaitARequest) {
  RoutineHost host;
  std::optional<HttpResponse> routineReply;
  host.StartRoutine(FetchInRoutine(*client, server.Url("/hello"), &routineReply));
  Task<int> ok = FetchCount(*client, server.Url("/hello"), {});
  Task<int> failed = FetchCount(*client, server.Url("/missing"), {});
  EXPECT_TRUE(FramesUntil([&] { return routineReply && ok.IsDone() && failed.IsDone(); }));
  ASSERT_TRUE(routineReply);
  EXPECT_EQ(routineReply->body, R"({"hello":"world"})");
  ASSERT_TRUE(ok.IsCompleted());
  EXPECT_EQ(ok.Result(), 1);
  // A failed request is a reply to look at, not a cancellation.
  ASSERT_TRUE(failed.IsCompleted());
  EXPECT_EQ(failed.Result(), -1);
}

TEST_F(HttpClientTest, StoppingTheWaiterCancelsItsRequest) {
  server.SetFault(HttpFault::Slow);
  CancellationTokenSource source;
  Task<int> task = FetchCount(*client, server.Url("/hello"), source.Token());
  RoutineHost host;
  std::optional<HttpResponse> routineReply;
  RoutineHandle routine = host.StartRoutine(FetchInRoutine(*client, server.Url("/hello"), &routineReply));
  Frame();
  EXPECT_EQ(client->InFlight(), 2u);

  source.Cancel();
  Frame();
  EXPECT_TRUE(task.IsCancelled());
  host.StopRoutine(routine);
  EXPECT_EQ(client->InFlight(), 0u);

  // The client going away ends a waiting routine instead of leaving it parked.
  host.StartRoutine(FetchInRoutine(*client, server.Url("/hello"), &routineReply));
  Frame();
  EXPECT_EQ(host.RoutineCount(), 1u);
  client.reset();
  Time().Advance(FrameClock::kFixedStep);
  Routines().StepFrame();
  EXPECT_EQ(host.RoutineCount(), 0u);
  EXPECT_FALSE(routineReply);
}

}  // namespace
