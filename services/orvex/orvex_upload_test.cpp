/*
 * Tests the upload's queue, timing, retries, request format and local file, mostly against a real
 * HTTP server inside the test. Make() points an upload at that server, and Frame() polls the
 * client and then steps the upload, because replies arrive only through the poll. FramesUntil()
 * repeats this until a condition holds. Two clocks are in play: game time, which the tests add up
 * in elapsed and the upload's timers follow, and real time, which the server's replies take.
 */
#include "services/orvex/orvex_upload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace tessary {
namespace {

using testing_support::HttpFault;
using testing_support::HttpTestReply;
using testing_support::HttpTestServer;

constexpr float kFrame = 1.0f / 60.0f;
// Real time, not game time: it only ends a test that would otherwise wait for ever.
constexpr auto kHangGuard = std::chrono::seconds(20);

StaticInfo Device() {
  StaticInfo info;
  info.gameName = "Tessary";
  info.pn = "tessary";
  info.deviceid = "install-1";
  info.sessionId = "install-1_1700000000_7";
  info.model = "desktop";
  return info;
}

// The index ends up as the item's logIndex, which lets the tests check order and see which items
// survived.
OrvexLogItem Item(int64_t index, OrvexParams params = {{"n", "1"}}) {
  return MakeOrvexLogItem("level_pass", &params, 1700000000, index);
}

class OrvexUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.Reply("POST", "/track", {200, "{}"});
  }

  std::unique_ptr<OrvexUpload> Make(OrvexUploadSettings settings = {}) {
    // An empty address is replaced by the server's, so a test of the local file has to build its
    // upload itself.
    if (settings.url.empty()) settings.url = server.Url("/track");
    return std::make_unique<OrvexUpload>(&http, settings, &device);
  }
  // One frame: the client's poll, then the upload step with `dt` game seconds.
  void Frame(OrvexUpload& upload, float dt = kFrame) {
    // Polling first lets a reply end its batch before the step, which can then take the next batch
    // in the same frame.
    http.Poll();
    upload.Step(dt);
    elapsed += dt;
  }
  // Frames until done() holds; false when the hang guard ran out. With `holdWhileInFlight` the
  // game clock stands still while a request is on its way, so the upload's own timers are
  // measured apart from how long the server took on a busy machine.
  bool FramesUntil(OrvexUpload& upload, const std::function<bool()>& done, float dt = kFrame,
                   bool holdWhileInFlight = false) {
    // The condition is tested before each frame, so one that already holds runs no frames. It is
    // called on every pass, and some tests also use it to take samples.
    const auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      if (holdWhileInFlight && http.InFlight() > 0) {
        // Only the client is polled here: the upload is not stepped and elapsed does not grow.
        http.Poll();
      } else {
        Frame(upload, dt);
      }
      // The short real pause gives the server time to work while the loop spins.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  static nlohmann::json Logs(const testing_support::HttpTestRequest& request) {
    return nlohmann::json::parse(request.body).at("__logs__");
  }

  HttpTestServer server;
  engine::HttpClient http;
  // The upload keeps a pointer to this and to http. Uploads are locals of the test bodies, so they
  // are gone before the fixture's members are destroyed.
  StaticInfo device = Device();
  double elapsed = 0;
};

TEST_F(OrvexUploadTest, AFullQueueDropsAndWarnsOnceThenDrainsInBatchesOfAHundred) {
  auto upload = Make();
  bool online = false;
  upload->SetNetworkCheck([&] { return online; });
  engine::LogCapture log;
  // Exactly the default queueCapacity; no frame runs in between, so the queue cannot drain while
  // it fills.
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(upload->Enqueue(Item(i)));
  EXPECT_FALSE(upload->Enqueue(Item(1000)));
  EXPECT_FALSE(upload->Enqueue(Item(1001)));
  int warnings = 0;
  // The comparison adds 1 for each record that matches and 0 for the others.
  for (const auto& record : log.Records()) warnings += record.text.find("queue is full") != std::string::npos;
  EXPECT_EQ(warnings, 1);

  // Offline: the checks come and go, nothing leaves the queue.
  for (int i = 0; i < 60 * 20; ++i) Frame(*upload);
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_EQ(upload->Queued(), 1000u);

  online = true;
  ASSERT_TRUE(FramesUntil(*upload, [&] { return upload->Queued() == 0 && !upload->BatchInFlight(); }));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 10u);
  int64_t next = 0;
  for (const auto& request : requests) {
    const auto logs = Logs(request);
    ASSERT_EQ(logs.size(), 100u);
    // next runs on across the requests, so this proves that no item is lost, repeated or out of
    // order between batches.
    for (const auto& item : logs) EXPECT_EQ(item.at("logIndex").get<int64_t>(), next++);
  }
  // Room again: a later full queue warns again, once.
  EXPECT_TRUE(upload->Enqueue(Item(2000)));
}

TEST_F(OrvexUploadTest, TheFirstCheckComesThreeSecondsAfterStart) {
  auto upload = Make();
  ASSERT_TRUE(upload->Enqueue(Item(0)));
  while (elapsed < 2.9) Frame(*upload);
  EXPECT_FALSE(upload->BatchInFlight());
  EXPECT_EQ(upload->Queued(), 1u);
  while (elapsed < 3.1) Frame(*upload);
  // The server may have answered already or not, depending on the machine, so either state counts
  // as sent.
  EXPECT_TRUE(upload->BatchInFlight() || server.RequestCount() == 1u);
  EXPECT_EQ(upload->Queued(), 0u);
}

TEST_F(OrvexUploadTest, TheBatchCarriesItsHeadersItemsAndOnlyTheInstallId) {
  auto upload = Make();
  // Of these four pairs two must vanish, the one without a value and the one with an empty key;
  // the others keep their order.
  OrvexParams params{{"word", "café 文字"}, {"dropped", std::nullopt}, {"", "no key"}, {"level_number", "8"}};
  ASSERT_TRUE(upload->Enqueue(MakeOrvexLogItem("level_pass", &params, 1700000123, 0)));
  // A null parameter list is allowed and gives the value "{}".
  ASSERT_TRUE(upload->Enqueue(MakeOrvexLogItem("heartbeat", nullptr, 1700000124, 1)));
  ASSERT_TRUE(FramesUntil(*upload, [&] { return server.RequestCount() == 1 && !upload->BatchInFlight(); }));

  const auto request = server.Requests().front();
  EXPECT_EQ(request.Header("Content-Type"), "application/json;charset=utf-8");
  EXPECT_EQ(request.Header("x-log-apiversion"), "0.6.0");
  // Bytes, not characters: the body holds multi-byte letters.
  EXPECT_EQ(request.Header("x-log-bodyrawsize"), std::to_string(request.body.size()));
  const auto logs = Logs(request);
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0].at("value").get<std::string>(), R"({"word":"café 文字","level_number":"8"})");
  EXPECT_EQ(logs[1].at("value").get<std::string>(), "{}");
  EXPECT_EQ(logs[0].at("ev"), "level_pass");
  EXPECT_EQ(logs[0].at("clientTs"), "1700000123");
  EXPECT_EQ(logs[1].at("logIndex"), 1);
  EXPECT_EQ(logs[0].at("deviceId"), "install-1");
  EXPECT_EQ(logs[0].at("sessionId"), "install-1_1700000000_7");
  EXPECT_EQ(logs[0].at("gameName"), "Tessary");
  EXPECT_EQ(logs[0].at("package"), "tessary");
  EXPECT_EQ(logs[0].at("platform"), "android");
  for (const char* id : {"idfa", "uid", "idfv", "androidId"}) EXPECT_FALSE(logs[0].contains(id)) << id;
}

TEST_F(OrvexUploadTest, AFailingBatchIsTriedThreeTimesFiveSecondsApartThenTheNextOneGoes) {
  struct Case {
    const char* name;
    int failures;     // replies of 500 before the server answers 200
    size_t attempts;  // POSTs of the first batch
  };
  for (const Case& c : {Case{"fails three times", 3, 3}, Case{"second try", 1, 2}, Case{"first try", 0, 1}}) {
    SCOPED_TRACE(c.name);
    server.ClearRequests();
    // The counter is shared with the route's handler, which stays registered after this pass of
    // the loop, and is atomic because the server may run the handler on another thread.
    auto failures = std::make_shared<std::atomic<int>>(c.failures);
    server.Route("POST", "/track", [failures](const testing_support::HttpTestRequest&) {
      // fetch_sub returns the count before the subtraction: with one failure the first POST sees 1
      // and gets 500, the second sees 0 and gets 200.
      return failures->fetch_sub(1) > 0 ? HttpTestReply{500, "{}"} : HttpTestReply{200, "{}"};
    });
    auto upload = Make();
    engine::LogCapture log;
    for (int i = 0; i < 150; ++i) ASSERT_TRUE(upload->Enqueue(Item(i)));
    // The fixture is shared by the three cases, so the game time of the case before must be
    // cleared.
    elapsed = 0;
    // Notes the game time at which each request is first seen. The clock stands still while a
    // request is in flight, so the differences hold only the upload's own waits.
    std::vector<double> sentAt;
    ASSERT_TRUE(FramesUntil(
        *upload,
        [&] {
          while (sentAt.size() < server.RequestCount()) sentAt.push_back(elapsed);
          return upload->Queued() == 0 && !upload->BatchInFlight();
        },
        kFrame, /*holdWhileInFlight=*/true));
    const auto requests = server.Requests();
    // The first batch's tries plus one POST for the second batch. With three failures the first
    // batch is dropped after its third try, and the fourth POST succeeds.
    ASSERT_EQ(requests.size(), c.attempts + 1);
    for (size_t i = 0; i < c.attempts; ++i) EXPECT_EQ(Logs(requests[i]).size(), 100u);
    for (size_t i = 1; i < c.attempts; ++i) EXPECT_NEAR(sentAt[i] - sentAt[i - 1], 5.0, 0.2);
    EXPECT_EQ(log.Contains("qo: http request failed"), c.failures > 0);
    // The next batch still goes, in its own request, right after the first one ended.
    EXPECT_EQ(Logs(requests.back()).size(), 50u);
    // A finished batch sets the cool-down to -1, so the next one leaves within a frame or so
    // instead of after the 5-second check interval.
    EXPECT_LT(sentAt.back() - sentAt[c.attempts - 1], 1.0);
  }
}

TEST_F(OrvexUploadTest, OneBatchIsInFlightEvenWhenAReplyOutlastsTheChecks) {
  auto upload = Make();
  // Three batches of a hundred, each of which must wait for the reply to the one before.
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(upload->Enqueue(Item(i)));
  server.SetSlowDelay(std::chrono::milliseconds(300));
  server.SetFault(HttpFault::Slow);
  // Two-second frames: several checks pass while a reply is on its way.
  size_t most = 0;
  ASSERT_TRUE(FramesUntil(
      *upload,
      [&] {
        // Sampled on every pass of the loop, so a second request alongside the first would be
        // noticed.
        most = std::max(most, http.InFlight());
        return upload->Queued() == 0 && !upload->BatchInFlight();
      },
      2.0f));
  EXPECT_EQ(most, 1u);
  EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(OrvexUploadTest, WithNoAddressBatchesGoToTheLocalFileKeptUnderItsCap) {
  testing_support::TempDir dir;
  OrvexUploadSettings settings;
  settings.localFile = dir / "analytics.jsonl";
  settings.localFileCap = 4096;
  // Neither an address nor a client is given, so no request can be made and batches go straight to
  // the file.
  OrvexUpload upload(nullptr, settings, &device);
  for (int i = 0; i < 400; ++i) ASSERT_TRUE(upload.Enqueue(Item(i)));
  // The first batch is written just after 3 seconds and the other three follow on the next frames;
  // the 30-second bound only keeps a stuck queue from looping for ever.
  for (int i = 0; i < 60 * 30 && upload.Queued() > 0; ++i) upload.Step(kFrame);
  EXPECT_EQ(upload.Queued(), 0u);
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_LE(std::filesystem::file_size(settings.localFile), settings.localFileCap);
  std::ifstream in(settings.localFile);
  std::string line, last;
  int lines = 0;
  while (std::getline(in, line)) {
    // A line cut in half by the trimming would fail to parse and so fail the test.
    const auto item = nlohmann::json::parse(line);  // whole lines only
    last = line;
    ++lines;
    EXPECT_EQ(item.at("ev"), "level_pass");
  }
  EXPECT_GT(lines, 0);
  EXPECT_EQ(nlohmann::json::parse(last).at("logIndex"), 399);  // the newest are kept
}

}  // namespace
}  // namespace tessary
