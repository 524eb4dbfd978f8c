#pragma once
// The analytics upload: a bounded queue of events, sent in batches by a per-frame step.
//
// [SECTION] Rules
//  - Enqueue keeps at most queueCapacity items; an item that finds the queue full is dropped
//    (false), with one warning until the queue has room again.
//  - Step(dt), once per frame with the frame's game seconds: while the cool-down is 0 or
//    more it only counts down. Below 0 it is a check: when no batch is in flight, the queue
//    holds items and the network is up, up to batchSize items leave the queue as one batch;
//    either way the cool-down becomes checkCooldown. The first check comes firstCooldown
//    seconds after start. When a batch ends (sent, or dropped after its last attempt) the
//    cool-down becomes -1, so the next frame checks again.
//  - One batch is in flight at a time, its retries included: up to `attempts` POSTs,
//    retryDelay game seconds apart; an HTTP error status or a network error is a failed
//    attempt. After the last failure the batch is dropped and later batches still go.
//  - Headers: Content-Type "application/json;charset=utf-8", x-log-apiversion "0.6.0",
//    x-log-bodyrawsize = the body's length in UTF-8 bytes. The reply body is not read.
//  - With no upload address the batches are appended, one item per line, to localFile,
//    which is kept under localFileCap bytes by dropping its oldest lines.
#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "services/orvex/orvex_log_item.h"
#include "services/orvex/orvex_types.h"

namespace tessary {

struct OrvexUploadSettings {
  std::string url;                  // the log store's track address; empty: the local file
  std::filesystem::path localFile;  // empty: batches with no address are dropped
  size_t queueCapacity = 1000;
  size_t batchSize = 100;
  float firstCooldown = 3.0f;  // game seconds
  float checkCooldown = 5.0f;
  int attempts = 3;
  float retryDelay = 5.0f;
  std::chrono::milliseconds timeout = std::chrono::seconds(5);
  size_t localFileCap = size_t(1) << 20;
};

class OrvexUpload {
 public:
  // http may be null: the local file only. device must outlive the upload.
  OrvexUpload(engine::HttpClient* http, OrvexUploadSettings settings, const StaticInfo* device);
  OrvexUpload(const OrvexUpload&) = delete;
  OrvexUpload& operator=(const OrvexUpload&) = delete;

  bool Enqueue(OrvexLogItem item);
  void Step(float deltaSeconds);

  // Whether the device has a network now; unset: always.
  void SetNetworkCheck(std::function<bool()> hasNetwork) { _hasNetwork = std::move(hasNetwork); }
  // The debug switch: "send log success" / "send log fail" lines.
  void SetDebug(bool debug) { _debug = debug; }
  // Cancels the batch in flight; nothing more is sent.
  void Stop();

  size_t Queued() const { return _queue.size(); }
  bool BatchInFlight() const { return _batch.has_value(); }

 private:
  struct Batch {
    std::string body;
    int attempt = 0;
    float retryIn = -1;  // game seconds to the next attempt; below 0: none pending
  };
  void TakeBatch();
  void Attempt();
  void OnReply(const engine::HttpResponse& reply);
  void EndBatch();
  void WriteLocal(const std::vector<OrvexLogItem>& items);

  engine::HttpClient* _http;
  OrvexUploadSettings _settings;
  const StaticInfo* _device;
  std::function<bool()> _hasNetwork;
  bool _debug = false;
  bool _stopped = false;
  std::deque<OrvexLogItem> _queue;
  bool _warnedFull = false;
  float _cooldown;
  std::optional<Batch> _batch;
  engine::HttpRequestHandle _request;
};

}  // namespace tessary
